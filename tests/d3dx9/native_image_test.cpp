/*
 * Feeds the image readers complete files and compares the decoded pixels with a known 8x6 pattern
 * or known grey levels. Inputs come from three sources: the writers in image_files, WritePng, and
 * ImageMagick run through the shell when it is installed. Damaged inputs are cut or altered copies
 * of good files, or short hand-written byte lists, and must give a result other than kOk. Files on
 * disk pass through Load, so the readers themselves are always handed bytes in memory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "d3dx9/image.h"
#include "image_files.h"
#include "png_writer.h"

namespace {

using image_files::Bytes;

constexpr int kW = 8, kH = 6;

// Flat 2x2 blocks of colour, so that a lossy coder keeps every block's colour close.
std::vector<uint32_t> Pattern() {
  // All the colours are opaque, so formats without alpha lose nothing. The index moves by one per
  // block across and by three per block down: pixel (2, 2) gets (1 + 3) % 6 = 4, black.
  const uint32_t colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFF000000, 0xFF808080};
  std::vector<uint32_t> p(size_t(kW) * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) p[size_t(y) * kW + x] = colours[(x / 2 + y / 2 * 3) % 6];
  return p;
}

// A file that cannot be opened yields an empty vector, which then shows up as a failed read in the
// caller.
Bytes Load(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

TEST(NativeImageReader, BmpAndPngWrittenHereDecodeExactly) {
  std::vector<uint32_t> pattern = Pattern();
  std::string png = testing::TempDir() + "/d3dx9_pattern.png";
  ASSERT_TRUE(WritePng(png, pattern.data(), kW, kH, kW * 4));
  // The exact comparison works because neither format loses colour. The expected format differs,
  // though: a 24-bit BMP reports R8G8B8, while the PNG reports X8R8G8B8.
  struct Case { const char* name; Bytes bytes; D3DXIMAGE_FILEFORMAT kind; D3DFORMAT format; } cases[] = {
      {"bmp", image_files::Bmp24(kW, kH, pattern), D3DXIFF_BMP, D3DFMT_R8G8B8},
      {"png", Load(png), D3DXIFF_PNG, D3DFMT_X8R8G8B8}};
  for (const Case& c : cases) {
    d3dx9::Image image;
    ASSERT_EQ(d3dx9::ReadImage(c.bytes.data(), c.bytes.size(), image), d3dx9::ReadResult::kOk) << c.name;
    EXPECT_EQ(image.fileFormat, c.kind);
    EXPECT_EQ(image.format, c.format);
    ASSERT_EQ(image.levels[0].width, kW);
    EXPECT_EQ(image.levels[0].argb, pattern) << c.name;
  }
}

TEST(NativeImageReader, JpegWrittenHereDecodes) {
  const std::vector<int> levels = {192, 64, 0, 128, 255};
  Bytes jpeg = image_files::FlatGreyJpeg(levels);
  d3dx9::Image image;
  ASSERT_EQ(d3dx9::ReadImage(jpeg.data(), jpeg.size(), image), d3dx9::ReadResult::kOk);
  EXPECT_EQ(image.fileFormat, D3DXIFF_JPG);
  EXPECT_EQ(image.format, D3DFMT_X8R8G8B8);
  ASSERT_EQ(image.levels[0].width, int(8 * levels.size()));
  ASSERT_EQ(image.levels[0].height, 8);
  for (int y = 0; y < 8; ++y)
    for (size_t x = 0; x < 8 * levels.size(); ++x) {
      uint32_t grey = uint32_t(std::min(levels[x / 8], 255));
      // Multiplying by 0x010101 copies the grey into all three channels, so 192 becomes 0xFFC0C0C0
      // once alpha is added. Each level fills eight columns, which is why x / 8 picks it.
      EXPECT_EQ(image.levels[0].argb[size_t(y) * 8 * levels.size() + x], 0xFF000000u | grey * 0x010101u) << x << "," << y;
    }
  // Forty bytes end inside the quantiser table, before the frame header, so the reader has no
  // image size to work with.
  Bytes cut(jpeg.begin(), jpeg.begin() + 40);
  EXPECT_NE(d3dx9::ReadImage(cut.data(), cut.size(), image), d3dx9::ReadResult::kOk);
}

TEST(NativeImageReader, DamagedOrHugeFilesAreRefused) {
  std::vector<uint32_t> pattern = Pattern();
  Bytes bmp = image_files::Bmp24(kW, kH, pattern);
  Bytes huge = bmp;
  // Bytes 18 to 21 hold the width, low byte first, making 0x00FFFFFF or 16777215 pixels. The data
  // stays as small as before, so the reader has to refuse the size it is told.
  huge[18] = huge[19] = huge[20] = 0xFF;  // width 16 million
  huge[21] = 0;
  d3dx9::Image image;
  EXPECT_NE(d3dx9::ReadNativeImage(huge.data(), huge.size(), image), d3dx9::ReadResult::kOk);
  // The two BMP headers take 54 bytes together, so this cut falls inside the second one.
  Bytes cut(bmp.begin(), bmp.begin() + 30);
  EXPECT_NE(d3dx9::ReadNativeImage(cut.data(), cut.size(), image), d3dx9::ReadResult::kOk);
  // A valid PNG signature and the start of the header chunk, which announces 13 bytes of data that
  // do not follow.
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  EXPECT_NE(d3dx9::ReadImage(png.data(), png.size(), image), d3dx9::ReadResult::kOk);
  Bytes text = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e', ' ', 'a', 't', ' ', 'a', 'l', 'l', '!'};
  EXPECT_NE(d3dx9::ReadImage(text.data(), text.size(), image), d3dx9::ReadResult::kOk);
}

// Files made by ImageMagick from the same pattern, read back and compared with it. A lossy file
// is compared with ImageMagick's own decoding of it instead (written as a lossless BMP; its TGA
// writer turns an image decoded from DDS upside down), so the check is on our decoder, not on
// the encoder's loss.
TEST(NativeImageReader, FilesFromAnotherWriterMatch) {
  // The shell returns the status of grep, so both a missing convert and a different program of
  // that name skip the test instead of failing it.
  if (std::system("convert -version 2>/dev/null | grep -q 'Version: ImageMagick'") != 0)
    GTEST_SKIP() << "ImageMagick is not installed";
  std::vector<uint32_t> pattern = Pattern();
  std::string dir = testing::TempDir();
  std::string png = dir + "/d3dx9_im_source.png";
  ASSERT_TRUE(WritePng(png, pattern.data(), kW, kH, kW * 4));
  // The lossy flag chooses the reference, not the kind of format. The JPEG is compared with the
  // source pattern within 12 levels a channel, while the DXT1 file is compared with ImageMagick's
  // own decoding within 2.
  struct Case { const char* name; const char* args; int tolerance; bool lossy; } cases[] = {
      {"im.jpg", "-quality 100", 12, false},
      {"im.tga", "", 0, false},
      {"im_rle.tga", "-compress RLE", 0, false},
      {"im.bmp", "-type TrueColor", 0, false},
      {"im.dds", "-alpha set -define dds:compression=none -define dds:mipmaps=0", 0, false},  // A8R8G8B8
      {"im_dxt1.dds", "-define dds:compression=dxt1 -define dds:mipmaps=0", 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out = dir + "/d3dx9_" + c.name;
    std::string cmd = "convert '" + png + "' " + c.args + " '" + out + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::vector<uint32_t> want = pattern;
    if (c.lossy) {
      std::string ref = out + ".ref.bmp";
      // The reference goes through this project's BMP reader, so a fault there would show in the
      // DXT1 case too; the im.bmp case helps to tell them apart. TrueColor asks for plain colour
      // pixels instead of a palette.
      ASSERT_EQ(std::system(("convert '" + out + "' -type TrueColor '" + ref + "' > /dev/null 2>&1").c_str()), 0);
      Bytes refBytes = Load(ref);
      d3dx9::Image decoded;
      ASSERT_EQ(d3dx9::ReadImage(refBytes.data(), refBytes.size(), decoded), d3dx9::ReadResult::kOk);
      want = decoded.levels[0].argb;
    }
    Bytes bytes = Load(out);
    d3dx9::Image image;
    ASSERT_EQ(d3dx9::ReadImage(bytes.data(), bytes.size(), image), d3dx9::ReadResult::kOk);
    ASSERT_EQ(image.levels[0].width, kW);
    ASSERT_EQ(image.levels[0].height, kH);
    // The reference may come from a decoded file, so its size is checked before the loop indexes
    // it by the pattern's.
    ASSERT_EQ(want.size(), pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
      uint32_t got = image.levels[0].argb[i];
      // Shifts 0, 8 and 16 cover blue, green and red; alpha is left out of the comparison.
      for (int shift = 0; shift < 24; shift += 8) {
        int d = int((got >> shift) & 0xFF) - int((want[i] >> shift) & 0xFF);
        EXPECT_LE(std::abs(d), c.tolerance) << "pixel " << i << " channel " << shift;
      }
    }
  }
}

}  // namespace
