#include "d3d9/span_wide.h"

#include <immintrin.h>

#include <cstdint>

#include "d3d9/simd_pixels_wide.h"
#include "d3d9/span_start.h"

namespace d3d9 {
namespace {

// The 16-bit weights (256 - w) and w of four pixels, spread as the lanes they multiply: `even`
// and `odd` for the horizontal pairs (pixels 0 and 2, 1 and 3: (256 - w) x 4, then w x 4), `above`
// and `below` for the vertical step (pixels 0 to 3 in order, x 4 each).
struct FourWeights {
  __m256i even, odd, above, below;
};

[[gnu::target("avx2"), gnu::always_inline]] inline FourWeights SpreadWeights(__m128i wx, __m128i wy) {
  const __m256i x = _mm256_broadcastsi128_si256(_mm_packs_epi32(_mm_sub_epi32(_mm_set1_epi32(256), wx), wx));
  const __m256i y = _mm256_broadcastsi128_si256(_mm_packs_epi32(_mm_sub_epi32(_mm_set1_epi32(256), wy), wy));
  // In x and y, (256 - w) of pixel p sits at bytes 2p, 2p + 1 and w at bytes 8 + 2p, 9 + 2p.
  FourWeights w;
  w.even = _mm256_shuffle_epi8(x, _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 8, 9, 8, 9, 8, 9, 8, 9,  //
                                                   4, 5, 4, 5, 4, 5, 4, 5, 12, 13, 12, 13, 12, 13, 12, 13));
  w.odd = _mm256_shuffle_epi8(x, _mm256_setr_epi8(2, 3, 2, 3, 2, 3, 2, 3, 10, 11, 10, 11, 10, 11, 10, 11,  //
                                                  6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15));
  w.above = _mm256_shuffle_epi8(y, _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 2, 3, 2, 3, 2, 3, 2, 3,  //
                                                    4, 5, 4, 5, 4, 5, 4, 5, 6, 7, 6, 7, 6, 7, 6, 7));
  w.below = _mm256_shuffle_epi8(y, _mm256_setr_epi8(8, 9, 8, 9, 8, 9, 8, 9, 10, 11, 10, 11, 10, 11, 10, 11,  //
                                                    12, 13, 12, 13, 12, 13, 12, 13, 14, 15, 14, 15, 14, 15, 14, 15));
  return w;
}

// One texel row's horizontal pairs of four pixels (gathered as 64-bit pairs), weighed and cut.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i WeighPairs(__m256i pairs, const FourWeights& w) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(pairs, zero), w.even);  // pixels 0 and 2
  const __m256i hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(pairs, zero), w.odd);   // pixels 1 and 3
  return _mm256_srli_epi16(_mm256_add_epi16(_mm256_unpacklo_epi64(lo, hi), _mm256_unpackhi_epi64(lo, hi)), 8);
}

// Keeps a clamped side's reads inside the level as FetchLanes does: beyond the first texel the
// pair starts there with no weight on the second, beyond the last it ends there with all of it.
[[gnu::target("avx2"), gnu::always_inline]] inline void Clamp(__m128i& i, __m128i& w, int size) {
  const __m128i before = _mm_cmpgt_epi32(_mm_setzero_si128(), i);
  i = _mm_andnot_si128(before, i), w = _mm_andnot_si128(before, w);
  const __m128i last = _mm_set1_epi32(size - 2), after = _mm_cmpgt_epi32(i, last);
  i = _mm_blendv_epi8(i, last, after), w = _mm_blendv_epi8(w, _mm_set1_epi32(256), after);
}

