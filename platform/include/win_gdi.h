// The graphics device interface: device contexts, bitmaps, brushes, fonts as requested, DIB
// reads, printer documents, display modes; published names, values and structure layouts.
#pragma once

#include "win_base.h"

#ifndef ERROR_INVALID_HANDLE
// Guarded, as are the three codes below, so that another header may define the same name first
// without a redefinition clash.
#define ERROR_INVALID_HANDLE 6L
#endif
#ifndef ERROR_INVALID_PARAMETER
#define ERROR_INVALID_PARAMETER 87L
#endif
#ifndef ERROR_NOT_ENOUGH_MEMORY
#define ERROR_NOT_ENOUGH_MEMORY 8L
#endif
#ifndef ERROR_DC_NOT_FOUND
#define ERROR_DC_NOT_FOUND 1425L
#endif

// ---- Colours ----
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
// Red sits in the lowest byte: RGB(1, 2, 3) is 0x00030201, and this gives 1. RGBQUAD stores blue
// first, so copying a COLORREF into one byte for byte swaps red and blue.
#define GetRValue(rgb) (LOBYTE(rgb))
#define GetGValue(rgb) (LOBYTE(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) (LOBYTE((rgb) >> 16))
// RGB leaves the top byte 0, so no colour it builds can equal this value.
#define CLR_INVALID 0xFFFFFFFF
// A 64-bit long here, equal to a DWORD with all bits set but not to an int of -1; keep the result
// in a DWORD before comparing.
#define GDI_ERROR (0xFFFFFFFFL)
#define HGDI_ERROR ((HANDLE)(LONG_PTR)-1)

// ---- Bitmaps ----
typedef struct tagBITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  // Bytes from one row to the next, padding included. Step through rows by this, not by width
  // times pixel size.
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
} BITMAP, *PBITMAP, *LPBITMAP;

typedef struct tagRGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
} RGBQUAD, *LPRGBQUAD;

// Set biSize to sizeof, 40, before use. A positive biHeight means the bottom row is stored first,
// a negative one the top row. Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, and (72
// + 31) / 32 * 4 gives 12 bytes.
typedef struct tagBITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  // 0 means the full table for the bit depth, so an 8-bit image then has 256 entries.
  DWORD biClrUsed;
  DWORD biClrImportant;
} BITMAPINFOHEADER, *PBITMAPINFOHEADER, *LPBITMAPINFOHEADER;

typedef struct tagBITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  // Only the first entry of a table of varying length. For 256 colours allocate 40 + 256 * 4 =
  // 1064 bytes; sizeof(BITMAPINFO) has room for one.
  RGBQUAD bmiColors[1];
} BITMAPINFO, *PBITMAPINFO, *LPBITMAPINFO;

#pragma pack(push, 2)
// Packed to 2 bytes to match the 14 bytes found in a bitmap file. With normal alignment bfSize
// would move from offset 2 to 4 and the structure would grow to 16.
typedef struct tagBITMAPFILEHEADER {
  WORD bfType;
  DWORD bfSize;
  WORD bfReserved1;
  WORD bfReserved2;
  DWORD bfOffBits;
} BITMAPFILEHEADER, *PBITMAPFILEHEADER;
#pragma pack(pop)

#define BI_RGB 0L
#define BI_RLE8 1L
#define BI_RLE4 2L
// Three DWORD colour masks follow the header, so a reader must allow for them when it looks for
// the pixels.
#define BI_BITFIELDS 3L
#define DIB_RGB_COLORS 0
// The colour table then holds 16-bit palette indexes instead of RGBQUAD entries.
#define DIB_PAL_COLORS 1
// Bits 16 to 23 are a truth table over pattern 0xF0, source 0xCC and destination 0xAA. Copying the
// source is 0xCC; SRCAND is 0xCC & 0xAA = 0x88, SRCPAINT the OR, 0xEE, and SRCINVERT the XOR,
// 0x66.
#define SRCCOPY (DWORD)0x00CC0020
#define SRCPAINT (DWORD)0x00EE0086
#define SRCAND (DWORD)0x008800C6
#define SRCINVERT (DWORD)0x00660046
#define BLACKNESS (DWORD)0x00000042
#define WHITENESS (DWORD)0x00FF0062

// ---- Stock objects and object types ----
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_PAL 5
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
// A memory context has a type of its own, so a check for "is a device context" must accept this as
// well as OBJ_DC.
#define OBJ_MEMDC 10

