/*
 * Builds small DDS files in memory and checks that the reader decodes their levels to the expected
 * ARGB values or refuses the file. A test fills in a Dds, image_files::Write turns it into file
 * bytes, and d3dx9::ReadDds or ReadImage fills an Image from them. The last test starts from one
 * good file and breaks it in one way at a time.
 */
#include <gtest/gtest.h>

#include "d3dx9/image.h"
#include "image_files.h"

namespace {

using image_files::Bytes;
using image_files::Dds;

constexpr uint32_t kRgb = 0x40, kAlphaPixels = 0x1, kAlpha = 0x2, kFourCC = 0x4, kLuminance = 0x20000;
// kMipCountFlag has the same value as kLuminance but belongs to a different field: these go in the
// header's flags, the ones above in the pixel format's.
constexpr uint32_t kMipCountFlag = 0x20000, kPitchFlag = 0x8;

// `bytes` picks how the loop writes a texel; at 4 it makes up its own values and ignores `texel`
// and `expected`. Narrow channels widen to the full range: 0x8F0A as A4R4G4B4 becomes 0x88FF00AA.
struct MaskCase {
  D3DFORMAT format;
  uint32_t pfFlags, bits, r, g, b, a;
  int bytes;
  uint16_t texel;      // one stored texel (low bytes used for 8 bits)
  uint32_t expected;   // its ARGB
};

TEST(DdsReader, UncompressedFormatsDecodeEachTexel) {
  const MaskCase cases[] = {
      {D3DFMT_A8R8G8B8, kRgb | kAlphaPixels, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, 4, 0, 0},
      {D3DFMT_X8R8G8B8, kRgb, 32, 0xFF0000, 0xFF00, 0xFF, 0, 4, 0, 0},
      {D3DFMT_R5G6B5, kRgb, 16, 0xF800, 0x7E0, 0x1F, 0, 2, 0xF81F, 0xFFFF00FF},
      {D3DFMT_X1R5G5B5, kRgb, 16, 0x7C00, 0x3E0, 0x1F, 0, 2, 0x03E0, 0xFF00FF00},
      {D3DFMT_A1R5G5B5, kRgb | kAlphaPixels, 16, 0x7C00, 0x3E0, 0x1F, 0x8000, 2, 0x7C00, 0x00FF0000},
      {D3DFMT_A4R4G4B4, kRgb | kAlphaPixels, 16, 0xF00, 0xF0, 0xF, 0xF000, 2, 0x8F0A, 0x88FF00AA},
      {D3DFMT_A8, kAlpha, 8, 0, 0, 0, 0xFF, 1, 0x5A, 0x5A000000},
      {D3DFMT_L8, kLuminance, 8, 0xFF, 0, 0, 0, 1, 0x33, 0xFF333333},
      {D3DFMT_A8L8, kLuminance | kAlphaPixels, 16, 0xFF, 0, 0, 0xFF00, 2, 0x80C0, 0x80C0C0C0},
  };
  for (const MaskCase& c : cases) {
    SCOPED_TRACE(int(c.format));
    Dds d;
    // Three texels make rows of 3, 6 or 12 bytes written without padding, so a reader that rounded
    // rows up to four bytes would misread the second row.
    d.width = 3;
    d.height = 2;
    d.pfFlags = c.pfFlags;
    d.bits = c.bits;
    d.r = c.r, d.g = c.g, d.b = c.b, d.a = c.a;
    std::vector<uint32_t> expect;
    for (int i = 0; i < 6; ++i) {
      if (c.bytes == 4) {
        // Top bytes run from 0x81 to 0x86, never 0xFF, so a reader that passed X8's unused byte on
        // as alpha would be caught.
        uint32_t v = 0x01020304u * uint32_t(i + 1) ^ 0x80FF0000u;
        image_files::Put32(d.data, v);
        expect.push_back(c.format == D3DFMT_X8R8G8B8 ? v | 0xFF000000u : v);
      } else if (c.bytes == 2) {
        image_files::Put16(d.data, c.texel);
        expect.push_back(c.expected);
      } else {
        d.data.push_back(uint8_t(c.texel));
        expect.push_back(c.expected);
      }
    }
    Bytes file = image_files::Write(d);
    d3dx9::Image image;
    ASSERT_EQ(d3dx9::ReadImage(file.data(), file.size(), image), d3dx9::ReadResult::kOk);
    EXPECT_EQ(image.fileFormat, D3DXIFF_DDS);
    EXPECT_EQ(image.format, c.format);
    ASSERT_EQ(image.levels.size(), 1u);
    EXPECT_EQ(image.levels[0].argb, expect);
  }
}

TEST(DdsReader, MipLevelsTheFileHoldsAreRead) {
  Dds d;
  d.flags |= kMipCountFlag;
  d.width = 4;
  d.height = 2;
  d.mipCount = 3;  // 4x2, 2x1, 1x1
  d.pfFlags = kLuminance;
  d.bits = 8;
  d.r = 0xFF;
  // A different luminance per level shows where each one is read from: 8, 2 and 1 bytes back to
  // back. 20 comes out as 0xFF141414.
  for (int i = 0; i < 8; ++i) d.data.push_back(10);
  d.data.push_back(20);
  d.data.push_back(20);
  d.data.push_back(30);
  Bytes file = image_files::Write(d);
  d3dx9::Image image;
  ASSERT_EQ(d3dx9::ReadDds(file.data(), file.size(), image), d3dx9::ReadResult::kOk);
  ASSERT_EQ(image.levels.size(), 3u);
  EXPECT_EQ(image.levels[1].width, 2);
  EXPECT_EQ(image.levels[1].height, 1);
  EXPECT_EQ(image.levels[1].argb[1], 0xFF141414u);
  EXPECT_EQ(image.levels[2].argb[0], 0xFF1E1E1Eu);
}

// One 4x4 DXT1 block of red (c0) and blue (c1), indices cycling 0..3 along each row.
Bytes Dxt1Block(uint16_t c0, uint16_t c1) {
  Bytes b;
  image_files::Put16(b, c0);
  image_files::Put16(b, c1);
  for (int row = 0; row < 4; ++row) b.push_back(0b11100100);  // texel x has index x
  return b;
}

// With red as c0 and blue as c1, index 2 has red 2 * 255 / 3 = 0xAA and blue 0x55. Swapping the
// endpoints selects the other mode, where index 2 has 255 / 2 = 0x7F of each.
TEST(DdsReader, BlockCompressedLevelsDecode) {
  // Opaque mode (c0 > c1): the two thirds mixes; transparent mode (c0 <= c1): half mix and clear.
  struct Case { D3DFORMAT fmt; uint16_t c0, c1; uint32_t row[4]; } cases[] = {
      {D3DFMT_DXT1, 0xF800, 0x001F, {0xFFFF0000, 0xFF0000FF, 0xFFAA0055, 0xFF5500AA}},
      {D3DFMT_DXT1, 0x001F, 0xF800, {0xFF0000FF, 0xFFFF0000, 0xFF7F007F, 0x00000000}},
  };
  for (const Case& c : cases) {
    Dds d;
    d.width = 3;  // a partial block: only three columns are kept
    d.height = 4;
    d.pfFlags = kFourCC;
    d.fourCC = uint32_t(c.fmt);
    d.data = Dxt1Block(c.c0, c.c1);
    Bytes file = image_files::Write(d);
    d3dx9::Image image;
    ASSERT_EQ(d3dx9::ReadDds(file.data(), file.size(), image), d3dx9::ReadResult::kOk);
    EXPECT_EQ(image.format, D3DFMT_DXT1);
    EXPECT_EQ(image.fallback, D3DFMT_A8R8G8B8);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 3; ++x) EXPECT_EQ(image.levels[0].argb[size_t(y) * 3 + x], c.row[x]) << x << "," << y;
  }
  // DXT3: explicit 4-bit alpha; DXT5: alpha 0xFF..0x00 interpolated in eight steps.
  for (D3DFORMAT fmt : {D3DFMT_DXT3, D3DFMT_DXT5}) {
    Dds d;
    d.width = d.height = 4;
    d.pfFlags = kFourCC;
    d.fourCC = uint32_t(fmt);
    if (fmt == D3DFMT_DXT3) {
      // The even texel sits in the low nibble: i = 1 gives 0x32, alpha 2 for texel 2 and 3 for
      // texel 3.
      for (int i = 0; i < 8; ++i) d.data.push_back(uint8_t(0x10 * (2 * i + 1) + 2 * i));  // texel i: alpha nibble i
    } else {
      d.data = {0xFF, 0x00};
      uint64_t idx = 0;
      for (int i = 0; i < 16; ++i) idx |= uint64_t(i % 8) << (3 * i);
      for (int i = 0; i < 6; ++i) d.data.push_back(uint8_t(idx >> (8 * i)));
    }
    Bytes colour = Dxt1Block(0xFFFF, 0xFFFF);
    for (int i = 4; i < 8; ++i) colour[i] = 0;  // every texel colour 0: white
    d.data.insert(d.data.end(), colour.begin(), colour.end());
    Bytes file = image_files::Write(d);
    d3dx9::Image image;
    ASSERT_EQ(d3dx9::ReadDds(file.data(), file.size(), image), d3dx9::ReadResult::kOk);
    for (int i = 0; i < 16; ++i) {
      // DXT3 widens nibble 5 to 0x55. In DXT5, codes 0 and 1 are the endpoints and the rest step
      // down between them: code 2 is 6 * 255 / 7 = 218, code 7 is 36.
      uint32_t alpha = fmt == D3DFMT_DXT3 ? uint32_t(i * 0x11)
                                          : (i % 8 == 0 ? 255u : i % 8 == 1 ? 0u : uint32_t((7 - (i % 8 - 1)) * 255 / 7));
      EXPECT_EQ(image.levels[0].argb[size_t(i)], alpha << 24 | 0xFFFFFFu) << int(fmt) << " texel " << i;
    }
  }
}

