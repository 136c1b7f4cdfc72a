/*
 * Builds TGA, DDS, BMP and JPEG files byte by byte in memory, and can save such bytes to disk.
 * Each writer appends its header fields in file order to one growing vector, so the order of the
 * calls is the file layout and moving one shifts everything after it. TGA, DDS and BMP fields go
 * through the little-endian Put16 and Put32, while JPEG segments use PutBe16 and a bit writer for
 * the coded blocks.
 */
#include "image_files.h"

#include <cstdio>
#include <cstring>

namespace image_files {

// Stores the low byte first and drops any bits above the sixteenth.
void Put16(Bytes& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}

void Put32(Bytes& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// The fixed header comes to 18 bytes, followed by id, map and pixels. The id length has one byte,
// so an id must not exceed 255 characters. Fields are written as given, without checking them
// against the data, which lets a test describe an inconsistent file.
Bytes Write(const Tga& t) {
  Bytes b;
  b.push_back(uint8_t(t.id.size()));
  b.push_back(t.mapType);
  b.push_back(t.imageType);
  Put16(b, t.mapFirst);
  Put16(b, t.mapLength);
  b.push_back(t.mapEntryBits);
  Put16(b, 0);
  Put16(b, 0);
  Put16(b, t.width);
  Put16(b, t.height);
  b.push_back(t.pixelBits);
  b.push_back(t.descriptor);
  b.insert(b.end(), t.id.begin(), t.id.end());
  b.insert(b.end(), t.map.begin(), t.map.end());
  b.insert(b.end(), t.pixels.begin(), t.pixels.end());
  return b;
}

// The header byte keeps the count less one in seven bits, so maxRun must lie in 1 to 128. One-byte
// pixels A A A B C become 0x82 A, then 0x01 B C. Bytes after the last whole pixel are ignored.
Bytes RunLength(const Bytes& pixels, int pixelBytes, int maxRun) {
  Bytes out;
  size_t n = pixels.size() / pixelBytes, i = 0;
  auto same = [&](size_t a, size_t c) { return std::memcmp(&pixels[a * pixelBytes], &pixels[c * pixelBytes], pixelBytes) == 0; };
  while (i < n) {
    size_t run = 1;
    while (i + run < n && run < size_t(maxRun) && same(i, i + run)) ++run;
    if (run > 1) {
      out.push_back(uint8_t(0x80 | (run - 1)));
      out.insert(out.end(), pixels.begin() + i * pixelBytes, pixels.begin() + (i + 1) * pixelBytes);
      i += run;
      continue;
    }
    // A literal packet stops before a pixel that equals its successor, so that the repeat gets its
    // own packet: A B B gives 0x00 A, then 0x81 B.
    size_t lit = 1;
    while (i + lit < n && lit < size_t(maxRun) && !(i + lit + 1 < n && same(i + lit, i + lit + 1))) ++lit;
    out.push_back(uint8_t(lit - 1));
    out.insert(out.end(), pixels.begin() + i * pixelBytes, pixels.begin() + (i + lit) * pixelBytes);
    i += lit;
  }
  return out;
}

Bytes Write(const Dds& d) {
  Bytes b = {'D', 'D', 'S', ' '};
  Put32(b, 124);
  Put32(b, d.flags);
  Put32(b, d.height);
  Put32(b, d.width);
  Put32(b, d.pitch);
  Put32(b, 0);  // depth
  Put32(b, d.mipCount);
  for (int i = 0; i < 11; ++i) Put32(b, 0);
  Put32(b, 32);
  Put32(b, d.pfFlags);
  Put32(b, d.fourCC);
  Put32(b, d.bits);
  Put32(b, d.r);
  Put32(b, d.g);
  Put32(b, d.b);
  Put32(b, d.a);
  Put32(b, d.caps);
  Put32(b, d.caps2);
  for (int i = 0; i < 3; ++i) Put32(b, 0);
  b.insert(b.end(), d.data.begin(), d.data.end());
  return b;
}

Bytes Bmp24(int width, int height, const std::vector<uint32_t>& argb) {
  // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16.
  int rowBytes = (width * 3 + 3) & ~3;
  Bytes b = {'B', 'M'};
  Put32(b, uint32_t(54 + rowBytes * height));
  Put32(b, 0);
  Put32(b, 54);
  Put32(b, 40);
  Put32(b, uint32_t(width));
  Put32(b, uint32_t(height));
  Put16(b, 1);
  Put16(b, 24);
  Put32(b, 0);
  Put32(b, uint32_t(rowBytes * height));
  Put32(b, 2835);
  Put32(b, 2835);
  Put32(b, 0);
  Put32(b, 0);
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      uint32_t c = argb[size_t(y) * width + x];
      b.push_back(uint8_t(c));
      b.push_back(uint8_t(c >> 8));
      b.push_back(uint8_t(c >> 16));
    }
    for (int p = width * 3; p < rowBytes; ++p) b.push_back(0);
  }
  return b;
}

