#include "d3d9/row_span.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "d3d9/fixed_sampler.h"
#include "d3d9/sampler.h"
#include "d3d9/simd_pixels.h"
#include "d3d9/span_start.h"

namespace d3d9 {
namespace {

// Wider spans (strong minification without mipmaps) take the per-pixel form instead.
constexpr int kMaxRowTexels = 1024;

// Horizontal weights for a pair of neighbouring texels in lanes: (256 - w) x 4, then w x 4.
struct WeightTable {
  __m128i pair[256];
  WeightTable() {
    for (int w = 0; w < 256; ++w)
      pair[w] = _mm_unpacklo_epi64(_mm_set1_epi16((short)(256 - w)), _mm_set1_epi16((short)w));
  }
};

const WeightTable& Weights() {
  static const WeightTable table;
  return table;
}

// One level's texel columns [first, first + count), each already blended between the two texel
// rows around the span's v, as four 16-bit lanes (B, G, R, A) per column.
struct FilteredRow {
  int first = 0, count = 0;
  alignas(16) uint16_t lanes[(kMaxRowTexels + 1) * 4];
};

inline uint32_t TexelAt(const TextureLevel& l, const SamplerRecord& s, int row, int x) {
  int ax = (x >= 0 && x < l.width) ? x : AddressTexel(x, l.width, s.addressU);
  if (row < 0 || ax < 0) return s.border;
  return l.texels[row * l.width + ax];
}

// Fills `out` for texel coordinates u (16.16, the span's first and last pixel) and v.
bool FilterRow(const LevelView& view, int64_t uFirst, int64_t uLast, int32_t v, FilteredRow& out) {
  const TextureLevel& l = view.level;
  const SamplerRecord& s = view.sampler;
  int64_t first64 = (std::min(uFirst, uLast) - 0x8000) >> 16, last64 = ((std::max(uFirst, uLast) - 0x8000) >> 16) + 1;
  if (last64 - first64 + 1 > kMaxRowTexels || first64 < -32768 || last64 > 32768) return false;
  const int first = (int)first64, last = (int)last64;
  int32_t sy = v - 0x8000;
  int y = sy >> 16;
  uint32_t wy = ((uint32_t)sy >> 8) & 0xFF;
  int row0 = AddressTexel(y, l.height, s.addressV), row1 = AddressTexel(y + 1, l.height, s.addressV);
  const __m128i w0 = _mm_set1_epi16((short)(256 - wy)), w1 = _mm_set1_epi16((short)wy);
  uint16_t* lanes = out.lanes;
  auto addressed = [&](int from, int to) {  // columns that may need addressing, one at a time
    for (int x = from; x < to; ++x, lanes += 4) {
      __m128i t = _mm_add_epi16(_mm_mullo_epi16(Lanes(TexelAt(l, s, row0, x)), w0),
                                _mm_mullo_epi16(Lanes(TexelAt(l, s, row1, x)), w1));
      _mm_storel_epi64(reinterpret_cast<__m128i*>(lanes), _mm_srli_epi16(t, 8));
    }
  };
  // A wrapped row repeats with the level's width: one period is filtered, the rest copied.
  int filteredLast = last;
  if (s.addressU == 1 && last - first + 1 > l.width) filteredLast = first + l.width - 1;
  int inFrom = std::max(first, 0), inTo = std::min(filteredLast + 1, l.width);
  if (row0 < 0 || row1 < 0 || inFrom >= inTo) {
    addressed(first, filteredLast + 1);
  } else {
    addressed(first, inFrom);
    // Inside the level: four, then two columns of both rows at a time, no addressing.
    const uint32_t* t0 = l.texels + row0 * l.width;
    const uint32_t* t1 = l.texels + row1 * l.width;
    const __m128i zero = _mm_setzero_si128();
    int x = inFrom;
    auto blend = [&](__m128i a, __m128i b) {
      return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, w0), _mm_mullo_epi16(b, w1)), 8);
    };
    for (; x + 3 < inTo; x += 4, lanes += 16) {
      __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t0 + x));
      __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t1 + x));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), blend(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes + 8), blend(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero)));
    }
    for (; x + 1 < inTo; x += 2, lanes += 8) {
      __m128i a = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(t0 + x)), zero);
      __m128i b = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(t1 + x)), zero);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), blend(a, b));
    }
    addressed(x, filteredLast + 1);
  }
  for (int x = filteredLast + 1; x <= last;) {  // at most a period per copy, so that none overlaps
    int n = std::min(last + 1 - x, l.width);
    std::memcpy(lanes, lanes - 4 * l.width, (size_t)n * 4 * sizeof(uint16_t));
    x += n, lanes += 4 * n;
  }
  _mm_storel_epi64(reinterpret_cast<__m128i*>(lanes), _mm_setzero_si128());  // read, weighted 0
  out.first = first, out.count = last - first + 1;
  return true;
}

// The two neighbouring columns around a sample, each weighted, in one register: the sample is the
// sum of its halves. `rel` is the sample's u (16.16) less half a texel and the row's first column,
// so its integer part is the column within the row and its fraction the weight.
[[gnu::always_inline]] inline __m128i WeightedPair(const uint16_t* lanes, const WeightTable& weights, uint32_t rel) {
  const uint16_t* p = lanes + (size_t)(rel >> 16) * 4;
  return _mm_mullo_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), weights.pair[(rel >> 8) & 0xFF]);
}

inline uint32_t RelativeTo(const FilteredRow& row, uint32_t u) { return u - 0x8000u - ((uint32_t)row.first << 16); }

