// Bounded copies and formats; a cut never leaves half a double-byte character behind.
#include "strsafe.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "kernel/codepage.h"

namespace {

// Copies, appends, formats and measures strings within a stated buffer size. The writing calls
// check the destination with BadDest; CopyBounded then cuts what does not fit, terminates it and
// reports STRSAFE_E_INSUFFICIENT_BUFFER, so the shortened text is still usable. Formatted text
// goes there only when it is too long. Sizes count the terminator, which is why a destination of
// size 0 is refused.
bool BadDest(LPSTR dest, size_t cch) { return !dest || cch == 0 || cch > STRSAFE_MAX_CCH; }

// Copies at most `count` bytes of src (stopping at its terminator) into dest of room `cch`.
HRESULT CopyBounded(LPSTR dest, size_t cch, LPCSTR src, size_t count) {
  // length may run one past room, which marks the source as too long without reading further. With
  // cch 4, "abc" stops at 3 and fits, while "abcd" reaches 4 and is cut to 3 bytes.
  size_t room = cch - 1;
  size_t length = 0;
  while (length < count && length <= room && src[length]) ++length;
  if (length <= room) {
    memmove(dest, src, length);
    dest[length] = '\0';
    return S_OK;
  }
  size_t keep = platform::Cp949SafeCut(src, room);
  memmove(dest, src, keep);
  dest[keep] = '\0';
  return STRSAFE_E_INSUFFICIENT_BUFFER;
}

}  // namespace

HRESULT StringCchCopyA(LPSTR pszDest, size_t cchDest, LPCSTR pszSrc) {
  if (BadDest(pszDest, cchDest)) return STRSAFE_E_INVALID_PARAMETER;
  if (!pszSrc) {
    pszDest[0] = '\0';
    return STRSAFE_E_INVALID_PARAMETER;
  }
  return CopyBounded(pszDest, cchDest, pszSrc, STRSAFE_MAX_CCH);
}

HRESULT StringCchCopyNA(LPSTR pszDest, size_t cchDest, LPCSTR pszSrc, size_t cchToCopy) {
  if (BadDest(pszDest, cchDest) || cchToCopy > STRSAFE_MAX_CCH) return STRSAFE_E_INVALID_PARAMETER;
  if (!pszSrc) {
    pszDest[0] = '\0';
    return STRSAFE_E_INVALID_PARAMETER;
  }
  return CopyBounded(pszDest, cchDest, pszSrc, cchToCopy);
}

HRESULT StringCchCatA(LPSTR pszDest, size_t cchDest, LPCSTR pszSrc) {
  if (BadDest(pszDest, cchDest)) return STRSAFE_E_INVALID_PARAMETER;
  size_t used = strnlen(pszDest, cchDest);
  // No terminator within cchDest means there is no end to append at, so the buffer is left as it
  // is. Otherwise at least one byte remains: size 8 holding "abc" passes on 5, room for 4 more
  // characters.
  if (used == cchDest || !pszSrc) return STRSAFE_E_INVALID_PARAMETER;
  return CopyBounded(pszDest + used, cchDest - used, pszSrc, STRSAFE_MAX_CCH);
}

HRESULT StringCchVPrintfA(LPSTR pszDest, size_t cchDest, LPCSTR pszFormat, va_list argList) {
  if (BadDest(pszDest, cchDest)) return STRSAFE_E_INVALID_PARAMETER;
  if (!pszFormat) {
    pszDest[0] = '\0';
    return STRSAFE_E_INVALID_PARAMETER;
  }
  va_list copy;
  // Measuring uses up an argument list, so it runs on a copy and argList stays fresh for the one
  // formatting pass below.
  va_copy(copy, argList);
  int needed = vsnprintf(nullptr, 0, pszFormat, copy);
  va_end(copy);
  if (needed < 0) {
    pszDest[0] = '\0';
    return STRSAFE_E_INVALID_PARAMETER;
  }
  // needed leaves out the terminator, hence the strict comparison: 7 characters fit a size of 8,
  // but 8 do not.
  if (static_cast<size_t>(needed) < cchDest) {
    vsnprintf(pszDest, cchDest, pszFormat, argList);
    return S_OK;
  }
  std::string full(static_cast<size_t>(needed) + 1, '\0');
  vsnprintf(full.data(), full.size(), pszFormat, argList);
  return CopyBounded(pszDest, cchDest, full.c_str(), full.size());
}

HRESULT StringCchPrintfA(LPSTR pszDest, size_t cchDest, LPCSTR pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  HRESULT hr = StringCchVPrintfA(pszDest, cchDest, pszFormat, args);
  va_end(args);
  return hr;
}

HRESULT StringCchLengthA(LPCSTR psz, size_t cchMax, size_t* pcchLength) {
  if (!psz || cchMax > STRSAFE_MAX_CCH) {
    if (pcchLength) *pcchLength = 0;
    return STRSAFE_E_INVALID_PARAMETER;
  }
  size_t length = strnlen(psz, cchMax);
  // Reaching cchMax means no terminator was found: "abc" needs a cchMax of at least 4, and 0 fails
  // for any string.
  if (length == cchMax) {
    if (pcchLength) *pcchLength = 0;
    return STRSAFE_E_INVALID_PARAMETER;
  }
  if (pcchLength) *pcchLength = length;
  return S_OK;
}
