// Where a span starts: its colour and texel coordinates at its first pixel, computed from the
// triangle's planes in float lanes with the same operations as the scalar planes and ToFixed16,
// so that the values equal the per-pixel form's.
#pragma once

#include <emmintrin.h>

#include <cstdint>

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

}  // namespace d3d9
