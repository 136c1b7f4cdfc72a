// Icons and cursors: images with their masks, read from icon resources and handed out as bitmaps.
#include <map>
#include <memory>

#include "gdi/gdi_objects.h"
#include "windows.h"

namespace gdi {
namespace {

// Holds icons and cursors in a handle table of their own, separate from the GDI objects, and
// converts between icon resources, bitmaps and drawn pixels. Images enter through NewIcon, either
// decoded from resource data by the loader's caller or built from bitmaps by CreateIconIndirect.
// An empty colour vector marks a monochrome image, and GetIconInfo and DrawIcon choose their path
// by that. The masks hold one byte per pixel with the top row first, so the bottom-up packed rows
// of a resource are unpacked once, in DecodeIconImage.
std::map<HICON, std::unique_ptr<IconData>>& Icons() {
  static auto* m = new std::map<HICON, std::unique_ptr<IconData>>;
  return *m;
}

// Reads byte by byte, so the data needs no alignment. The top byte is widened to unsigned before
// the shift, which could otherwise overflow a signed int.
uint32_t Le32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24));
}
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// The leftmost pixel is the highest bit: x = 10 reads bit 5 of the second byte.
bool Bit(const unsigned char* row, int x) { return (row[x / 8] >> (7 - x % 8)) & 1; }

}  // namespace

// Takes over the image and returns a fresh handle; handles count up by 2 and are not reused after
// DestroyIcon.
HICON NewIcon(IconData data) {
  static uintptr_t next = 0x90000;
  next += 2;
  HICON h = reinterpret_cast<HICON>(next);
  Icons()[h] = std::make_unique<IconData>(std::move(data));
  return h;
}

const IconData* FindIcon(HICON icon) {
  auto it = Icons().find(icon);
  return it == Icons().end() ? nullptr : it->second.get();
}

// An icon image is a DIB whose height counts the colour rows and the AND-mask rows.
bool DecodeIconImage(const unsigned char* data, size_t size, bool cursor, IconData* out) {
  // A cursor resource has its hotspot, two 16-bit values, in front of the DIB; these four bytes
  // are skipped so that the rest reads like an icon.
  if (cursor) {
    if (size < 4) return false;
    out->hotX = Le16(data);
    out->hotY = Le16(data + 2);
    data += 4;
    size -= 4;
  }
  if (size < 40 || Le32(data) < 40) return false;  // PNG-compressed images are not read
  uint32_t headerSize = Le32(data);
  int width = static_cast<int32_t>(Le32(data + 4));
  // A 32x32 image stores a height of 64, so half of it is the visible height. A negative height
  // ends up rejected below.
  int height = static_cast<int32_t>(Le32(data + 8)) / 2;
  int bpp = Le16(data + 14);
  uint32_t colorsUsed = Le32(data + 32);
  if (width <= 0 || height <= 0 || width > 512 || height > 512) return false;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return false;
  // A colour count of 0 in the header means the full palette for the depth, 16 entries at 4 bits.
  // Depths of 24 and 32 bits have none.
  size_t paletteCount = bpp <= 8 ? (colorsUsed ? colorsUsed : (1u << bpp)) : 0;
  const unsigned char* palette = data + headerSize;
  const unsigned char* bits = palette + paletteCount * 4;
  // DIB rows are padded to 4 bytes: 20 pixels at 24 bits are 480 bits, which give 60 bytes, and
  // the matching mask row of 20 bits takes 4 bytes.
  size_t xorStride = static_cast<size_t>(((width * bpp + 31) / 32) * 4);
  size_t andStride = static_cast<size_t>(((width + 31) / 32) * 4);
  const unsigned char* andBits = bits + xorStride * height;
  if (andBits + andStride * height > data + size) return false;
  out->width = width;
  out->height = height;
  out->isIcon = !cursor;
  out->andMask.assign(static_cast<size_t>(width) * height, 0);
  bool mono = bpp == 1;
  if (mono) out->xorMask.assign(static_cast<size_t>(width) * height, 0);
  else out->color.assign(static_cast<size_t>(width) * height, 0);
  bool anyAlpha = false;
  for (int y = 0; y < height; ++y) {
    // Rows are stored bottom first: in an image 32 high, output row 0 comes from stored row 31.
    const unsigned char* row = bits + xorStride * (height - 1 - y);
    const unsigned char* mrow = andBits + andStride * (height - 1 - y);
    for (int x = 0; x < width; ++x) {
      size_t i = static_cast<size_t>(y) * width + x;
      out->andMask[i] = Bit(mrow, x);
      uint32_t px = 0;
      if (bpp == 32) {
        px = Le32(row + x * 4);
        anyAlpha |= (px >> 24) != 0;
      } else if (bpp == 24) {
        px = row[x * 3] | (row[x * 3 + 1] << 8) | (row[x * 3 + 2] << 16);
      } else {
        // At 4 bits the left pixel of a pair is in the high half: byte 0xA3 gives index 10, then
        // 3. An index beyond the palette stays black.
        int index = bpp == 8 ? row[x] : bpp == 4 ? (row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF : Bit(row, x);
        if (static_cast<size_t>(index) < paletteCount) px = Le32(palette + index * 4) & 0xFFFFFF;
      }
      if (mono) out->xorMask[i] = (px & 0xFFFFFF) ? 1 : 0;
      else out->color[i] = px;
    }
  }
  // Without an alpha channel the AND mask says what is transparent.
  if (!mono && !anyAlpha)
    for (size_t i = 0; i < out->color.size(); ++i) out->color[i] |= out->andMask[i] ? 0 : 0xFF000000u;
  if (!cursor) {
    // An icon carries no hotspot in its data, so the centre is used: 16, 16 for a 32x32 image.
    out->hotX = width / 2;
    out->hotY = height / 2;
  }
  return true;
}

}  // namespace gdi

