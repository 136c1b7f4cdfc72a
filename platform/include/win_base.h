// Basic Windows types, handles, result codes and the COM base interface.
// Everything else in platform/include builds on this file; it depends on nothing but <cstdint>.
#pragma once

#include <cstddef>
#include <cstdint>

// Calling conventions and annotations have no meaning on this platform.
#define WINAPI
#define APIENTRY
#define CALLBACK
#define STDMETHODCALLTYPE
// C linkage keeps the exported name unmangled, so a function declared with it can be found by its
// plain name at run time; it also means such a function cannot be overloaded.
#define STDAPI extern "C" HRESULT
#define CONST const
#define FAR
#define NEAR
#define IN
#define OUT
#define OPTIONAL
#define DECLSPEC_UUID(x)

typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned short WORD;
typedef uint32_t DWORD;  // 32 bits, as on Windows (unsigned long is 64 bits here)
typedef uint32_t UINT;
typedef int32_t INT;
typedef int32_t LONG;    // 32 bits, as on Windows
typedef uint32_t ULONG;
typedef int16_t SHORT;
typedef uint16_t USHORT;
typedef char CHAR;
typedef unsigned char UCHAR;
typedef float FLOAT;
typedef double DOUBLE;
typedef int64_t LONGLONG;
typedef uint64_t ULONGLONG;
typedef int64_t INT64;
typedef uint64_t UINT64;
typedef uint64_t DWORD64;
typedef int32_t INT32;
typedef uint32_t UINT32;
// char16_t is a type of its own, so a wide literal written L"..." does not convert to LPCWSTR;
// write u"..." instead.
typedef char16_t WCHAR;  // UTF-16 code unit, as on Windows
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef char TCHAR;
typedef char* LPTSTR;
typedef const char* LPCTSTR;
typedef void VOID;
typedef void* PVOID;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef BYTE* LPBYTE;
typedef BYTE* PBYTE;
typedef DWORD* LPDWORD;
typedef DWORD* PDWORD;
typedef WORD* LPWORD;
typedef LONG* LPLONG;
typedef BOOL* LPBOOL;
typedef int* LPINT;
typedef UINT* PUINT;

typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
// Pointer-sized, so a message parameter can carry a pointer; passing one through a LONG or DWORD
// on the way would cut it to 32 bits.
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef uintptr_t DWORD_PTR;
typedef size_t SIZE_T;
typedef intptr_t SSIZE_T;

typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef LONG HRESULT;
typedef WORD ATOM;
typedef DWORD COLORREF;
typedef DWORD LCID;
typedef WORD LANGID;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef NULL
#define NULL nullptr
#endif

// Handles: distinct pointer types, so that one kind cannot be passed for another.
#define DECLARE_HANDLE(name) struct name##__ { int unused; }; typedef struct name##__* name
DECLARE_HANDLE(HWND);
DECLARE_HANDLE(HINSTANCE);
DECLARE_HANDLE(HICON);
DECLARE_HANDLE(HMENU);
DECLARE_HANDLE(HMONITOR);
DECLARE_HANDLE(HKL);
DECLARE_HANDLE(HDC);
DECLARE_HANDLE(HBITMAP);
DECLARE_HANDLE(HBRUSH);
DECLARE_HANDLE(HPEN);
DECLARE_HANDLE(HFONT);
DECLARE_HANDLE(HRGN);
DECLARE_HANDLE(HPALETTE);
DECLARE_HANDLE(HKEY);
DECLARE_HANDLE(HACCEL);
DECLARE_HANDLE(HRSRC);
DECLARE_HANDLE(HIMC);
DECLARE_HANDLE(HIMCC);
DECLARE_HANDLE(HGLOBAL__DUMMY);
// A plain alias, unlike the handles above: the compiler cannot tell a cursor from an icon, nor
// HMODULE from HINSTANCE below.
typedef HICON HCURSOR;
typedef HINSTANCE HMODULE;
// Every declared handle converts to this silently, but going back from HANDLE to a specific type
// needs a cast, and nothing checks that the cast is right.
typedef void* HANDLE;
typedef void* HGDIOBJ;
typedef void* HGLOBAL;
typedef void* HLOCAL;
typedef HKEY* PHKEY;
typedef void (*FARPROC)();  // a generic function pointer: callers cast it to the real type

