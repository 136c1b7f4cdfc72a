// Sampling for spans of affine triangles: the level(s) are chosen once per triangle, and texel
// coordinates step in 16.16 fixed point, so the pixel loop does no float work for the texture.
#pragma once

#include <cstdint>

#include "d3d9/sampler.h"

namespace d3d9 {

struct LevelPlan {
  const TextureLevel* level = nullptr;
  bool bilinear = false;
};

// One or two levels and the weight (0..256) of the second.
struct TexturePlan {
  LevelPlan a, b;
  uint32_t weight = 0;
};

inline TexturePlan PlanTexture(const TextureLevel* levels, int count, const SamplerRecord& s, float lod) {
  TexturePlan p;
  int base = s.maxMipLevel < count ? s.maxMipLevel : count - 1;
  if (lod <= 0.0f || s.mipFilter == 0 || count == 1) {
    p.a = {&levels[base], (lod <= 0.0f ? s.magFilter : s.minFilter) == 2};
    return p;
  }
  float level = base + lod;
  bool bilinear = s.minFilter == 2;
  if (level >= (float)(count - 1)) {
    p.a = {&levels[count - 1], bilinear};
  } else if (s.mipFilter == 1) {
    p.a = {&levels[(int)(level + 0.5f)], bilinear};
  } else {
    int l0 = (int)level;
    p.a = {&levels[l0], bilinear};
    p.weight = (uint32_t)((level - l0) * 256.0f);
    if (p.weight) p.b = {&levels[l0 + 1], bilinear};
  }
  return p;
}

// Converts a texel coordinate to 16.16 fixed point; coordinates are limited to +-32767 texels.
inline int32_t ToFixed16(float texels) {
  if (texels > 32767.0f) texels = 32767.0f;
  if (texels < -32767.0f) texels = -32767.0f;
  return (int32_t)(texels * 65536.0f);  // truncation is within 1/65536 of a texel
}

// A level and its addressing held in locals of the pixel loop, so that writes to the target
// (which may alias any 32-bit value) do not force them to be reloaded for every pixel.
struct LevelView {
  TextureLevel level;
  SamplerRecord sampler;
  bool bilinear;
  int32_t wrapX, wrapY;  // size - 1 for wrapped power-of-two sides, else -1
};

inline LevelView ViewOf(const LevelPlan& p, const SamplerRecord& s) {
  if (!p.level) return {TextureLevel{}, s, false, -1, -1};
  auto mask = [](int size, uint32_t mode) { return (mode == 1 && (size & (size - 1)) == 0) ? size - 1 : -1; };
  return {*p.level, s, p.bilinear, mask(p.level->width, s.addressU), mask(p.level->height, s.addressV)};
}

// fx, fy: texel-space coordinates (16.16) of the sample point, before the half-texel shift.
[[gnu::always_inline]] inline uint32_t FetchFixed(const LevelView& v, int32_t fx, int32_t fy) {
  const TextureLevel& l = v.level;
  const SamplerRecord& s = v.sampler;
  if (!v.bilinear) return Texel(l, s, fx >> 16, fy >> 16);
  fx -= 0x8000, fy -= 0x8000;
  int x = fx >> 16, y = fy >> 16;
  uint32_t wx = ((uint32_t)fx >> 8) & 0xFF, wy = ((uint32_t)fy >> 8) & 0xFF;
  uint32_t t00, t10, t01, t11;
  if (x >= 0 && y >= 0 && x + 1 < l.width && y + 1 < l.height) {
    const uint32_t* row = l.texels + y * l.width + x;
    t00 = row[0], t10 = row[1], t01 = row[l.width], t11 = row[l.width + 1];
  } else {
    t00 = Texel(l, s, x, y), t10 = Texel(l, s, x + 1, y);
    t01 = Texel(l, s, x, y + 1), t11 = Texel(l, s, x + 1, y + 1);
  }
  return LerpArgb(LerpArgb(t00, t10, wx), LerpArgb(t01, t11, wx), wy);
}

}  // namespace d3d9
