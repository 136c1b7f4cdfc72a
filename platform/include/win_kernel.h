// The kernel's calls: errors, modules, files and paths, time, synchronisation, heap, the command
// line, code pages, locale and keyboard layouts, resources. Published names, values and layouts.
#pragma once

#include "win_base.h"

// ---- Error numbers (GetLastError) ----
#define ERROR_SUCCESS 0L
#define NO_ERROR 0L
#define ERROR_INVALID_FUNCTION 1L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_PATH_NOT_FOUND 3L
#define ERROR_TOO_MANY_OPEN_FILES 4L
#define ERROR_ACCESS_DENIED 5L
#ifndef ERROR_INVALID_HANDLE
#define ERROR_INVALID_HANDLE 6L
#endif
#ifndef ERROR_NOT_ENOUGH_MEMORY
#define ERROR_NOT_ENOUGH_MEMORY 8L
#endif
#define ERROR_INVALID_ACCESS 12L
#define ERROR_INVALID_DATA 13L
#define ERROR_OUTOFMEMORY 14L
#define ERROR_INVALID_DRIVE 15L
#define ERROR_NO_MORE_FILES 18L
#define ERROR_WRITE_FAULT 29L
#define ERROR_READ_FAULT 30L
#define ERROR_SHARING_VIOLATION 32L
#define ERROR_HANDLE_EOF 38L
#define ERROR_NOT_SUPPORTED 50L
#define ERROR_FILE_EXISTS 80L
#ifndef ERROR_INVALID_PARAMETER
#define ERROR_INVALID_PARAMETER 87L
#endif
#define ERROR_DISK_FULL 112L
#define ERROR_CALL_NOT_IMPLEMENTED 120L
#define ERROR_INSUFFICIENT_BUFFER 122L
#define ERROR_INVALID_NAME 123L
#define ERROR_MOD_NOT_FOUND 126L
#define ERROR_PROC_NOT_FOUND 127L
#define ERROR_NEGATIVE_SEEK 131L
#define ERROR_DIR_NOT_EMPTY 145L
#define ERROR_BAD_PATHNAME 161L
#define ERROR_ALREADY_EXISTS 183L
#define ERROR_FILENAME_EXCED_RANGE 206L
#define ERROR_MORE_DATA 234L
#define ERROR_NO_MORE_ITEMS 259L
#define ERROR_NOACCESS 998L
#define ERROR_INVALID_FLAGS 1004L
#define ERROR_BADDB 1009L
#define ERROR_BADKEY 1010L
#define ERROR_CANTOPEN 1011L
#define ERROR_CANTREAD 1012L
#define ERROR_CANTWRITE 1013L
#define ERROR_REGISTRY_CORRUPT 1015L
#define ERROR_KEY_DELETED 1018L
#define ERROR_NO_UNICODE_TRANSLATION 1113L
#ifndef ERROR_CLASS_ALREADY_EXISTS
#define ERROR_CLASS_ALREADY_EXISTS 1410L
#endif
#ifndef ERROR_RESOURCE_DATA_NOT_FOUND
#define ERROR_RESOURCE_DATA_NOT_FOUND 1812L
#endif
#ifndef ERROR_RESOURCE_TYPE_NOT_FOUND
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813L
#endif
#ifndef ERROR_RESOURCE_NAME_NOT_FOUND
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814L
#endif

#define MAX_PATH 260

typedef LONG* PLONG;
#define INFINITE 0xFFFFFFFF

// The calling thread's last error (thread-local, 0 at start).
DWORD WINAPI GetLastError();
void WINAPI SetLastError(DWORD dwErrCode);

