// Feeds any bytes to the BMP, PNG and JPEG readers: they must accept or refuse them without
// crashing, and never take memory for a size the file only announces.
#include <cstddef>
#include <cstdint>

#include "d3dx9/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  d3dx9::Image image;
  if (d3dx9::ReadNativeImage(data, size, image) != d3dx9::ReadResult::kOk) return 0;
  const d3dx9::ImageLevel& level = image.levels.at(0);
  if (level.argb.size() != size_t(level.width) * size_t(level.height)) __builtin_trap();
  return 0;
}
