// Feeds any bytes to the DDS reader: it must accept or refuse them, never read or write past a
// buffer, and each level it accepts must halve the one above and be as large as it says.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "d3dx9/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Most inputs should get past the signature, so the fuzzer's bytes follow one.
  uint8_t* file = new uint8_t[size + 4];
  std::memcpy(file, "DDS ", 4);
  if (size) std::memcpy(file + 4, data, size);
  d3dx9::Image image;
  d3dx9::ReadResult result = d3dx9::ReadDds(file, size + 4, image);
  delete[] file;
  if (result != d3dx9::ReadResult::kOk) return 0;
  if (image.levels.empty()) __builtin_trap();
  for (size_t i = 0; i < image.levels.size(); ++i) {
    const d3dx9::ImageLevel& level = image.levels[i];
    if (level.argb.size() != size_t(level.width) * size_t(level.height)) __builtin_trap();
    if (i > 0 && level.width != (image.levels[i - 1].width > 1 ? image.levels[i - 1].width / 2 : 1)) __builtin_trap();
  }
  return 0;
}