// ---- Modules ----
// The virtual system folder ("C:\WINDOWS\system32"), whose only files are the built-in modules.
// Returns its length; when uSize is too small, the room needed (terminator included) and nothing
// is written. 0 with ERROR_PATH_NOT_FOUND when the folder cannot be named.
UINT WINAPI GetSystemDirectoryA(LPSTR lpBuffer, UINT uSize);
// A built-in module by bare name (any case) or by its path in the system folder; each call adds a
// reference. Null with ERROR_MOD_NOT_FOUND when there is no such module (or it is hidden).
HMODULE WINAPI LoadLibraryA(LPCSTR lpLibFileName);
// The export of that exact name (or ordinal: none exist), or null with ERROR_PROC_NOT_FOUND;
// ERROR_INVALID_HANDLE for a handle that is not a loaded module.
FARPROC WINAPI GetProcAddress(HMODULE hModule, LPCSTR lpProcName);
// Drops one reference; the module unloads at zero. FALSE with ERROR_INVALID_HANDLE for a handle
// that is not loaded.
BOOL WINAPI FreeLibrary(HMODULE hLibModule);
// NULL: the program's own module. A loaded module by name, or null with ERROR_MOD_NOT_FOUND.
HMODULE WINAPI GetModuleHandleA(LPCSTR lpModuleName);
// The module's path (the program as a Z: path); cut to nSize - 1 characters and terminated when
// it does not fit (returns nSize, ERROR_INSUFFICIENT_BUFFER). 0 with ERROR_INVALID_HANDLE.
DWORD WINAPI GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize);

// ---- Files and paths ----
#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_SYSTEM 0x00000004
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)

#define GENERIC_READ 0x80000000
#define GENERIC_WRITE 0x40000000
#define FILE_SHARE_READ 0x00000001
#define FILE_SHARE_WRITE 0x00000002
#define FILE_SHARE_DELETE 0x00000004
#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5
#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2
#define INVALID_SET_FILE_POINTER ((DWORD)-1)
#define INVALID_FILE_SIZE ((DWORD)0xFFFFFFFF)

typedef struct _SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
} SECURITY_ATTRIBUTES, *LPSECURITY_ATTRIBUTES;
typedef struct _OVERLAPPED OVERLAPPED, *LPOVERLAPPED;

// Attributes of a file or folder, INVALID_FILE_ATTRIBUTES with ERROR_FILE_NOT_FOUND or
// ERROR_PATH_NOT_FOUND when it does not exist.
DWORD WINAPI GetFileAttributesA(LPCSTR lpFileName);
// The absolute form of a path (against the current folder), "." and ".." resolved; a drive root
// keeps its backslash and *lpFilePart is null for it. Returns the length, or the room needed
// (terminator included) when nBufferLength is too small; 0 with ERROR_INVALID_NAME.
DWORD WINAPI GetFullPathNameA(LPCSTR lpFileName, DWORD nBufferLength, LPSTR lpBuffer,
                              LPSTR* lpFilePart);
// The current folder as a Z: path; the room needed when it does not fit, 0 on failure.
DWORD WINAPI GetCurrentDirectoryA(DWORD nBufferLength, LPSTR lpBuffer);
// FALSE with ERROR_PATH_NOT_FOUND when the folder does not exist.
BOOL WINAPI SetCurrentDirectoryA(LPCSTR lpPathName);
// INVALID_HANDLE_VALUE on failure, with ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND,
// ERROR_FILE_EXISTS, ERROR_ACCESS_DENIED or ERROR_INVALID_PARAMETER. OPEN_ALWAYS and
// CREATE_ALWAYS on an existing file succeed with ERROR_ALREADY_EXISTS.
HANDLE WINAPI CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                          LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition,
                          DWORD dwFlagsAndAttributes, HANDLE hTemplateFile);
// FALSE with ERROR_INVALID_HANDLE, ERROR_ACCESS_DENIED or the OS's error mapped; reading at the end
// succeeds with 0 bytes. lpOverlapped must be null (ERROR_INVALID_PARAMETER otherwise).
BOOL WINAPI ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead,
                     LPDWORD lpNumberOfBytesRead, LPOVERLAPPED lpOverlapped);
BOOL WINAPI WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite,
                      LPDWORD lpNumberOfBytesWritten, LPOVERLAPPED lpOverlapped);
// The new position's low 32 bits (high bits in *lpDistanceToMoveHigh); INVALID_SET_FILE_POINTER
// with ERROR_NEGATIVE_SEEK or ERROR_INVALID_HANDLE on failure.
DWORD WINAPI SetFilePointer(HANDLE hFile, LONG lDistanceToMove, PLONG lpDistanceToMoveHigh,
                            DWORD dwMoveMethod);
