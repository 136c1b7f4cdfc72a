// GDI objects: the handle table, device contexts, brushes, pens, fonts and bitmaps.
#include "gdi/gdi_objects.h"

#include <cstring>
#include <algorithm>
#include <map>

#include "kernel/paths.h"
#include "native/native_dialogs.h"
#include "strsafe.h"
#include "windows.h"

namespace gdi {
namespace {

// Keeps the objects behind GDI handles in one table and implements the Windows calls that make,
// select, query and delete them. A creation call fills an Object and passes it to AddObject, which
// owns it from then on; later calls turn the handle back into a record through FindObject, FindDC
// or FindBitmap. A context stores only the handles of its selected objects, so a bitmap also
// counts the contexts holding it, and DeleteObject refuses while that count is above zero. Stock
// objects are made on first use and outlive DeleteObject. The table itself is allocated once and
// not freed, so it remains usable while other statics are destroyed at exit.
std::map<HGDIOBJ, std::unique_ptr<Object>>& Objects() {
  static auto* m = new std::map<HGDIOBJ, std::unique_ptr<Object>>;
  return *m;
}

// Starts a context with the stock white brush, black pen and system font selected, so the first
// SelectObject of each kind has a valid old handle to return. The callers add what is specific to
// the kind: a window, a printer or the default bitmap.
HDC NewDC(DC::Kind kind) {
  auto o = std::make_unique<Object>();
  o->type = kind == DC::kMemory ? OBJ_MEMDC : OBJ_DC;
  o->dc = std::make_unique<DC>();
  o->dc->kind = kind;
  o->dc->brush = GetStockObject(WHITE_BRUSH);
  o->dc->pen = GetStockObject(BLACK_PEN);
  o->dc->font = GetStockObject(SYSTEM_FONT);
  return static_cast<HDC>(AddObject(std::move(o)));
}

// Converts in two passes: the first call has no output buffer and only returns the length, the
// second fills a string of that size. Empty input or a failed first pass gives an empty string.
std::u16string Convert(UINT codePage, const std::string& s) {
  int n = MultiByteToWideChar(codePage, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::u16string out(static_cast<size_t>(n > 0 ? n : 0), u'\0');
  MultiByteToWideChar(codePage, 0, s.data(), static_cast<int>(s.size()), out.data(), n);
  return out;
}
std::u16string FromAnsi(const std::string& s) { return Convert(949, s); }
std::u16string FromUtf8(const std::string& s) { return Convert(CP_UTF8, s); }

}  // namespace

// A null or deleted handle is simply not in the table and gives null. The pointer stays valid
// while other objects come and go, because the table holds each record through its own allocation;
// it ends when this object is erased.
Object* FindObject(HGDIOBJ h) {
  auto it = Objects().find(h);
  return it == Objects().end() ? nullptr : it->second.get();
}

// Handles count up from 0x70004 in steps of 4 and are not reused after deletion, so a stale handle
// does not find a newer object. They also stay clear of the values up to 31 that BrushColor reads
// as system colours.
HGDIOBJ AddObject(std::unique_ptr<Object> o) {
  static uintptr_t next = 0x70000;
  next += 4;
  auto h = reinterpret_cast<HGDIOBJ>(next);
  Objects()[h] = std::move(o);
  return h;
}

Bitmap* FindBitmap(HGDIOBJ h) {
  Object* o = FindObject(h);
  return o && o->bitmap ? o->bitmap.get() : nullptr;
}

// Null for an unknown handle and also for a handle of another kind, so callers need only this one
// test.
DC* FindDC(HDC h) {
  Object* o = FindObject(h);
  return o && o->dc ? o->dc.get() : nullptr;
}

// Negative sizes become 0, and any depth other than 1 becomes 32. The pixels start at 0 (black),
// one 32-bit element each even for a mask. Widening to size_t before the multiplication keeps a
// large width times height from overflowing int.
HBITMAP NewBitmap(int width, int height, int bpp) {
  auto o = std::make_unique<Object>();
  o->type = OBJ_BITMAP;
  o->bitmap = std::make_unique<Bitmap>();
  o->bitmap->width = std::max(0, width);
  o->bitmap->height = std::max(0, height);
  o->bitmap->bpp = bpp == 1 ? 1 : 32;
  o->bitmap->pixels.assign(static_cast<size_t>(o->bitmap->width) * o->bitmap->height, 0);
  return static_cast<HBITMAP>(AddObject(std::move(o)));
}

// Gives the bitmap's own pixel vector, not a copy: writes change the bitmap, and the pointer ends
// with the object. Each size output may be null when the caller does not need it.
std::vector<uint32_t>* BitmapPixels(HBITMAP h, int* width, int* height, int* bpp) {
  Bitmap* b = FindBitmap(h);
  if (!b) return nullptr;
  if (width) *width = b->width;
  if (height) *height = b->height;
  if (bpp) *bpp = b->bpp;
  return &b->pixels;
}

COLORREF SystemColor(int index) {
  switch (index) {
    case COLOR_WINDOW: case COLOR_BTNHIGHLIGHT: case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT: case COLOR_BTNTEXT: case COLOR_WINDOWFRAME: return RGB(0, 0, 0);
    case COLOR_BTNFACE: case COLOR_MENU: case COLOR_SCROLLBAR: return RGB(240, 240, 240);
    case COLOR_BTNSHADOW: return RGB(160, 160, 160);
    case COLOR_GRAYTEXT: return RGB(109, 109, 109);
    case COLOR_HIGHLIGHT: return RGB(0, 120, 215);
    case COLOR_ACTIVECAPTION: return RGB(153, 180, 209);
    case COLOR_BACKGROUND: return RGB(0, 0, 0);
    default: return RGB(255, 255, 255);
  }
}

bool BrushColor(HBRUSH brush, COLORREF* color) {
  uintptr_t v = reinterpret_cast<uintptr_t>(brush);
  if (!brush) return false;
  // Window classes may pass a colour index plus one in place of a brush; the one is added so that
  // index 0 differs from a null brush. COLOR_WINDOW is 5, so the value 6 gives SystemColor(5),
  // white.
  if (v <= 31) {  // (HBRUSH)(COLOR_xxx + 1)
    *color = SystemColor(static_cast<int>(v) - 1);
    return true;
  }
  Object* o = FindObject(brush);
  if (!o || o->type != OBJ_BRUSH || o->hollow) return false;
  *color = o->color;
  return true;
}

HDC NewWindowDC(HWND hwnd) {
  HDC dc = NewDC(DC::kWindow);
  FindDC(dc)->hwnd = hwnd;
  return dc;
}

// Null is a valid answer here, as it stands for the whole screen, so a bad handle or a context of
// another kind is reported as -1 instead.
HWND WindowOfDC(HDC h) {
  DC* dc = FindDC(h);
  if (!dc || dc->kind != DC::kWindow) return reinterpret_cast<HWND>(static_cast<intptr_t>(-1));
  return dc->hwnd;
}

HDC NewPrinterDC(native::Printer* printer) {
  HDC dc = NewDC(DC::kPrinter);
  FindDC(dc)->printer = printer;
  return dc;
}

}  // namespace gdi

using namespace gdi;

// A memory context with a 1x1 monochrome bitmap selected; null with ERROR_INVALID_HANDLE for a
// bad context (null = compatible with the screen).
HDC WINAPI CreateCompatibleDC(HDC hdc) {
  // The source context is only checked for existence; the new one takes no settings from it.
  if (hdc && !FindDC(hdc)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  HDC dc = NewDC(DC::kMemory);
  DC* d = FindDC(dc);
  // The 1x1 bitmap is remembered apart from the current selection, so DeleteDC can still free it
  // after the caller has selected another one.
  d->defaultBitmap = d->bitmap = NewBitmap(1, 1, 1);
  FindBitmap(d->bitmap)->selectedIn++;
  return dc;
}

// "DISPLAY" gives the screen; another device name a printer of that name. Null with
// ERROR_INVALID_PARAMETER when there is no such printer.
HDC WINAPI CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR port, const DEVMODEA*) {
  // A null window makes this a context for the screen. An empty driver name without a device
  // counts as the screen too, and "DISPLAY" matches in any case and wins over a device name.
  if ((driver && _stricmp(driver, "DISPLAY") == 0) || (!device && driver && !*driver)) return NewWindowDC(nullptr);
  if (!device) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::u16string name = FromAnsi(device);
  native::Printer* printer = nullptr;
  if (name == u"Print to File") {
    // The file printer's port is the file it writes (as the print dialog reported it).
    std::string path;
    // ToNativePath yields a UTF-8 path, hence FromUtf8 here although the device name above is read
    // as code page 949. Without a usable port the default printer is taken.
    if (port && *port && platform::ToNativePath(port, path)) printer = native::FilePrinter(FromUtf8(path));
    else printer = native::DefaultPrinter();
  } else {
    printer = native::NamedPrinter(name);
  }
  if (!printer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return NewPrinterDC(printer);
}

HDC WINAPI CreateICA(LPCSTR driver, LPCSTR device, LPCSTR port, const DEVMODEA* dm) {
  HDC dc = CreateDCA(driver, device, port, dm);
  // Only a screen context becomes an information context; WindowOfDC then answers -1 for it. A
  // printer context keeps its kind, and a failed creation passes through as null because FindDC
  // finds nothing.
  if (DC* d = FindDC(dc); d && d->kind == DC::kWindow) d->kind = DC::kInfo;
  return dc;
}

// FALSE with ERROR_INVALID_HANDLE. A printer context still in a document aborts it.
BOOL WINAPI DeleteDC(HDC hdc) {
  DC* d = FindDC(hdc);
  if (!d) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The order matters: the selected bitmap is released first, so a caller's bitmap can be deleted
  // afterwards, then the default bitmap and the printer go. The context's record is erased last
  // because d points into it.
  if (Bitmap* b = FindBitmap(d->bitmap)) b->selectedIn--;
  if (d->defaultBitmap) Objects().erase(d->defaultBitmap);
  if (d->printer) native::DeletePrinter(d->printer);
  Objects().erase(hdc);
  return TRUE;
}

// The previously selected object of that kind; null (HGDI_ERROR for a region) on failure.
HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h) {
  DC* d = FindDC(hdc);
  Object* o = FindObject(h);
  if (!d || !o) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  HGDIOBJ old = nullptr;
  switch (o->type) {
    case OBJ_BITMAP:
      // Only memory contexts hold a bitmap; for another kind the selection fails without setting
      // an error code.
      if (d->kind != DC::kMemory) return nullptr;
      old = d->bitmap;
      // The old bitmap is released before the new one is counted, so selecting the same bitmap
      // again leaves its count unchanged.
      if (Bitmap* b = FindBitmap(old)) b->selectedIn--;
      d->bitmap = static_cast<HBITMAP>(h);
      o->bitmap->selectedIn++;
      break;
    case OBJ_BRUSH: old = d->brush; d->brush = h; break;
    case OBJ_PEN: old = d->pen; d->pen = h; break;
    case OBJ_FONT: old = d->font; d->font = h; break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
  return old;
}

// FALSE for a bad handle or a bitmap still selected into a context. Stock objects stay.
BOOL WINAPI DeleteObject(HGDIOBJ h) {
  Object* o = FindObject(h);
  // Contexts are refused here because DeleteDC must also release their bitmap and printer.
  if (!o || o->dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Reports success but keeps the object, since GetStockObject and GetSysColorBrush go on handing
  // out the same cached handle.
  if (o->stock) return TRUE;
  if (o->bitmap && o->bitmap->selectedIn > 0) return FALSE;
  Objects().erase(h);
  return TRUE;
}

// The stock object, or null for an unknown index.
HGDIOBJ WINAPI GetStockObject(int i) {
  // Each index is built once and then answered from this map, so repeated calls give the same
  // handle. An unknown index is not cached and adds nothing to the table.
  static std::map<int, HGDIOBJ> stock;
  if (auto it = stock.find(i); it != stock.end()) return it->second;
  auto o = std::make_unique<Object>();
  o->stock = true;
  switch (i) {
    case WHITE_BRUSH: o->type = OBJ_BRUSH; o->color = RGB(255, 255, 255); break;
    case LTGRAY_BRUSH: o->type = OBJ_BRUSH; o->color = RGB(192, 192, 192); break;
    case GRAY_BRUSH: o->type = OBJ_BRUSH; o->color = RGB(128, 128, 128); break;
    case DKGRAY_BRUSH: o->type = OBJ_BRUSH; o->color = RGB(64, 64, 64); break;
    case BLACK_BRUSH: o->type = OBJ_BRUSH; o->color = RGB(0, 0, 0); break;
    case NULL_BRUSH: o->type = OBJ_BRUSH; o->hollow = true; break;
    case WHITE_PEN: o->type = OBJ_PEN; o->color = RGB(255, 255, 255); break;
    case BLACK_PEN: o->type = OBJ_PEN; o->color = 0; break;
    case NULL_PEN: o->type = OBJ_PEN; o->hollow = true; break;
    case OEM_FIXED_FONT: case ANSI_FIXED_FONT: case ANSI_VAR_FONT: case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT: case SYSTEM_FIXED_FONT: case DEFAULT_GUI_FONT:
      o->type = OBJ_FONT;
      o->font.lfHeight = -11;
      o->font.lfWeight = FW_NORMAL;
      o->font.lfCharSet = DEFAULT_CHARSET;
      StringCchCopyA(o->font.lfFaceName, LF_FACESIZE, "MS Shell Dlg");
      break;
    default: return nullptr;
  }
  HGDIOBJ h = AddObject(std::move(o));
  stock[i] = h;
  return h;
}

DWORD WINAPI GetObjectType(HGDIOBJ h) {
  Object* o = FindObject(h);
  return o ? o->type : 0;
}

// The bytes written (or needed, for a null buffer); 0 for a bad handle or a small buffer.
int WINAPI GetObjectA(HANDLE h, int size, LPVOID out) {
  Object* o = FindObject(h);
  if (!o) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  if (o->bitmap) {
    if (!out) return sizeof(BITMAP);
    if (size < static_cast<int>(sizeof(BITMAP))) return 0;
    const Bitmap& b = *o->bitmap;
    // A monochrome row is rounded up to whole 16-bit words: a width of 17 gives (17 + 15) / 16 = 2
    // words, 4 bytes. At 32 bits the same row takes 68 bytes. The bits pointer is null, so the
    // pixels cannot be reached through this structure.
    BITMAP bm{0, b.width, b.height, b.bpp == 1 ? ((b.width + 15) / 16) * 2 : b.width * 4, 1,
              static_cast<WORD>(b.bpp), nullptr};
    std::memcpy(out, &bm, sizeof(bm));
    return sizeof(BITMAP);
  }
  if (o->type == OBJ_FONT) {
    if (!out) return sizeof(LOGFONTA);
    if (size < static_cast<int>(sizeof(LOGFONTA))) return 0;
    std::memcpy(out, &o->font, sizeof(LOGFONTA));
    return sizeof(LOGFONTA);
  }
  if (o->type == OBJ_BRUSH) {
    // Mirrors the layout of LOGBRUSH; style 1 is the hollow brush and 0 the solid one.
    struct { UINT style; COLORREF color; ULONG_PTR hatch; } lb{o->hollow ? 1u : 0u, o->color, 0};
    if (!out) return sizeof(lb);
    if (size < static_cast<int>(sizeof(lb))) return 0;
    std::memcpy(out, &lb, sizeof(lb));
    return sizeof(lb);
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return 0;
}

// Bitmaps and brushes read the same through the W form; a font's face would differ and is
// not asked for that way.
int WINAPI GetObjectW(HANDLE h, int size, LPVOID out) {
  // A bad handle is passed on, so that GetObjectA sets the error for it.
  Object* o = FindObject(h);
  if (o && o->type == OBJ_FONT) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return GetObjectA(h, size, out);
}

HGDIOBJ WINAPI GetCurrentObject(HDC hdc, UINT type) {
  DC* d = FindDC(hdc);
  if (!d) return nullptr;
  switch (type) {
    case OBJ_BITMAP: return d->bitmap;
    case OBJ_BRUSH: return d->brush;
    case OBJ_PEN: return d->pen;
    case OBJ_FONT: return d->font;
    default: return nullptr;
  }
}

// 0 for a bad context.
int WINAPI GetDeviceCaps(HDC hdc, int index) {
  DC* d = FindDC(hdc);
  if (!d) return 0;
  // The screen's size at 96 dpi is the starting point; a printer context has its page information
  // consulted before any index is answered.
  int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN), dpi = 96;
  if (d->printer) native::PrinterPageInfo(d->printer, width, height, dpi);
  if (d->kind == DC::kMemory) {
    // A memory context reports the depth of its selected bitmap, so a new one answers 1 until a
    // 32-bit bitmap is selected.
    if (Bitmap* b = FindBitmap(d->bitmap)) {
      if (index == BITSPIXEL) return b->bpp;
    }
  }
  switch (index) {
    case TECHNOLOGY: return d->printer ? DT_RASPRINTER : DT_RASDISPLAY;
    case HORZRES: case PHYSICALWIDTH: return width;
    case VERTRES: case PHYSICALHEIGHT: return height;
    // Pixels to millimetres in integers, with 25.4 mm per inch scaled by ten: 1920 pixels at 96
    // dpi give 1920 * 254 / 960 = 508.
    case HORZSIZE: return width * 254 / (dpi * 10);
    case VERTSIZE: return height * 254 / (dpi * 10);
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case LOGPIXELSX: case LOGPIXELSY: return dpi;
    case PHYSICALOFFSETX: case PHYSICALOFFSETY: return 0;
    case VREFRESH: return 60;
    case RASTERCAPS: return 0x0001 | 0x0008 | 0x0800;  // BITBLT, BITMAP64, STRETCHBLT
    case DRIVERVERSION: return 0x400;
    default: return 0;
  }
}

int WINAPI SaveDC(HDC hdc) { return FindDC(hdc) ? 1 : 0; }
BOOL WINAPI RestoreDC(HDC hdc, int) { return FindDC(hdc) != nullptr; }

// Only the text mapping mode exists here; the previous mode, or 0 for a bad context.
int WINAPI SetMapMode(HDC hdc, int mode) {
  DC* d = FindDC(hdc);
  if (!d || mode != MM_TEXT) return 0;
  return d->mapMode;
}

int WINAPI GetMapMode(HDC hdc) {
  DC* d = FindDC(hdc);
  return d ? d->mapMode : 0;
}

BOOL WINAPI SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  DC* d = FindDC(hdc);
  if (!d) return FALSE;
  // The old origin is copied out before the new one replaces it.
  if (old) *old = d->viewportOrg;
  d->viewportOrg = POINT{x, y};
  return TRUE;
}

BOOL WINAPI SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  DC* d = FindDC(hdc);
  if (!d) return FALSE;
  if (old) *old = d->windowOrg;
  d->windowOrg = POINT{x, y};
  return TRUE;
}

BOOL WINAPI GetViewportOrgEx(HDC hdc, LPPOINT p) {
  DC* d = FindDC(hdc);
  if (!d || !p) return FALSE;
  *p = d->viewportOrg;
  return TRUE;
}

// Moves each point by viewport origin minus window origin, with no scaling since the mode is text.
// With a viewport x of 10 and a window x of 3, a logical 5 becomes 12. A null array changes
// nothing and still succeeds.
BOOL WINAPI LPtoDP(HDC hdc, LPPOINT pts, int n) {
  DC* d = FindDC(hdc);
  if (!d) return FALSE;
  for (int i = 0; pts && i < n; ++i) {
    pts[i].x += d->viewportOrg.x - d->windowOrg.x;
    pts[i].y += d->viewportOrg.y - d->windowOrg.y;
  }
  return TRUE;
}

// The exact inverse of LPtoDP: with the same origins, 12 goes back to 5. Change the two together.
BOOL WINAPI DPtoLP(HDC hdc, LPPOINT pts, int n) {
  DC* d = FindDC(hdc);
  if (!d) return FALSE;
  for (int i = 0; pts && i < n; ++i) {
    pts[i].x -= d->viewportOrg.x - d->windowOrg.x;
    pts[i].y -= d->viewportOrg.y - d->windowOrg.y;
  }
  return TRUE;
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
  auto o = std::make_unique<Object>();
  o->type = OBJ_BRUSH;
  // Only the three colour bytes are kept; the flag byte at the top of a COLORREF is dropped.
  o->color = color & 0xFFFFFF;
  return static_cast<HBRUSH>(AddObject(std::move(o)));
}

HBRUSH WINAPI GetSysColorBrush(int index) {
  static std::map<int, HBRUSH> brushes;
  auto it = brushes.find(index);
  if (it != brushes.end()) return it->second;
  HBRUSH b = CreateSolidBrush(SystemColor(index));
  // Marked as stock so that a caller's DeleteObject cannot leave a dead handle in the map.
  FindObject(b)->stock = true;
  return brushes[index] = b;
}

DWORD WINAPI GetSysColor(int index) { return SystemColor(index); }

HPEN WINAPI CreatePen(int style, int width, COLORREF color) {
  auto o = std::make_unique<Object>();
  o->type = OBJ_PEN;
  o->color = color & 0xFFFFFF;
  o->penStyle = style;
  o->penWidth = width;
  o->hollow = style == PS_NULL;
  return static_cast<HPEN>(AddObject(std::move(o)));
}

// A font as requested; null with ERROR_INVALID_PARAMETER for a null description.
HFONT WINAPI CreateFontIndirectA(const LOGFONTA* lf) {
  if (!lf) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto o = std::make_unique<Object>();
  o->type = OBJ_FONT;
  o->font = *lf;
  // The caller's face name may fill the whole array, so the last byte is forced to zero.
  o->font.lfFaceName[LF_FACESIZE - 1] = '\0';
  return static_cast<HFONT>(AddObject(std::move(o)));
}

HFONT WINAPI CreateFontA(int height, int width, int escapement, int orientation, int weight,
                         DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                         DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                         DWORD pitchAndFamily, LPCSTR face) {
  LOGFONTA lf{height, width, escapement, orientation, weight, static_cast<BYTE>(italic),
              static_cast<BYTE>(underline), static_cast<BYTE>(strikeOut), static_cast<BYTE>(charSet),
              static_cast<BYTE>(outPrecision), static_cast<BYTE>(clipPrecision),
              static_cast<BYTE>(quality), static_cast<BYTE>(pitchAndFamily), {}};
  // A longer name is cut to fit with its terminator; a null face leaves the name empty.
  if (face) StringCchCopyA(lf.lfFaceName, LF_FACESIZE, face);
  return CreateFontIndirectA(&lf);
}

COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color) {
  DC* d = FindDC(hdc);
  // CLR_INVALID marks a bad context, because 0 is black and a real previous colour.
  if (!d) return CLR_INVALID;
  COLORREF old = d->textColor;
  d->textColor = color;
  return old;
}

COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color) {
  DC* d = FindDC(hdc);
  if (!d) return CLR_INVALID;
  COLORREF old = d->bkColor;
  d->bkColor = color;
  return old;
}

int WINAPI SetBkMode(HDC hdc, int mode) {
  DC* d = FindDC(hdc);
  if (!d) return 0;
  int old = d->bkMode;
  d->bkMode = mode;
  return old;
}
