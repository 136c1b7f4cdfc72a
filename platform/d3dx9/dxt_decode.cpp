// 4x4-block compressed texels (DXT1 to DXT5) to ARGB.
#include "d3dx9/image.h"

namespace d3dx9 {
namespace {

// Repeats the top bits in the low ones so that full intensity reaches 255: a five-bit 31 becomes
// 255 and 16 becomes 132.
uint32_t Rgb565(uint16_t c) {
  uint32_t r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
  r = (r << 3) | (r >> 2);
  g = (g << 2) | (g >> 4);
  b = (b << 3) | (b >> 2);
  return r << 16 | g << 8 | b;
}

// Weighs each channel on its own so none spills into the next, and drops the top byte, which is
// why callers put alpha back. The weights must add up to div: 255 and 0 at 2, 1, 3 give 170.
uint32_t Mix(uint32_t a, uint32_t b, int wa, int wb, int div) {
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    uint32_t ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    out |= ((ca * wa + cb * wb) / div) << shift;
  }
  return out;
}

// Colour part of a block: 16 RGB values with alpha 0xFF, or 0 for DXT1's transparent index.
void ColourBlock(const uint8_t* p, bool allowTransparent, uint32_t* out) {
  uint16_t c0 = uint16_t(p[0] | p[1] << 8), c1 = uint16_t(p[2] | p[3] << 8);
  uint32_t pal[4] = {Rgb565(c0) | 0xFF000000u, Rgb565(c1) | 0xFF000000u, 0, 0};
  // The order of the two stored endpoints selects the palette: four opaque colours, or three and a
  // transparent one.
  if (c0 > c1 || !allowTransparent) {
    pal[2] = Mix(pal[0], pal[1], 2, 1, 3) | 0xFF000000u;
    pal[3] = Mix(pal[0], pal[1], 1, 2, 3) | 0xFF000000u;
  } else {
    pal[2] = Mix(pal[0], pal[1], 1, 1, 2) | 0xFF000000u;
    pal[3] = 0;
  }
  uint32_t bits = uint32_t(p[4]) | uint32_t(p[5]) << 8 | uint32_t(p[6]) << 16 | uint32_t(p[7]) << 24;
  // Two bits per texel, lowest first, row by row from the top left.
  for (int i = 0; i < 16; ++i) out[i] = pal[(bits >> (2 * i)) & 3];
}

// Replaces the alpha ColourBlock wrote, so it must run after it. Each byte holds two texels, low
// half first, and a value of 0xA widens to 0xAA.
void ExplicitAlpha(const uint8_t* p, uint32_t* texels) {
  for (int i = 0; i < 16; ++i) {
    uint32_t a = (p[i / 2] >> ((i & 1) * 4)) & 15;
    texels[i] = (texels[i] & 0xFFFFFFu) | ((a << 4) | a) << 24;
  }
}

void InterpolatedAlpha(const uint8_t* p, uint32_t* texels) {
  uint32_t a[8] = {p[0], p[1]};
  // A larger first endpoint gives six steps between the two: 200 and 60 make a[2] = (6 * 200 + 60)
  // / 7 = 180. Otherwise there are four steps, plus fixed 0 and 255.
  if (a[0] > a[1]) {
    for (int i = 1; i < 7; ++i) a[i + 1] = ((7 - i) * a[0] + i * a[1]) / 7;
  } else {
    for (int i = 1; i < 5; ++i) a[i + 1] = ((5 - i) * a[0] + i * a[1]) / 5;
    a[6] = 0;
    a[7] = 255;
  }
  uint64_t bits = 0;
  for (int i = 0; i < 6; ++i) bits |= uint64_t(p[2 + i]) << (8 * i);
  for (int i = 0; i < 16; ++i) texels[i] = (texels[i] & 0xFFFFFFu) | a[(bits >> (3 * i)) & 7] << 24;
}

}  // namespace

void DecodeBlocks(D3DFORMAT format, const uint8_t* data, int width, int height, uint32_t* argb) {
  int blockBytes = format == D3DFMT_DXT1 ? 8 : 16;
  int across = (width + 3) / 4, down = (height + 3) / 4;
  for (int by = 0; by < down; ++by) {
    for (int bx = 0; bx < across; ++bx) {
      const uint8_t* block = data + (size_t(by) * across + bx) * blockBytes;
      uint32_t texels[16];
      if (format == D3DFMT_DXT1) {
        ColourBlock(block, true, texels);
      } else {
        ColourBlock(block + 8, false, texels);
        if (format == D3DFMT_DXT2 || format == D3DFMT_DXT3) ExplicitAlpha(block, texels);
        else InterpolatedAlpha(block, texels);
      }
      for (int i = 0; i < 16; ++i) {
        int x = bx * 4 + i % 4, y = by * 4 + i / 4;
        // Blocks on the right and bottom edges may reach past the image. At width 6, the second
        // block's last two columns are dropped.
        if (x < width && y < height) argb[size_t(y) * width + x] = texels[i];
      }
    }
  }
}

}  // namespace d3dx9
