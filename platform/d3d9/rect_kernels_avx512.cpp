// Compiled for AVX-512 (see CMakeLists.txt) and called only where the processor has its byte and
// word instructions and 256-bit forms. The same arithmetic as the SSE2 kernels, eight pixels per
// iteration in memory order; the last pixels of a row go through masked loads and stores. The
// filter stays the AVX2 one: its taps are gathered, which the wider registers do not speed up.
#include <immintrin.h>

#include "d3d9/rect_kernels.h"

namespace d3d9 {
namespace {

inline __m512i DivideBy255(__m512i x) {
  return _mm512_mulhi_epu16(_mm512_add_epi16(x, _mm512_set1_epi16(128)), _mm512_set1_epi16(257));
}

// A row's inputs held in registers (the target's stores could alias the row record).
struct RowRegisters {
  const uint16_t *a0, *a1, *b0, *b1;
  __m512i ka0, ka1, kb0, kb1, wa, wb;
  __m512i opaque;
  explicit RowRegisters(const RectRow& r)
      : a0(r.a0), a1(r.a1), b0(r.b0), b1(r.b1), ka0(_mm512_set1_epi16((short)r.ka0)),
        ka1(_mm512_set1_epi16((short)r.ka1)), kb0(_mm512_set1_epi16((short)r.kb0)),
        kb1(_mm512_set1_epi16((short)r.kb1)), wa(_mm512_set1_epi16((short)r.wa)), wb(_mm512_set1_epi16((short)r.wb)),
        opaque(_mm512_set1_epi64(r.destAlpha ? (long long)(0xFFull << 48) : 0)) {}  // each pixel's alpha lane
};

// Each level's two rows weighed and cut, then the levels, for the pixels of `lanes`.
template <bool kTwoLevels>
[[gnu::always_inline]] inline __m512i TexelsOfEight(const RowRegisters& r, int i, __mmask32 lanes) {
  auto weigh = [&](const uint16_t* above, __m512i k0, const uint16_t* below, __m512i k1) {
    __m512i a = _mm512_mullo_epi16(_mm512_maskz_loadu_epi16(lanes, above + kColumnLanes * i), k0);
    __m512i b = _mm512_mullo_epi16(_mm512_maskz_loadu_epi16(lanes, below + kColumnLanes * i), k1);
    return _mm512_srli_epi16(_mm512_add_epi16(a, b), 8);
  };
  __m512i tex = weigh(r.a0, r.ka0, r.a1, r.ka1);
  if constexpr (kTwoLevels) {
    __m512i texB = weigh(r.b0, r.kb0, r.b1, r.kb1);
    tex = _mm512_srli_epi16(_mm512_add_epi16(_mm512_mullo_epi16(tex, r.wa), _mm512_mullo_epi16(texB, r.wb)), 8);
  }
  return tex;
}

// The colours of eight pixels from 8.16 lanes and their step, clamped to bytes.
inline __m512i DiffuseOfEight(__m128i col, __m128i dcol) {
  __m128i pairs[4];
  for (int p = 0; p < 4; ++p) {
    __m128i next = _mm_add_epi32(col, dcol);
    pairs[p] = _mm_packs_epi32(_mm_srai_epi32(col, 16), _mm_srai_epi32(next, 16));
    col = _mm_add_epi32(next, dcol);
  }
  __m512i lanes = _mm512_castsi128_si512(pairs[0]);
  lanes = _mm512_inserti32x4(lanes, pairs[1], 1);
  lanes = _mm512_inserti32x4(lanes, pairs[2], 2);
  lanes = _mm512_inserti32x4(lanes, pairs[3], 3);
  return _mm512_min_epi16(_mm512_max_epi16(lanes, _mm512_setzero_si512()), _mm512_set1_epi16(255));
}

template <bool kTwoLevels, bool kConstColor>
void Shade(const RectRow& row, uint32_t* out, int count) {
  const RowRegisters r(row);
  __m128i col = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row.col));
  const __m128i dcol = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row.dcol));
  const __m128i dcol8 = _mm_slli_epi32(dcol, 3);
  const __m512i constDiffuse = DiffuseOfEight(col, _mm_setzero_si128());
  for (int i = 0; i < count; i += 8) {
    const int n = count - i < 8 ? count - i : 8;
    const __mmask8 pixels = (__mmask8)((1u << n) - 1);
    const __mmask32 lanes = (__mmask32)((uint64_t{1} << (4 * n)) - 1);
    __m512i diffuse = constDiffuse;
    if constexpr (!kConstColor) {
      diffuse = DiffuseOfEight(col, dcol);
      col = _mm_add_epi32(col, dcol8);
    }
    const __m512i tex = TexelsOfEight<kTwoLevels>(r, i, lanes);
    const __m512i dst = _mm512_or_si512(_mm512_cvtepu8_epi16(_mm256_maskz_loadu_epi32(pixels, out + i)), r.opaque);
    __m512i src = DivideBy255(_mm512_mullo_epi16(tex, diffuse));
    __m512i a = _mm512_shufflehi_epi16(_mm512_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    __m512i ia = _mm512_sub_epi16(_mm512_set1_epi16(255), a);
    __m512i result = DivideBy255(_mm512_add_epi16(_mm512_mullo_epi16(src, a), _mm512_mullo_epi16(dst, ia)));
    _mm256_mask_storeu_epi32(out + i, pixels, _mm512_maskz_cvtepi16_epi8(~__mmask32{0}, result));
  }
}

}  // namespace

const RectKernels& Avx512RectKernels() {
  static const RectKernels kernels = {Avx2RectKernels().filter,
                                      {{&Shade<false, false>, &Shade<false, true>},
                                       {&Shade<true, false>, &Shade<true, true>}}};
  return kernels;
}

}  // namespace d3d9