// Low 32 bits of the size (high in *lpFileSizeHigh); INVALID_FILE_SIZE with ERROR_INVALID_HANDLE.
DWORD WINAPI GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh);
// Cuts or extends the file at the current position. FALSE with ERROR_INVALID_HANDLE.
BOOL WINAPI SetEndOfFile(HANDLE hFile);
BOOL WINAPI FlushFileBuffers(HANDLE hFile);
// Closes a file handle. FALSE with ERROR_INVALID_HANDLE for anything else.
BOOL WINAPI CloseHandle(HANDLE hObject);
// FALSE with ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED (a folder or read-only place).
BOOL WINAPI DeleteFileA(LPCSTR lpFileName);
// FALSE with ERROR_ALREADY_EXISTS when the new name exists, ERROR_FILE_NOT_FOUND when the old
// one does not.
BOOL WINAPI MoveFileA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName);

// ---- Time ----
// Ticks per second of the one clock (never fails).
BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* lpFrequency);
BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* lpPerformanceCount);
// Milliseconds of the same clock, wrapping at 2^32.
DWORD WINAPI GetTickCount();
// Waits (or advances the manual clock) that many milliseconds.
void WINAPI Sleep(DWORD dwMilliseconds);

// ---- Synchronisation, threads, heap ----
typedef struct _RTL_CRITICAL_SECTION {
  void* DebugInfo;
  LONG LockCount;
  LONG RecursionCount;
  HANDLE OwningThread;
  HANDLE LockSemaphore;
  ULONG_PTR SpinCount;
} CRITICAL_SECTION, *LPCRITICAL_SECTION;

// A recursive lock; Initialize before use, Delete after. Never fail.
void WINAPI InitializeCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
void WINAPI EnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
BOOL WINAPI TryEnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
void WINAPI LeaveCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
void WINAPI DeleteCriticalSection(LPCRITICAL_SECTION lpCriticalSection);

LONG WINAPI InterlockedIncrement(LONG volatile* lpAddend);
LONG WINAPI InterlockedDecrement(LONG volatile* lpAddend);
DWORD WINAPI GetCurrentThreadId();
DWORD WINAPI GetCurrentProcessId();

#define HEAP_ZERO_MEMORY 0x00000008
// The one process heap.
HANDLE WINAPI GetProcessHeap();
// Null when out of memory or for another heap (ERROR_INVALID_HANDLE).
LPVOID WINAPI HeapAlloc(HANDLE hHeap, DWORD dwFlags, SIZE_T dwBytes);
LPVOID WINAPI HeapReAlloc(HANDLE hHeap, DWORD dwFlags, LPVOID lpMem, SIZE_T dwBytes);
// TRUE for null; FALSE with ERROR_INVALID_HANDLE for another heap.
BOOL WINAPI HeapFree(HANDLE hHeap, DWORD dwFlags, LPVOID lpMem);

// Movable global memory, as the class library's printing hands device settings around.
#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)
// Null when out of memory (ERROR_NOT_ENOUGH_MEMORY).
HGLOBAL WINAPI GlobalAlloc(UINT uFlags, SIZE_T dwBytes);
// Null for an unknown block (ERROR_INVALID_HANDLE).
LPVOID WINAPI GlobalLock(HGLOBAL hMem);
BOOL WINAPI GlobalUnlock(HGLOBAL hMem);
SIZE_T WINAPI GlobalSize(HGLOBAL hMem);
// Null on success; the block itself for an unknown block (ERROR_INVALID_HANDLE).
HGLOBAL WINAPI GlobalFree(HGLOBAL hMem);

// (a * b) / c rounded to nearest, -1 when c is 0 or the result overflows 32 bits.
int WINAPI MulDiv(int nNumber, int nNumerator, int nDenominator);

// ---- Command line ----
// The program name and its arguments as one line, each token with blanks or quotes quoted.
LPSTR WINAPI GetCommandLineA();

// ---- Code pages ----
#define CP_ACP 0
#define CP_OEMCP 1
#define CP_UTF8 65001
#define MB_PRECOMPOSED 0x00000001
#define MB_ERR_INVALID_CHARS 0x00000008
#define WC_NO_BEST_FIT_CHARS 0x00000400

