// Face names as the system asks for them (code-page-949 bytes) mapped to installed faces.
#pragma once

#include <string>

namespace d3dx9 {

// The family to ask the font finder for: the installed stand-in of a known face, else the name
// itself (the finder then picks the closest installed face).
std::u16string InstalledFamilyFor(const char* faceName);

// Code-page-949 bytes (count -1: up to the terminator) as code points; bytes that
// are no character come out as the code page's default character.
std::u32string DecodeCp949(const char* text, int count);

}  // namespace d3dx9
