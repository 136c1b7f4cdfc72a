// Filling runs of 32-bit values (clears) at memory speed: aligned 16-byte stores, four at a time.
#pragma once

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>

namespace d3d9 {

inline void FillPixels(uint32_t* p, size_t count, uint32_t value) {
  while (count && (reinterpret_cast<uintptr_t>(p) & 15)) *p++ = value, --count;
  const __m128i v = _mm_set1_epi32((int)value);
  for (; count >= 16; count -= 16, p += 16) {
    _mm_store_si128(reinterpret_cast<__m128i*>(p), v);
    _mm_store_si128(reinterpret_cast<__m128i*>(p + 4), v);
    _mm_store_si128(reinterpret_cast<__m128i*>(p + 8), v);
    _mm_store_si128(reinterpret_cast<__m128i*>(p + 12), v);
  }
  for (; count >= 4; count -= 4, p += 4) _mm_store_si128(reinterpret_cast<__m128i*>(p), v);
  while (count--) *p++ = value;
}

}  // namespace d3d9
