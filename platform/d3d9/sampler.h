// Texture sampling: addressing, point and bilinear filtering, mip selection. Texel centres sit at
// half-integer texture coordinates times the level size.
#pragma once

#include <cmath>
#include <cstdint>

#include "d3d9/draw_state.h"

namespace d3d9 {

// Lerps two ARGB colours by w/256, all four channels at once.
[[gnu::always_inline]] inline uint32_t LerpArgb(uint32_t a, uint32_t b, uint32_t w) {
  // Two channels share a word with eight spare bits above each. A negative difference borrows
  // across lanes, but adding the start value back cancels that, and the masks drop the fractions.
  // From 200 to 100 with w = 64 gives 175.
  uint32_t rb = a & 0x00FF00FFu, ag = (a >> 8) & 0x00FF00FFu;
  uint32_t rb2 = b & 0x00FF00FFu, ag2 = (b >> 8) & 0x00FF00FFu;
  rb = (rb + (((rb2 - rb) * w) >> 8)) & 0x00FF00FFu;
  ag = (ag + (((ag2 - ag) * w) >> 8)) & 0x00FF00FFu;
  return rb | (ag << 8);
}

// Maps texel index i of a level `size` wide into range; -1 means "use the border colour".
[[gnu::always_inline]] inline int AddressTexel(int i, int size, uint32_t mode) {
  switch (mode) {
    case 3:  // clamp
      return i < 0 ? 0 : (i >= size ? size - 1 : i);
    case 2: {  // mirror
      int period = 2 * size;
      // The remainder keeps the sign of i, hence the correction. With size 4, index 4 maps to 3
      // and -1 becomes 7, then 0.
      int m = i % period;
      if (m < 0) m += period;
      return m < size ? m : period - 1 - m;
    }
    case 4:  // border
      return (i < 0 || i >= size) ? -1 : i;
    case 5: {  // mirror once
      // Reflects about the left edge only once: -1 reads 0 and -2 reads 1, while indices beyond
      // the size stay on the last texel.
      int m = i < 0 ? -i - 1 : i;
      return m >= size ? size - 1 : m;
    }
    default: {  // wrap
      int m = i % size;
      return m < 0 ? m + size : m;
    }
  }
}

[[gnu::always_inline]] inline uint32_t Texel(const TextureLevel& level, const SamplerRecord& s, int x, int y) {
  int ax = AddressTexel(x, level.width, s.addressU);
  int ay = AddressTexel(y, level.height, s.addressV);
  if (ax < 0 || ay < 0) return s.border;
  return level.texels[ay * level.width + ax];
}

// A plain cast would truncate towards zero and turn -0.25 into 0 instead of -1.
inline int FloorToInt(float f) { return (int)std::floor(f); }

inline uint32_t SamplePoint(const TextureLevel& level, const SamplerRecord& s, float u, float v) {
  return Texel(level, s, FloorToInt(u * level.width), FloorToInt(v * level.height));
}

inline uint32_t SampleBilinear(const TextureLevel& level, const SamplerRecord& s, float u, float v) {
  // The half texel moves centres onto integers: at width 4, u = 0.5 gives 1.5, so texels 1 and 2
  // are mixed with weight 128.
  float fx = u * level.width - 0.5f, fy = v * level.height - 0.5f;
  float flx = std::floor(fx), fly = std::floor(fy);
  int x = (int)flx, y = (int)fly;
  uint32_t wx = (uint32_t)((fx - flx) * 256.0f), wy = (uint32_t)((fy - fly) * 256.0f);
  uint32_t t00, t10, t01, t11;
  // The direct read needs the whole 2x2 block inside the level; otherwise each texel is addressed
  // by itself.
  if (x >= 0 && y >= 0 && x + 1 < level.width && y + 1 < level.height) {
    const uint32_t* row = level.texels + y * level.width + x;
    t00 = row[0], t10 = row[1], t01 = row[level.width], t11 = row[level.width + 1];
  } else {
    t00 = Texel(level, s, x, y), t10 = Texel(level, s, x + 1, y);
    t01 = Texel(level, s, x, y + 1), t11 = Texel(level, s, x + 1, y + 1);
  }
  return LerpArgb(LerpArgb(t00, t10, wx), LerpArgb(t01, t11, wx), wy);
}

inline uint32_t SampleFiltered(const TextureLevel& level, const SamplerRecord& s, uint32_t filter,
                               float u, float v) {
  return filter == 2 ? SampleBilinear(level, s, u, v) : SamplePoint(level, s, u, v);
}

// Samples with a level of detail `lod` (log2 of texels per pixel, bias applied).
inline uint32_t SampleLod(const TextureLevel* levels, int levelCount, const SamplerRecord& s,
                          float u, float v, float lod) {
  // Needs at least one level, as a count of 0 would make the index -1.
  int base = s.maxMipLevel < levelCount ? s.maxMipLevel : levelCount - 1;
  if (lod <= 0.0f || s.mipFilter == 0 || levelCount == 1) {
    uint32_t filter = lod <= 0.0f ? s.magFilter : s.minFilter;
    return SampleFiltered(levels[base], s, filter, u, v);
  }
  // `lod` counts from the base level: base 1 with lod 1.5 gives 2.5, an even mix of levels 2 and
  // 3.
  float level = base + lod;
  float top = (float)(levelCount - 1);
  // Returning here keeps both the rounded level and l0 + 1 below within the array.
  if (level >= top) return SampleFiltered(levels[levelCount - 1], s, s.minFilter, u, v);
  if (s.mipFilter == 1) {
    int nearest = (int)(level + 0.5f);
    return SampleFiltered(levels[nearest], s, s.minFilter, u, v);
  }
  int l0 = (int)level;
  uint32_t w = (uint32_t)((level - l0) * 256.0f);
  uint32_t c0 = SampleFiltered(levels[l0], s, s.minFilter, u, v);
  // A fraction under 1/256 truncates to no weight, which saves the second level's fetches.
  if (w == 0) return c0;
  uint32_t c1 = SampleFiltered(levels[l0 + 1], s, s.minFilter, u, v);
  return LerpArgb(c0, c1, w);
}

}  // namespace d3d9
