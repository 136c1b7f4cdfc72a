// Inside the platform: GDI objects as the window manager and the icon loaders see them.
#pragma once

#include <cstdint>
#include <vector>

#include "win_gdi.h"
#include "win_user.h"

namespace native {
struct Printer;
}

namespace gdi {

// The colour a brush paints (solid, stock or system-colour brush); false for none/hollow.
bool BrushColor(HBRUSH brush, COLORREF* color);
COLORREF SystemColor(int index);

// A bitmap: 1 bit (mask) or 32 bits per pixel; pixels kept as X8R8G8B8 rows, top row first.
HBITMAP NewBitmap(int width, int height, int bitsPerPixel);
// The pixels of a bitmap (null for another kind of object). Mask pixels are 0 or 0xFFFFFF.
std::vector<uint32_t>* BitmapPixels(HBITMAP bitmap, int* width, int* height, int* bitsPerPixel);

// Icons and cursors: a colour image with its AND mask, or a monochrome AND+XOR mask.
struct IconData {
  bool isIcon = true;
  int hotX = 0, hotY = 0;
  int width = 0, height = 0;        // of the image (the mask is twice as high when monochrome)
  std::vector<uint32_t> color;      // A8R8G8B8, empty for monochrome
  std::vector<uint8_t> andMask;     // 1 = transparent, width*height
  std::vector<uint8_t> xorMask;     // monochrome only
  int systemCursor = 0;             // IDC_ value for the system's cursors
};
HICON NewIcon(IconData data);
const IconData* FindIcon(HICON icon);
// Parses one RT_ICON / RT_CURSOR image (a DIB with its mask); false if it is not one.
bool DecodeIconImage(const unsigned char* data, size_t size, bool cursor, IconData* out);

// A device context for a window (GetDC), owned by the window manager.
HDC NewWindowDC(HWND hwnd);
HWND WindowOfDC(HDC dc);
HDC NewPrinterDC(native::Printer* printer);

}  // namespace gdi