namespace {

// Packs codes with the highest bit first and appends each full byte to the caller's vector. Finish
// must be called before the next marker is written, or the last partial byte is lost.
class BitWriter {
 public:
  explicit BitWriter(Bytes& out) : out_(out) {}
  void Put(uint32_t bits, int count) {
    for (int i = count - 1; i >= 0; --i) {
      acc_ = uint8_t(acc_ << 1 | ((bits >> i) & 1));
      if (++n_ == 8) Emit();
    }
  }
  void Finish() {
    while (n_ != 0) Put(1, 1);  // pad with ones
  }

 private:
  void Emit() {
    out_.push_back(acc_);
    // Within coded data 0xFF would be read as the start of a marker, so a zero follows it.
    if (acc_ == 0xFF) out_.push_back(0);  // byte stuffing
    acc_ = 0;
    n_ = 0;
  }
  Bytes& out_;
  uint8_t acc_ = 0;
  int n_ = 0;
};

void Marker(Bytes& b, uint8_t m) {
  b.push_back(0xFF);
  b.push_back(m);
}

void PutBe16(Bytes& b, uint32_t v) {
  b.push_back(uint8_t(v >> 8));
  b.push_back(uint8_t(v));
}

// Number of bits needed for the magnitude of v: 0 gives 0, 512 gives 10, and -1024 gives 11.
int Category(int v) {
  int a = v < 0 ? -v : v, n = 0;
  while (a) {
    a >>= 1;
    ++n;
  }
  return n;
}

}  // namespace

Bytes FlatGreyJpeg(const std::vector<int>& blockLevels) {
  Bytes b;
  Marker(b, 0xD8);
  Marker(b, 0xDB);  // every quantiser 1
  PutBe16(b, 67);
  b.push_back(0);
  for (int i = 0; i < 64; ++i) b.push_back(1);
  Marker(b, 0xC0);
  PutBe16(b, 11);
  b.push_back(8);
  PutBe16(b, 8);
  PutBe16(b, uint32_t(8 * blockLevels.size()));
  b.push_back(1);
  b.push_back(1);
  b.push_back(0x11);
  b.push_back(0);
  // DC table: categories 0..11, each coded with 4 bits (codes 0000..1011).
  Marker(b, 0xC4);
  PutBe16(b, 2 + 17 + 12);
  b.push_back(0x00);
  for (int len = 1; len <= 16; ++len) b.push_back(len == 4 ? 12 : 0);
  for (int c = 0; c < 12; ++c) b.push_back(uint8_t(c));
  // AC table: only end-of-block, code 0.
  Marker(b, 0xC4);
  PutBe16(b, 2 + 17 + 1);
  b.push_back(0x10);
  for (int len = 1; len <= 16; ++len) b.push_back(len == 1 ? 1 : 0);
  b.push_back(0x00);
  Marker(b, 0xDA);
  PutBe16(b, 8);
  b.push_back(1);
  b.push_back(1);
  b.push_back(0x00);
  b.push_back(0);
  b.push_back(63);
  b.push_back(0);
  BitWriter bits(b);
  int previous = 0;
  for (int level : blockLevels) {
    // A flat block's DC term is eight times its level less 128, and the quantiser of 1 leaves it
    // unchanged. Each block codes the difference from the one before: levels 192 and 64 give dc
    // 512 and -512, so differences 512 and -1024.
    int dc = 8 * (level - 128), diff = dc - previous;
    previous = dc;
    int cat = Category(diff);
    bits.Put(uint32_t(cat), 4);
    // Negative differences are stored as diff + 2^cat - 1, whose top bit is 0: -1024 in category
    // 11 becomes 1023.
    if (cat) bits.Put(uint32_t(diff < 0 ? diff + (1 << cat) - 1 : diff), cat);
    bits.Put(0, 1);  // end of block
  }
  bits.Finish();
  Marker(b, 0xD9);
  return b;
}

bool Save(const std::string& path, const Bytes& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  // Closing can fail too when buffered bytes are flushed, so the result needs both the write and
  // the close; the file is closed even after a short write.
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace image_files
