/*
 * Builds the whole DDS file in memory, signature, header and then pixels row by row from the top,
 * and writes it in one go. The fields have no names in the output, so their order and number alone
 * give them meaning; a 512 by 512 canvas yields 128 + 1,048,576 bytes.
 */
#include "dds_file.h"

#include <cstdint>
#include <fstream>
#include <vector>

namespace {

// Appends the lowest byte first whatever the host's byte order, so 124 becomes 7C 00 00 00.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

bool WriteDds(const std::string& path, const art::Canvas& canvas) {
  const uint32_t width = static_cast<uint32_t>(canvas.Width());
  const uint32_t height = static_cast<uint32_t>(canvas.Height());
  std::vector<uint8_t> out = {'D', 'D', 'S', ' '};
  // The size leaves out the 4 signature bytes, so pixels start at byte 128.
  Put32(out, 124);                              // header size
  Put32(out, 0x1 | 0x2 | 0x4 | 0x8 | 0x1000);   // caps, height, width, pitch, pixel format
  Put32(out, height);
  Put32(out, width);
  Put32(out, width * 4);                        // pitch
  Put32(out, 0);                                // depth
  Put32(out, 0);                                // mip levels
  for (int i = 0; i < 11; ++i) Put32(out, 0);   // reserved
  Put32(out, 32);                               // pixel format size
  Put32(out, 0x40 | 0x1);                       // RGB with alpha
  Put32(out, 0);                                // no four-character code
  Put32(out, 32);
  // Masks for red, green, blue and alpha, in that order.
  Put32(out, 0x00FF0000);
  Put32(out, 0x0000FF00);
  Put32(out, 0x000000FF);
  Put32(out, 0xFF000000);
  Put32(out, 0x1000);                           // a texture
  for (int i = 0; i < 4; ++i) Put32(out, 0);    // caps 2 to 4, reserved
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      const art::Rgba& p = canvas.At(x, y);
      // The masks describe a little-endian 32-bit value, so blue, in the lowest bits, comes first
      // in the file.
      out.push_back(art::ToByte(p.b));
      out.push_back(art::ToByte(p.g));
      out.push_back(art::ToByte(p.r));
      out.push_back(art::ToByte(p.a));
    }
  }
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  // A file that could not be opened leaves the stream failed, which gives false.
  return static_cast<bool>(file);
}
