// The game's usual pixel - bilinear texture (one or two levels) times the vertex colour, source
// alpha over the target - with the four channels in 16-bit lanes of an SSE2 register. The
// results equal the scalar helpers' but for the bilinear weights, which round within one step.
#pragma once

#include <emmintrin.h>

#include <cstdint>

#include "d3d9/fixed_sampler.h"

namespace d3d9 {

inline __m128i Lanes(uint32_t c) { return _mm_unpacklo_epi8(_mm_cvtsi32_si128((int)c), _mm_setzero_si128()); }
inline uint32_t Packed(__m128i v) { return (uint32_t)_mm_cvtsi128_si32(_mm_packus_epi16(v, v)); }

// (a * b) / 255 per lane, rounded to nearest (products up to 65025 fit a lane). With t = x + 128,
// (t * 257) >> 16 equals (t + (t >> 8)) >> 8, Mul255's rounding, in two instructions.
inline __m128i DivideBy255(__m128i x) {
  return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// a * (256 - w) + b * w, over 256.
inline __m128i Lerp256(__m128i a, __m128i b, uint32_t w) {
  __m128i wb = _mm_set1_epi16((short)w), wa = _mm_set1_epi16((short)(256 - w));
  return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, wa), _mm_mullo_epi16(b, wb)), 8);
}

// A bilinear sample in lanes; the 2x2 block is read directly when it lies inside the level.
[[gnu::always_inline]] inline __m128i FetchLanes(const LevelView& v, int32_t fx, int32_t fy) {
  const TextureLevel& l = v.level;
  int32_t sx = fx - 0x8000, sy = fy - 0x8000;
  int x = sx >> 16, y = sy >> 16;
  // Wrapped coordinates come back into the level first, so that only the seam needs addressing.
  if (v.wrapX >= 0) x &= v.wrapX;
  if (v.wrapY >= 0) y &= v.wrapY;
  uint32_t wx = ((uint32_t)sx >> 8) & 0xFF, wy = ((uint32_t)sy >> 8) & 0xFF;
  // A clamped side beyond the level reads its last texel twice: the same as the last pair with
  // all the weight on that texel, which keeps the sample in the direct read.
  auto clamp = [](int& i, uint32_t& w, int size) {
    if (i < 0) i = 0, w = 0;
    else if (i + 1 >= size) i = size - 2, w = 256;
  };
  if (v.sampler.addressU == 3 && l.width > 1) clamp(x, wx, l.width);
  if (v.sampler.addressV == 3 && l.height > 1) clamp(y, wy, l.height);
  if (x < 0 || y < 0 || x + 1 >= l.width || y + 1 >= l.height) return Lanes(FetchFixed(v, fx, fy));
  const uint32_t* row = l.texels + y * l.width + x;
  const __m128i zero = _mm_setzero_si128();
  __m128i r0 = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row)), zero);
  __m128i r1 = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + l.width)), zero);
  __m128i w = _mm_unpacklo_epi64(_mm_set1_epi16((short)(256 - wx)), _mm_set1_epi16((short)wx));
  r0 = _mm_mullo_epi16(r0, w);
  r1 = _mm_mullo_epi16(r1, w);
  __m128i h0 = _mm_srli_epi16(_mm_add_epi16(r0, _mm_srli_si128(r0, 8)), 8);
  __m128i h1 = _mm_srli_epi16(_mm_add_epi16(r1, _mm_srli_si128(r1, 8)), 8);
  return Lerp256(h0, h1, wy);
}

// Texture times diffuse, then over the destination; all in lanes.
[[gnu::always_inline]] inline uint32_t ModulateOver(__m128i tex, __m128i diffuse, uint32_t dst) {
  __m128i src = DivideBy255(_mm_mullo_epi16(tex, diffuse));
  __m128i a = _mm_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3));
  __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
  return Packed(DivideBy255(_mm_add_epi16(_mm_mullo_epi16(src, a), _mm_mullo_epi16(Lanes(dst), ia))));
}

// Texture times diffuse, then source alpha over the destination, for two pixels in lanes.
[[gnu::always_inline]] inline __m128i ModulateOverTwo(__m128i tex, __m128i diffuse, __m128i dst) {
  __m128i src = DivideBy255(_mm_mullo_epi16(tex, diffuse));
  __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
  __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
  return DivideBy255(_mm_add_epi16(_mm_mullo_epi16(src, a), _mm_mullo_epi16(dst, ia)));
}

}  // namespace d3d9
