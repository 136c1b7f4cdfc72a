// Inside textsvc: version blocks in the published binary layout (VS_VERSIONINFO: nodes of
// length, value length, type, UTF-16 key, value, children, each 32-bit aligned).
#pragma once

#include <string>
#include <vector>

#include "winver.h"

namespace platform {

// A block for a built-in module: the fixed information, the translation and the usual strings.
std::vector<unsigned char> BuildModuleVersionBlock(const std::string& fileName);

// The value at `path` ("\" root, "\VarFileInfo\Translation", "\StringFileInfo\041204b0\Name")
// in a block of `size` bytes: its offset, its length in bytes and whether it is text.
bool FindVersionValue(const unsigned char* block, size_t size, const std::string& path,
                      size_t& offset, size_t& length, bool& text);

}  // namespace platform