TEST(DdsReader, DamagedHeadersAreRefused) {
  Dds good;
  good.width = 4;
  good.height = 4;
  good.pfFlags = kRgb | kAlphaPixels;
  good.bits = 32;
  good.r = 0xFF0000, good.g = 0xFF00, good.b = 0xFF, good.a = 0xFF000000;
  good.data.assign(64, 0x7F);
  d3dx9::Image image;
  // The undamaged file must read, or the refusals below would prove nothing.
  Bytes base = image_files::Write(good);
  ASSERT_EQ(d3dx9::ReadDds(base.data(), base.size(), image), d3dx9::ReadResult::kOk);

  std::vector<std::pair<const char*, Dds>> bad;
  Dds d = good;
  d.data.resize(63);
  bad.push_back({"truncated data", d});
  d = good;
  d.flags |= kMipCountFlag;
  // Three levels need 64 + 16 + 4 = 84 bytes, and 64 are there.
  d.mipCount = 3;
  bad.push_back({"mip levels beyond the data", d});
  d = good;
  d.flags |= kMipCountFlag;
  d.mipCount = 9;
  // Ample data, so only the count is wrong: a 4x4 chain ends after three levels.
  d.data.assign(4000, 0);
  bad.push_back({"more mip levels than the chain", d});
  d = good;
  d.flags |= kPitchFlag;
  d.pitch = 8;
  bad.push_back({"pitch shorter than a row", d});
  d = good;
  // Four bytes times this width is 2^32, which wraps to 0 in 32-bit arithmetic.
  d.width = d.height = 0x40000000;
  bad.push_back({"huge size", d});
  d = good;
  d.width = 0;
  bad.push_back({"zero width", d});
  d = good;
  d.g = 0xFF000000;
  bad.push_back({"unknown masks", d});
  d = good;
  d.pfFlags = kFourCC;
  d.fourCC = 0x31495441;  // not a format of this reader
  bad.push_back({"unknown four-character code", d});
  d = good;
  d.caps2 = 0x200 | 0xFC00;
  bad.push_back({"cube map", d});
  for (auto& [name, dds] : bad) {
    Bytes file = image_files::Write(dds);
    EXPECT_NE(d3dx9::ReadDds(file.data(), file.size(), image), d3dx9::ReadResult::kOk) << name;
  }
  // Cut off inside the header, which with the magic takes 128 bytes.
  Bytes shortHeader(base.begin(), base.begin() + 100);
  EXPECT_NE(d3dx9::ReadDds(shortHeader.data(), shortHeader.size(), image), d3dx9::ReadResult::kOk);
  Bytes wrongSize = base;
  // Byte 4 is the low byte of the header's own size field, which is 124 in a DDS file.
  wrongSize[4] = 100;
  EXPECT_NE(d3dx9::ReadDds(wrongSize.data(), wrongSize.size(), image), d3dx9::ReadResult::kOk);
}

}  // namespace
