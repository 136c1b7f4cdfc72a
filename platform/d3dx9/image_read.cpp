/*
 * Decides which image sizes are accepted and picks a reader by comparing a file's first bytes with
 * known signatures.
 */
#include <cstring>

#include "d3dx9/image.h"

namespace d3dx9 {

bool ImageSizeAllowed(uint32_t width, uint32_t height) {
  // The product is taken in 64 bits so it cannot wrap. 16384 x 4096 just reaches the pixel limit;
  // 16384 x 16384 exceeds it.
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
         uint64_t(width) * height <= kMaxImagePixels;
}

namespace {

bool StartsWith(const uint8_t* data, size_t size, const char* magic, size_t n) {
  // The size test comes first to keep memcmp inside short input.
  return size >= n && std::memcmp(data, magic, n) == 0;
}

}  // namespace

ReadResult ReadImage(const uint8_t* data, size_t size, Image& out) {
  if (StartsWith(data, size, "DDS ", 4)) return ReadDds(data, size, out);
  if (StartsWith(data, size, "BM", 2) || StartsWith(data, size, "\x89PNG\r\n\x1a\n", 8) ||
      StartsWith(data, size, "\xff\xd8\xff", 3))
    return ReadNativeImage(data, size, out);
  return ReadTga(data, size, out);
}

}  // namespace d3dx9