// Bilinear samples of four pixels at texel coordinates u, v (16.16), when all four 2x2 blocks lie
// inside the level after wrapping and clamping; false otherwise, for the per-pixel form.
[[gnu::target("avx2"), gnu::always_inline]] inline bool FetchFour(const LevelView& v, __m128i u, __m128i vv,
                                                                 __m256i& out) {
  const TextureLevel& l = v.level;
  const __m128i half = _mm_set1_epi32(0x8000), byte = _mm_set1_epi32(0xFF);
  const __m128i su = _mm_sub_epi32(u, half), sv = _mm_sub_epi32(vv, half);
  __m128i x = _mm_srai_epi32(su, 16), y = _mm_srai_epi32(sv, 16);
  __m128i wx = _mm_and_si128(_mm_srli_epi32(su, 8), byte), wy = _mm_and_si128(_mm_srli_epi32(sv, 8), byte);
  if (v.wrapX >= 0) x = _mm_and_si128(x, _mm_set1_epi32(v.wrapX));
  if (v.wrapY >= 0) y = _mm_and_si128(y, _mm_set1_epi32(v.wrapY));
  if (v.sampler.addressU == 3 && l.width > 1) Clamp(x, wx, l.width);
  if (v.sampler.addressV == 3 && l.height > 1) Clamp(y, wy, l.height);
  const __m128i zero = _mm_setzero_si128();
  const __m128i outside = _mm_or_si128(
      _mm_or_si128(_mm_cmpgt_epi32(zero, x), _mm_cmpgt_epi32(zero, y)),
      _mm_or_si128(_mm_cmpgt_epi32(x, _mm_set1_epi32(l.width - 2)), _mm_cmpgt_epi32(y, _mm_set1_epi32(l.height - 2))));
  if (!_mm_testz_si128(outside, outside)) return false;
  const __m128i at = _mm_add_epi32(_mm_mullo_epi32(y, _mm_set1_epi32(l.width)), x);
  const long long* texels = reinterpret_cast<const long long*>(l.texels);
  const __m256i top = _mm256_i32gather_epi64(texels, at, 4);
  const __m256i bottom = _mm256_i32gather_epi64(texels, _mm_add_epi32(at, _mm_set1_epi32(l.width)), 4);
  const FourWeights w = SpreadWeights(wx, wy);
  const __m256i h0 = WeighPairs(top, w), h1 = WeighPairs(bottom, w);
  out = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(h0, w.above), _mm256_mullo_epi16(h1, w.below)), 8);
  return true;
}

// u + (0, 1, 2, 3) * du, modulo 2^32 as the per-pixel stepping.
[[gnu::target("avx2"), gnu::always_inline]] inline __m128i FourSteps(uint32_t u, int32_t du) {
  return _mm_add_epi32(_mm_set1_epi32((int)u), _mm_mullo_epi32(_mm_setr_epi32(0, 1, 2, 3), _mm_set1_epi32(du)));
}

}  // namespace

[[gnu::target("avx2")]] void SpanModulateOverWide(const SpanContext& c, int y, int x0, int x1) {
  PixelSpan s = PixelSpanAt(c, y, x0);
  const __m128i dcol4 = _mm_slli_epi32(s.dcol, 2);
  // The texel coordinates of the next four pixels, and their step to the four after.
  __m128i ua = FourSteps(s.ua, s.dua), va = FourSteps(s.va, s.dva);
  __m128i ub = FourSteps(s.ub, s.dub), vb = FourSteps(s.vb, s.dvb);
  const __m128i dua = _mm_set1_epi32((int)(4u * (uint32_t)s.dua)), dva = _mm_set1_epi32((int)(4u * (uint32_t)s.dva));
  const __m128i dub = _mm_set1_epi32((int)(4u * (uint32_t)s.dub)), dvb = _mm_set1_epi32((int)(4u * (uint32_t)s.dvb));
  int x = x0;
  for (; x + 4 <= x1; x += 4) {
    __m256i tex, texB;
    if (FetchFour(s.levelA, ua, va, tex) && (!s.weight || FetchFour(s.levelB, ub, vb, texB))) {
      if (s.weight) tex = Lerp256Wide(tex, texB, s.weight);
      const __m256i diffuse = DiffuseOfFour(s.col, s.dcol);
      StoreFour(s.out + x, ModulateOverFour(tex, diffuse, LoadFour(s.out + x, s.destAlpha)));
      s.col = _mm_add_epi32(s.col, dcol4);
      s.ua += 4u * (uint32_t)s.dua, s.va += 4u * (uint32_t)s.dva;
      s.ub += 4u * (uint32_t)s.dub, s.vb += 4u * (uint32_t)s.dvb;
    } else {
      for (int i = 0; i < 4; ++i) s.ShadeOne(x + i);
    }
    ua = _mm_add_epi32(ua, dua), va = _mm_add_epi32(va, dva), ub = _mm_add_epi32(ub, dub), vb = _mm_add_epi32(vb, dvb);
  }
  for (; x < x1; ++x) s.ShadeOne(x);
}

}  // namespace d3d9
