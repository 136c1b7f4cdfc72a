// CArchive: a fixed buffer between typed values and a CFile. Reads that need more bytes than
// are buffered keep reading the file; a file that ends first is the end-of-file archive error.
#include <afx.h>

#include <cstdlib>
#include <cstring>
#include <exception>

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
    : m_nMode(nMode), m_pFile(pFile), m_bUserBuf(lpBuf != nullptr) {
  if (nBufSize < 128) nBufSize = 128;
  m_nBufSize = UINT(nBufSize);
  m_lpBufStart = static_cast<BYTE*>(lpBuf ? lpBuf : std::malloc(m_nBufSize));
  if (!m_lpBufStart) AfxThrowMemoryException();
  m_lpBufCur = m_lpBufStart;
  // Loading starts empty; storing fills up to the end of the buffer.
  m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_nBufSize;
  if (pFile) m_strFileName = pFile->GetFilePath();
}

CArchive::~CArchive() noexcept(false) {
  const bool flush = !m_bClosed && IsStoring() && !(m_nMode & bNoFlushOnDelete) &&
                     std::uncaught_exceptions() == 0;
  BYTE* buffer = m_bUserBuf ? nullptr : m_lpBufStart;
  m_bClosed = true;
  if (flush) {
    // The buffer must be freed even when the final write throws.
    struct Freer {
      BYTE* p;
      ~Freer() { std::free(p); }
    } freer{buffer};
    const UINT pending = UINT(m_lpBufCur - m_lpBufStart);
    m_lpBufCur = m_lpBufStart;
    if (pending && m_pFile) m_pFile->Write(m_lpBufStart, pending);
    return;
  }
  std::free(buffer);
}

void CArchive::Flush() {
  if (m_bClosed) return;
  // A loading archive keeps what it has buffered: over a socket those bytes cannot be read again.
  if (IsLoading()) return;
  const UINT pending = UINT(m_lpBufCur - m_lpBufStart);
  m_lpBufCur = m_lpBufStart;
  if (pending) m_pFile->Write(m_lpBufStart, pending);
  m_pFile->Flush();
}

void CArchive::Close() {
  if (m_bClosed) return;
  Flush();
  m_bClosed = true;
  m_pFile = nullptr;
}

void CArchive::Abort() {
  m_bClosed = true;
  m_pFile = nullptr;
}

void CArchive::FillBuffer(UINT nBytesNeeded) {
  // Keep the unread bytes, move them to the start, and read until enough have arrived.
  const UINT kept = UINT(m_lpBufMax - m_lpBufCur);
  if (kept && m_lpBufCur != m_lpBufStart) std::memmove(m_lpBufStart, m_lpBufCur, kept);
  m_lpBufCur = m_lpBufStart;
  m_lpBufMax = m_lpBufStart + kept;
  while (UINT(m_lpBufMax - m_lpBufStart) < nBytesNeeded) {
    const UINT room = m_nBufSize - UINT(m_lpBufMax - m_lpBufStart);
    const UINT got = m_pFile->Read(m_lpBufMax, room);
    if (got == 0) break;
    m_lpBufMax += got;
  }
}

UINT CArchive::Read(void* lpBuf, UINT nMax) {
  if (m_bClosed || !m_pFile) AfxThrowArchiveException(CArchiveException::genericException,
                                                      m_strFileName);
  if (!IsLoading()) AfxThrowArchiveException(CArchiveException::writeOnly, m_strFileName);
  BYTE* out = static_cast<BYTE*>(lpBuf);
  UINT done = 0;
  while (done < nMax) {
    if (m_lpBufCur == m_lpBufMax) {
      const UINT want = nMax - done < m_nBufSize ? nMax - done : m_nBufSize;
      FillBuffer(want);
      if (m_lpBufCur == m_lpBufMax) break;
    }
    UINT n = UINT(m_lpBufMax - m_lpBufCur);
    if (n > nMax - done) n = nMax - done;
    std::memcpy(out + done, m_lpBufCur, n);
    m_lpBufCur += n;
    done += n;
  }
  return done;
}

void CArchive::ReadExact(void* lpBuf, UINT nCount) {
  if (Read(lpBuf, nCount) != nCount)
    AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName);
}

void CArchive::Write(const void* lpBuf, UINT nMax) {
  if (m_bClosed || !m_pFile) AfxThrowArchiveException(CArchiveException::genericException,
                                                      m_strFileName);
  if (IsLoading()) AfxThrowArchiveException(CArchiveException::readOnly, m_strFileName);
  const BYTE* in = static_cast<const BYTE*>(lpBuf);
  while (nMax) {
    UINT room = UINT(m_lpBufMax - m_lpBufCur);
    if (room == 0) {
      const UINT pending = UINT(m_lpBufCur - m_lpBufStart);
      m_lpBufCur = m_lpBufStart;
      m_pFile->Write(m_lpBufStart, pending);
      room = m_nBufSize;
    }
    const UINT n = nMax < room ? nMax : room;
    std::memcpy(m_lpBufCur, in, n);
    m_lpBufCur += n;
    in += n;
    nMax -= n;
  }
}

// Values are stored little-endian, the host's order here.
#define ARCHIVE_SCALAR(T)                          \
  CArchive& CArchive::operator<<(T value) {        \
    Write(&value, sizeof value);                   \
    return *this;                                  \
  }                                                \
  CArchive& CArchive::operator>>(T& value) {       \
    ReadExact(&value, sizeof value);               \
    return *this;                                  \
  }

ARCHIVE_SCALAR(BYTE)
ARCHIVE_SCALAR(char)
ARCHIVE_SCALAR(WORD)
ARCHIVE_SCALAR(SHORT)
ARCHIVE_SCALAR(DWORD)
ARCHIVE_SCALAR(int)
ARCHIVE_SCALAR(LONGLONG)
ARCHIVE_SCALAR(ULONGLONG)
ARCHIVE_SCALAR(float)
ARCHIVE_SCALAR(double)

#undef ARCHIVE_SCALAR

CArchive& CArchive::operator<<(bool b) { return *this << BYTE(b ? 1 : 0); }

CArchive& CArchive::operator>>(bool& b) {
  BYTE by;
  *this >> by;
  b = by != 0;
  return *this;
}
