// Where a span starts: its colour and texel coordinates at its first pixel. StartOf computes them
// from the triangle's planes in float lanes with the same operations as the scalar planes and
// ToFixed16, so that the values equal the per-pixel form's (PixelSpanAt).
#pragma once

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>

#include "d3d9/fixed_sampler.h"
#include "d3d9/simd_pixels.h"
#include "d3d9/span.h"

namespace d3d9 {

struct SpanStart {
  __m128i col, dcol;            // 8.16 colour lanes (B, G, R, A) and their step
  int32_t ua, va, ub, vb, dua, dub;  // 16.16 texel coordinates in levels a and b, and their steps
};

inline __m128 ColorLanes(__m128 lo, __m128 hi) {  // lo = rhw, z, r, g; hi = b, a, u, v
  __m128 bar = _mm_shuffle_ps(hi, lo, _MM_SHUFFLE(3, 2, 1, 0));   // b, a, r, g
  return _mm_shuffle_ps(bar, bar, _MM_SHUFFLE(1, 2, 3, 0));         // b, g, r, a
}

inline __m128i ToFixed16Lanes(__m128 texels) {
  const __m128 limit = _mm_set1_ps(32767.0f);
  texels = _mm_max_ps(_mm_min_ps(texels, limit), _mm_sub_ps(_mm_setzero_ps(), limit));
  return _mm_cvttps_epi32(_mm_mul_ps(texels, _mm_set1_ps(65536.0f)));
}

inline SpanStart StartOf(const SpanContext& c, const TextureLevel& a, const TextureLevel& b, int y, int x0) {
  const __m128 fx = _mm_set1_ps((float)x0), fy = _mm_set1_ps((float)y);
  auto plane = [&](int i) {
    return _mm_add_ps(_mm_add_ps(_mm_loadu_ps(c.base + i), _mm_mul_ps(_mm_loadu_ps(c.dx + i), fx)),
                      _mm_mul_ps(_mm_loadu_ps(c.dy + i), fy));
  };
  const __m128 lo = plane(0), hi = plane(4), dlo = _mm_loadu_ps(c.dx), dhi = _mm_loadu_ps(c.dx + 4);
  const __m128 scale = _mm_set1_ps(255.0f), toFixed = _mm_set1_ps(65536.0f);
  SpanStart s;
  s.col = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(_mm_mul_ps(ColorLanes(lo, hi), scale), toFixed), _mm_set1_ps(32768.0f)));
  s.dcol = _mm_cvttps_epi32(_mm_mul_ps(_mm_mul_ps(ColorLanes(dlo, dhi), scale), toFixed));
  // u, v of both levels, then the steps of u.
  const __m128 uv = _mm_movehl_ps(hi, hi), duv = _mm_movehl_ps(dhi, dhi);  // u, v, u, v
  const __m128 size = _mm_set_ps((float)b.height, (float)b.width, (float)a.height, (float)a.width);
  alignas(16) int32_t start[4], step[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(start), ToFixed16Lanes(_mm_mul_ps(uv, size)));
  _mm_store_si128(reinterpret_cast<__m128i*>(step), ToFixed16Lanes(_mm_mul_ps(duv, size)));
  s.ua = start[0], s.va = start[1], s.ub = start[2], s.vb = start[3], s.dua = step[0], s.dub = step[2];
  return s;
}

// The per-pixel form's state along a span (any affine triangle): colour in 8.16 lanes, the texel
// coordinates of both levels in 16.16, all stepping per pixel.
struct PixelSpan {
  __m128i col, dcol;
  LevelView levelA, levelB;
  uint32_t weight;
  uint32_t ua, va, ub, vb;
  int32_t dua, dva, dub, dvb;  // level b's step modulo 2^32: the step past the end is never used
  uint32_t* out;               // the span's row of the target
  uint32_t destAlpha;

  // Shades pixel x and steps to the next.
  [[gnu::always_inline]] void ShadeOne(int x) {
    const __m128i zero = _mm_setzero_si128();
    __m128i diffuse = _mm_unpacklo_epi8(_mm_packus_epi16(_mm_packs_epi32(_mm_srai_epi32(col, 16), zero), zero), zero);
    __m128i tex = FetchLanes(levelA, (int32_t)ua, (int32_t)va);
    if (weight) tex = Lerp256(tex, FetchLanes(levelB, (int32_t)ub, (int32_t)vb), weight);
    out[x] = ModulateOver(tex, diffuse, out[x] | destAlpha);
    col = _mm_add_epi32(col, dcol);
    ua += dua, va += dva, ub += dub, vb += dvb;
  }
};

inline PixelSpan PixelSpanAt(const SpanContext& c, int y, int x0) {
  const DrawRecord& rec = *c.record;
  const TexturePlan& plan = c.plan;
  const float fx = (float)x0, fy = (float)y;
  auto at = [&](int i) { return c.base[i] + c.dx[i] * fx + c.dy[i] * fy; };
  auto fixedColor = [&](int i, bool step) {
    return (int32_t)((step ? c.dx[i] : at(i)) * 255.0f * 65536.0f + (step ? 0.0f : 32768.0f));
  };
  PixelSpan s;
  s.col = _mm_set_epi32(fixedColor(kA, false), fixedColor(kR, false), fixedColor(kG, false), fixedColor(kB, false));
  s.dcol = _mm_set_epi32(fixedColor(kA, true), fixedColor(kR, true), fixedColor(kG, true), fixedColor(kB, true));
  s.levelA = ViewOf(plan.a, rec.sampler), s.levelB = ViewOf(plan.b, rec.sampler);
  s.weight = plan.weight;
  const float wa = (float)s.levelA.level.width, ha = (float)s.levelA.level.height;
  s.ua = ToFixed16(at(kU) * wa), s.va = ToFixed16(at(kV) * ha);
  s.dua = ToFixed16(c.dx[kU] * wa), s.dva = ToFixed16(c.dx[kV] * ha);
  s.ub = s.vb = 0, s.dub = s.dvb = 0;
  if (s.weight) {
    const float wb = (float)s.levelB.level.width, hb = (float)s.levelB.level.height;
    s.ub = ToFixed16(at(kU) * wb), s.vb = ToFixed16(at(kV) * hb);
    s.dub = ToFixed16(c.dx[kU] * wb), s.dvb = ToFixed16(c.dx[kV] * hb);
  }
  s.out = rec.target.pixels + (std::ptrdiff_t)y * rec.target.pitch;
  s.destAlpha = rec.target.hasAlpha ? 0 : 0xFF000000u;
  return s;
}

}  // namespace d3d9
