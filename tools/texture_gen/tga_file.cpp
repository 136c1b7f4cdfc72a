/*
 * Assembles the 18-byte header and the pixels in one buffer, so the file is opened only once the
 * data is complete.
 */
#include "tga_file.h"

#include <cstdio>
#include <vector>

bool WriteTga(const std::string& path, const art::Canvas& canvas) {
  const int w = canvas.Width(), h = canvas.Height();
  std::vector<uint8_t> bytes(18, 0);
  bytes[2] = 2;  // uncompressed true colour
  // Sizes are stored low byte first: 256 becomes 0, 1.
  bytes[12] = static_cast<uint8_t>(w & 0xFF);
  bytes[13] = static_cast<uint8_t>(w >> 8);
  bytes[14] = static_cast<uint8_t>(h & 0xFF);
  bytes[15] = static_cast<uint8_t>(h >> 8);
  bytes[16] = 32;
  bytes[17] = 8;  // 8 alpha bits, bottom-left origin
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      const art::Rgba& p = canvas.At(x, y);
      bytes.push_back(art::ToByte(p.b));
      bytes.push_back(art::ToByte(p.g));
      bytes.push_back(art::ToByte(p.r));
      bytes.push_back(art::ToByte(p.a));
    }
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Closing comes first so that the file is released even after a short write.
  return std::fclose(f) == 0 && ok;
}
