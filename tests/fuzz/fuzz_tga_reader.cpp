// Feeds any bytes to the TGA reader: it must accept or refuse them, never read or write past a
// buffer, and an image it accepts must be as large as it says.
#include <cstddef>
#include <cstdint>

#include "d3dx9/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  d3dx9::Image image;
  if (d3dx9::ReadTga(data, size, image) != d3dx9::ReadResult::kOk) return 0;
  if (image.levels.size() != 1) __builtin_trap();
  const d3dx9::ImageLevel& level = image.levels[0];
  if (level.argb.size() != size_t(level.width) * size_t(level.height)) __builtin_trap();
  return 0;
}
