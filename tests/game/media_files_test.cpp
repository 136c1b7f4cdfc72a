// The committed pictures against the layout the drawing relies on: the paddle's three parts and
// its inner edge on top, a life icon that stands apart when repeated, alpha that is really used,
// and the icon's nine images.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string SourcePath(const std::string& rel) {
  const char* root = std::getenv("QUORBENT_SOURCE_DIR");
  return std::string(root ? root : QUORBENT_SOURCE_DIR_DEFAULT) + "/" + rel;
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

unsigned Le16(const std::vector<uint8_t>& b, size_t at) { return b[at] | (b[at + 1] << 8); }
unsigned Le32(const std::vector<uint8_t>& b, size_t at) { return Le16(b, at) | (Le16(b, at + 2) << 16); }

// An uncompressed 32-bit TGA, alpha of each texel with y = 0 at the top of the picture.
struct Tga {
  int width = 0, height = 0;
  std::vector<uint8_t> alpha;
  int AlphaAt(int x, int y) const { return alpha[size_t(y) * width + x]; }
};

Tga LoadTga(const std::string& name) {
  std::vector<uint8_t> b = ReadFile(SourcePath("media/" + name));
  Tga t;
  if (b.size() < 18 || b[2] != 2 || b[16] != 32) return t;
  t.width = int(Le16(b, 12));
  t.height = int(Le16(b, 14));
  bool topDown = b[17] & 0x20;
  size_t pixels = 18 + b[0];
  if (b.size() < pixels + size_t(t.width) * t.height * 4) return Tga{};
  t.alpha.resize(size_t(t.width) * t.height);
  for (int row = 0; row < t.height; ++row) {
    int y = topDown ? row : t.height - 1 - row;
    for (int x = 0; x < t.width; ++x)
      t.alpha[size_t(y) * t.width + x] = b[pixels + (size_t(row) * t.width + x) * 4 + 3];
  }
  return t;
}

}  // namespace

TEST(MediaFiles, TexturesAreAlphaBlendedPictures) {
  for (const char* name : {"bar.tga", "ball.tga", "life.tga", "block.tga"}) {
    Tga t = LoadTga(name);
    ASSERT_GT(t.width, 0) << name;
    // Power-of-two sides, so that the full mip chain the loader makes is exact.
    EXPECT_EQ(t.width & (t.width - 1), 0) << name;
    EXPECT_EQ(t.height & (t.height - 1), 0) << name;
    EXPECT_EQ(t.AlphaAt(0, 0), 0) << name << ": corners are see-through";
    EXPECT_EQ(t.AlphaAt(t.width / 2, t.height / 2), 255) << name << ": the middle is solid";
  }
}

TEST(MediaFiles, PaddleHasItsInnerEdgeOnTopAndCapsInTheOuterQuarters) {
  Tga t = LoadTga("bar.tga");
  ASSERT_GT(t.height, 0);
  ASSERT_EQ(t.width, 8 * t.height);
  const int q = t.width / 4;
  // The middle half is solid from its top row (the inner edge) to its bottom row.
  for (int x = q; x < 3 * q; x += 7) {
    EXPECT_GT(t.AlphaAt(x, 1), 200) << x;
    EXPECT_GT(t.AlphaAt(x, t.height - 2), 200) << x;
  }
  // Each cap is rounded off towards its far end and solid where it meets the middle.
  EXPECT_EQ(t.AlphaAt(0, 1), 0);
  EXPECT_EQ(t.AlphaAt(t.width - 1, 1), 0);
  EXPECT_GT(t.AlphaAt(q - 1, t.height / 2), 200);
  EXPECT_GT(t.AlphaAt(3 * q, t.height / 2), 200);
}

TEST(MediaFiles, LifeIconHasClearSidesSoRepeatsStandApart) {
  Tga t = LoadTga("life.tga");
  ASSERT_GT(t.width, 0);
  for (int y = 0; y < t.height; ++y) {
    EXPECT_EQ(t.AlphaAt(0, y), 0) << y;
    EXPECT_EQ(t.AlphaAt(t.width - 1, y), 0) << y;
  }
}

TEST(MediaFiles, IconHoldsNineImagesOfThreeSizesAndDepths) {
  std::vector<uint8_t> b = ReadFile(SourcePath("resources/quorbent.ico"));
  ASSERT_GE(b.size(), 6u);
  ASSERT_EQ(Le16(b, 2), 1u);
  ASSERT_EQ(Le16(b, 4), 9u);
  int seen[3][3] = {};
  for (size_t i = 0; i < 9; ++i) {
    size_t e = 6 + 16 * i;
    unsigned size = b[e], bits = Le16(b, e + 6), bytes = Le32(b, e + 8), offset = Le32(b, e + 12);
    ASSERT_LE(size_t(offset) + bytes, b.size());
    // The image is a bitmap whose height counts colour rows and mask rows, with its palette.
    EXPECT_EQ(Le32(b, offset), 40u);
    EXPECT_EQ(Le32(b, offset + 4), size);
    EXPECT_EQ(Le32(b, offset + 8), 2 * size);
    EXPECT_EQ(Le16(b, offset + 14), bits);
    unsigned palette = bits <= 8 ? 4u << bits : 0;
    unsigned rowColour = (size * bits + 31) / 32 * 4, rowMask = (size + 31) / 32 * 4;
    EXPECT_EQ(bytes, 40 + palette + (rowColour + rowMask) * size);
    int si = size == 48 ? 0 : size == 32 ? 1 : size == 16 ? 2 : -1;
    int bi = bits == 4 ? 0 : bits == 8 ? 1 : bits == 24 ? 2 : -1;
    ASSERT_GE(si, 0);
    ASSERT_GE(bi, 0);
    ++seen[si][bi];
  }
  for (auto& row : seen)
    for (int n : row) EXPECT_EQ(n, 1);
}
