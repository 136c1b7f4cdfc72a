// The class library's core: run-time classes, 8-bit strings (code page 949), exceptions, files
// and archives. Windowing classes are in afxwin.h, sockets in afxsock.h.
#pragma once

#include <cstdarg>
#include <cstddef>

#include "windows.h"

#define AFX_CDECL
#define AFXAPI
#define PASCAL
#define afx_msg

class CObject;
class CArchive;
class CString;

// ---- Run-time classes ----

struct CRuntimeClass {
  LPCSTR m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;
  CObject* (*m_pfnCreateObject)();  // null for classes that cannot be made dynamically
  const CRuntimeClass* m_pBaseClass;

  // A new object of the class, or null when the class is not dynamically creatable.
  CObject* CreateObject() const;
  BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
};

#define RUNTIME_CLASS(class_name) (const_cast<CRuntimeClass*>(&class_name::class##class_name))

#define DECLARE_DYNAMIC(class_name)                 \
 public:                                            \
  static const CRuntimeClass class##class_name;     \
  virtual CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* PASCAL CreateObject();

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                   \
  const CRuntimeClass class_name::class##class_name = {#class_name, sizeof(class_name),       \
                                                       wSchema, pfnNew,                       \
                                                       RUNTIME_CLASS(base_class_name)};       \
  CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)              \
  CObject* PASCAL class_name::CreateObject() { return new class_name; } \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

class CObject {
 public:
  static const CRuntimeClass classCObject;
  virtual CRuntimeClass* GetRuntimeClass() const;
  virtual ~CObject() = default;
  BOOL IsKindOf(const CRuntimeClass* pClass) const;
  virtual void Serialize(CArchive& ar);

 protected:
  CObject() = default;
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
};

// ---- Strings: 8-bit text in the ANSI code page; lengths count bytes ----

class CString {
 public:
  CString();
  CString(const CString& other);
  CString(CString&& other) noexcept;
  CString(LPCSTR psz);  // null is the empty string
  CString(LPCSTR pch, int nLength);
  CString(char ch, int nRepeat = 1);
  ~CString();

  CString& operator=(const CString& other);
  CString& operator=(CString&& other) noexcept;
  CString& operator=(LPCSTR psz);
  CString& operator=(char ch);
  CString& operator+=(const CString& other);
  CString& operator+=(LPCSTR psz);
  CString& operator+=(char ch);

  int GetLength() const { return Header()->length; }
  BOOL IsEmpty() const { return GetLength() == 0; }
  void Empty();
  char GetAt(int nIndex) const;
  void SetAt(int nIndex, char ch);
  char operator[](int nIndex) const { return GetAt(nIndex); }
  operator LPCSTR() const { return m_pszData; }
  LPCSTR GetString() const { return m_pszData; }

  // A writable buffer of at least nMinBufLength bytes plus the terminator; ReleaseBuffer(-1)
  // takes the length up to the first zero byte.
  LPSTR GetBuffer(int nMinBufLength = 0);
  LPSTR GetBufferSetLength(int nNewLength);
  void ReleaseBuffer(int nNewLength = -1);

  void AFX_CDECL Format(LPCSTR pszFormat, ...) __attribute__((format(printf, 2, 3)));
  void AFX_CDECL AppendFormat(LPCSTR pszFormat, ...) __attribute__((format(printf, 2, 3)));
  void FormatV(LPCSTR pszFormat, va_list args);
  // The text of string resource nID (code page 949); FALSE and unchanged when there is none.
  BOOL LoadString(UINT nID);

  int Compare(LPCSTR psz) const;
  int CompareNoCase(LPCSTR psz) const;
  int Find(char ch, int nStart = 0) const;
  int Find(LPCSTR pszSub, int nStart = 0) const;
  int ReverseFind(char ch) const;
  CString Left(int nCount) const;
  CString Right(int nCount) const;
  CString Mid(int nFirst) const;
  CString Mid(int nFirst, int nCount) const;
  CString& MakeUpper();
  CString& MakeLower();
  CString& Trim();
  CString& TrimLeft();
  CString& TrimRight();

 private:
  struct Data {
    int length;
    int capacity;  // bytes available for text, the terminator not counted
  };
  Data* Header() const { return reinterpret_cast<Data*>(m_pszData) - 1; }
  void Assign(LPCSTR pch, int nLength);
  void Reserve(int nCapacity);  // keeps the text; at least nCapacity bytes
  void Free();

