/*
 * Decodes a score reply from an archive into the table. ReadScoreReply takes the count and then
 * each pair, leaving names to ReadScoreName, which settles character width and length before it
 * reads any text. Errors leave as archive exceptions.
 */
#include "score_reply.h"

#include <windows.h>

namespace {

void ThrowFormatError() { AfxThrowArchiveException(CArchiveException::badIndex); }

// The length prefix after the 16-bit value that followed an FF byte.
ULONGLONG ReadWideLength(CArchive& ar, WORD w) {
  // An all-ones value means that a wider length follows. The bytes FF 2C 01 therefore stop here
  // with 300.
  if (w < 0xFFFF) return w;
  DWORD d;
  ar >> d;
  if (d < 0xFFFFFFFF) return d;
  DWORD lo, hi;
  ar >> lo >> hi;
  ULONGLONG q = (ULONGLONG(hi) << 32) | lo;
  if (q > 0x7FFFFFFF) ThrowFormatError();
  return q;
}

// Read reports an early end only through its count, so a short read becomes an exception here.
void ReadExactly(CArchive& ar, void* out, UINT bytes) {
  if (bytes != 0 && ar.Read(out, bytes) != bytes)
    AfxThrowArchiveException(CArchiveException::endOfFile);
}

}  // namespace

void ReadScoreName(CArchive& ar, CString& name) {
  bool wide = false;
  ULONGLONG length;
  BYTE b;
  ar >> b;
  if (b < 0xFF) {
    length = b;
  } else {
    WORD w;
    ar >> w;
    // FFFE is no length but marks UTF-16 text; the length then starts over in its 8-bit form.
    if (w == 0xFFFE) {
      wide = true;
      ar >> b;
      if (b < 0xFF) {
        length = b;
      } else {
        ar >> w;
        length = ReadWideLength(ar, w);
      }
    } else {
      length = ReadWideLength(ar, w);
    }
  }
  // This bound is what makes the fixed stack buffers below large enough.
  if (length > kMaxScoreNameLength) ThrowFormatError();

  const UINT n = UINT(length);
  if (!wide) {
    char bytes[kMaxScoreNameLength];
    ReadExactly(ar, bytes, n);
    UINT used = 0;
    while (used < n && bytes[used] != 0) ++used;
    name = CString(bytes, int(used));
    return;
  }
  WCHAR units[kMaxScoreNameLength];
  ReadExactly(ar, units, n * sizeof(WCHAR));
  int used = 0;
  while (UINT(used) < n && units[used] != 0) ++used;
  // Every UTF-16 unit becomes at most two bytes of code page 949.
  char converted[kMaxScoreNameLength * 2];
  // The conversion fails for a source length of zero, so an empty name bypasses it.
  int bytes = used ? WideCharToMultiByte(CP_ACP, 0, units, used, converted, int(sizeof converted),
                                         NULL, NULL)
                   : 0;
  name = CString(converted, bytes > 0 ? bytes : 0);
}

void ReadScoreReply(CArchive& ar, ScoreTable& table) {
  int count;
  ar >> count;
  if (count > kMaxScoreEntries) ThrowFormatError();
  table.clear();
  for (int i = 0; i < count; ++i) {
    CString name;
    ReadScoreName(ar, name);
    DWORD time;
    ar >> time;
    table.emplace(time, name);
  }
}
