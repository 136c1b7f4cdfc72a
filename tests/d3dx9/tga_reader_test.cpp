/*
 * Builds TGA files in memory from one 5x3 colour pattern and checks what the reader makes of them.
 * Colours pass through an encoder, are laid out in file order by FilePixels, optionally run-length
 * packed, and written with a header. The decoded ARGB is then compared with the pattern after the
 * same loss of precision. Colour-mapped files come from Mapped instead, and the damage tests
 * change one thing in a good file and expect a refusal.
 */
#include <gtest/gtest.h>

#include <functional>

#include "d3dx9/image.h"
#include "image_files.h"

namespace {

using image_files::Bytes;
using image_files::Tga;

// Width and height differ, so mixing them up shows. FilePixels and the colour map builder both
// rely on kPattern holding kW * kH entries, top row first.
constexpr int kW = 5, kH = 3;
// Distinct colours and alphas, with runs so that run-length files hold both kinds of packet.
const std::vector<uint32_t> kPattern = {
    0xFF102030, 0xFF102030, 0xFF102030, 0x80C0D0E0, 0x00FFFFFF,
    0x40FF0000, 0xC000FF00, 0xFF0000FF, 0xFF0000FF, 0x11223344,
    0xFFFFFFFF, 0x00000000, 0x7F7F7F7F, 0x7F7F7F7F, 0xFFA0B0C0};

// Cuts an 8-bit channel to 5 bits and widens it again by repeating its top three bits below. 0x7F
// keeps 0x78 and gains 0x7F >> 5 = 3, giving 0x7B, while 0xFF stays 0xFF.
uint32_t Q5(uint32_t v) { return ((v >> 3) << 3) | (v >> 5); }
uint32_t Grey(uint32_t c) { return (c >> 8) & 0xFF; }  // the green channel stands for the grey level

// File-order pixel bytes: the pattern's rows from the chosen origin, each pixel encoded.
Bytes FilePixels(bool top, bool rightToLeft, int bytesPer, const std::function<void(uint32_t, uint8_t*)>& enc) {
  Bytes out;
  for (int r = 0; r < kH; ++r) {
    // With a bottom origin the first file row is the last image row: r = 0 gives y = 2.
    int y = top ? r : kH - 1 - r;
    for (int c = 0; c < kW; ++c) {
      int x = rightToLeft ? kW - 1 - c : c;
      uint8_t px[4];
      enc(kPattern[size_t(y) * kW + x], px);
      // The encoder may write more bytes than the file keeps. For 24-bit files Bgra still writes
      // alpha as a fourth byte, and it is dropped here.
      out.insert(out.end(), px, px + bytesPer);
    }
  }
  return out;
}

void Bgra(uint32_t c, uint8_t* p) { p[0] = uint8_t(c); p[1] = uint8_t(c >> 8); p[2] = uint8_t(c >> 16); p[3] = uint8_t(c >> 24); }
// Packs the top alpha bit and the top five bits of each colour, low byte first. 0xFF102030 gives
// 0x8000 | 2 << 10 | 4 << 5 | 6 = 0x8886, stored as 86 88.
void P1555(uint32_t c, uint8_t* p) {
  uint32_t w = (c >> 31) << 15 | ((c >> 19) & 31) << 10 | ((c >> 11) & 31) << 5 | ((c >> 3) & 31);
  p[0] = uint8_t(w);
  p[1] = uint8_t(w >> 8);
}

// One file layout with the result it must give: expect turns a pattern colour into the ARGB value
// that survives that layout. In the descriptor, the low four bits count alpha bits, 0x10 means
// right to left and 0x20 means top first.
struct TrueColourCase {
  const char* name;
  uint8_t bits, descriptor;
  bool rle;
  D3DFORMAT format;
  std::function<uint32_t(uint32_t)> expect;
};

TEST(TgaReader, TrueColourAndGreyOfEveryDepthAndOrigin) {
  auto same = [](uint32_t c) { return c; };
  auto opaque = [](uint32_t c) { return c | 0xFF000000u; };
  auto q1555 = [](uint32_t c) { return ((c >> 31) ? 0xFF000000u : 0u) | Q5((c >> 16) & 0xFF) << 16 | Q5((c >> 8) & 0xFF) << 8 | Q5(c & 0xFF); };
  // P1555 writes the alpha bit into the 15-bit file too, so an opaque result proves that the
  // reader ignores it there.
  auto q555 = [&](uint32_t c) { return q1555(c) | 0xFF000000u; };
  // Multiplying by 0x010101 copies the level into all three channels, so 0x20 becomes 0x202020.
  auto grey = [](uint32_t c) { return 0xFF000000u | Grey(c) * 0x010101u; };
  auto greyAlpha = [](uint32_t c) { return (c & 0xFF000000u) | Grey(c) * 0x010101u; };
  const TrueColourCase cases[] = {
      {"32 bottom", 32, 0x08, false, D3DFMT_A8R8G8B8, same},
      {"32 top rle", 32, 0x28, true, D3DFMT_A8R8G8B8, same},
      {"32 right-to-left", 32, 0x18, false, D3DFMT_A8R8G8B8, same},
      {"24 bottom", 24, 0x00, false, D3DFMT_R8G8B8, opaque},
      {"24 top rle", 24, 0x20, true, D3DFMT_R8G8B8, opaque},
      {"16 with alpha bit", 16, 0x01, false, D3DFMT_A1R5G5B5, q1555},
      {"16 rle top", 16, 0x21, true, D3DFMT_A1R5G5B5, q1555},
      {"15", 15, 0x00, false, D3DFMT_X1R5G5B5, q555},
      {"8 grey", 8, 0x00, false, D3DFMT_L8, grey},
      {"8 grey rle top", 8, 0x20, true, D3DFMT_L8, grey},
      {"16 grey alpha", 16, 0x08, false, D3DFMT_A8L8, greyAlpha},
  };
  for (const TrueColourCase& c : cases) {
    SCOPED_TRACE(c.name);
    bool greyKind = c.format == D3DFMT_L8 || c.format == D3DFMT_A8L8;
    // Rounds up to whole bytes, so 15 bits take 2 bytes, the same as 16.
    int bytesPer = (c.bits + 7) / 8;
    std::function<void(uint32_t, uint8_t*)> enc = Bgra;
    if (greyKind) enc = [](uint32_t v, uint8_t* p) { p[0] = uint8_t(Grey(v)); p[1] = uint8_t(v >> 24); };
    else if (c.bits <= 16) enc = P1555;
    Tga t;
    // TGA image types are 2 for true colour and 3 for grey, and adding 8 makes them run-length
    // coded, 10 and 11.
    t.imageType = uint8_t((greyKind ? 3 : 2) | (c.rle ? 8 : 0));
    t.pixelBits = c.bits;
    t.descriptor = c.descriptor;
    t.width = kW;
    t.height = kH;
    // The identification text lies between header and pixels, so the reader must skip it to find
    // the first pixel.
    t.id = "made by the test";
    t.pixels = FilePixels(c.descriptor & 0x20, c.descriptor & 0x10, bytesPer, enc);
    // Packed after the rows are in file order, because packets follow the order of the file and
    // count whole pixels of bytesPer bytes.
    if (c.rle) t.pixels = image_files::RunLength(t.pixels, bytesPer);
    Bytes file = image_files::Write(t);
    d3dx9::Image image;
    ASSERT_EQ(d3dx9::ReadImage(file.data(), file.size(), image), d3dx9::ReadResult::kOk);
    EXPECT_EQ(image.fileFormat, D3DXIFF_TGA);
    EXPECT_EQ(image.format, c.format);
    ASSERT_EQ(image.levels.size(), 1u);
    ASSERT_EQ(image.levels[0].width, kW);
    ASSERT_EQ(image.levels[0].height, kH);
    // The index runs through the pattern from the top left, so the decoded image must have that
    // order whatever origin the file uses.
    for (size_t i = 0; i < kPattern.size(); ++i)
      EXPECT_EQ(image.levels[0].argb[i], c.expect(kPattern[i])) << "pixel " << i;
  }
}

// A colour map of the pattern's colours, entries starting at `first`.
Tga Mapped(uint8_t mapBits, uint16_t first, bool rle) {
  Tga t;
  t.imageType = rle ? 9 : 1;
  t.mapType = 1;
  t.pixelBits = 8;
  t.descriptor = mapBits == 32 ? 0x28 : 0x20;
  t.width = kW;
  t.height = kH;
  t.mapFirst = first;
  t.mapLength = uint16_t(kPattern.size());
  t.mapEntryBits = mapBits;
  for (uint32_t c : kPattern) {
    uint8_t p[4];
    Bgra(c, p);
    t.map.insert(t.map.end(), p, p + mapBits / 8);
  }
  // Pixel i points at map entry i, stored as first + i. With first = 7 the indices run from 7 to
  // 21, and 7 means the first stored entry.
  for (size_t i = 0; i < kPattern.size(); ++i) t.pixels.push_back(uint8_t(first + i));
  // Neighbouring indices always differ, so this packed form has no repeated pixels, unlike the
  // true-colour files.
  if (rle) t.pixels = image_files::RunLength(t.pixels, 1);
  return t;
}

TEST(TgaReader, ColourMappedLooksIndicesUpInTheMap) {
  struct Case { uint8_t mapBits; uint16_t first; bool rle; D3DFORMAT fallback; } cases[] = {
      {24, 0, false, D3DFMT_X8R8G8B8}, {32, 3, false, D3DFMT_A8R8G8B8}, {32, 7, true, D3DFMT_A8R8G8B8}};
  for (const Case& c : cases) {
    Bytes file = image_files::Write(Mapped(c.mapBits, c.first, c.rle));
    d3dx9::Image image;
    ASSERT_EQ(d3dx9::ReadTga(file.data(), file.size(), image), d3dx9::ReadResult::kOk);
    EXPECT_EQ(image.format, D3DFMT_P8);
    EXPECT_EQ(image.fallback, c.fallback);
    for (size_t i = 0; i < kPattern.size(); ++i)
      EXPECT_EQ(image.levels[0].argb[i], c.mapBits == 24 ? (kPattern[i] | 0xFF000000u) : kPattern[i]) << i;
  }
}

TEST(TgaReader, DamagedFilesAreRefused) {
  Tga good;
  good.width = kW;
  good.height = kH;
  good.descriptor = 0x28;
  good.pixels = FilePixels(true, false, 4, Bgra);
  Bytes base = image_files::Write(good);
  d3dx9::Image image;
  // The undamaged file must load, or the refusals below could have some other cause.
  ASSERT_EQ(d3dx9::ReadTga(base.data(), base.size(), image), d3dx9::ReadResult::kOk);

  std::vector<std::pair<const char*, Bytes>> bad;
  bad.push_back({"truncated pixels", Bytes(base.begin(), base.end() - 1)});
  // One byte short of the 18-byte header.
  bad.push_back({"header only", Bytes(base.begin(), base.begin() + 17)});
  Bytes zero = base;
  // Header bytes 12 and 13 hold the width and 14 and 15 the height, low byte first.
  zero[12] = zero[13] = 0;
  bad.push_back({"zero width", zero});
  Bytes huge = base;
  huge[12] = huge[13] = huge[14] = huge[15] = 0xFF;
  bad.push_back({"size beyond the file", huge});
  Bytes kind = base;
  kind[2] = 4;
  bad.push_back({"unknown image type", kind});
  Bytes depth = base;
  depth[16] = 12;
  bad.push_back({"odd depth", depth});
  Tga rle = good;
  rle.imageType = 10;
  rle.pixels = {0xFF, 1, 2, 3, 4};  // one repeat of 128 pixels in a 15-pixel image
  bad.push_back({"run past the image", image_files::Write(rle)});
  Tga map = Mapped(24, 2, false);
  // The map starts at index 2, so 1 has no entry.
  map.pixels[4] = 1;  // below the first entry
  bad.push_back({"index before the map", image_files::Write(map)});
  map = Mapped(24, 0, false);
  // The map holds 15 entries, 0 to 14.
  map.pixels[4] = 200;
  bad.push_back({"index past the map", image_files::Write(map)});
  map = Mapped(24, 0, false);
  // 2000 entries of 3 bytes claim 6000 bytes of map, but only 45 were added.
  map.mapLength = 2000;
  bad.push_back({"map longer than the file", image_files::Write(map)});
  Tga id = good;
  id.id = std::string(200, 'x');
  Bytes idFile = image_files::Write(id);
  // Keeps the header and half of the 200 promised identification bytes.
  idFile.resize(18 + 100);
  bad.push_back({"identification past the end", idFile});
  for (auto& [name, bytes] : bad)
    EXPECT_NE(d3dx9::ReadTga(bytes.data(), bytes.size(), image), d3dx9::ReadResult::kOk) << name;
}

TEST(TgaReader, HugeRunLengthImageIsRefusedBeforeDecoding) {
  // 65535 x 65535 run-length image in a file that could hold it only at 128 pixels a packet.
  Tga t;
  // The image has 4294836225 pixels. That count still fits 32 unsigned bits, but its size at four
  // bytes a pixel does not, so size arithmetic has to be wider.
  t.imageType = 10;
  t.width = t.height = 0xFFFF;
  t.pixels = {0xFF, 1, 2, 3, 4};
  Bytes file = image_files::Write(t);
  d3dx9::Image image;
  EXPECT_NE(d3dx9::ReadTga(file.data(), file.size(), image), d3dx9::ReadResult::kOk);
}

}  // namespace
