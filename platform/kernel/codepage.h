// Inside the platform: conversions between code page 949 (the ANSI code page), UTF-16 and UTF-8,
// for text that leaves for the file system or the toolkit. Characters 949 lacks become '?'.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Length in bytes of the character of code page 949 text starting at s[i] (1 or 2); a lead byte
// with no valid trail byte after it counts as 1.
size_t Cp949CharLength(std::string_view s, size_t i);
// How many bytes of s, at most limit, to keep so that no double-byte character is cut in half
// (stops at a terminator). Reads nothing at or past s[limit].
size_t Cp949SafeCut(const char* s, size_t limit);

std::u16string AnsiToWide(std::string_view ansi);
// `usedDefault` (optional) is set when a character had no 949 form.
std::string WideToAnsi(std::u16string_view wide, char defaultChar = '?', bool* usedDefault = nullptr);
std::u16string Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::u16string_view wide);
std::string AnsiToUtf8(std::string_view ansi);
std::string Utf8ToAnsi(std::string_view utf8);

}  // namespace platform