// Samples of two successive pixels (rel and rel + du) in the low and high halves.
[[gnu::always_inline]] inline __m128i SampleTwo(const uint16_t* lanes, const WeightTable& weights, uint32_t rel,
                                                uint32_t du) {
  __m128i p0 = WeightedPair(lanes, weights, rel), p1 = WeightedPair(lanes, weights, rel + du);
  return _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(p0, p1), _mm_unpackhi_epi64(p0, p1)), 8);
}

// Colour in four 8.16 lanes (B, G, R, A) per pixel, stepping as in SpanModulateOver; two pixels
// per iteration, the last odd one alone. Texel coordinates step modulo 2^32: the last step may
// pass the span's end, and is never used. kConstColor: the colour does not step along the row
// (sprites and glyphs of one colour), so it is unpacked once.
template <bool kTwoLevels, bool kConstColor>
void ShadeRow(const FilteredRow& a, const FilteredRow& b, uint32_t weight, uint32_t ua, uint32_t dua, uint32_t ub,
              uint32_t dub, __m128i col, __m128i dcol, uint32_t destAlpha, uint32_t* out, int count) {
  const WeightTable& weights = Weights();
  const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32((int)destAlpha);
  const __m128i dcol2 = _mm_add_epi32(dcol, dcol);
  const __m128i wb = _mm_set1_epi16((short)weight), wa = _mm_set1_epi16((short)(256 - weight));
  ua = RelativeTo(a, ua);
  if constexpr (kTwoLevels) ub = RelativeTo(b, ub);
  const __m128i c1 = _mm_srai_epi32(col, 16);
  const __m128i constDiffuse = _mm_unpacklo_epi8(_mm_packus_epi16(_mm_packs_epi32(c1, c1), zero), zero);
  int i = 0;
  for (; i + 1 < count; i += 2) {
    __m128i diffuse = constDiffuse;
    if constexpr (!kConstColor) {
      __m128i c2 = _mm_packs_epi32(_mm_srai_epi32(col, 16), _mm_srai_epi32(_mm_add_epi32(col, dcol), 16));
      diffuse = _mm_unpacklo_epi8(_mm_packus_epi16(c2, c2), zero);
    }
    __m128i tex = SampleTwo(a.lanes, weights, ua, dua);
    if constexpr (kTwoLevels) {
      __m128i texB = SampleTwo(b.lanes, weights, ub, dub);
      tex = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(tex, wa), _mm_mullo_epi16(texB, wb)), 8);
    }
    __m128i dstBytes = _mm_or_si128(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(out + i)), opaque);
    __m128i result = ModulateOverTwo(tex, diffuse, _mm_unpacklo_epi8(dstBytes, zero));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(result, result));
    if constexpr (!kConstColor) col = _mm_add_epi32(col, dcol2);
    ua += 2 * dua, ub += 2 * dub;
  }
  if (i < count) {
    __m128i diffuse = _mm_unpacklo_epi8(_mm_packus_epi16(_mm_packs_epi32(_mm_srai_epi32(col, 16), zero), zero), zero);
    __m128i tex = SampleTwo(a.lanes, weights, ua, 0);
    if constexpr (kTwoLevels) tex = Lerp256(tex, SampleTwo(b.lanes, weights, ub, 0), weight);
    out[i] = ModulateOver(tex, diffuse, out[i] | destAlpha);
  }
}

}  // namespace

bool SuitsRowSpans(const SpanContext& c) { return c.dx[kV] == 0.0f && c.plan.a.level; }

void SpanModulateOverRows(const SpanContext& c, int y, int x0, int x1) {
  const DrawRecord& rec = *c.record;
  const TexturePlan& plan = c.plan;
  const int count = x1 - x0;
  FilteredRow rowA, rowB;
  const LevelView levelA = ViewOf(plan.a, rec.sampler), levelB = ViewOf(plan.b, rec.sampler);
  const SpanStart s = StartOf(c, levelA.level, levelB.level, y, x0);
  bool ok = FilterRow(levelA, s.ua, s.ua + (int64_t)s.dua * (count - 1), s.va, rowA);
  if (ok && plan.weight) ok = FilterRow(levelB, s.ub, s.ub + (int64_t)s.dub * (count - 1), s.vb, rowB);
  if (!ok) return SpanModulateOver(c, y, x0, x1);
  uint32_t* out = rec.target.pixels + (std::ptrdiff_t)y * rec.target.pitch + x0;
  const uint32_t destAlpha = rec.target.hasAlpha ? 0 : 0xFF000000u;
  const uint32_t ua = (uint32_t)s.ua, dua = (uint32_t)s.dua, ub = (uint32_t)s.ub, dub = (uint32_t)s.dub;
  const bool constColor = _mm_movemask_epi8(_mm_cmpeq_epi32(s.dcol, _mm_setzero_si128())) == 0xFFFF;
  if (plan.weight && constColor)
    ShadeRow<true, true>(rowA, rowB, plan.weight, ua, dua, ub, dub, s.col, s.dcol, destAlpha, out, count);
  else if (plan.weight)
    ShadeRow<true, false>(rowA, rowB, plan.weight, ua, dua, ub, dub, s.col, s.dcol, destAlpha, out, count);
  else if (constColor)
    ShadeRow<false, true>(rowA, rowB, 0, ua, dua, 0, 0, s.col, s.dcol, destAlpha, out, count);
  else
    ShadeRow<false, false>(rowA, rowB, 0, ua, dua, 0, 0, s.col, s.dcol, destAlpha, out, count);
}

}  // namespace d3d9
