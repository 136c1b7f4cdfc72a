/*
 * Encodes 32-bit pixels as an uncompressed RGB PNG and chooses the folder for such files. WritePng
 * strips the pixels to scanlines, wraps them as a zlib stream and frames the parts as chunks with
 * length and checksum. The file is built in memory before it is opened, so rejected input creates
 * none.
 */
#include "png_writer.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // The mask is all ones when the low bit is set and zero otherwise, which applies the
    // polynomial without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void PutBigEndian(std::vector<uint8_t>& out, uint32_t v) {
  // Highest byte first: 640 is written as 00 00 02 80.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& body) {
  PutBigEndian(out, uint32_t(body.size()));
  // The checksum covers type and body, while the length above counts the body alone.
  std::vector<uint8_t> typed(type, type + 4);
  typed.insert(typed.end(), body.begin(), body.end());
  out.insert(out.end(), typed.begin(), typed.end());
  PutBigEndian(out, Crc32(typed.data(), typed.size()));
}

// A zlib stream of stored (uncompressed) deflate blocks: large files, no compressor needed.
std::vector<uint8_t> StoredZlib(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> z = {0x78, 0x01};
  size_t pos = 0;
  // Runs at least once, so empty input still gets its final block.
  do {
    // A stored block's length has 16 bits: 70000 bytes become a block of 65535 with flag 0 and one
    // of 4465 with flag 1.
    size_t n = std::min<size_t>(65535, raw.size() - pos);
    bool last = pos + n == raw.size();
    z.push_back(last ? 1 : 0);
    z.push_back(uint8_t(n));
    z.push_back(uint8_t(n >> 8));
    // The format repeats the length as its complement.
    z.push_back(uint8_t(~n));
    z.push_back(uint8_t(~n >> 8));
    z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
    pos += n;
  } while (pos < raw.size());
  // Adler-32 of the uncompressed bytes, which ends a zlib stream.
  uint32_t a = 1, b = 0;
  for (uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  PutBigEndian(z, (b << 16) | a);
  return z;
}

}  // namespace

bool WritePng(const std::string& path, const uint32_t* xrgb, int width, int height, int pitchBytes) {
  if (width <= 0 || height <= 0 || xrgb == nullptr) return false;
  std::vector<uint8_t> raw;
  raw.reserve(size_t(height) * (size_t(width) * 3 + 1));
  for (int y = 0; y < height; ++y) {
    // The pitch counts bytes, so the row offset is added to a byte pointer.
    const uint32_t* row = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(xrgb) + size_t(y) * pitchBytes);
    raw.push_back(0);  // filter: none
    for (int x = 0; x < width; ++x) {
      raw.push_back(uint8_t(row[x] >> 16));
      raw.push_back(uint8_t(row[x] >> 8));
      raw.push_back(uint8_t(row[x]));
    }
  }
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBigEndian(header, uint32_t(width));
  PutBigEndian(header, uint32_t(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", StoredZlib(raw));
  PutChunk(png, "IEND", {});
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  // Closing comes first in the condition, so the file is closed even after a short write.
  return std::fclose(f) == 0 && ok;
}

std::string ScreenshotDir() {
  const char* env = std::getenv("QUORBENT_SCREENSHOT_DIR");
  // An empty variable counts as unset.
  const std::filesystem::path dir = (env && *env) ? env : QUORBENT_SCREENSHOT_DIR_DEFAULT;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir.string();
}
