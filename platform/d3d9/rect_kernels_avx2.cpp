// Compiled for AVX2 (see CMakeLists.txt) and called only where the processor has it. The same
// arithmetic as the SSE2 kernels, four pixels per iteration: a 256-bit register holds two pixels
// in each of its 128-bit halves, in memory order.
#include <immintrin.h>

#include <cstring>

#include "d3d9/rect_kernels.h"
#include "d3d9/simd_pixels_wide.h"

namespace d3d9 {
namespace {

inline __m256i Load(const uint16_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
inline __m128i LoadHalf(const uint16_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

void Filter(const uint32_t* laidOut, const int* offsets, const uint16_t* weights, int columns, uint16_t* out) {
  const __m256i zero = _mm256_setzero_si256();
  auto taps = [&](int k) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(laidOut + offsets[k])); };
  auto weight = [&](int k) { return LoadHalf(weights + kWeightLanes * k); };
  for (int k = 0; k < columns; k += 4) {
    const __m256i t = _mm256_set_m128i(_mm_unpacklo_epi64(taps(k + 2), taps(k + 3)),
                                       _mm_unpacklo_epi64(taps(k), taps(k + 1)));
    const __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(t, zero), _mm256_set_m128i(weight(k + 2), weight(k)));
    const __m256i hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(t, zero), _mm256_set_m128i(weight(k + 3), weight(k + 1)));
    const __m256i sum = _mm256_add_epi16(_mm256_unpacklo_epi64(lo, hi), _mm256_unpackhi_epi64(lo, hi));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + kColumnLanes * k), _mm256_srli_epi16(sum, 8));
  }
}

template <bool kTwoLevels>
[[gnu::always_inline]] inline __m256i TexelsOfFour(const RectRow& r, int i) {
  auto weigh = [i](const uint16_t* above, uint16_t k0, const uint16_t* below, uint16_t k1) {
    __m256i a = _mm256_mullo_epi16(Load(above + kColumnLanes * i), _mm256_set1_epi16((short)k0));
    __m256i b = _mm256_mullo_epi16(Load(below + kColumnLanes * i), _mm256_set1_epi16((short)k1));
    return _mm256_srli_epi16(_mm256_add_epi16(a, b), 8);
  };
  __m256i tex = weigh(r.a0, r.ka0, r.a1, r.ka1);
  if constexpr (kTwoLevels) {
    __m256i texB = weigh(r.b0, r.kb0, r.b1, r.kb1);
    tex = Lerp256Wide(tex, texB, r.wb);
  }
  return tex;
}

template <bool kTwoLevels, bool kConstColor>
void Shade(const RectRow& r, uint32_t* out, int count) {
  __m128i col = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r.col));
  const __m128i dcol = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r.dcol));
  const __m128i dcol4 = _mm_slli_epi32(dcol, 2);
  const __m256i constDiffuse = DiffuseOfFour(col, _mm_setzero_si128());
  for (int i = 0; i < count; i += 4) {
    __m256i diffuse = constDiffuse;
    if constexpr (!kConstColor) {
      diffuse = DiffuseOfFour(col, dcol);
      col = _mm_add_epi32(col, dcol4);
    }
    const __m256i tex = TexelsOfFour<kTwoLevels>(r, i);
    // The last pixels of a count that is not a multiple of four go through a copy.
    const int n = count - i < 4 ? count - i : 4;
    uint32_t partial[4] = {};
    uint32_t* target = out + i;
    if (n < 4) target = static_cast<uint32_t*>(std::memcpy(partial, out + i, (size_t)n * sizeof(uint32_t)));
    StoreFour(target, ModulateOverFour(tex, diffuse, LoadFour(target, r.destAlpha)));
    if (n < 4) std::memcpy(out + i, partial, (size_t)n * sizeof(uint32_t));
  }
}

}  // namespace

const RectKernels& Avx2RectKernels() {
  static const RectKernels kernels = {&Filter, {{&Shade<false, false>, &Shade<false, true>},
                                                {&Shade<true, false>, &Shade<true, true>}}};
  return kernels;
}

}  // namespace d3d9
