// Writers of small image files in memory, so that the readers' tests make their own inputs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace image_files {

using Bytes = std::vector<uint8_t>;

struct Tga {
  uint8_t imageType = 2;  // 1 colour-mapped, 2 true colour, 3 grey; +8 run-length
  uint8_t pixelBits = 32;
  uint8_t descriptor = 0x08;  // alpha bits; 0x20 top origin, 0x10 right to left
  uint16_t width = 0, height = 0;
  std::string id;
  uint8_t mapType = 0;
  uint16_t mapFirst = 0, mapLength = 0;
  uint8_t mapEntryBits = 0;
  Bytes map;
  Bytes pixels;  // file order, already run-length coded when imageType has 8
};
Bytes Write(const Tga& t);

// Run-length codes pixels of `pixelBytes` each the way TGA writers do (repeats and literals).
Bytes RunLength(const Bytes& pixels, int pixelBytes, int maxRun = 128);

struct Dds {
  uint32_t flags = 0x1 | 0x2 | 0x4 | 0x1000;  // caps, height, width, pixel format
  uint32_t width = 0, height = 0, pitch = 0, mipCount = 0;
  uint32_t pfFlags = 0, fourCC = 0, bits = 0, r = 0, g = 0, b = 0, a = 0;
  uint32_t caps = 0x1000, caps2 = 0;
  Bytes data;
};
Bytes Write(const Dds& d);

// A bottom-up 24-bit BMP of ARGB pixels (alpha dropped).
Bytes Bmp24(int width, int height, const std::vector<uint32_t>& argb);

// A baseline grey JPEG of 8x8 blocks side by side, each one flat grey of the given level: only
// the blocks' DC terms are coded (levels 128 + 64 * k for k in -2..1 keep them exact).
Bytes FlatGreyJpeg(const std::vector<int>& blockLevels);

void Put16(Bytes& b, uint32_t v);
void Put32(Bytes& b, uint32_t v);

// Writes bytes to a file; false on failure.
bool Save(const std::string& path, const Bytes& bytes);

}  // namespace image_files
