// The ANSI string calls: case rules for ASCII letters, double-byte aware where a character
// boundary matters.
#include <cstring>

#include "kernel/codepage.h"
#include "win_kernel.h"

namespace {

// Compares, copies, measures and changes the case of strings in code page 949. The compares that
// ignore case share CompareFolded, which folds ASCII letters only and compares bytes as unsigned,
// so bytes from 0x80 sort after ASCII. The case changes share MapLetters, which rewrites the
// caller's string in place. The lstr calls accept null, while _stricmp and _strnicmp pass their
// arguments straight on and expect real strings.
char FoldLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

int CompareFolded(const char* a, const char* b, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    // Folding to lower case also settles the order: '_' (0x5F) sorts before 'A', which is compared
    // as 'a' (0x61).
    unsigned char ca = static_cast<unsigned char>(FoldLower(a[i]));
    unsigned char cb = static_cast<unsigned char>(FoldLower(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
    // Both strings end here. This stop is what lets callers pass SIZE_MAX as the count.
    if (ca == 0) return 0;
  }
  return 0;
}

// Applies `convert` to the ASCII letters of a string, stepping over double-byte characters
// (whose trail byte may look like a letter).
template <typename Convert>
void MapLetters(char* s, Convert convert) {
  size_t length = strlen(s);
  for (size_t i = 0; i < length;) {
    size_t step = platform::Cp949CharLength(std::string_view(s, length), i);
    if (step == 1) s[i] = convert(s[i]);
    i += step;
  }
}

char ToUpper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

}  // namespace

LPSTR WINAPI CharNextA(LPCSTR lpsz) {
  if (!lpsz || !*lpsz) return const_cast<LPSTR>(lpsz);
  size_t length = lpsz[1] ? 2 : 1;  // enough to see whether a trail byte follows
  return const_cast<LPSTR>(lpsz + platform::Cp949CharLength(std::string_view(lpsz, length), 0));
}

LPSTR WINAPI CharUpperA(LPSTR lpsz) {
  // A value this small is one character passed in place of a pointer; its converted low byte is
  // returned the same way. Null takes this path too and comes back as null.
  if (IS_INTRESOURCE(lpsz))
    return reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(
        static_cast<unsigned char>(ToUpper(static_cast<char>(reinterpret_cast<ULONG_PTR>(lpsz))))));
  MapLetters(lpsz, ToUpper);
  return lpsz;
}

LPSTR WINAPI CharLowerA(LPSTR lpsz) {
  if (IS_INTRESOURCE(lpsz))
    return reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(
        static_cast<unsigned char>(FoldLower(static_cast<char>(reinterpret_cast<ULONG_PTR>(lpsz))))));
  MapLetters(lpsz, FoldLower);
  return lpsz;
}

int WINAPI lstrlenA(LPCSTR lpString) { return lpString ? static_cast<int>(strlen(lpString)) : 0; }

int WINAPI lstrcmpA(LPCSTR lpString1, LPCSTR lpString2) {
  int r = strcmp(lpString1 ? lpString1 : "", lpString2 ? lpString2 : "");
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

int WINAPI lstrcmpiA(LPCSTR lpString1, LPCSTR lpString2) {
  return CompareFolded(lpString1 ? lpString1 : "", lpString2 ? lpString2 : "", SIZE_MAX);
}

LPSTR WINAPI lstrcpynA(LPSTR lpString1, LPCSTR lpString2, int iMaxLength) {
  if (!lpString1 || !lpString2 || iMaxLength <= 0) return lpString1;
  size_t room = size_t(iMaxLength) - 1;
  // iMaxLength counts the terminator, so with 4 and "abcdef" room is 3. strnlen looks at no more
  // than 4 bytes, enough to see that the text is too long, and "abc" is kept.
  size_t length = strnlen(lpString2, room + 1);
  size_t keep = length <= room ? length : platform::Cp949SafeCut(lpString2, room);
  memmove(lpString1, lpString2, keep);
  lpString1[keep] = '\0';
  return lpString1;
}

int _stricmp(const char* a, const char* b) { return CompareFolded(a, b, SIZE_MAX); }

int _strnicmp(const char* a, const char* b, size_t count) { return CompareFolded(a, b, count); }
