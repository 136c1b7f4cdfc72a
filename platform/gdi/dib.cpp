// Device-independent bitmap reads and writes, bitmap creation and copies between contexts.
#include <algorithm>
#include <cstring>

#include "gdi/gdi_objects.h"
#include "windows.h"

namespace gdi {
namespace {

// Rounds a row up to a multiple of four bytes: 5 pixels at 24 bits are 120 bits, which gives 16
// bytes.
int Stride(int width, int bpp) { return ((width * bpp + 31) / 32) * 4; }

// Gives null for an unknown handle and for a context that is not a memory one, which is how the
// drawing functions below turn those away.
Bitmap* SelectedBitmap(HDC hdc) {
  DC* d = FindDC(hdc);
  return d && d->kind == DC::kMemory ? FindBitmap(d->bitmap) : nullptr;
}

// Any colour other than black becomes white. The top byte is ignored, so 0xFF000000 counts as
// black. Monochrome bitmaps keep these two values in full 32-bit pixels.
uint32_t Gray(uint32_t px) { return (px & 0xFFFFFF) ? 0xFFFFFF : 0; }

}  // namespace
}  // namespace gdi

using namespace gdi;

// Null with ERROR_INVALID_PARAMETER for a size that is negative or too large. 1-bit bitmaps stay
// monochrome; any other depth is kept as 32 bits.
HBITMAP WINAPI CreateBitmap(int width, int height, UINT planes, UINT bpp, const void* bits) {
  // Zero sizes are accepted. The upper bound keeps the row and stride arithmetic well within int.
  if (width < 0 || height < 0 || width > 16384 || height > 16384 || planes != 1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  HBITMAP h = NewBitmap(width, height, static_cast<int>(bpp));
  Bitmap* b = FindBitmap(h);
  if (bits) {
    auto* src = static_cast<const BYTE*>(bits);
    int stride = bpp == 1 ? ((width + 15) / 16) * 2 : width * 4;  // bitmap rows are WORD-aligned
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const BYTE* row = src + static_cast<size_t>(y) * stride;
        uint32_t px;
        // The leftmost pixel is the highest bit of its byte: x = 9 tests mask 0x40 in byte 1. A
        // set bit becomes white.
        if (bpp == 1) px = (row[x / 8] & (0x80 >> (x % 8))) ? 0xFFFFFF : 0;
        else std::memcpy(&px, row + x * 4, 4);
        b->pixels[static_cast<size_t>(y) * width + x] = px;
      }
  }
  return h;
}

// A bitmap of the context's depth (a memory context with its first bitmap is monochrome).
HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int cx, int cy) {
  DC* d = FindDC(hdc);
  if (!d) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // Stays at 32 for contexts of other kinds and for a memory context whose bitmap is not found.
  int bpp = 32;
  if (d->kind == DC::kMemory)
    if (Bitmap* b = FindBitmap(d->bitmap)) bpp = b->bpp;
  return CreateBitmap(cx, cy, 1, static_cast<UINT>(bpp), nullptr);
}

// 32-bit sections only: the caller writes the pixels through *bits (rows as the header says).
HBITMAP WINAPI CreateDIBSection(HDC, const BITMAPINFO* bmi, UINT, void** bits, HANDLE, DWORD) {
  if (!bmi || bmi->bmiHeader.biBitCount != 32 || bmi->bmiHeader.biCompression != BI_RGB) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  int w = bmi->bmiHeader.biWidth, h = std::abs(bmi->bmiHeader.biHeight);
  HBITMAP hb = CreateBitmap(w, h, 1, 32, nullptr);
  // Points straight into the bitmap's own pixel storage, so it is valid only while the bitmap
  // exists and its vector is not reallocated.
  if (hb && bits) *bits = FindBitmap(hb)->pixels.data();
  return hb;
}

