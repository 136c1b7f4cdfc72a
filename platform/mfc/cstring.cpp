// CString: a pointer to terminated text preceded by its length and capacity, so that the object
// is one pointer wide and an empty string shares one static buffer.
#include <afx.h>
#include <strsafe.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// Implements a string that owns its own copy of the text, with length and capacity stored just in
// front of the characters. Empty strings share g_empty, which is never freed or written to: its
// capacity of 0 makes any operation that stores text go through Reserve for a block of its own.
// Assign and += build a larger string separately and then move it in, so their source may lie
// inside the string being changed. Code that writes through m_pszData must also set the terminator
// and the header's length.
struct EmptyBlock {
  int length = 0;
  int capacity = 0;
  char text[1] = {0};
};
EmptyBlock g_empty;

LPSTR EmptyText() { return g_empty.text; }

// Lengths are kept as int, so anything above INT_MAX - 64 is refused with a memory exception
// before it is narrowed.
int CheckedLength(size_t n) {
  if (n > size_t(INT_MAX - 64)) AfxThrowMemoryException();
  return int(n);
}

}  // namespace

CString::CString() : m_pszData(EmptyText()) {}

CString::CString(const CString& other) : m_pszData(EmptyText()) {
  Assign(other.m_pszData, other.GetLength());
}

// Takes over the block without allocating and leaves the other string empty but usable.
CString::CString(CString&& other) noexcept : m_pszData(other.m_pszData) {
  other.m_pszData = EmptyText();
}

CString::CString(LPCSTR psz) : m_pszData(EmptyText()) {
  if (psz) Assign(psz, CheckedLength(std::strlen(psz)));
}

CString::CString(LPCSTR pch, int nLength) : m_pszData(EmptyText()) {
  if (pch && nLength > 0) Assign(pch, nLength);
}

CString::CString(char ch, int nRepeat) : m_pszData(EmptyText()) {
  if (nRepeat <= 0) return;
  Reserve(nRepeat);
  std::memset(m_pszData, ch, size_t(nRepeat));
  m_pszData[nRepeat] = 0;
  Header()->length = nRepeat;
}

CString::~CString() { Free(); }

// Pointing back at the shared text keeps the object valid and makes a second Free harmless.
void CString::Free() {
  if (m_pszData != EmptyText()) std::free(Header());
  m_pszData = EmptyText();
}

// Capacity leaves out the terminator, hence the extra byte. The new block is obtained before the
// old one is freed, so a failed allocation leaves the string as it was. It never shrinks a block.
void CString::Reserve(int nCapacity) {
  if (nCapacity <= Header()->capacity) return;
  const int length = GetLength();
  void* block = std::malloc(sizeof(Data) + size_t(nCapacity) + 1);
  if (!block) AfxThrowMemoryException();
  Data* data = static_cast<Data*>(block);
  data->length = length;
  data->capacity = nCapacity;
  LPSTR text = reinterpret_cast<LPSTR>(data + 1);
  std::memcpy(text, m_pszData, size_t(length) + 1);
  Free();
  m_pszData = text;
}

// Copies exactly nLength bytes, so pch needs no terminator and may contain zero bytes.
void CString::Assign(LPCSTR pch, int nLength) {
  if (nLength <= 0) {
    Empty();
    return;
  }
  if (nLength > Header()->capacity) {
    // pch may point into this string: copy before the old block goes.
    CString fresh;
    fresh.Reserve(nLength);
    std::memcpy(fresh.m_pszData, pch, size_t(nLength));
    fresh.m_pszData[nLength] = 0;
    fresh.Header()->length = nLength;
    *this = std::move(fresh);
    return;
  }
  // memmove because the ranges may overlap: TrimLeft passes a pointer into this very buffer.
  std::memmove(m_pszData, pch, size_t(nLength));
  m_pszData[nLength] = 0;
  Header()->length = nLength;
}

CString& CString::operator=(const CString& other) {
  if (this != &other) Assign(other.m_pszData, other.GetLength());
  return *this;
}

CString& CString::operator=(CString&& other) noexcept {
  if (this != &other) {
    Free();
    m_pszData = other.m_pszData;
    other.m_pszData = EmptyText();
  }
  return *this;
}

CString& CString::operator=(LPCSTR psz) {
  if (!psz) {
    Empty();
    return *this;
  }
  Assign(psz, CheckedLength(std::strlen(psz)));
  return *this;
}

CString& CString::operator=(char ch) {
  Assign(&ch, 1);
  return *this;
}