using namespace gdi;

// FALSE with ERROR_INVALID_ICON_HANDLE. The caller owns (and deletes) both bitmaps. A monochrome
// image has no colour bitmap; its mask is twice as high (AND mask above the XOR image).
BOOL WINAPI GetIconInfo(HICON icon, PICONINFO info) {
  const IconData* d = FindIcon(icon);
  if (!d || !info) {
    SetLastError(ERROR_INVALID_ICON_HANDLE);
    return FALSE;
  }
  bool mono = d->color.empty();
  int w = d->width, h = d->height;
  HBITMAP mask = NewBitmap(w, mono ? h * 2 : h, 1);
  // Refers to the new mask's own pixels, so the loops below write straight into the bitmap.
  std::vector<uint32_t>& m = *BitmapPixels(mask, nullptr, nullptr, nullptr);
  for (size_t i = 0; i < d->andMask.size(); ++i) m[i] = d->andMask[i] ? 0xFFFFFF : 0;
  if (mono)
    for (size_t i = 0; i < d->xorMask.size(); ++i) m[d->andMask.size() + i] = d->xorMask[i] ? 0xFFFFFF : 0;
  HBITMAP color = nullptr;
  if (!mono) {
    color = NewBitmap(w, h, 32);
    *BitmapPixels(color, nullptr, nullptr, nullptr) = d->color;
  }
  *info = ICONINFO{d->isIcon, static_cast<DWORD>(d->hotX), static_cast<DWORD>(d->hotY), mask, color};
  return TRUE;
}

// An icon from a mask and an optional colour bitmap; null with ERROR_INVALID_PARAMETER.
HICON WINAPI CreateIconIndirect(PICONINFO info) {
  int mw = 0, mh = 0, mbpp = 0;
  // The mask is required even with a colour bitmap, since the width is taken from it. Pixels are
  // copied, so the caller keeps both bitmaps and may delete them afterwards.
  std::vector<uint32_t>* mask = info ? BitmapPixels(info->hbmMask, &mw, &mh, &mbpp) : nullptr;
  if (!mask) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  IconData d;
  d.isIcon = info->fIcon != 0;
  d.hotX = static_cast<int>(info->xHotspot);
  d.hotY = static_cast<int>(info->yHotspot);
  int cw = 0, ch = 0;
  std::vector<uint32_t>* color = info->hbmColor ? BitmapPixels(info->hbmColor, &cw, &ch, nullptr) : nullptr;
  d.width = mw;
  // Without colour the mask holds the AND half above the XOR half, so a 32x64 mask makes a 32x32
  // icon and the XOR half starts at element 1024.
  d.height = color ? ch : mh / 2;
  size_t n = static_cast<size_t>(d.width) * d.height;
  d.andMask.resize(n);
  for (size_t i = 0; i < n && i < mask->size(); ++i) d.andMask[i] = ((*mask)[i] & 0xFFFFFF) ? 1 : 0;
  if (color) {
    d.color = *color;
  } else {
    d.xorMask.resize(n);
    for (size_t i = 0; i < n && n + i < mask->size(); ++i) d.xorMask[i] = ((*mask)[n + i] & 0xFFFFFF) ? 1 : 0;
  }
  return NewIcon(std::move(d));
}

HICON WINAPI CopyIcon(HICON icon) {
  const IconData* d = FindIcon(icon);
  if (!d) {
    SetLastError(ERROR_INVALID_ICON_HANDLE);
    return nullptr;
  }
  // Copies the whole record, so the new icon shares no pixels with the old one.
  return NewIcon(*d);
}

// FALSE with ERROR_INVALID_ICON_HANDLE. The system's shared icons and cursors stay.
BOOL WINAPI DestroyIcon(HICON icon) {
  auto it = Icons().find(icon);
  if (it == Icons().end()) {
    SetLastError(ERROR_INVALID_ICON_HANDLE);
    return FALSE;
  }
  if (it->second->systemCursor == 0) Icons().erase(it);
  return TRUE;
}

BOOL WINAPI DestroyCursor(HCURSOR cursor) { return DestroyIcon(cursor); }

// Draws into a memory context's bitmap, the mask applied.
BOOL WINAPI DrawIcon(HDC hdc, int x, int y, HICON icon) {
  const IconData* d = FindIcon(icon);
  DC* dc = FindDC(hdc);
  // Only a memory context has pixels to draw on; for any other kind the call returns FALSE.
  Bitmap* b = dc && dc->kind == DC::kMemory ? FindBitmap(dc->bitmap) : nullptr;
  if (!d || !b) return FALSE;
  for (int j = 0; j < d->height; ++j)
    for (int i = 0; i < d->width; ++i) {
      int tx = x + i, ty = y + j;
      // Clips pixel by pixel, so an icon partly outside the bitmap still draws the part that fits:
      // at x = -5 the first five columns are skipped.
      if (tx < 0 || ty < 0 || tx >= b->width || ty >= b->height) continue;
      size_t s = static_cast<size_t>(j) * d->width + i;
      uint32_t& out = b->pixels[static_cast<size_t>(ty) * b->width + tx];
      if (!d->color.empty()) {
        uint32_t px = d->color[s];
        // Alpha is a threshold, not a blend: from 128 up the pixel replaces the target, below that
        // the target stays.
        if ((px >> 24) >= 128) out = px & 0xFFFFFF;
      } else {
        // AND bit first, then XOR: 0 and 0 give black, 0 and 1 white, 1 and 0 keep the target, 1
        // and 1 invert its colour.
        out = (d->andMask[s] ? out : 0) ^ (d->xorMask[s] ? 0xFFFFFF : 0);
      }
    }
  return TRUE;
}
