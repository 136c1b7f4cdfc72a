// A decoded image file: its kind, the pixel format it was stored in and its levels as 32-bit
// ARGB. The readers fill it from bytes that come from outside and check every field they use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "d3dx9tex.h"

namespace d3dx9 {

struct ImageLevel {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;  // width * height, rows top to bottom
};

struct Image {
  D3DXIMAGE_FILEFORMAT fileFormat = D3DXIFF_BMP;
  D3DFORMAT format = D3DFMT_UNKNOWN;    // the file's own pixel format
  D3DFORMAT fallback = D3DFMT_UNKNOWN;  // what to store instead when the device lacks `format`
  std::vector<ImageLevel> levels;       // level 0 first; at least one after a successful read
};

enum class ReadResult { kOk, kInvalid, kTooLarge };

// Largest side a reader accepts, and the most pixels of one image.
constexpr uint32_t kMaxImageSide = 16384;
constexpr uint64_t kMaxImagePixels = uint64_t(8192) * 8192;

// True when width x height is within the limits above (and neither is 0).
bool ImageSizeAllowed(uint32_t width, uint32_t height);

ReadResult ReadTga(const uint8_t* data, size_t size, Image& out);
ReadResult ReadDds(const uint8_t* data, size_t size, Image& out);
// BMP, PNG and JPEG, through the native image readers.
ReadResult ReadNativeImage(const uint8_t* data, size_t size, Image& out);
// Picks the reader by the file's signature (TGA, which has none, last).
ReadResult ReadImage(const uint8_t* data, size_t size, Image& out);

// Decodes one 4x4-block compressed level (DXT1 to DXT5) of width x height into ARGB; `data`
// holds exactly BlockBytes(format, width, height) bytes.
void DecodeBlocks(D3DFORMAT format, const uint8_t* data, int width, int height, uint32_t* argb);
uint64_t BlockBytes(D3DFORMAT format, uint32_t width, uint32_t height);

}  // namespace d3dx9
