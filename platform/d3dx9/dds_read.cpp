// DDS: the uncompressed colour, alpha and luminance formats and DXT1 to DXT5, with the mip
// levels the file holds.
#include <cstring>

#include "d3d9/formats.h"
#include "d3dx9/image.h"

namespace d3dx9 {
namespace {

// Four bytes of magic, then the 124-byte header; texel data starts here.
constexpr size_t kHeaderEnd = 4 + 124;
constexpr uint32_t kFlagPitch = 0x8, kFlagMipCount = 0x20000;
constexpr uint32_t kPfAlphaPixels = 0x1, kPfAlpha = 0x2, kPfFourCC = 0x4, kPfRgb = 0x40, kPfLuminance = 0x20000;
constexpr uint32_t kCaps2CubeMap = 0x200, kCaps2Volume = 0x200000;

// Assembles the value byte by byte, so neither the alignment of the data nor the host's byte order
// matters.
uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

struct PixelFormat {
  uint32_t flags, fourCC, bits, r, g, b, a;
};

struct MaskFormat {
  D3DFORMAT format;
  uint32_t flags, bits, r, g, b, a;
};

constexpr MaskFormat kMaskFormats[] = {
    {D3DFMT_A8R8G8B8, kPfRgb | kPfAlphaPixels, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000},
    {D3DFMT_X8R8G8B8, kPfRgb, 32, 0xFF0000, 0xFF00, 0xFF, 0},
    {D3DFMT_R5G6B5, kPfRgb, 16, 0xF800, 0x7E0, 0x1F, 0},
    {D3DFMT_A1R5G5B5, kPfRgb | kPfAlphaPixels, 16, 0x7C00, 0x3E0, 0x1F, 0x8000},
    {D3DFMT_X1R5G5B5, kPfRgb, 16, 0x7C00, 0x3E0, 0x1F, 0},
    {D3DFMT_A4R4G4B4, kPfRgb | kPfAlphaPixels, 16, 0xF00, 0xF0, 0xF, 0xF000},
    {D3DFMT_A8, kPfAlpha, 8, 0, 0, 0, 0xFF},
    {D3DFMT_L8, kPfLuminance, 8, 0xFF, 0, 0, 0},
    {D3DFMT_A8L8, kPfLuminance | kPfAlphaPixels, 16, 0xFF, 0, 0, 0xFF00},
};

bool IsBlockFormat(D3DFORMAT f) {
  return f == D3DFMT_DXT1 || f == D3DFMT_DXT2 || f == D3DFMT_DXT3 || f == D3DFMT_DXT4 || f == D3DFMT_DXT5;
}

// Finds the format by code or by exact bit masks, and gives D3DFMT_UNKNOWN when nothing matches.
D3DFORMAT FormatOf(const PixelFormat& pf) {
  if (pf.flags & kPfFourCC) {
    D3DFORMAT f = D3DFORMAT(pf.fourCC);
    if (IsBlockFormat(f)) return f;
    // The field may also hold a plain D3DFORMAT number, accepted only for formats in the table.
    for (const MaskFormat& m : kMaskFormats)
      if (m.format == f) return f;
    return D3DFMT_UNKNOWN;
  }
  uint32_t kind = pf.flags & (kPfRgb | kPfAlpha | kPfLuminance | kPfAlphaPixels);
  for (const MaskFormat& m : kMaskFormats) {
    if (m.flags != kind || m.bits != pf.bits) continue;
    // The alpha mask counts only if the flags declare alpha. A 32-bit RGB file with a stray mask
    // of 0xFF000000 therefore still matches X8R8G8B8.
    uint32_t a = (kind & (kPfAlphaPixels | kPfAlpha)) ? pf.a : 0;
    if (m.r == pf.r && m.g == pf.g && m.b == pf.b && m.a == a) return m.format;
  }
  return D3DFMT_UNKNOWN;
}

int FullChainLength(uint32_t w, uint32_t h) {
  int n = 1;
  while (w > 1 || h > 1) {
    w = w > 1 ? w / 2 : 1;
    h = h > 1 ? h / 2 : 1;
    ++n;
  }
  return n;
}

uint64_t LevelBytes(D3DFORMAT f, uint32_t w, uint32_t h) {
  if (IsBlockFormat(f)) return BlockBytes(f, w, h);
  return uint64_t(w) * h * d3d9::BytesPerPixel(f);
}

}  // namespace

// Sides round up to whole blocks: 5x5 takes 2 by 2 blocks, which is 32 bytes in DXT1 and 64 in the
// others. Even a 1x1 level fills one block.
uint64_t BlockBytes(D3DFORMAT format, uint32_t width, uint32_t height) {
  uint64_t blocks = uint64_t((width + 3) / 4) * ((height + 3) / 4);
  return blocks * (format == D3DFMT_DXT1 ? 8 : 16);
}

// Every check comes before the first write to out, so a failed read leaves the caller's image as
// it was.
ReadResult ReadDds(const uint8_t* data, size_t size, Image& out) {
  if (!data || size < kHeaderEnd || std::memcmp(data, "DDS ", 4) != 0) return ReadResult::kInvalid;
  const uint8_t* h = data + 4;
  // Offsets from h count from after the magic. The header and the pixel format nested at 72 each
  // begin with their own size.
  if (Le32(h) != 124 || Le32(h + 72) != 32) return ReadResult::kInvalid;
  uint32_t flags = Le32(h + 4), height = Le32(h + 8), width = Le32(h + 12), pitch = Le32(h + 16);
  uint32_t mipCount = Le32(h + 24), caps2 = Le32(h + 108);
  PixelFormat pf{Le32(h + 76), Le32(h + 80), Le32(h + 84), Le32(h + 88), Le32(h + 92), Le32(h + 96), Le32(h + 100)};
  // Cube maps and volumes hold several faces or slices, which the single chain of levels built
  // below has no place for.
  if (caps2 & (kCaps2CubeMap | kCaps2Volume)) return ReadResult::kInvalid;
  D3DFORMAT format = FormatOf(pf);
  if (format == D3DFMT_UNKNOWN || width == 0 || height == 0) return ReadResult::kInvalid;
  if (width > kMaxImageSide || height > kMaxImageSide) return ReadResult::kTooLarge;
  int levels = (flags & kFlagMipCount) && mipCount > 1 ? int(mipCount) : 1;
  // The limit of 32 also catches counts too large for int, which could turn negative and pass the
  // chain test. It applies even when the flag says to ignore the count.
  if (mipCount > 32 || levels > FullChainLength(width, height)) return ReadResult::kInvalid;
  int bpp = IsBlockFormat(format) ? 0 : d3d9::BytesPerPixel(format);
  if (!IsBlockFormat(format) && (flags & kFlagPitch) && pitch < uint64_t(width) * bpp) return ReadResult::kInvalid;

  // Adds up the bytes of all levels before anything is allocated or decoded, so the loops below
  // stay inside the data. The subtraction cannot wrap, as size was checked against kHeaderEnd at
  // the top.
  uint64_t total = 0;
  for (int i = 0; i < levels; ++i) {
    uint32_t w = width >> i ? width >> i : 1, hh = height >> i ? height >> i : 1;
    total += LevelBytes(format, w, hh);
  }
  if (total > size - kHeaderEnd) return ReadResult::kInvalid;
  // Tested after the length, so a truncated file is reported as invalid even if its size would
  // also be refused.
  if (!ImageSizeAllowed(width, height)) return ReadResult::kTooLarge;

  out = Image();
  out.fileFormat = D3DXIFF_DDS;
  out.format = format;
  out.fallback = IsBlockFormat(format) ? D3DFMT_A8R8G8B8 : format;
  const uint8_t* p = data + kHeaderEnd;
  for (int i = 0; i < levels; ++i) {
    ImageLevel level;
    level.width = int(width >> i ? width >> i : 1);
    level.height = int(height >> i ? height >> i : 1);
    level.argb.resize(size_t(level.width) * level.height);
    if (IsBlockFormat(format)) {
      DecodeBlocks(format, p, level.width, level.height, level.argb.data());
    } else {
      for (int y = 0; y < level.height; ++y)
        d3d9::DecodeRow(format, p + size_t(y) * level.width * bpp, &level.argb[size_t(y) * level.width], level.width);
    }
    // Levels follow one another without gaps, so the step must match the sizes summed into total.
    p += LevelBytes(format, level.width, level.height);
    out.levels.push_back(std::move(level));
  }
  return ReadResult::kOk;
}

}  // namespace d3dx9
