/*
 * Classifies the pixel formats the device stores and converts rows between them and 32-bit ARGB.
 * The row functions look up the pixel size once, then step through the packed side pixel by pixel,
 * using one switch to decode and a matching one to encode. Narrow channels are widened by bit
 * replication and narrowed by truncation, so a 4, 5 or 6-bit channel survives a decode and encode
 * unchanged. Depth formats have a size here but no colour conversion.
 */
#include "d3d9/formats.h"

#include <cstring>

namespace d3d9 {

// The 0 for an unlisted format doubles as the "not storable" answer that IsTextureFormat tests, so
// adding a case here also makes a non-depth format a texture format. Such a format needs cases in
// DecodeOne and EncodeOne too.
int BytesPerPixel(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_A8R8G8B8: case D3DFMT_X8R8G8B8: case D3DFMT_A8B8G8R8: case D3DFMT_X8B8G8R8:
    case D3DFMT_D24S8: case D3DFMT_D24X8: case D3DFMT_D32:
      return 4;
    case D3DFMT_R5G6B5: case D3DFMT_X1R5G5B5: case D3DFMT_A1R5G5B5: case D3DFMT_A4R4G4B4:
    case D3DFMT_X4R4G4B4: case D3DFMT_A8L8: case D3DFMT_D16: case D3DFMT_D16_LOCKABLE:
      return 2;
    case D3DFMT_A8: case D3DFMT_L8:
      return 1;
    default:
      return 0;
  }
}

bool IsTextureFormat(D3DFORMAT format) { return BytesPerPixel(format) > 0 && !IsDepthFormat(format); }

// Both formats already have the ARGB layout of a uint32_t, so a ColorBuffer can point straight at
// their pixels with no conversion.
bool IsRenderTargetFormat(D3DFORMAT format) {
  return format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8;
}

bool IsDepthFormat(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_D16: case D3DFMT_D16_LOCKABLE: case D3DFMT_D24S8: case D3DFMT_D24X8:
    case D3DFMT_D32:
      return true;
    default:
      return false;
  }
}

// D24X8 has the same size and depth range, but its top 8 bits are not stencil.
bool HasStencil(D3DFORMAT format) { return format == D3DFMT_D24S8; }

// D32 shares the 24-bit maximum, which leaves the top 8 bits of each DepthBuffer value free of
// depth. Any format that is not 16-bit depth also gets 0xFFFFFF, so check IsDepthFormat first.
uint32_t DepthMax(D3DFORMAT format) {
  return (format == D3DFMT_D16 || format == D3DFMT_D16_LOCKABLE) ? 0xFFFFu : 0xFFFFFFu;
}

