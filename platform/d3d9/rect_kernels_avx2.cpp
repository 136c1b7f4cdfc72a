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

// A row's inputs held in registers: the target's stores could otherwise alias the row record and
// force its fields to be read again for every group of pixels.
struct RowRegisters {
  const uint16_t *a0, *a1, *b0, *b1;
  __m256i ka0, ka1, kb0, kb1;
  uint32_t levelWeight;
  uint32_t destAlpha;
  explicit RowRegisters(const RectRow& r)
      : a0(r.a0), a1(r.a1), b0(r.b0), b1(r.b1), ka0(_mm256_set1_epi16((short)r.ka0)),
        ka1(_mm256_set1_epi16((short)r.ka1)), kb0(_mm256_set1_epi16((short)r.kb0)),
        kb1(_mm256_set1_epi16((short)r.kb1)), levelWeight(r.wb), destAlpha(r.destAlpha) {}
};

[[gnu::always_inline]] inline __m256i Weigh(const uint16_t* above, __m256i k0, const uint16_t* below, __m256i k1,
                                            int i) {
  __m256i a = _mm256_mullo_epi16(Load(above + kColumnLanes * i), k0);
  __m256i b = _mm256_mullo_epi16(Load(below + kColumnLanes * i), k1);
  return _mm256_srli_epi16(_mm256_add_epi16(a, b), 8);
}

template <bool kTwoLevels>
[[gnu::always_inline]] inline __m256i TexelsOfFour(const RowRegisters& r, int i) {
  __m256i tex = Weigh(r.a0, r.ka0, r.a1, r.ka1, i);
  if constexpr (kTwoLevels) tex = Lerp256Wide(tex, Weigh(r.b0, r.kb0, r.b1, r.kb1, i), r.levelWeight);
  return tex;
}

template <bool kTwoLevels, bool kConstColor>
void Shade(const RectRow& row, uint32_t* out, int count) {
  const RowRegisters r(row);
  __m128i col = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row.col));
  const __m128i dcol = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row.dcol));
  const __m128i dcol4 = _mm_slli_epi32(dcol, 2);
  const __m256i constDiffuse = DiffuseOfFour(col, _mm_setzero_si128());
  auto shadeFour = [&](int i, uint32_t* target) {
    __m256i diffuse = constDiffuse;
    if constexpr (!kConstColor) {
      diffuse = DiffuseOfFour(col, dcol);
      col = _mm_add_epi32(col, dcol4);
    }
    const __m256i tex = TexelsOfFour<kTwoLevels>(r, i);
    StoreFour(target, ModulateOverFour(tex, diffuse, LoadFour(target, r.destAlpha)));
  };
  int i = 0;
  for (; i + 4 <= count; i += 4) shadeFour(i, out + i);
  if (i < count) {  // the last one to three pixels go through a copy; the padded columns are dropped
    uint32_t partial[4] = {};
    std::memcpy(partial, out + i, (size_t)(count - i) * sizeof(uint32_t));
    shadeFour(i, partial);
    std::memcpy(out + i, partial, (size_t)(count - i) * sizeof(uint32_t));
  }
}

}  // namespace

const RectKernels& Avx2RectKernels() {
  static const RectKernels kernels = {&Filter, {{&Shade<false, false>, &Shade<false, true>},
                                                {&Shade<true, false>, &Shade<true, true>}}};
  return kernels;
}

}  // namespace d3d9