UINT WINAPI GetACP();  // 949
UINT WINAPI GetOEMCP();  // 949
// Converts CP_ACP, 949 or CP_UTF8 to UTF-16. cbMultiByte -1 includes the terminator. cchWideChar
// 0 returns the room needed. 0 with ERROR_INSUFFICIENT_BUFFER (too little room),
// ERROR_INVALID_PARAMETER, or ERROR_NO_UNICODE_TRANSLATION (MB_ERR_INVALID_CHARS and a bad
// byte). Without that flag a bad sequence becomes U+FFFD (UTF-8) or '?' (949).
int WINAPI MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr,
                               int cbMultiByte, LPWSTR lpWideCharStr, int cchWideChar);
// UTF-16 to CP_ACP, 949 or CP_UTF8. A character the code page lacks becomes lpDefaultChar's
// first byte or '?', and *lpUsedDefaultChar is set. Same sizes and errors as above.
int WINAPI WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr,
                               int cchWideChar, LPSTR lpMultiByteStr, int cbMultiByte,
                               LPCSTR lpDefaultChar, LPBOOL lpUsedDefaultChar);
// A lead byte of a double-byte character of code page 949 (0x81..0xFE).
BOOL WINAPI IsDBCSLeadByte(BYTE TestChar);
BOOL WINAPI IsDBCSLeadByteEx(UINT CodePage, BYTE TestChar);
// The next character of code page 949 text (a double-byte one is skipped whole); stays on the
// terminator.
LPSTR WINAPI CharNextA(LPCSTR lpsz);
// Letters A-Z/a-z only; double-byte characters are left as they are. A value below 0x10000 is one
// character and the result is that character.
LPSTR WINAPI CharUpperA(LPSTR lpsz);
LPSTR WINAPI CharLowerA(LPSTR lpsz);
int WINAPI lstrlenA(LPCSTR lpString);  // 0 for null
int WINAPI lstrcmpA(LPCSTR lpString1, LPCSTR lpString2);
int WINAPI lstrcmpiA(LPCSTR lpString1, LPCSTR lpString2);  // ASCII letters folded
// Copies at most iMaxLength - 1 characters, always terminated, never a half character.
LPSTR WINAPI lstrcpynA(LPSTR lpString1, LPCSTR lpString2, int iMaxLength);
int _stricmp(const char* a, const char* b);
int _strnicmp(const char* a, const char* b, size_t count);

// ---- Locale ----
#define LOCALE_SLANGUAGE 0x00000002
#define LOCALE_SABBREVLANGNAME 0x00000003
#define LOCALE_SENGLANGUAGE 0x00001001
#define LOCALE_IDEFAULTANSICODEPAGE 0x00001004
#define LOCALE_NOUSEROVERRIDE 0x80000000
#define LOCALE_USER_DEFAULT 0x0400
#define LOCALE_SYSTEM_DEFAULT 0x0800
#define NORM_IGNORECASE 0x00000001
#define CSTR_LESS_THAN 1
#define CSTR_EQUAL 2
#define CSTR_GREATER_THAN 3

#define LANG_NEUTRAL 0x00
#define LANG_CHINESE 0x04
#define LANG_ENGLISH 0x09
#define LANG_FRENCH 0x0c
#define LANG_JAPANESE 0x11
#define LANG_KOREAN 0x12
#define SUBLANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01
#define SUBLANG_CHINESE_TRADITIONAL 0x01
#define SUBLANG_CHINESE_SIMPLIFIED 0x02
#define SUBLANG_ENGLISH_US 0x01
#define SUBLANG_ENGLISH_UK 0x02
#define SUBLANG_KOREAN 0x01
#define SUBLANG_FRENCH 0x01

#define LANGIDFROMLCID(lcid) ((WORD)(lcid))