namespace {

// Widens an n-bit channel to 8 bits by replicating its high bits.
inline uint32_t Widen(uint32_t v, int bits) {
  if (bits == 8) return v;
  uint32_t x = v << (8 - bits);
  // Replication makes full scale reach 255: 5-bit 0x1F gives 0xF8 | 0x07 = 0xFF, and 0x10 gives
  // 0x80 | 0x04 = 0x84. One copy fills the gap only for 4 bits or more.
  return x | (x >> bits);
}

inline uint32_t Channel(uint32_t pixel, int shift, int bits) {
  return Widen((pixel >> shift) & ((1u << bits) - 1), bits);
}

uint32_t DecodeOne(D3DFORMAT format, const uint8_t* p) {
  uint16_t w;
  uint32_t d;
  switch (format) {
    case D3DFMT_A8R8G8B8: std::memcpy(&d, p, 4); return d;
    case D3DFMT_X8R8G8B8: std::memcpy(&d, p, 4); return d | 0xFF000000u;
    case D3DFMT_A8B8G8R8:
    case D3DFMT_X8B8G8R8:
      std::memcpy(&d, p, 4);
      // Swaps red and blue while alpha and green stay put. The swap is its own inverse, so
      // EncodeOne uses the same expression.
      d = (d & 0xFF00FF00u) | ((d & 0xFF) << 16) | ((d >> 16) & 0xFF);
      return format == D3DFMT_X8B8G8R8 ? (d | 0xFF000000u) : d;
    case D3DFMT_R5G6B5:
      std::memcpy(&w, p, 2);
      return 0xFF000000u | Channel(w, 11, 5) << 16 | Channel(w, 5, 6) << 8 | Channel(w, 0, 5);
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5: {
      std::memcpy(&w, p, 2);
      // One-bit alpha is expanded by hand to 0 or 0xFF, since Widen cannot fill 8 bits from a
      // single one.
      uint32_t a = (format == D3DFMT_X1R5G5B5 || (w & 0x8000)) ? 0xFFu : 0u;
      return a << 24 | Channel(w, 10, 5) << 16 | Channel(w, 5, 5) << 8 | Channel(w, 0, 5);
    }
    case D3DFMT_A4R4G4B4:
    case D3DFMT_X4R4G4B4: {
      std::memcpy(&w, p, 2);
      uint32_t a = format == D3DFMT_X4R4G4B4 ? 0xFFu : Channel(w, 12, 4);
      return a << 24 | Channel(w, 8, 4) << 16 | Channel(w, 4, 4) << 8 | Channel(w, 0, 4);
    }
    case D3DFMT_A8L8:
      std::memcpy(&w, p, 2);
      return (uint32_t)(w >> 8) << 24 | (w & 0xFFu) * 0x010101u;
    case D3DFMT_A8: return (uint32_t)p[0] << 24;
    case D3DFMT_L8: return 0xFF000000u | p[0] * 0x010101u;
    default: return 0;
  }
}

inline uint16_t Pack16(uint32_t c, int aBits, int rBits, int gBits, int bBits) {
  uint32_t a = (c >> 24) >> (8 - (aBits ? aBits : 8));
  uint32_t r = ((c >> 16) & 0xFF) >> (8 - rBits);
  uint32_t g = ((c >> 8) & 0xFF) >> (8 - gBits);
  uint32_t b = (c & 0xFF) >> (8 - bBits);
  // The channels were cut to their high bits, not rounded, which exactly undoes Widen: 0x84 >> 3
  // is 0x10 again.
  uint32_t v = (r << (gBits + bBits)) | (g << bBits) | b;
  if (aBits) v |= a << (rBits + gBits + bBits);
  return (uint16_t)v;
}

void EncodeOne(D3DFORMAT format, uint32_t c, uint8_t* p) {
  uint16_t w = 0;
  switch (format) {
    case D3DFMT_A8R8G8B8: case D3DFMT_X8R8G8B8: std::memcpy(p, &c, 4); return;
    case D3DFMT_A8B8G8R8: case D3DFMT_X8B8G8R8:
      c = (c & 0xFF00FF00u) | ((c & 0xFF) << 16) | ((c >> 16) & 0xFF);
      std::memcpy(p, &c, 4);
      return;
    case D3DFMT_R5G6B5: w = Pack16(c, 0, 5, 6, 5); break;
    case D3DFMT_X1R5G5B5: w = Pack16(c, 0, 5, 5, 5) | 0x8000; break;
    case D3DFMT_A1R5G5B5: w = Pack16(c, 1, 5, 5, 5); break;
    case D3DFMT_A4R4G4B4: w = Pack16(c, 4, 4, 4, 4); break;
    case D3DFMT_X4R4G4B4: w = Pack16(c, 0, 4, 4, 4) | 0xF000; break;
    // Luminance is taken from green alone, not a weighted sum. Grey pixels, as DecodeOne produces,
    // lose nothing.
    case D3DFMT_A8L8: w = (uint16_t)((c >> 24) << 8 | ((c >> 8) & 0xFF)); break;
    case D3DFMT_A8: p[0] = (uint8_t)(c >> 24); return;
    case D3DFMT_L8: p[0] = (uint8_t)(c >> 8); return;
    default: return;
  }
  // Only the 16-bit cases break out to here; the others have written their bytes and returned.
  // memcpy keeps the store valid at odd addresses.
  std::memcpy(p, &w, 2);
}

}  // namespace

// For a format DecodeOne does not handle, depth included, every output pixel becomes 0; EncodeRow
// leaves its destination untouched instead.
void DecodeRow(D3DFORMAT format, const uint8_t* src, uint32_t* dst, int count) {
  int bpp = BytesPerPixel(format);
  for (int i = 0; i < count; ++i) dst[i] = DecodeOne(format, src + i * bpp);
}

void EncodeRow(D3DFORMAT format, const uint32_t* src, uint8_t* dst, int count) {
  int bpp = BytesPerPixel(format);
  for (int i = 0; i < count; ++i) EncodeOne(format, src[i], dst + i * bpp);
}

}  // namespace d3d9
