// The game's pixel arithmetic four pixels at a time in AVX2 registers: a 256-bit register holds
// two pixels in each 128-bit half, in memory order, four 16-bit lanes (B, G, R, A) each. The same
// operations as simd_pixels.h, so the values are its own. For functions compiled for AVX2 only;
// each includer gets its own copy (static), so no other code links against them.
#pragma once

#include <immintrin.h>

namespace d3d9 {

[[gnu::target("avx2"), gnu::always_inline]] static inline __m256i DivideBy255Wide(__m256i x) {
  return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

// a * (256 - w) + b * w, over 256.
[[gnu::target("avx2"), gnu::always_inline]] static inline __m256i Lerp256Wide(__m256i a, __m256i b, uint32_t w) {
  return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(a, _mm256_set1_epi16((short)(256 - w))),
                                            _mm256_mullo_epi16(b, _mm256_set1_epi16((short)w))), 8);
}

// Texture times diffuse, then source alpha over the destination.
[[gnu::target("avx2"), gnu::always_inline]] static inline __m256i ModulateOverFour(__m256i tex, __m256i diffuse,
                                                                                  __m256i dst) {
  __m256i src = DivideBy255Wide(_mm256_mullo_epi16(tex, diffuse));
  __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
  __m256i ia = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
  return DivideBy255Wide(_mm256_add_epi16(_mm256_mullo_epi16(src, a), _mm256_mullo_epi16(dst, ia)));
}

// The colours of four pixels from 8.16 lanes and their step, clamped to bytes.
[[gnu::target("avx2"), gnu::always_inline]] static inline __m256i DiffuseOfFour(__m128i col, __m128i dcol) {
  __m128i c1 = _mm_add_epi32(col, dcol), c2 = _mm_add_epi32(c1, dcol), c3 = _mm_add_epi32(c2, dcol);
  __m256i lanes = _mm256_set_m128i(_mm_packs_epi32(_mm_srai_epi32(c2, 16), _mm_srai_epi32(c3, 16)),
                                   _mm_packs_epi32(_mm_srai_epi32(col, 16), _mm_srai_epi32(c1, 16)));
  return _mm256_min_epi16(_mm256_max_epi16(lanes, _mm256_setzero_si256()), _mm256_set1_epi16(255));
}

// Four target pixels, with `destAlpha` or-ed in, as lanes; and back.
[[gnu::target("avx2"), gnu::always_inline]] static inline __m256i LoadFour(const uint32_t* p, uint32_t destAlpha) {
  __m128i bytes = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), _mm_set1_epi32((int)destAlpha));
  return _mm256_cvtepu8_epi16(bytes);
}
[[gnu::target("avx2"), gnu::always_inline]] static inline void StoreFour(uint32_t* p, __m256i lanes) {
  __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(lanes, lanes), _MM_SHUFFLE(3, 1, 2, 0));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(packed));
}

}  // namespace d3d9
