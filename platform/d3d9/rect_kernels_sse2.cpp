/*
 * Draws textured, coloured rows over a target with SSE2, two pixels at a time. Filter blends
 * neighbouring texels horizontally into columns of 16-bit lanes, and Shade reads rows in that
 * layout, weighs two per level, multiplies by the vertex colour and blends over the target. Both
 * handle columns in pairs, so their inputs need padding to an even count. BestRectKernels picks
 * the widest kernel set the processor supports.
 */
#include <emmintrin.h>

#include "d3d9/cpu_features.h"
#include "d3d9/rect_kernels.h"
#include "d3d9/simd_pixels.h"

namespace d3d9 {
namespace {

inline __m128i Load(const uint16_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// An odd `columns` still reads the offset and weights of one more column and writes its lanes, so
// these arrays need that padding. Each tap loads two adjacent texels. With weights that sum to
// 256, a lane peaks at 255 * 256 = 65280 and does not overflow.
void Filter(const uint32_t* laidOut, const int* offsets, const uint16_t* weights, int columns, uint16_t* out) {
  const __m128i zero = _mm_setzero_si128();
  auto taps = [&](int k) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(laidOut + offsets[k])); };
  for (int k = 0; k < columns; k += 2) {
    const __m128i t = _mm_unpacklo_epi64(taps(k), taps(k + 1));
    const __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(t, zero), Load(weights + kWeightLanes * k));
    const __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(t, zero), Load(weights + kWeightLanes * (k + 1)));
    // Regroups the products so that the left texels of both columns are added to their right ones,
    // leaving column k in the low half and k + 1 in the high.
    const __m128i sum = _mm_add_epi16(_mm_unpacklo_epi64(lo, hi), _mm_unpackhi_epi64(lo, hi));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + kColumnLanes * k), _mm_srli_epi16(sum, 8));
  }
}

// A row's inputs held in registers: the target's stores could otherwise alias the row record and
// force its fields to be read again for every pair of pixels.
struct RowRegisters {
  const uint16_t *a0, *a1, *b0, *b1;
  __m128i ka0, ka1, kb0, kb1, wa, wb;
  uint32_t destAlpha;
  explicit RowRegisters(const RectRow& r)
      : a0(r.a0), a1(r.a1), b0(r.b0), b1(r.b1), ka0(_mm_set1_epi16((short)r.ka0)), ka1(_mm_set1_epi16((short)r.ka1)),
        kb0(_mm_set1_epi16((short)r.kb0)), kb1(_mm_set1_epi16((short)r.kb1)), wa(_mm_set1_epi16((short)r.wa)),
        wb(_mm_set1_epi16((short)r.wb)), destAlpha(r.destAlpha) {}
};

// Loads eight lanes from pixel i on, so the columns of i and i + 1 are both read, even when only i
// is wanted.
[[gnu::always_inline]] inline __m128i Weigh(const uint16_t* above, __m128i k0, const uint16_t* below, __m128i k1,
                                            int i) {
  __m128i a = _mm_mullo_epi16(Load(above + kColumnLanes * i), k0);
  __m128i b = _mm_mullo_epi16(Load(below + kColumnLanes * i), k1);
  return _mm_srli_epi16(_mm_add_epi16(a, b), 8);
}

// The texture at pixels i and i + 1: each level's two rows weighed and cut, then the levels, as
// the per-pixel form does it, so that the values are its own.
template <bool kTwoLevels>
[[gnu::always_inline]] inline __m128i TexelsOfTwo(const RowRegisters& r, int i) {
  __m128i tex = Weigh(r.a0, r.ka0, r.a1, r.ka1, i);
  if constexpr (kTwoLevels) {
    __m128i texB = Weigh(r.b0, r.kb0, r.b1, r.kb1, i);
    tex = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(tex, r.wa), _mm_mullo_epi16(texB, r.wb)), 8);
  }
  return tex;
}

template <bool kTwoLevels, bool kConstColor>
void Shade(const RectRow& row, uint32_t* out, int count) {
  const RowRegisters r(row);
  const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32((int)r.destAlpha);
  __m128i col = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row.col));
  const __m128i dcol = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row.dcol));
  const __m128i dcol2 = _mm_add_epi32(dcol, dcol);
  const __m128i c1 = _mm_srai_epi32(col, 16);
  // The two packs saturate: a channel that has stepped to 258 becomes 255, and a negative one 0.
  const __m128i constDiffuse = _mm_unpacklo_epi8(_mm_packus_epi16(_mm_packs_epi32(c1, c1), zero), zero);
  // Advances `col` by two pixels when the colour varies, so it must be called exactly once per
  // pair and in row order.
  auto diffuseOfTwo = [&] {
    if constexpr (kConstColor) return constDiffuse;
    __m128i c2 = _mm_packs_epi32(_mm_srai_epi32(col, 16), _mm_srai_epi32(_mm_add_epi32(col, dcol), 16));
    col = _mm_add_epi32(col, dcol2);
    return _mm_unpacklo_epi8(_mm_packus_epi16(c2, c2), zero);
  };
  int i = 0;
  for (; i + 2 <= count; i += 2) {
    const __m128i diffuse = diffuseOfTwo();
    __m128i dst = _mm_or_si128(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(out + i)), opaque);
    __m128i result = ModulateOverTwo(TexelsOfTwo<kTwoLevels>(r, i), diffuse, _mm_unpacklo_epi8(dst, zero));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(result, result));
  }
  if (i < count) {  // the last of an odd count: the padded column is computed and dropped
    const __m128i diffuse = diffuseOfTwo();
    // Loads and stores a single target pixel here, since a pair would touch out[count], beyond the
    // row.
    __m128i dst = _mm_cvtsi32_si128((int)(out[i] | r.destAlpha));
    out[i] = Packed(ModulateOverTwo(TexelsOfTwo<kTwoLevels>(r, i), diffuse, _mm_unpacklo_epi8(dst, zero)));
  }
}

}  // namespace

const RectKernels& Sse2RectKernels() {
  // Indexed first by whether two levels are blended, then by whether the colour is constant.
  static const RectKernels kernels = {&Filter, {{&Shade<false, false>, &Shade<false, true>},
                                                {&Shade<true, false>, &Shade<true, true>}}};
  return kernels;
}

const RectKernels& BestRectKernels() {
  // Chosen on the first call and kept. The widest set is tested first, and SSE2 is the fallback.
  static const RectKernels& best = CpuHasAvx512() ? Avx512RectKernels()
                                   : CpuHasAvx2()   ? Avx2RectKernels()
                                                    : Sse2RectKernels();
  return best;
}

}  // namespace d3d9
