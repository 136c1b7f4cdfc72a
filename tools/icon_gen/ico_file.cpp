/*
 * Builds the whole icon in memory, then writes it to disk in one go. WriteIco pairs each size with
 * three depths and has EncodeImage turn a freshly drawn canvas into header, palette, colour rows
 * and mask rows. The directory in front needs the encoded lengths for its offsets, so encoding
 * comes first, and directory and image data must keep the same order.
 */
#include "ico_file.h"

#include <array>
#include <cstdint>
#include <cstdio>

#include "icon_art.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Rgb = std::array<uint8_t, 3>;

void Put16(Bytes& b, uint32_t v) { b.push_back(v & 0xFF); b.push_back((v >> 8) & 0xFF); }
void Put32(Bytes& b, uint32_t v) { Put16(b, v & 0xFFFF); Put16(b, v >> 16); }

// The sixteen colours of the classic 4-bit palette.
std::vector<Rgb> Palette4() {
  return {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
          {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
          {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
          {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
}

// A 6 x 6 x 6 colour cube followed by 40 greys.
std::vector<Rgb> Palette8() {
  std::vector<Rgb> p;
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        p.push_back({uint8_t(r * 51), uint8_t(g * 51), uint8_t(b * 51)});
  // With the cube's 216 entries these make 256, all that a one-byte index can reach; the greys run
  // from 3 to 253.
  for (int i = 0; i < 40; ++i) {
    uint8_t v = uint8_t(3 + i * 250 / 39);
    p.push_back({v, v, v});
  }
  return p;
}

int Nearest(const std::vector<Rgb>& pal, const Rgb& c) {
  int best = 0;
  long bestDist = -1;
  for (size_t i = 0; i < pal.size(); ++i) {
    long d = 0;
    for (int k = 0; k < 3; ++k) d += long(pal[i][k] - c[k]) * (pal[i][k] - c[k]);
    if (bestDist < 0 || d < bestDist) { bestDist = d; best = int(i); }
  }
  return best;
}

// Rows are padded to whole 32-bit words: 16 pixels at 1 bit give (16 + 31) / 32 = 1 word, so 4
// bytes.
int RowBytes(int width, int bits) { return ((width * bits + 31) / 32) * 4; }

Bytes EncodeImage(const art::Canvas& c, int bits) {
  const int n = c.Width();
  std::vector<Rgb> pal = bits == 4 ? Palette4() : bits == 8 ? Palette8() : std::vector<Rgb>{};
  const int xorRow = RowBytes(n, bits), andRow = RowBytes(n, 1);
  Bytes b;
  Put32(b, 40); Put32(b, n); Put32(b, n * 2);  // the height counts colour and mask
  Put16(b, 1); Put16(b, bits); Put32(b, 0);
  Put32(b, (xorRow + andRow) * n);
  Put32(b, 0); Put32(b, 0); Put32(b, 0); Put32(b, 0);
  for (const Rgb& p : pal) { b.push_back(p[2]); b.push_back(p[1]); b.push_back(p[0]); b.push_back(0); }
  for (int y = n - 1; y >= 0; --y) {
    Bytes row(xorRow, 0);
    for (int x = 0; x < n; ++x) {
      const art::Rgba& p = c.At(x, y);
      Rgb rgb = {art::ToByte(p.r), art::ToByte(p.g), art::ToByte(p.b)};
      // Masked-out pixels must be black, because colour is XORed onto the background there; the
      // mask below uses the same 0.5 limit.
      if (p.a < 0.5f) rgb = {0, 0, 0};
      if (bits == 24) {
        row[x * 3] = rgb[2]; row[x * 3 + 1] = rgb[1]; row[x * 3 + 2] = rgb[0];
      } else if (bits == 8) {
        row[x] = uint8_t(Nearest(pal, rgb));
      } else {
        // Two pixels share a byte, the even x in the high half; the OR relies on the row starting
        // as zeros.
        row[x / 2] |= uint8_t(Nearest(pal, rgb) << (x % 2 ? 0 : 4));
      }
    }
    b.insert(b.end(), row.begin(), row.end());
  }
  for (int y = n - 1; y >= 0; --y) {
    Bytes row(andRow, 0);
    for (int x = 0; x < n; ++x)
      if (c.At(x, y).a < 0.5f) row[x / 8] |= uint8_t(0x80 >> (x % 8));
    b.insert(b.end(), row.begin(), row.end());
  }
  return b;
}

}  // namespace

bool WriteIco(const std::string& path, const std::vector<int>& sizes) {
  std::vector<std::pair<int, int>> images;  // size, bits
  for (int size : sizes)
    for (int bits : {4, 8, 24}) images.push_back({size, bits});
  std::vector<Bytes> encoded;
  for (auto [size, bits] : images) encoded.push_back(EncodeImage(DrawIcon(size), bits));
  Bytes out;
  Put16(out, 0); Put16(out, 1); Put16(out, uint32_t(images.size()));
  // Image data starts after the 6-byte header and one 16-byte entry per image, so nine images
  // begin at 150.
  uint32_t offset = 6 + 16 * uint32_t(images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    auto [size, bits] = images[i];
    // A size of 256 wraps to 0, which the format reads as 256.
    out.push_back(uint8_t(size)); out.push_back(uint8_t(size));
    out.push_back(bits == 4 ? 16 : 0); out.push_back(0);
    Put16(out, 1); Put16(out, bits);
    Put32(out, uint32_t(encoded[i].size())); Put32(out, offset);
    offset += uint32_t(encoded[i].size());
  }
  for (const Bytes& e : encoded) out.insert(out.end(), e.begin(), e.end());
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  // fclose runs even after a short write, and its result counts because buffered data may fail
  // only then.
  return std::fclose(f) == 0 && ok;
}