// ---- Fonts as requested ----
#define LF_FACESIZE 32
// 60 bytes: five LONGs, eight BYTEs and 32 characters. The wide form doubles the name to 64 bytes,
// which gives the 92 reserved in INPUTCONTEXT of imm.h.
typedef struct tagLOGFONTA {
  // Negative asks for a character height, positive for a cell height that includes internal
  // leading, 0 for a default. For 9 points at 96 dots per inch pass -(9 * 96 / 72) = -12.
  LONG lfHeight;
  LONG lfWidth;
  // In tenths of a degree, so 900 is a quarter turn.
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  // The terminator counts, which leaves 31 bytes for the name, or 15 double-byte characters.
  CHAR lfFaceName[LF_FACESIZE];
} LOGFONTA, *PLOGFONTA, *LPLOGFONTA;
typedef LOGFONTA LOGFONT;

// tmHeight is tmAscent plus tmDescent and already contains the internal leading. External leading
// lies outside it, so the distance between lines is tmHeight + tmExternalLeading.
typedef struct tagTEXTMETRICA {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  // Bit 0 set means variable pitch here, the opposite of FIXED_PITCH in a font request.
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
} TEXTMETRICA, *PTEXTMETRICA, *LPTEXTMETRICA;
typedef TEXTMETRICA TEXTMETRIC;

typedef struct tagTEXTMETRICW {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  // Four two-byte characters push tmItalic from offset 48 to 52, so the two forms cannot be cast
  // to each other.
  WCHAR tmFirstChar;
  WCHAR tmLastChar;
  WCHAR tmDefaultChar;
  WCHAR tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
} TEXTMETRICW, *PTEXTMETRICW, *LPTEXTMETRICW;

#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_EXTRALIGHT 200
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_REGULAR 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_EXTRABOLD 800
#define FW_HEAVY 900
#define ANSI_CHARSET 0
// Not 0: a zero-filled LOGFONTA asks for ANSI_CHARSET, so set this explicitly when any character
// set will do.
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define SHIFTJIS_CHARSET 128
#define HANGEUL_CHARSET 129
#define HANGUL_CHARSET 129
#define GB2312_CHARSET 134
#define CHINESEBIG5_CHARSET 136
#define OEM_CHARSET 255
#define JOHAB_CHARSET 130
#define OUT_DEFAULT_PRECIS 0
#define OUT_STRING_PRECIS 1
#define OUT_CHARACTER_PRECIS 2
#define OUT_STROKE_PRECIS 3
#define OUT_TT_PRECIS 4
#define OUT_DEVICE_PRECIS 5
#define OUT_RASTER_PRECIS 6
#define OUT_TT_ONLY_PRECIS 7
#define OUT_OUTLINE_PRECIS 8
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4
#define CLEARTYPE_QUALITY 5
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
// Families use the upper four bits and pitch the lowest two, so one of each is combined with OR:
// FIXED_PITCH | FF_MODERN is 0x31.
#define FF_DONTCARE (0 << 4)
#define FF_ROMAN (1 << 4)
#define FF_SWISS (2 << 4)
#define FF_MODERN (3 << 4)
#define FF_SCRIPT (4 << 4)
#define FF_DECORATIVE (5 << 4)

// ---- Text drawing formats ----
#define DT_TOP 0x00000000
// 0, like DT_TOP, so it cannot be tested with &; left alignment is the absence of DT_CENTER and
// DT_RIGHT.
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
// Takes effect only together with DT_SINGLELINE, as does DT_BOTTOM.
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
// Bits 8 to 15 of the format then hold the tab width, the same bits as DT_NOCLIP through
// DT_PATH_ELLIPSIS, so those flags cannot be used with it.
#define DT_TABSTOP 0x00000080
#define DT_NOCLIP 0x00000100
#define DT_EXTERNALLEADING 0x00000200
// Measures without drawing: the result goes into the caller's rectangle, which must therefore be
// writable.
#define DT_CALCRECT 0x00000400
// Without it an ampersand is taken as a mark to underline the next character, so set it for text
// that may contain one.
#define DT_NOPREFIX 0x00000800
#define DT_INTERNAL 0x00001000
#define DT_EDITCONTROL 0x00002000
#define DT_PATH_ELLIPSIS 0x00004000
#define DT_END_ELLIPSIS 0x00008000
// The shortened text is written back into the caller's string, so never combine it with a literal.
#define DT_MODIFYSTRING 0x00010000
#define DT_RTLREADING 0x00020000
#define DT_WORD_ELLIPSIS 0x00040000
#define TRANSPARENT 1
#define OPAQUE 2