// Lines copied, or 0 for a bad bitmap or format. With null bits, fills in the header. 32 and
// 24 bits per pixel out; a positive height means the bottom row first.
int WINAPI GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO bmi, UINT) {
  Bitmap* b = FindBitmap(hbm);
  // A null context is accepted, but a non-null one has to be a known handle. The context's
  // contents are not used.
  if (!b || !bmi || (hdc && !FindDC(hdc))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  BITMAPINFOHEADER& h = bmi->bmiHeader;
  if (!bits) {
    h.biWidth = b->width;
    h.biHeight = b->height;
    h.biPlanes = 1;
    // A depth the caller has already set is kept, so the image size below is worked out for that
    // depth and not for the bitmap's own.
    if (h.biBitCount == 0) h.biBitCount = static_cast<WORD>(b->bpp);
    h.biCompression = BI_RGB;
    h.biSizeImage = static_cast<DWORD>(Stride(b->width, h.biBitCount) * b->height);
    return b->height;
  }
  // Widths must be equal because rows are copied whole, without scaling or clipping.
  if ((h.biBitCount != 32 && h.biBitCount != 24) || h.biCompression != BI_RGB || h.biWidth != b->width) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  bool bottomUp = h.biHeight > 0;
  int stride = Stride(b->width, h.biBitCount);
  UINT copied = 0;
  // Lines are counted in the caller's row order, and the range is cut off at the bitmap's height,
  // so fewer lines than asked for may be returned.
  for (UINT i = 0; i < lines && start + i < static_cast<UINT>(b->height); ++i) {
    int srcRow = bottomUp ? b->height - 1 - static_cast<int>(start + i) : static_cast<int>(start + i);
    // Indexed by i and not by start + i: the buffer holds only the requested lines, beginning with
    // the first of them.
    auto* dst = static_cast<BYTE*>(bits) + static_cast<size_t>(i) * stride;
    const uint32_t* src = &b->pixels[static_cast<size_t>(srcRow) * b->width];
    for (int x = 0; x < b->width; ++x) {
      uint32_t px = b->bpp == 1 ? Gray(src[x]) : src[x];
      if (h.biBitCount == 32) {
        std::memcpy(dst + x * 4, &px, 4);
      } else {
        // 24-bit pixels go out blue first, the same byte order a 32-bit pixel has in little-endian
        // memory.
        dst[x * 3] = px & 0xFF;
        dst[x * 3 + 1] = (px >> 8) & 0xFF;
        dst[x * 3 + 2] = (px >> 16) & 0xFF;
      }
    }
    ++copied;
  }
  return static_cast<int>(copied);
}

// Lines set, or 0 for a bad bitmap or a format other than 32 bits.
int WINAPI SetDIBits(HDC, HBITMAP hbm, UINT start, UINT lines, const void* bits, const BITMAPINFO* bmi, UINT) {
  Bitmap* b = FindBitmap(hbm);
  if (!b || !bmi || !bits || bmi->bmiHeader.biBitCount != 32 || bmi->bmiHeader.biWidth != b->width) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  bool bottomUp = bmi->bmiHeader.biHeight > 0;
  UINT set = 0;
  for (UINT i = 0; i < lines && start + i < static_cast<UINT>(b->height); ++i) {
    int row = bottomUp ? b->height - 1 - static_cast<int>(start + i) : static_cast<int>(start + i);
    // No padding is needed, as 32-bit rows already end on a four-byte boundary.
    const auto* src = static_cast<const BYTE*>(bits) + static_cast<size_t>(i) * b->width * 4;
    for (int x = 0; x < b->width; ++x) {
      uint32_t px;
      std::memcpy(&px, src + x * 4, 4);
      // Reduces to black or white on the way in, so a monochrome bitmap never holds other colours.
      b->pixels[static_cast<size_t>(row) * b->width + x] = b->bpp == 1 ? Gray(px) : px;
    }
    ++set;
  }
  return static_cast<int>(set);
}

LONG WINAPI GetBitmapBits(HBITMAP hbm, LONG cb, LPVOID out) {
  Bitmap* b = FindBitmap(hbm);
  if (!b || !out || b->bpp != 32) return 0;
  // The count is in bytes and is limited to the bitmap's size; rows come out in stored order, top
  // first.
  LONG n = std::min<LONG>(cb, static_cast<LONG>(b->pixels.size() * 4));
  std::memcpy(out, b->pixels.data(), static_cast<size_t>(n));
  return n;
}

// Between memory contexts (SRCCOPY and the mask operations); FALSE for any other context.
BOOL WINAPI StretchBlt(HDC dst, int dx, int dy, int dw, int dh, HDC src, int sx, int sy, int sw, int sh, DWORD rop) {
  Bitmap* d = SelectedBitmap(dst);
  Bitmap* s = src ? SelectedBitmap(src) : nullptr;
  // Blackness and whiteness need no source; the other operations fail without one.
  if (!d || (!s && rop != BLACKNESS && rop != WHITENESS) || dw == 0 || dh == 0) return FALSE;
  for (int y = 0; y < std::abs(dh); ++y) {
    int ty = dy + y;
    // Clips pixel by pixel, so a rectangle partly outside the destination still draws the part
    // inside.
    if (ty < 0 || ty >= d->height) continue;
    for (int x = 0; x < std::abs(dw); ++x) {
      int tx = dx + x;
      if (tx < 0 || tx >= d->width) continue;
      uint32_t& out = d->pixels[static_cast<size_t>(ty) * d->width + tx];
      uint32_t in = 0;
      if (s) {
        // Picks the nearest source pixel by scaling the offset: stretching 4 columns to 8 makes x
        // = 5 read source column 2.
        int px = sx + x * sw / dw, py = sy + y * sh / dh;
        // Where the source has no pixel the destination keeps its old value.
        if (px < 0 || py < 0 || px >= s->width || py >= s->height) continue;
        in = s->pixels[static_cast<size_t>(py) * s->width + px];
      }
      switch (rop) {
        case SRCCOPY: out = in; break;
        case SRCAND: out &= in; break;
        case SRCPAINT: out |= in; break;
        case SRCINVERT: out ^= in; break;
        case BLACKNESS: out = 0; break;
        case WHITENESS: out = 0xFFFFFF; break;
        default: return FALSE;
      }
      // Brings the result back to black or white, since a 32-bit source can leave any colour in a
      // monochrome bitmap.
      if (d->bpp == 1) out = Gray(out);
    }
  }
  return TRUE;
}

BOOL WINAPI BitBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, DWORD rop) {
  // With equal source and destination extents the scaling cancels out, so pixels are copied one to
  // one.
  return StretchBlt(dst, x, y, cx, cy, src, sx, sy, cx, cy, rop);
}

