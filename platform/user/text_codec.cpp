/*
 * Converts text between code page 949 and UTF-16. Both directions call the system converter twice,
 * first to measure and then to fill a string of exactly that size. Null, empty or unconvertible
 * input gives an empty string.
 */
#include "user/text_codec.h"

#include <cstring>
#include <vector>

#include "windows.h"

namespace user {

std::u16string Wide(const char* ansi, int length) {
  if (!ansi) return {};
  // A negative length means null-terminated text; with a given length, embedded nulls are
  // converted too.
  if (length < 0) length = static_cast<int>(std::strlen(ansi));
  if (length == 0) return {};
  int n = MultiByteToWideChar(949, 0, ansi, length, nullptr, 0);
  if (n <= 0) return {};
  std::u16string out(static_cast<size_t>(n), u'\0');
  MultiByteToWideChar(949, 0, ansi, length, out.data(), n);
  return out;
}

std::u16string Wide(const std::string& ansi) { return Wide(ansi.data(), static_cast<int>(ansi.size())); }

std::string Ansi(const std::u16string& wide) {
  if (wide.empty()) return {};
  int len = static_cast<int>(wide.size());
  int n = WideCharToMultiByte(949, 0, wide.data(), len, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return {};
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(949, 0, wide.data(), len, out.data(), n, nullptr, nullptr);
  return out;
}

}  // namespace user
