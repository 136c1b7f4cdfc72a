// Printable names of surface formats.
#pragma once

#include <windows.h>
#include <d3d9.h>

// A static text: "D3DFMT_X8R8G8B8" with the prefix, "X8R8G8B8" without it, "Unknown format" for
// a format outside the list either way.
const char* FwFormatName(D3DFORMAT format, bool withPrefix);
