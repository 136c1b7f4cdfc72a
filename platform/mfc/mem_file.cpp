// CMemFile: a growing byte buffer behind the CFile interface.
#include <afx.h>

#include <cstdlib>
#include <cstring>

// Reads and writes copy between the caller and one buffer at m_nPosition, which Read, Write and
// Seek share. Capacity (m_nBufferSize) and content length (m_nFileSize) are kept apart, and the
// position may lie beyond both until a write fills the gap.
IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes ? nGrowBytes : 1024) {}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
    : m_lpBuffer(lpBuffer),
      m_nBufferSize(nBufferSize),
      m_nFileSize(nBufferSize),
      m_nGrowBytes(nGrowBytes),
      m_bOwnsBuffer(false) {}

CMemFile::~CMemFile() { Close(); }

void CMemFile::Close() {
  if (m_bOwnsBuffer) std::free(m_lpBuffer);
  m_lpBuffer = nullptr;
  m_nBufferSize = m_nFileSize = m_nPosition = 0;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount) {
  if (m_nPosition >= m_nFileSize) return 0;
  const SIZE_T left = m_nFileSize - m_nPosition;
  const UINT n = left < nCount ? UINT(left) : nCount;
  std::memcpy(lpBuf, m_lpBuffer + m_nPosition, n);
  m_nPosition += n;
  return n;
}

void CMemFile::Write(const void* lpBuf, UINT nCount) {
  if (nCount == 0) return;
  const SIZE_T end = m_nPosition + nCount;
  if (end > m_nBufferSize) {
    // A caller's buffer is not reallocated, so outgrowing it is reported as a full disk.
    if (!m_bOwnsBuffer || m_nGrowBytes == 0) AfxThrowFileException(CFileException::diskFull);
    // Rounds up to whole growth steps: end 1500 with step 1024 gives 2523 / 1024 = 2, so 2048
    // bytes.
    SIZE_T size = (end + m_nGrowBytes - 1) / m_nGrowBytes * m_nGrowBytes;
    BYTE* grown = static_cast<BYTE*>(std::realloc(m_lpBuffer, size));
    // When realloc fails, m_lpBuffer still holds the old block.
    if (!grown) AfxThrowMemoryException();
    m_lpBuffer = grown;
    m_nBufferSize = size;
  }
  // realloc leaves new bytes unset, so a gap made by seeking past the end is zeroed first.
  if (m_nPosition > m_nFileSize) std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
  std::memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
  m_nPosition = end;
  if (end > m_nFileSize) m_nFileSize = end;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom) {
  LONGLONG base = 0;
  if (nFrom == current) base = LONGLONG(m_nPosition);
  if (nFrom == end) base = LONGLONG(m_nFileSize);
  const LONGLONG to = base + lOff;
  if (to < 0) AfxThrowFileException(CFileException::badSeek);
  m_nPosition = SIZE_T(to);
  return ULONGLONG(to);
}
