// CFile over the kernel's file handles; failures become CFileException.
#include <afx.h>

// Wraps one Win32 file handle, with hFileNull marking a CFile that has none open. Open reports
// failure by its return value and an optional CFileException, while the other operations that can
// fail throw, using GetLastError and the name Open stored. Close throws if the handle fails to
// close; Abort ignores that, and serves the destructor and a second Open.
IMPLEMENT_DYNAMIC(CFile, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

namespace {

[[noreturn]] void ThrowLastError(const CString& name) {
  // Read first, because a later system call could overwrite the code.
  const LONG error = LONG(GetLastError());
  AfxThrowFileException(CFileException::OsErrorToException(error), error, name);
}

}  // namespace

CFile::CFile() : m_hFile(hFileNull) {}

CFile::CFile(LPCSTR lpszFileName, UINT nOpenFlags) : m_hFile(hFileNull) {
  CFileException error;
  // A failed Open leaves no handle, so nothing needs closing when the constructor throws.
  if (!Open(lpszFileName, nOpenFlags, &error))
    AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile() {
  if (m_hFile != hFileNull) Abort();
}

BOOL CFile::Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  if (m_hFile != hFileNull) Abort();
  m_strFileName = lpszFileName;
  DWORD access = GENERIC_READ;
  switch (nOpenFlags & 3) {
    case modeWrite: access = GENERIC_WRITE; break;
    case modeReadWrite: access = GENERIC_READ | GENERIC_WRITE; break;
    default: break;
  }
  DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
  // These bits say what others may do meanwhile: shareDenyWrite still lets them read. Without a
  // listed mode, both reading and writing are shared.
  switch (nOpenFlags & 0x70) {
    case shareExclusive: share = 0; break;
    case shareDenyWrite: share = FILE_SHARE_READ; break;
    case shareDenyRead: share = FILE_SHARE_WRITE; break;
    default: break;
  }
  DWORD disposition = OPEN_EXISTING;
  // modeCreate empties an existing file unless modeNoTruncate is also given; without modeCreate
  // the file must already exist.
  if (nOpenFlags & modeCreate)
    disposition = (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
  HANDLE h = CreateFileA(lpszFileName, access, share, NULL, disposition, FILE_ATTRIBUTE_NORMAL,
                         NULL);
  if (h == INVALID_HANDLE_VALUE) {
    if (pError) {
      pError->m_lOsError = LONG(GetLastError());
      pError->m_cause = CFileException::OsErrorToException(pError->m_lOsError);
      pError->m_strFileName = lpszFileName;
    }
    return FALSE;
  }
  m_hFile = h;
  return TRUE;
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
  if (nCount == 0) return 0;
  DWORD read = 0;
  if (!ReadFile(m_hFile, lpBuf, nCount, &read, NULL)) ThrowLastError(m_strFileName);
  // A short count is no error: asking for 100 bytes with 30 left returns 30, and 0 means the end.
  return read;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
  if (nCount == 0) return;
  DWORD written = 0;
  if (!WriteFile(m_hFile, lpBuf, nCount, &written, NULL)) ThrowLastError(m_strFileName);
  // WriteFile can succeed with fewer bytes written; that is reported as a full disk.
  if (written != nCount)
    AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL, m_strFileName);
}

void CFile::Flush() {
  if (m_hFile != hFileNull && !FlushFileBuffers(m_hFile)) ThrowLastError(m_strFileName);
}

void CFile::Close() {
  if (m_hFile == hFileNull) return;
  const BOOL ok = CloseHandle(m_hFile);
  // Cleared before the throw, so the destructor does not close the handle again.
  m_hFile = hFileNull;
  if (!ok) ThrowLastError(m_strFileName);
}

void CFile::Abort() {
  if (m_hFile != hFileNull) CloseHandle(m_hFile);
  m_hFile = hFileNull;
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
  // The offset travels in two halves: 0x100000005 becomes high 1 and low 5, and the new position
  // is joined the same way.
  LONG high = LONG(lOff >> 32);
  // INVALID_SET_FILE_POINTER can also be the low half of a valid position, so only the error code
  // tells them apart, and it must start at 0.
  SetLastError(0);
  const DWORD low = SetFilePointer(m_hFile, LONG(lOff & 0xFFFFFFFF), &high, nFrom);
  if (low == INVALID_SET_FILE_POINTER && GetLastError() != 0) ThrowLastError(m_strFileName);
  return (ULONGLONG(DWORD(high)) << 32) | low;
}

ULONGLONG CFile::GetPosition() const {
  LONG high = 0;
  SetLastError(0);
  const DWORD low = SetFilePointer(m_hFile, 0, &high, FILE_CURRENT);
  if (low == INVALID_SET_FILE_POINTER && GetLastError() != 0) ThrowLastError(m_strFileName);
  return (ULONGLONG(DWORD(high)) << 32) | low;
}

ULONGLONG CFile::GetLength() const {
  DWORD high = 0;
  // A length whose low half equals INVALID_FILE_SIZE is valid too, hence the same reset.
  SetLastError(0);
  const DWORD low = GetFileSize(m_hFile, &high);
  if (low == INVALID_FILE_SIZE && GetLastError() != 0) ThrowLastError(m_strFileName);
  return (ULONGLONG(high) << 32) | low;
}

CString CFile::GetFileName() const {
  int slash = m_strFileName.ReverseFind('\\');
  const int forward = m_strFileName.ReverseFind('/');
  if (forward > slash) slash = forward;
  // Without a separator slash is -1, and Mid(0) returns the whole name.
  return m_strFileName.Mid(slash + 1);
}