// All bits set, so a test against null does not catch it.
#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)

typedef struct tagRECT { LONG left; LONG top; LONG right; LONG bottom; } RECT, *PRECT, *LPRECT;
typedef const RECT* LPCRECT;
typedef struct tagPOINT { LONG x; LONG y; } POINT, *PPOINT, *LPPOINT;
typedef struct tagSIZE { LONG cx; LONG cy; } SIZE, *PSIZE, *LPSIZE;
typedef struct _POINTL { LONG x; LONG y; } POINTL;

typedef union _LARGE_INTEGER {
  // LowPart comes first, so the halves line up with QuadPart only on a little-endian machine:
  // there 0x100000002 reads as LowPart 2 and HighPart 1.
  struct { DWORD LowPart; LONG HighPart; } u;
  LONGLONG QuadPart;
} LARGE_INTEGER, *PLARGE_INTEGER;

// Two 32-bit halves with 4-byte alignment. Build the 64-bit value by shifting the high half, not
// by casting the pointer to a 64-bit type.
typedef struct _FILETIME { DWORD dwLowDateTime; DWORD dwHighDateTime; } FILETIME;

// Word and byte packing.
#define MAKEWORD(a, b) ((WORD)(((BYTE)((DWORD_PTR)(a) & 0xff)) | ((WORD)((BYTE)((DWORD_PTR)(b) & 0xff))) << 8))
// The low word comes first and both arguments are cut to 16 bits: MAKELONG(0x5678, 0x1234) is
// 0x12345678.
#define MAKELONG(a, b) ((LONG)(((WORD)((DWORD_PTR)(a) & 0xffff)) | ((DWORD)((WORD)((DWORD_PTR)(b) & 0xffff))) << 16))
#define LOWORD(l) ((WORD)((DWORD_PTR)(l) & 0xffff))
#define HIWORD(l) ((WORD)(((DWORD_PTR)(l) >> 16) & 0xffff))
#define LOBYTE(w) ((BYTE)((DWORD_PTR)(w) & 0xff))
#define HIBYTE(w) ((BYTE)(((DWORD_PTR)(w) >> 8) & 0xff))
// The step through DWORD stops sign extension to 64 bits: MAKELPARAM(-1, -1) is
// 0x00000000FFFFFFFF, where a direct cast from LONG would set the upper half too.
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELRESULT(l, h) ((LRESULT)(DWORD)MAKELONG(l, h))
// The cast to short keeps the sign, which plain LOWORD loses: a low word of 0xFFF6 gives -10, not
// 65526.
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))
// Carries a 16-bit number in a pointer parameter. The result points at nothing, so test it with
// IS_INTRESOURCE before reading it as a string.
#define MAKEINTRESOURCEA(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEA
// True for any value below 65536, and so for a null pointer as well.
#define IS_INTRESOURCE(p) ((((ULONG_PTR)(p)) >> 16) == 0)
// The primary language takes the low 10 bits and the sublanguage the 6 above: MAKELANGID(0x12, 1)
// is 0x400 | 0x12 = 0x412, which the two macros below split again.
#define MAKELANGID(p, s) ((((WORD)(s)) << 10) | (WORD)(p))
#define PRIMARYLANGID(lgid) ((WORD)(lgid) & 0x3ff)
#define SUBLANGID(lgid) ((WORD)(lgid) >> 10)
#define MAKELCID(lgid, srtid) ((DWORD)((((DWORD)((WORD)(srtid))) << 16) | ((DWORD)((WORD)(lgid)))))

