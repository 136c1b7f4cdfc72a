// Bounded string copies and formats: every fixed buffer is filled through these, so that it stays
// terminated and is never overrun. Counts are in characters (bytes of code page 949 text).
#pragma once

#include <cstdarg>

#include "win_base.h"

#define STRSAFE_MAX_CCH 2147483647
#define STRSAFE_E_INSUFFICIENT_BUFFER ((HRESULT)0x8007007AL)
#define STRSAFE_E_INVALID_PARAMETER ((HRESULT)0x80070057L)
#define STRSAFE_E_END_OF_FILE ((HRESULT)0x80070026L)

// Each returns S_OK, or STRSAFE_E_INVALID_PARAMETER (cchDest 0 or above STRSAFE_MAX_CCH, a null
// pointer; the buffer is then untouched, or emptied when it has room), or
// STRSAFE_E_INSUFFICIENT_BUFFER when the result was cut to cchDest - 1 characters and
// terminated. A cut never splits a double-byte character: its lead byte is dropped too.

HRESULT StringCchCopyA(LPSTR pszDest, size_t cchDest, LPCSTR pszSrc);
// Copies at most cchToCopy characters of pszSrc.
HRESULT StringCchCopyNA(LPSTR pszDest, size_t cchDest, LPCSTR pszSrc, size_t cchToCopy);
// Appends; STRSAFE_E_INVALID_PARAMETER when pszDest holds no terminator within cchDest.
HRESULT StringCchCatA(LPSTR pszDest, size_t cchDest, LPCSTR pszSrc);
HRESULT StringCchPrintfA(LPSTR pszDest, size_t cchDest, LPCSTR pszFormat, ...)
    __attribute__((format(printf, 3, 4)));
HRESULT StringCchVPrintfA(LPSTR pszDest, size_t cchDest, LPCSTR pszFormat, va_list argList);
// The length without the terminator; STRSAFE_E_INVALID_PARAMETER (and *pcchLength 0) when psz is
// null or has no terminator within cchMax characters.
HRESULT StringCchLengthA(LPCSTR psz, size_t cchMax, size_t* pcchLength);

#define StringCchCopy StringCchCopyA
#define StringCchCopyN StringCchCopyNA
#define StringCchCat StringCchCatA
#define StringCchPrintf StringCchPrintfA
#define StringCchVPrintf StringCchVPrintfA
#define StringCchLength StringCchLengthA