  LPSTR m_pszData;  // always terminated; the shared empty buffer when empty
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, LPCSTR b);
CString operator+(LPCSTR a, const CString& b);
CString operator+(const CString& a, char b);
bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, LPCSTR b);
bool operator==(LPCSTR a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, LPCSTR b);
bool operator!=(LPCSTR a, const CString& b);
bool operator<(const CString& a, const CString& b);
bool operator>(const CString& a, const CString& b);
bool operator<=(const CString& a, const CString& b);
bool operator>=(const CString& a, const CString& b);

// ---- Exceptions: thrown as pointers, ended with Delete() ----

class CException : public CObject {
  DECLARE_DYNAMIC(CException)

 public:
  explicit CException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}
  // Frees a heap exception; a static one (bAutoDelete FALSE) stays.
  void Delete();
  // Copies the text into lpszError (always terminated); FALSE when there is no text.
  virtual BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const;
  // Shows the text in the standard message box (error icon when nType has no icon); the box's
  // result. nMessageID is the string resource used when the exception has no text.
  virtual int ReportError(UINT nType = MB_OK, UINT nMessageID = 0) const;

  BOOL m_bAutoDelete;
};

class CSimpleException : public CException {
  DECLARE_DYNAMIC(CSimpleException)

 public:
  explicit CSimpleException(BOOL bAutoDelete = TRUE) : CException(bAutoDelete) {}
};

class CMemoryException : public CSimpleException {
  DECLARE_DYNAMIC(CMemoryException)

 public:
  explicit CMemoryException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete) {}
  BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError,
                       PUINT pnHelpContext = NULL) const override;
};

class CNotSupportedException : public CSimpleException {
  DECLARE_DYNAMIC(CNotSupportedException)

 public:
  BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError,
                       PUINT pnHelpContext = NULL) const override;
};

class CFileException : public CException {
  DECLARE_DYNAMIC(CFileException)

 public:
  enum {
    none,
    genericException,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile
  };
  explicit CFileException(int cause = none, LONG lOsError = -1, LPCSTR lpszArchiveName = NULL)
      : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName) {}
  BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError,
                       PUINT pnHelpContext = NULL) const override;
  // The cause for a GetLastError code.
  static int PASCAL OsErrorToException(LONG lOsError);

  int m_cause;
  LONG m_lOsError;
  CString m_strFileName;
};

class CArchiveException : public CException {
  DECLARE_DYNAMIC(CArchiveException)

 public:
  enum { none, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };
  explicit CArchiveException(int cause = none, LPCSTR lpszArchiveName = NULL)
      : m_cause(cause), m_strFileName(lpszArchiveName) {}
  BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError,
                       PUINT pnHelpContext = NULL) const override;

  int m_cause;
  CString m_strFileName;
};

[[noreturn]] void AFXAPI AfxThrowMemoryException();
[[noreturn]] void AFXAPI AfxThrowNotSupportedException();
[[noreturn]] void AFXAPI AfxThrowFileException(int cause, LONG lOsError = -1,
                                               LPCSTR lpszFileName = NULL);
[[noreturn]] void AFXAPI AfxThrowArchiveException(int cause, LPCSTR lpszArchiveName = NULL);

// ---- Files ----

class CFile : public CObject {
  DECLARE_DYNAMIC(CFile)

 public:
  enum OpenFlags {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000
  };
  enum SeekPosition { begin = 0x0, current = 0x1, end = 0x2 };
  static const HANDLE hFileNull;

  CFile();
  // Opens the file or throws the CFileException of the failure.
  CFile(LPCSTR lpszFileName, UINT nOpenFlags);
  ~CFile() override;

  // FALSE on failure, with the cause in *pError when given.
  virtual BOOL Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError = NULL);
  // Bytes read (0 at the end); throws CFileException on a failed read.
  virtual UINT Read(void* lpBuf, UINT nCount);
  // Writes everything or throws CFileException.
  virtual void Write(const void* lpBuf, UINT nCount);
  virtual void Flush();
  virtual void Close();
  virtual void Abort();  // closes, never throws
  virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
  virtual ULONGLONG GetPosition() const;
  virtual ULONGLONG GetLength() const;
  virtual CString GetFilePath() const { return m_strFileName; }
  virtual CString GetFileName() const;
  void SeekToBegin() { Seek(0, begin); }
  ULONGLONG SeekToEnd() { return Seek(0, end); }

  HANDLE m_hFile;

 protected:
  CString m_strFileName;
};