COLORREF WINAPI GetPixel(HDC hdc, int x, int y) {
  Bitmap* b = SelectedBitmap(hdc);
  if (!b || x < 0 || y < 0 || x >= b->width || y >= b->height) return CLR_INVALID;
  uint32_t px = b->pixels[static_cast<size_t>(y) * b->width + x];
  // Stored pixels have red in bits 16 to 23 while a COLORREF has it in the low byte, so a stored
  // 0xFF0000 returns 0x0000FF.
  return RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
}

COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF c) {
  Bitmap* b = SelectedBitmap(hdc);
  if (!b || x < 0 || y < 0 || x >= b->width || y >= b->height) return CLR_INVALID;
  // Swaps red and blue the opposite way to GetPixel, turning the COLORREF into the stored order.
  uint32_t px = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
  b->pixels[static_cast<size_t>(y) * b->width + x] = b->bpp == 1 ? Gray(px) : px;
  return c;
}

// Fills a rectangle of a memory context's bitmap; 0 for other contexts or no brush colour.
int WINAPI FillRect(HDC hdc, const RECT* r, HBRUSH brush) {
  Bitmap* b = SelectedBitmap(hdc);
  COLORREF c;
  if (!b || !r || !BrushColor(brush, &c)) return 0;
  uint32_t px = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
  if (b->bpp == 1) px = Gray(px);
  // The right and bottom edges are exclusive. The loops are clipped to the bitmap, and an empty or
  // inverted rectangle fills nothing yet still returns 1.
  for (int y = std::max<LONG>(0, r->top); y < std::min<LONG>(b->height, r->bottom); ++y)
    for (int x = std::max<LONG>(0, r->left); x < std::min<LONG>(b->width, r->right); ++x)
      b->pixels[static_cast<size_t>(y) * b->width + x] = px;
  return 1;
}

BOOL WINAPI PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop) {
  DC* d = FindDC(hdc);
  if (!d) return FALSE;
  RECT r{x, y, x + w, y + h};
  // Only this operation uses the context's selected brush. The rest go on without a source, so of
  // those just BLACKNESS and WHITENESS can succeed.
  if (rop == PATCOPY) return FillRect(hdc, &r, static_cast<HBRUSH>(d->brush));
  return StretchBlt(hdc, x, y, w, h, nullptr, 0, 0, w, h, rop);
}
