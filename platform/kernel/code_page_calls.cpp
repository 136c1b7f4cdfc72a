// MultiByteToWideChar, WideCharToMultiByte and the ANSI code page.
#include <cstring>
#include <string>

#include "kernel/codepage.h"
#include "win_kernel.h"

namespace {

// Checks the arguments of the Windows text conversion calls, hands the work to the platform's
// codepage functions and copies the result into the caller's buffer. Both conversion calls build
// the whole result first, so a size query and a real conversion give the same count, and a buffer
// that is too small gets nothing written. Every accepted code page other than UTF-8 is treated as
// 949.
bool KnownCodePage(UINT cp) { return cp == CP_ACP || cp == CP_OEMCP || cp == 949 || cp == CP_UTF8; }

// True when the 949 text holds a byte sequence with no character.
bool HasInvalid949(std::string_view s) {
  // AnsiToWide puts '?' for bytes it cannot map, so such text does not come back the same, while a
  // real '?' does.
  std::u16string wide = platform::AnsiToWide(s);
  std::string back = platform::WideToAnsi(wide);
  return back != s;
}

bool HasInvalidUtf8(std::string_view s) {
  // Bad bytes become U+FFFD, which encodes as EF BF BD and so differs from the input; a genuine
  // U+FFFD in the text passes.
  return platform::WideToUtf8(platform::Utf8ToWide(s)) != s;
}

}  // namespace

UINT WINAPI GetACP() { return 949; }
UINT WINAPI GetOEMCP() { return 949; }

int WINAPI MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr,
                               int cbMultiByte, LPWSTR lpWideCharStr, int cchWideChar) {
  if (!KnownCodePage(CodePage) || !lpMultiByteStr || cbMultiByte == 0 || cbMultiByte < -1 ||
      cchWideChar < 0 || (cchWideChar > 0 && !lpWideCharStr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // With -1 the terminator is converted and counted too: "A" gives 2.
  size_t length = cbMultiByte == -1 ? strlen(lpMultiByteStr) + 1 : size_t(cbMultiByte);
  std::string_view in(lpMultiByteStr, length);
  bool utf8 = CodePage == CP_UTF8;
  if ((dwFlags & MB_ERR_INVALID_CHARS) && (utf8 ? HasInvalidUtf8(in) : HasInvalid949(in))) {
    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    return 0;
  }
  std::u16string out = utf8 ? platform::Utf8ToWide(in) : platform::AnsiToWide(in);
  if (cchWideChar == 0) return static_cast<int>(out.size());
  if (out.size() > size_t(cchWideChar)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  memcpy(lpWideCharStr, out.data(), out.size() * sizeof(WCHAR));
  return static_cast<int>(out.size());
}

int WINAPI WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr,
                               int cchWideChar, LPSTR lpMultiByteStr, int cbMultiByte,
                               LPCSTR lpDefaultChar, LPBOOL lpUsedDefaultChar) {
  (void)dwFlags;
  bool utf8 = CodePage == CP_UTF8;
  // A default character or a used flag has no meaning for UTF-8, so passing either with it is an
  // error.
  if (!KnownCodePage(CodePage) || !lpWideCharStr || cchWideChar == 0 || cchWideChar < -1 ||
      cbMultiByte < 0 || (cbMultiByte > 0 && !lpMultiByteStr) ||
      (utf8 && (lpDefaultChar || lpUsedDefaultChar))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  size_t length = 0;
  if (cchWideChar == -1) {
    while (lpWideCharStr[length]) ++length;
    ++length;
  } else {
    length = size_t(cchWideChar);
  }
  std::u16string_view in(lpWideCharStr, length);
  bool used = false;
  std::string out = utf8 ? platform::WideToUtf8(in)
                         : platform::WideToAnsi(in, lpDefaultChar ? lpDefaultChar[0] : '?', &used);
  // Set before the size query returns, so a query reports lost characters as well.
  if (lpUsedDefaultChar) *lpUsedDefaultChar = used ? TRUE : FALSE;
  if (cbMultiByte == 0) return static_cast<int>(out.size());
  if (out.size() > size_t(cbMultiByte)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  memcpy(lpMultiByteStr, out.data(), out.size());
  return static_cast<int>(out.size());
}

BOOL WINAPI IsDBCSLeadByte(BYTE TestChar) { return TestChar >= 0x81 && TestChar <= 0xFE; }

BOOL WINAPI IsDBCSLeadByteEx(UINT CodePage, BYTE TestChar) {
  // Answered before the code page check: UTF-8 is a known page without double-byte characters, so
  // the last error stays untouched.
  if (CodePage == CP_UTF8) return FALSE;
  if (!KnownCodePage(CodePage)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return IsDBCSLeadByte(TestChar);
}