// ---- Display modes (also the printer's device mode) ----
#define CCHFORMNAME 32
#ifndef CCHDEVICENAME
#define CCHDEVICENAME 32
#endif
typedef struct _devicemodeA {
  BYTE dmDeviceName[CCHDEVICENAME];
  WORD dmSpecVersion;
  WORD dmDriverVersion;
  // Set to sizeof(DEVMODEA) by whoever fills the structure; it tells the receiver which layout it
  // has been given.
  WORD dmSize;
  // Bytes of driver data that follow the structure. A full copy needs dmSize + dmDriverExtra
  // bytes; plain assignment loses them.
  WORD dmDriverExtra;
  // DM_ bits naming the members that hold a value. A member set without its bit is ignored.
  DWORD dmFields;
  // Printer and display settings share these 16 bytes, so writing dmPosition overwrites
  // dmOrientation through dmPaperWidth.
  union {
    struct {
      short dmOrientation;
      short dmPaperSize;
      short dmPaperLength;
      short dmPaperWidth;
      short dmScale;
      short dmCopies;
      short dmDefaultSource;
      short dmPrintQuality;
    };
    struct {
      POINTL dmPosition;
      DWORD dmDisplayOrientation;
      DWORD dmDisplayFixedOutput;
    };
  };
  short dmColor;
  short dmDuplex;
  short dmYResolution;
  short dmTTOption;
  short dmCollate;
  BYTE dmFormName[CCHFORMNAME];
  WORD dmLogPixels;
  DWORD dmBitsPerPel;
  DWORD dmPelsWidth;
  DWORD dmPelsHeight;
  union {
    DWORD dmDisplayFlags;
    DWORD dmNup;
  };
  DWORD dmDisplayFrequency;
  DWORD dmICMMethod;
  DWORD dmICMIntent;
  DWORD dmMediaType;
  DWORD dmDitherType;
  DWORD dmReserved1;
  DWORD dmReserved2;
  DWORD dmPanningWidth;
  DWORD dmPanningHeight;
} DEVMODEA, *PDEVMODEA, *LPDEVMODEA;
typedef DEVMODEA DEVMODE;
// Fails the build if a member changes width, for example a DWORD made from a 64-bit unsigned long,
// which would shift every later offset.
static_assert(sizeof(DEVMODEA) == 156, "DEVMODEA has its published size");

#define DM_SPECVERSION 0x0401
#define DM_ORIENTATION 0x00000001L
#define DM_PAPERSIZE 0x00000002L
#define DM_COPIES 0x00000100L
#define DM_POSITION 0x00000020L
#define DM_DISPLAYORIENTATION 0x00000080L
#define DM_BITSPERPEL 0x00040000L
// To ask for a size set both bits, DM_PELSWIDTH | DM_PELSHEIGHT = 0x180000, along with the two
// members.
#define DM_PELSWIDTH 0x00080000L
#define DM_PELSHEIGHT 0x00100000L
#define DM_DISPLAYFLAGS 0x00200000L
#define DM_DISPLAYFREQUENCY 0x00400000L
#define DMORIENT_PORTRAIT 1
#define DMORIENT_LANDSCAPE 2

// ---- Device capabilities ----
#define DRIVERVERSION 0
#define TECHNOLOGY 2
// Millimetres, while HORZRES is in pixels.
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMCOLORS 24
#define RASTERCAPS 38
#define LOGPIXELSX 88
#define LOGPIXELSY 90
// The whole sheet in device pixels, margins included, while HORZRES covers the printable part.
// Drawing starts at the printable corner, so subtract PHYSICALOFFSETX from a distance measured
// from the paper's edge.
#define PHYSICALWIDTH 110
#define PHYSICALHEIGHT 111
#define PHYSICALOFFSETX 112
#define PHYSICALOFFSETY 113
#define VREFRESH 116
// An answer to TECHNOLOGY, not a text format despite the prefix; its value is the same as
// DT_CENTER.
#define DT_RASDISPLAY 1
#define DT_RASPRINTER 2
#define MM_TEXT 1

// ---- Printer documents ----
typedef int(CALLBACK* ABORTPROC)(HDC, int);
// Set cbSize to sizeof before StartDocA. The strings are borrowed pointers and must stay valid
// during that call.
typedef struct _DOCINFOA {
  int cbSize;
  LPCSTR lpszDocName;
  LPCSTR lpszOutput;
  LPCSTR lpszDatatype;
  DWORD fwType;
} DOCINFOA, *LPDOCINFOA;
typedef DOCINFOA DOCINFO;
#define SP_ERROR (-1)