// Result codes.
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
// Only the sign bit counts. S_FALSE is 1 and therefore a success, so comparing with S_OK is a
// stricter test than SUCCEEDED.
#define FAILED(hr) (((HRESULT)(hr)) < 0)
#define MAKE_HRESULT(sev, fac, code) \
  ((HRESULT)(((unsigned long)(sev) << 31) | ((unsigned long)(fac) << 16) | ((unsigned long)(code))))
#define FACILITY_WIN32 7
#define FACILITY_ITF 4
#define HRESULT_CODE(hr) ((hr) & 0xFFFF)
// The mask also removes the ones that shifting a negative code brings in: 0x80070005 shifts to
// 0xFFFF8007, and the mask leaves 7.
#define HRESULT_FACILITY(hr) (((hr) >> 16) & 0x1fff)
// A code of 0 or below is returned unchanged.
inline HRESULT HRESULT_FROM_WIN32(unsigned long x) {
  // Error 2 becomes 0x80070002. A code that is already a failing HRESULT turns negative in the
  // cast and passes through, so converting twice does no harm. Of a positive code only the low 16
  // bits survive.
  return (HRESULT)(x) <= 0 ? (HRESULT)(x) : (HRESULT)(((x) & 0x0000FFFF) | (FACILITY_WIN32 << 16) | 0x80000000);
}

#define S_OK ((HRESULT)0L)
#define S_FALSE ((HRESULT)1L)
#define E_UNEXPECTED ((HRESULT)0x8000FFFFL)
#define E_NOTIMPL ((HRESULT)0x80004001L)
#define E_OUTOFMEMORY ((HRESULT)0x8007000EL)
// The 0x8007 codes are wrapped Win32 errors: 0x57 is 87, so this equals
// HRESULT_FROM_WIN32(ERROR_INVALID_PARAMETER).
#define E_INVALIDARG ((HRESULT)0x80070057L)
#define E_NOINTERFACE ((HRESULT)0x80004002L)
#define E_POINTER ((HRESULT)0x80004003L)
#define E_HANDLE ((HRESULT)0x80070006L)
#define E_ABORT ((HRESULT)0x80004004L)
#define E_FAIL ((HRESULT)0x80004005L)
#define E_ACCESSDENIED ((HRESULT)0x80070005L)

// COM base.
typedef struct _GUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
} GUID, IID, CLSID;
// A reference, so callers pass the identifier itself and not its address. IID and CLSID are the
// same type as GUID, which lets one operator== serve them all.
typedef const GUID& REFGUID;
typedef const IID& REFIID;
typedef const CLSID& REFCLSID;
inline bool operator==(const GUID& a, const GUID& b) {
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
  for (int i = 0; i < 8; ++i)
    if (a.Data4[i] != b.Data4[i]) return false;
  return true;
}
inline bool operator!=(const GUID& a, const GUID& b) { return !(a == b); }
#define IsEqualGUID(a, b) ((a) == (b))
#define IsEqualIID(a, b) ((a) == (b))

#define STDMETHOD(method) virtual HRESULT STDMETHODCALLTYPE method
#define STDMETHOD_(type, method) virtual type STDMETHODCALLTYPE method
#define STDMETHODIMP HRESULT STDMETHODCALLTYPE
#define STDMETHODIMP_(type) type STDMETHODCALLTYPE
#define PURE = 0
#define THIS_
#define THIS void
#define DECLARE_INTERFACE(iface) struct iface
#define DECLARE_INTERFACE_(iface, base) struct iface : public base

// Root of the interfaces, with lifetime by reference count: a successful QueryInterface hands out
// a reference that the caller must give back with Release. The virtual destructor takes table room
// after Release, so methods of derived interfaces do not start at the fourth slot as in Windows
// binaries; call them through the C++ type, never by slot number.
struct IUnknown {
  virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) = 0;
  virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
  virtual ULONG STDMETHODCALLTYPE Release() = 0;
  virtual ~IUnknown() = default;
};
typedef IUnknown* LPUNKNOWN;
