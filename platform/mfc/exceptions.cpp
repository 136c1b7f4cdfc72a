// The library's exceptions: their texts, the standard box that reports them, and the throws.
#include <afxwin.h>
#include <strsafe.h>

#include <string>

#include "library_strings.h"

// Provides exceptions that are thrown by pointer, and the texts that report them. A catcher
// finishes with Delete, which frees only objects whose m_bAutoDelete is above zero. ReportError
// asks GetErrorMessage for a text, then tries the caller's string resource, then falls back to a
// standard message. File and archive exceptions use their cause as an index into a table of texts
// and fill in the file's name.
IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CSimpleException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CSimpleException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)

#ifndef MB_ICONMASK
#define MB_ICONMASK 0x000000F0L
#endif
#ifndef ERROR_LOCK_VIOLATION
#define ERROR_LOCK_VIOLATION 33L
#endif
#ifndef ERROR_HANDLE_DISK_FULL
#define ERROR_HANDLE_DISK_FULL 39L
#endif

namespace {

// Out of memory there may be no room for a new exception: this one is never freed.
CMemoryException g_memoryException(FALSE);

BOOL CopyMessage(LPCSTR text, LPSTR out, UINT nMax) {
  if (!out || nMax == 0) return FALSE;
  // A text longer than nMax - 1 characters is cut and terminated, and still counts as success.
  StringCchCopyA(out, nMax, text);
  return TRUE;
}

// The cause's text with %1 replaced by the file's name, or "an unnamed file".
BOOL CauseMessage(const char* const* table, size_t count, int cause, const CString& fileName,
                  LPSTR out, UINT nMax) {
  // A cause outside the table uses entry 1, so each table needs at least two entries. The negative
  // test comes first because the cast to size_t would turn -1 into a huge number.
  if (cause < 0 || size_t(cause) >= count) cause = 1;
  std::string text = table[cause];
  const std::string name = fileName.IsEmpty() ? mfc_text::kUnnamedFile : fileName.GetString();
  const size_t at = text.find("%1");
  // Only the first %1 is replaced: "%1 is missing" with a.txt becomes "a.txt is missing". A text
  // without it is used unchanged.
  if (at != std::string::npos) text.replace(at, 2, name);
  return CopyMessage(text.c_str(), out, nMax);
}

}  // namespace

void CException::Delete() {
  // Catchers call this instead of delete, because the shared memory exception is a static object.
  if (m_bAutoDelete > 0) delete this;
}

BOOL CException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
  if (pnHelpContext) *pnHelpContext = 0;
  // The base class has no text of its own; the empty string and FALSE send ReportError to its
  // fallbacks.
  if (lpszError && nMaxError) lpszError[0] = 0;
  return FALSE;
}

int CException::ReportError(UINT nType, UINT nMessageID) const {
  char text[512];
  if (!GetErrorMessage(text, sizeof text)) {
    // An nMessageID of 0 means the caller has no text, and LoadStringA returns 0 for a missing
    // string; both end in the standard message.
    if (nMessageID == 0 || ::LoadStringA(AfxGetResourceHandle(), nMessageID, text,
                                         int(sizeof text)) <= 0)
      StringCchCopyA(text, sizeof text, mfc_text::kNoErrorMessage);
  }
  // An exception is an error: the box shows the error icon unless the caller chose another.
  if ((nType & MB_ICONMASK) == 0) nType |= MB_ICONERROR;
  return AfxMessageBox(text, nType);
}

BOOL CMemoryException::GetErrorMessage(LPSTR lpszError, UINT nMaxError,
                                       PUINT pnHelpContext) const {
  if (pnHelpContext) *pnHelpContext = 0;
  return CopyMessage(mfc_text::kOutOfMemory, lpszError, nMaxError);
}

BOOL CNotSupportedException::GetErrorMessage(LPSTR lpszError, UINT nMaxError,
                                             PUINT pnHelpContext) const {
  if (pnHelpContext) *pnHelpContext = 0;
  return CopyMessage(mfc_text::kNotSupported, lpszError, nMaxError);
}

BOOL CFileException::GetErrorMessage(LPSTR lpszError, UINT nMaxError,
                                     PUINT pnHelpContext) const {
  if (pnHelpContext) *pnHelpContext = 0;
  // m_cause is the index, so the order of the texts must match the values of the causes.
  return CauseMessage(mfc_text::kFileErrors, std::size(mfc_text::kFileErrors), m_cause,
                      m_strFileName, lpszError, nMaxError);
}

BOOL CArchiveException::GetErrorMessage(LPSTR lpszError, UINT nMaxError,
                                        PUINT pnHelpContext) const {
  if (pnHelpContext) *pnHelpContext = 0;
  return CauseMessage(mfc_text::kArchiveErrors, std::size(mfc_text::kArchiveErrors), m_cause,
                      m_strFileName, lpszError, nMaxError);
}

// Maps a Windows error code to a cause. Several codes may share one, as the two disk-full errors
// do, and a code not listed becomes genericException, so callers that need the exact code must
// keep it beside the cause.
int PASCAL CFileException::OsErrorToException(LONG lOsError) {
  switch (lOsError) {
    case 0: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND: return badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED: return accessDenied;
    case ERROR_INVALID_HANDLE: return invalidFile;
    case ERROR_SHARING_VIOLATION: return sharingViolation;
    case ERROR_LOCK_VIOLATION: return lockViolation;
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL: return diskFull;
    case ERROR_HANDLE_EOF: return endOfFile;
    default: return genericException;
  }
}

// Throws the static object's address, so no allocation is needed when memory has run out.
void AFXAPI AfxThrowMemoryException() { throw &g_memoryException; }

// This object and those thrown below come from new, so whoever catches one must call Delete.
void AFXAPI AfxThrowNotSupportedException() { throw new CNotSupportedException; }

void AFXAPI AfxThrowFileException(int cause, LONG lOsError, LPCSTR lpszFileName) {
  throw new CFileException(cause, lOsError, lpszFileName);
}

void AFXAPI AfxThrowArchiveException(int cause, LPCSTR lpszArchiveName) {
  throw new CArchiveException(cause, lpszArchiveName);
}