CString& CString::operator+=(const CString& other) {
  const int add = other.GetLength();
  if (add == 0) return *this;
  const int length = GetLength();
  // Written as a subtraction so that the check itself cannot overflow.
  if (add > INT_MAX - 64 - length) AfxThrowMemoryException();
  if (length + add > Header()->capacity) {
    CString grown(*this);
    // Reserves half as much again, so that repeated appends seldom copy: a total of 12 characters
    // gets a capacity of 18. The old text stays alive until the move below, which keeps s += s
    // correct.
    grown.Reserve(length + add + (length + add) / 2);
    std::memcpy(grown.m_pszData + length, other.m_pszData, size_t(add));
    grown.m_pszData[length + add] = 0;
    grown.Header()->length = length + add;
    *this = std::move(grown);
    return *this;
  }
  std::memmove(m_pszData + length, other.m_pszData, size_t(add));
  m_pszData[length + add] = 0;
  Header()->length = length + add;
  return *this;
}

CString& CString::operator+=(LPCSTR psz) { return *this += CString(psz); }

CString& CString::operator+=(char ch) { return *this += CString(ch, 1); }

// Keeps the block, so later text can reuse its capacity.
void CString::Empty() {
  if (m_pszData == EmptyText()) return;
  m_pszData[0] = 0;
  Header()->length = 0;
}

// An index out of range reads as 0, and SetAt ignores one; neither reaches the terminator.
char CString::GetAt(int nIndex) const {
  return nIndex >= 0 && nIndex < GetLength() ? m_pszData[nIndex] : 0;
}

void CString::SetAt(int nIndex, char ch) {
  if (nIndex >= 0 && nIndex < GetLength()) m_pszData[nIndex] = ch;
}

LPSTR CString::GetBuffer(int nMinBufLength) {
  Reserve(nMinBufLength > GetLength() ? nMinBufLength : GetLength());
  // The caller may write to the result, so the shared empty text must not be handed out, even for
  // a request of 0.
  if (m_pszData == EmptyText()) Reserve(1);
  return m_pszData;
}

LPSTR CString::GetBufferSetLength(int nNewLength) {
  if (nNewLength < 0) nNewLength = 0;
  GetBuffer(nNewLength);
  m_pszData[nNewLength] = 0;
  Header()->length = nNewLength;
  return m_pszData;
}

// A negative length means that the text ends at its first zero byte. The search and the length are
// both held to the capacity, so the terminator written below stays inside the block.
void CString::ReleaseBuffer(int nNewLength) {
  if (m_pszData == EmptyText()) return;
  const int capacity = Header()->capacity;
  if (nNewLength < 0) nNewLength = int(strnlen(m_pszData, size_t(capacity)));
  if (nNewLength > capacity) nNewLength = capacity;
  m_pszData[nNewLength] = 0;
  Header()->length = nNewLength;
}

void CString::FormatV(LPCSTR pszFormat, va_list args) {
  va_list measure;
  // Measuring uses up an argument list, so it works on a copy and leaves args for the real
  // formatting.
  va_copy(measure, args);
  const int needed = std::vsnprintf(nullptr, 0, pszFormat ? pszFormat : "", measure);
  va_end(measure);
  if (needed <= 0) {
    Empty();
    return;
  }
  // Formatted into a separate string, so an argument may point at this string's own text, as in
  // s.Format("%s!", s.GetString()).
  CString out;
  out.Reserve(needed);
  StringCchVPrintfA(out.m_pszData, size_t(needed) + 1, pszFormat, args);
  out.Header()->length = needed;
  *this = std::move(out);
}

void CString::Format(LPCSTR pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  FormatV(pszFormat, args);
  va_end(args);
}

void CString::AppendFormat(LPCSTR pszFormat, ...) {
  CString tail;
  va_list args;
  va_start(args, pszFormat);
  tail.FormatV(pszFormat, args);
  va_end(args);
  *this += tail;
}

// On failure the string keeps its old text.
BOOL CString::LoadString(UINT nID) {
  char buffer[4096];
  const int n = ::LoadStringA(AfxGetResourceHandle(), nID, buffer, int(sizeof buffer));
  if (n <= 0) return FALSE;
  Assign(buffer, n);
  return TRUE;
}

// Stops at the first zero byte and treats null as an empty string.
int CString::Compare(LPCSTR psz) const { return std::strcmp(m_pszData, psz ? psz : ""); }

int CString::CompareNoCase(LPCSTR psz) const { return strcasecmp(m_pszData, psz ? psz : ""); }

int CString::Find(char ch, int nStart) const {
  if (nStart < 0 || nStart >= GetLength()) return -1;
  const void* p = std::memchr(m_pszData + nStart, ch, size_t(GetLength() - nStart));
  return p ? int(static_cast<LPCSTR>(p) - m_pszData) : -1;
}

int CString::Find(LPCSTR pszSub, int nStart) const {
  // A start equal to the length is allowed, so an empty pszSub is found at the very end.
  if (!pszSub || nStart < 0 || nStart > GetLength()) return -1;
  LPCSTR p = std::strstr(m_pszData + nStart, pszSub);
  return p ? int(p - m_pszData) : -1;
}

