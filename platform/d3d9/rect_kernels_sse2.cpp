#include <emmintrin.h>

#include "d3d9/rect_kernels.h"
#include "d3d9/simd_pixels.h"

namespace d3d9 {
namespace {

inline __m128i Load(const uint16_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

void Filter(const uint32_t* laidOut, const int* offsets, const uint16_t* weights, int columns, uint16_t* out) {
  const __m128i zero = _mm_setzero_si128();
  auto taps = [&](int k) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(laidOut + offsets[k])); };
  for (int k = 0; k < columns; k += 2) {
    const __m128i t = _mm_unpacklo_epi64(taps(k), taps(k + 1));
    const __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(t, zero), Load(weights + kWeightLanes * k));
    const __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(t, zero), Load(weights + kWeightLanes * (k + 1)));
    const __m128i sum = _mm_add_epi16(_mm_unpacklo_epi64(lo, hi), _mm_unpackhi_epi64(lo, hi));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + kColumnLanes * k), _mm_srli_epi16(sum, 8));
  }
}

// The texture at pixels i and i + 1: each level's two rows weighed and cut, then the levels, as
// the per-pixel form does it, so that the values are its own.
template <bool kTwoLevels>
[[gnu::always_inline]] inline __m128i TexelsOfTwo(const RectRow& r, int i) {
  auto weigh = [i](const uint16_t* above, uint16_t k0, const uint16_t* below, uint16_t k1) {
    __m128i a = _mm_mullo_epi16(Load(above + kColumnLanes * i), _mm_set1_epi16((short)k0));
    __m128i b = _mm_mullo_epi16(Load(below + kColumnLanes * i), _mm_set1_epi16((short)k1));
    return _mm_srli_epi16(_mm_add_epi16(a, b), 8);
  };
  __m128i tex = weigh(r.a0, r.ka0, r.a1, r.ka1);
  if constexpr (kTwoLevels) {
    __m128i texB = weigh(r.b0, r.kb0, r.b1, r.kb1);
    tex = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(tex, _mm_set1_epi16((short)r.wa)),
                                       _mm_mullo_epi16(texB, _mm_set1_epi16((short)r.wb))), 8);
  }
  return tex;
}

template <bool kTwoLevels, bool kConstColor>
void Shade(const RectRow& r, uint32_t* out, int count) {
  const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32((int)r.destAlpha);
  __m128i col = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r.col));
  const __m128i dcol = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r.dcol));
  const __m128i dcol2 = _mm_add_epi32(dcol, dcol);
  const __m128i c1 = _mm_srai_epi32(col, 16);
  const __m128i constDiffuse = _mm_unpacklo_epi8(_mm_packus_epi16(_mm_packs_epi32(c1, c1), zero), zero);
  for (int i = 0; i < count; i += 2) {
    __m128i diffuse = constDiffuse;
    if constexpr (!kConstColor) {
      __m128i c2 = _mm_packs_epi32(_mm_srai_epi32(col, 16), _mm_srai_epi32(_mm_add_epi32(col, dcol), 16));
      diffuse = _mm_unpacklo_epi8(_mm_packus_epi16(c2, c2), zero);
      col = _mm_add_epi32(col, dcol2);
    }
    const __m128i tex = TexelsOfTwo<kTwoLevels>(r, i);
    if (i + 1 < count) {
      __m128i dst = _mm_or_si128(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(out + i)), opaque);
      __m128i result = ModulateOverTwo(tex, diffuse, _mm_unpacklo_epi8(dst, zero));
      _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(result, result));
    } else {  // the last of an odd count: the padded column is computed and dropped
      __m128i dst = _mm_cvtsi32_si128((int)(out[i] | r.destAlpha));
      out[i] = Packed(ModulateOverTwo(tex, diffuse, _mm_unpacklo_epi8(dst, zero)));
    }
  }
}

}  // namespace

const RectKernels& Sse2RectKernels() {
  static const RectKernels kernels = {&Filter, {{&Shade<false, false>, &Shade<false, true>},
                                                {&Shade<true, false>, &Shade<true, true>}}};
  return kernels;
}

const RectKernels& BestRectKernels() {
  static const RectKernels& best = __builtin_cpu_supports("avx2") ? Avx2RectKernels() : Sse2RectKernels();
  return best;
}

}  // namespace d3d9