LCID WINAPI GetUserDefaultLCID();      // 0x0412
LANGID WINAPI GetUserDefaultLangID();  // 0x0412
LANGID WINAPI GetSystemDefaultLangID();
// The locale's text (code page 949; language names in Korean, the interface language) with its
// terminator; returns its length + 1, or with
// cchData 0 the room needed. 0 with ERROR_INVALID_PARAMETER (unknown locale or type) or
// ERROR_INSUFFICIENT_BUFFER (nothing written then).
int WINAPI GetLocaleInfoA(LCID Locale, DWORD LCType, LPSTR lpLCData, int cchData);
// CSTR_LESS_THAN / CSTR_EQUAL / CSTR_GREATER_THAN by bytes, ASCII letters folded with
// NORM_IGNORECASE (other flags change nothing here); a count of -1 means up to the terminator.
// 0 with ERROR_INVALID_PARAMETER for an unknown locale or a null string.
int WINAPI CompareStringA(LCID Locale, DWORD dwCmpFlags, LPCSTR lpString1, int cchCount1,
                          LPCSTR lpString2, int cchCount2);

// ---- Keyboard layouts (the session's; default English US, then Korean) ----
// The calling thread's layout (any thread id gives the same).
HKL WINAPI GetKeyboardLayout(DWORD idThread);
// nBuff 0: the number of layouts. Otherwise copies up to nBuff of them and returns how many; 0
// with ERROR_INVALID_PARAMETER when lpList is null.
int WINAPI GetKeyboardLayoutList(int nBuff, HKL* lpList);

// ---- Resources ----
#define RT_CURSOR MAKEINTRESOURCEA(1)
#define RT_BITMAP MAKEINTRESOURCEA(2)
#define RT_ICON MAKEINTRESOURCEA(3)
#define RT_MENU MAKEINTRESOURCEA(4)
#define RT_DIALOG MAKEINTRESOURCEA(5)
#define RT_STRING MAKEINTRESOURCEA(6)
#define RT_FONTDIR MAKEINTRESOURCEA(7)
#define RT_FONT MAKEINTRESOURCEA(8)
#define RT_ACCELERATOR MAKEINTRESOURCEA(9)
#define RT_RCDATA MAKEINTRESOURCEA(10)
#define RT_MESSAGETABLE MAKEINTRESOURCEA(11)
#define RT_GROUP_CURSOR MAKEINTRESOURCEA(12)
#define RT_GROUP_ICON MAKEINTRESOURCEA(14)
#define RT_VERSION MAKEINTRESOURCEA(16)
#define RT_DLGINCLUDE MAKEINTRESOURCEA(17)
#define RT_MANIFEST MAKEINTRESOURCEA(24)

// Numeric names and types only ("#123" is read as 123). Null with ERROR_RESOURCE_TYPE_NOT_FOUND
// or ERROR_RESOURCE_NAME_NOT_FOUND. The module is ignored: the program has one resource table.
HRSRC WINAPI FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType);
// Null with ERROR_RESOURCE_DATA_NOT_FOUND for a null resource.
HGLOBAL WINAPI LoadResource(HMODULE hModule, HRSRC hResInfo);
// The resource's bytes (read-only); null for null.
LPVOID WINAPI LockResource(HGLOBAL hResData);
// 0 for null.
DWORD WINAPI SizeofResource(HMODULE hModule, HRSRC hResInfo);
BOOL WINAPI FreeResource(HGLOBAL hResData);

// The A names are the only ones; unsuffixed names map to them as the narrow build does.
#define GetSystemDirectory GetSystemDirectoryA
#define LoadLibrary LoadLibraryA
#define GetModuleHandle GetModuleHandleA
#define GetModuleFileName GetModuleFileNameA
#define GetFileAttributes GetFileAttributesA
#define GetFullPathName GetFullPathNameA
#define GetCurrentDirectory GetCurrentDirectoryA
#define SetCurrentDirectory SetCurrentDirectoryA
#define CreateFile CreateFileA
#define DeleteFile DeleteFileA
#define MoveFile MoveFileA
#define GetCommandLine GetCommandLineA
#define CharUpper CharUpperA
#define CharLower CharLowerA
#define CharNext CharNextA
#define lstrlen lstrlenA
#define lstrcmp lstrcmpA
#define lstrcmpi lstrcmpiA
#define lstrcpyn lstrcpynA
#define GetLocaleInfo GetLocaleInfoA
#define CompareString CompareStringA
#define FindResource FindResourceA