int CString::ReverseFind(char ch) const {
  LPCSTR p = std::strrchr(m_pszData, ch);
  // strrchr finds the terminator when asked for 0, so that case is turned into -1.
  return p && ch ? int(p - m_pszData) : -1;
}

CString CString::Left(int nCount) const {
  if (nCount < 0) nCount = 0;
  return CString(m_pszData, nCount < GetLength() ? nCount : GetLength());
}

CString CString::Right(int nCount) const {
  if (nCount < 0) nCount = 0;
  if (nCount > GetLength()) nCount = GetLength();
  return CString(m_pszData + GetLength() - nCount, nCount);
}

CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength()); }

// Both arguments are clamped instead of failing: on "hello", Mid(3, 10) has its count cut to 2 and
// returns "lo". The one-argument form relies on this by passing the full length.
CString CString::Mid(int nFirst, int nCount) const {
  if (nFirst < 0) nFirst = 0;
  if (nFirst > GetLength()) nFirst = GetLength();
  if (nCount < 0) nCount = 0;
  if (nCount > GetLength() - nFirst) nCount = GetLength() - nFirst;
  return CString(m_pszData + nFirst, nCount);
}

// Case changes touch ASCII letters only, so double-byte characters keep their trail bytes.
CString& CString::MakeUpper() {
  for (int i = 0; i < GetLength(); ++i) {
    unsigned char c = static_cast<unsigned char>(m_pszData[i]);
    // A byte from 0x80 up is taken as the first of a pair, and both are skipped, because the
    // second may have the value of an ASCII letter. For the bytes 0x83 0x61, the 0x61 is not
    // changed to 0x41.
    if (c >= 0x80) {
      ++i;
      continue;
    }
    m_pszData[i] = char(std::toupper(c));
  }
  return *this;
}

CString& CString::MakeLower() {
  for (int i = 0; i < GetLength(); ++i) {
    unsigned char c = static_cast<unsigned char>(m_pszData[i]);
    if (c >= 0x80) {
      ++i;
      continue;
    }
    m_pszData[i] = char(std::tolower(c));
  }
  return *this;
}

CString& CString::TrimLeft() {
  int i = 0;
  while (i < GetLength() && std::isspace(static_cast<unsigned char>(m_pszData[i]))) ++i;
  // Assign moves the rest down inside the same block, so trimming does not allocate.
  if (i) Assign(m_pszData + i, GetLength() - i);
  return *this;
}

CString& CString::TrimRight() {
  int n = GetLength();
  while (n > 0 && std::isspace(static_cast<unsigned char>(m_pszData[n - 1]))) --n;
  if (n != GetLength()) Assign(m_pszData, n);
  return *this;
}

// Trimming the right end first leaves TrimLeft fewer bytes to move.
CString& CString::Trim() { return TrimRight().TrimLeft(); }

CString operator+(const CString& a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(const CString& a, LPCSTR b) { return a + CString(b); }
CString operator+(LPCSTR a, const CString& b) { return CString(a) + b; }
CString operator+(const CString& a, char b) { return a + CString(b, 1); }

// Comparisons include embedded zero bytes: two strings are equal when every byte is.
static int CompareBytes(const CString& a, const CString& b) {
  // The common part decides first, then the length: "ab" against "abc" is equal over 2 bytes and
  // gives 2 - 3 = -1, so the shorter one sorts first.
  const int n = a.GetLength() < b.GetLength() ? a.GetLength() : b.GetLength();
  const int c = std::memcmp(a.GetString(), b.GetString(), size_t(n));
  if (c) return c;
  return a.GetLength() - b.GetLength();
}

bool operator==(const CString& a, const CString& b) { return CompareBytes(a, b) == 0; }
// Against a plain pointer the comparison goes through Compare, so it ends at the first zero byte
// and null equals an empty string.
bool operator==(const CString& a, LPCSTR b) { return a.Compare(b) == 0; }
bool operator==(LPCSTR a, const CString& b) { return b.Compare(a) == 0; }
bool operator!=(const CString& a, const CString& b) { return !(a == b); }
bool operator!=(const CString& a, LPCSTR b) { return !(a == b); }
bool operator!=(LPCSTR a, const CString& b) { return !(a == b); }
bool operator<(const CString& a, const CString& b) { return CompareBytes(a, b) < 0; }
bool operator>(const CString& a, const CString& b) { return CompareBytes(a, b) > 0; }
bool operator<=(const CString& a, const CString& b) { return CompareBytes(a, b) <= 0; }
bool operator>=(const CString& a, const CString& b) { return CompareBytes(a, b) >= 0; }
