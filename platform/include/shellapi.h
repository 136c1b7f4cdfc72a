// Shell calls: icons of executable files.
#pragma once

#include "win_base.h"

// The icon number nIconIndex of the file (for the running program: its own icon group resources,
// lowest id first). nIconIndex == (UINT)-1 gives the number of icons. Returns NULL when there is
// no such icon, (HICON)1 when the file is not an executable or icon file.
HICON WINAPI ExtractIconA(HINSTANCE hInst, LPCSTR pszExeFileName, UINT nIconIndex);
#define ExtractIcon ExtractIconA