// A file in memory that grows as it is written; reading past the end returns what is left.
class CMemFile : public CFile {
  DECLARE_DYNAMIC(CMemFile)

 public:
  explicit CMemFile(UINT nGrowBytes = 1024);
  // Over the caller's buffer: reads see its first nBufferSize bytes; writes beyond fail.
  CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
  ~CMemFile() override;

  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;
  void Flush() override {}
  void Close() override;
  void Abort() override { Close(); }
  ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
  ULONGLONG GetPosition() const override { return m_nPosition; }
  ULONGLONG GetLength() const override { return m_nFileSize; }
  // The bytes written so far (valid until the next write).
  const BYTE* GetData() const { return m_lpBuffer; }

 private:
  BYTE* m_lpBuffer = nullptr;
  SIZE_T m_nBufferSize = 0;
  SIZE_T m_nFileSize = 0;
  SIZE_T m_nPosition = 0;
  UINT m_nGrowBytes = 0;
  bool m_bOwnsBuffer = true;
};

// ---- Archives: buffered little-endian reading and writing over a CFile ----

class CArchive {
 public:
  enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

  // nBufSize bytes of buffer (its own when lpBuf is null).
  CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = NULL);
  // A store archive writes what is pending; that write may throw its exception.
  ~CArchive() noexcept(false);
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  BOOL IsLoading() const { return (m_nMode & load) != 0; }
  BOOL IsStoring() const { return (m_nMode & load) == 0; }
  BOOL IsBufferEmpty() const { return m_lpBufCur == m_lpBufMax; }
  CFile* GetFile() const { return m_pFile; }

  // Bytes read, fewer only at the end of the file.
  UINT Read(void* lpBuf, UINT nMax);
  void Write(const void* lpBuf, UINT nMax);
  // Writes the buffered bytes to the file (store); a loading archive keeps its buffer.
  void Flush();
  // Flushes and detaches from the file.
  void Close();
  // Detaches without writing; never throws.
  void Abort();

  CArchive& operator<<(BYTE by);
  CArchive& operator<<(char ch);
  CArchive& operator<<(bool b);
  CArchive& operator<<(WORD w);
  CArchive& operator<<(SHORT n);
  CArchive& operator<<(DWORD dw);
  CArchive& operator<<(int i);  // also LONG, which is 32 bits
  CArchive& operator<<(LONGLONG n);
  CArchive& operator<<(ULONGLONG n);
  CArchive& operator<<(float f);
  CArchive& operator<<(double d);
  CArchive& operator<<(const CString& s);
  CArchive& operator<<(LPCSTR psz);

  CArchive& operator>>(BYTE& by);
  CArchive& operator>>(char& ch);
  CArchive& operator>>(bool& b);
  CArchive& operator>>(WORD& w);
  CArchive& operator>>(SHORT& n);
  CArchive& operator>>(DWORD& dw);
  CArchive& operator>>(int& i);
  CArchive& operator>>(LONGLONG& n);
  CArchive& operator>>(ULONGLONG& n);
  CArchive& operator>>(float& f);
  CArchive& operator>>(double& d);
  CArchive& operator>>(CString& s);

  // The string's length prefix as written: 1, 3 or 7 bytes for 8-bit text.
  void WriteStringLength(ULONGLONG nLength);
  // Reads a prefix in the general form; sets bUnicode for the FFFE (UTF-16) form. A 64-bit
  // length above 0x7FFFFFFF is the format error (badIndex).
  ULONGLONG ReadStringLength(bool& bUnicode);

  CString m_strFileName;

 private:
  void FillBuffer(UINT nBytesNeeded);
  void ReadExact(void* lpBuf, UINT nCount);

  UINT m_nMode;
  CFile* m_pFile;
  BYTE* m_lpBufStart;
  BYTE* m_lpBufMax;
  BYTE* m_lpBufCur;
  UINT m_nBufSize;
  bool m_bUserBuf;
  bool m_bClosed = false;
};

// The program's module and the one its resources are loaded from.
HINSTANCE AFXAPI AfxGetInstanceHandle();
HINSTANCE AFXAPI AfxGetResourceHandle();

// ---- Diagnostics ----

#define ASSERT(f) ((void)0)
#define VERIFY(f) ((void)(f))
#define TRACE(...) ((void)0)
#define ASSERT_VALID(p) ((void)0)
