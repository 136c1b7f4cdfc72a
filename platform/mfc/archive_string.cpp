// Strings in archives: a length prefix of 1, 3, 7 or 15 bytes, then the characters. Loading
// also takes the UTF-16 form (marked FFFE), converted to the ANSI code page.
#include <afx.h>

#include <cstring>
#include <string>

namespace {

// Characters are read in pieces so that an announced length the stream does not hold ends
// in the end-of-file error instead of one huge allocation.
const ULONGLONG kReadPiece = 64 * 1024;

}  // namespace

void CArchive::WriteStringLength(ULONGLONG nLength) {
  if (nLength < 0xFF) {
    *this << BYTE(nLength);
    return;
  }
  *this << BYTE(0xFF);
  if (nLength < 0xFFFE) {
    *this << WORD(nLength);
    return;
  }
  *this << WORD(0xFFFF);
  if (nLength < 0xFFFFFFFF) {
    *this << DWORD(nLength);
    return;
  }
  *this << DWORD(0xFFFFFFFF) << nLength;
}

ULONGLONG CArchive::ReadStringLength(bool& bUnicode) {
  bUnicode = false;
  BYTE b;
  *this >> b;
  if (b < 0xFF) return b;
  WORD w;
  *this >> w;
  if (w == 0xFFFE) {
    bUnicode = true;
    *this >> b;
    if (b < 0xFF) return b;
    *this >> w;
  }
  if (w < 0xFFFF) return w;
  DWORD d;
  *this >> d;
  if (d < 0xFFFFFFFF) return d;
  ULONGLONG q;
  *this >> q;
  if (q > 0x7FFFFFFF) AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
  return q;
}

CArchive& CArchive::operator<<(const CString& s) {
  WriteStringLength(ULONGLONG(s.GetLength()));
  Write(s.GetString(), UINT(s.GetLength()));
  return *this;
}

CArchive& CArchive::operator<<(LPCSTR psz) { return *this << CString(psz); }

CArchive& CArchive::operator>>(CString& s) {
  bool unicode = false;
  const ULONGLONG length = ReadStringLength(unicode);
  const size_t unit = unicode ? 2 : 1;
  std::string bytes;
  try {
    for (ULONGLONG left = length * unit; left;) {
      const ULONGLONG piece = left < kReadPiece ? left : kReadPiece;
      const size_t at = bytes.size();
      bytes.resize(at + size_t(piece));
      ReadExact(&bytes[at], UINT(piece));
      left -= piece;
    }
  } catch (const std::bad_alloc&) {
    AfxThrowMemoryException();
  }
  if (!unicode) {
    // A zero character ends the text.
    s = CString(bytes.data(), int(strnlen(bytes.data(), bytes.size())));
    return *this;
  }
  std::u16string units(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = char16_t(BYTE(bytes[2 * i]) | (BYTE(bytes[2 * i + 1]) << 8));
  const size_t used = units.find(u'\0') == std::u16string::npos ? units.size()
                                                                 : units.find(u'\0');
  if (used == 0) {
    s.Empty();
    return *this;
  }
  const int need = WideCharToMultiByte(CP_ACP, 0, units.data(), int(used), NULL, 0, NULL, NULL);
  if (need <= 0) {
    s.Empty();
    return *this;
  }
  CString out;
  LPSTR buffer = out.GetBufferSetLength(need);
  const int got = WideCharToMultiByte(CP_ACP, 0, units.data(), int(used), buffer, need, NULL, NULL);
  out.ReleaseBuffer(got > 0 ? got : 0);
  s = out;
  return *this;
}