// ---- Calls ----
HDC WINAPI CreateCompatibleDC(HDC hdc);
HDC WINAPI CreateDCA(LPCSTR pwszDriver, LPCSTR pwszDevice, LPCSTR pszPort, const DEVMODEA* pdm);
HDC WINAPI CreateICA(LPCSTR pszDriver, LPCSTR pszDevice, LPCSTR pszPort, const DEVMODEA* pdm);
BOOL WINAPI DeleteDC(HDC hdc);
// Returns the object that was selected before. Keep it and select it back before deleting the new
// object or the context.
HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h);
// Call this only once the object is no longer selected into any context.
BOOL WINAPI DeleteObject(HGDIOBJ ho);
HGDIOBJ WINAPI GetStockObject(int i);
DWORD WINAPI GetObjectType(HGDIOBJ h);
int WINAPI GetObjectA(HANDLE h, int c, LPVOID pv);
int WINAPI GetObjectW(HANDLE h, int c, LPVOID pv);
HGDIOBJ WINAPI GetCurrentObject(HDC hdc, UINT type);
int WINAPI GetDeviceCaps(HDC hdc, int index);
int WINAPI SaveDC(HDC hdc);
// A negative number counts back from the latest save, so -1 undoes the last SaveDC; a positive one
// is a value SaveDC returned.
BOOL WINAPI RestoreDC(HDC hdc, int nSavedDC);
int WINAPI SetMapMode(HDC hdc, int iMode);
int WINAPI GetMapMode(HDC hdc);
BOOL WINAPI SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
BOOL WINAPI SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
BOOL WINAPI GetViewportOrgEx(HDC hdc, LPPOINT lppoint);
BOOL WINAPI LPtoDP(HDC hdc, LPPOINT lppt, int c);
BOOL WINAPI DPtoLP(HDC hdc, LPPOINT lppt, int c);

HBITMAP WINAPI CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits);
// Pass the window or screen context: a new memory context holds a one-bit bitmap, and a bitmap
// made to match it would be monochrome.
HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int cx, int cy);
// The pixels returned through ppvBits belong to the bitmap when hSection is null: do not free
// them, and do not use them after DeleteObject.
HBITMAP WINAPI CreateDIBSection(HDC hdc, const BITMAPINFO* pbmi, UINT usage, void** ppvBits,
                                HANDLE hSection, DWORD offset);
// lpbmi is both input and output. With a null lpvBits only the header is filled in, which is how
// to learn the size before allocating. The bitmap must not be selected into a context during the
// call.
int WINAPI GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, LPVOID lpvBits, LPBITMAPINFO lpbmi,
                     UINT usage);
int WINAPI SetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, const void* lpBits,
                     const BITMAPINFO* lpbmi, UINT ColorUse);
LONG WINAPI GetBitmapBits(HBITMAP hbit, LONG cb, LPVOID lpvBits);
BOOL WINAPI BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop);
BOOL WINAPI StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc,
                       int ySrc, int wSrc, int hSrc, DWORD rop);
COLORREF WINAPI GetPixel(HDC hdc, int x, int y);
COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF color);

HBRUSH WINAPI CreateSolidBrush(COLORREF color);
HPEN WINAPI CreatePen(int iStyle, int cWidth, COLORREF color);
HFONT WINAPI CreateFontIndirectA(const LOGFONTA* lplf);
HFONT WINAPI CreateFontA(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight,
                         DWORD bItalic, DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet,
                         DWORD iOutPrecision, DWORD iClipPrecision, DWORD iQuality,
                         DWORD iPitchAndFamily, LPCSTR pszFaceName);
COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color);
COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color);
int WINAPI SetBkMode(HDC hdc, int mode);
BOOL WINAPI PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop);
#define PS_SOLID 0
#define PS_NULL 5
#define PATCOPY (DWORD)0x00F00021

// A document runs StartDocA, then StartPage and EndPage around each page, then EndDoc; AbortDoc
// replaces EndDoc to give it up. A result of 0 or below means no document was started.
int WINAPI StartDocA(HDC hdc, const DOCINFOA* lpdi);
int WINAPI EndDoc(HDC hdc);
int WINAPI AbortDoc(HDC hdc);
int WINAPI StartPage(HDC hdc);
int WINAPI EndPage(HDC hdc);
// The callback returns nonzero to go on printing and 0 to cancel. Install it before StartDocA.
int WINAPI SetAbortProc(HDC hdc, ABORTPROC proc);
int WINAPI Escape(HDC hdc, int iEscape, int cjIn, LPCSTR pvIn, LPVOID pvOut);

#define CreateDC CreateDCA
#define CreateIC CreateICA
// A macro, so it renames every later use of the word, including a class method called GetObject;
// such a class must be declared and used with the same headers in effect.
#define GetObject GetObjectA
#define CreateFontIndirect CreateFontIndirectA
#define CreateFont CreateFontA
#define StartDoc StartDocA
