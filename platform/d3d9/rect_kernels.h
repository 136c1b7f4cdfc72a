// The pixel loops of the rectangle fill, once per instruction set: SSE2 everywhere, AVX2 (four
// pixels per iteration instead of two) and AVX-512 (eight) where the processor has them. All give
// the same values.
#pragma once

#include <cstdint>

namespace d3d9 {

// A filtered column: four 16-bit lanes (B, G, R, A); a column's weights: (256 - w) x 4, w x 4.
constexpr int kColumnLanes = 4;
constexpr int kWeightLanes = 8;
// Bands are padded to a multiple of this many columns, so that the widest loop never stops early.
constexpr int kColumnGroup = 4;

// One row of pixels of a band: the filtered texel rows above and below of each level, their
// weights (of 256), the levels' weights, and the colour at the first pixel and its step (8.16
// lanes B, G, R, A).
struct RectRow {
  const uint16_t *a0, *a1, *b0, *b1;
  uint16_t ka0, ka1, kb0, kb1;
  uint16_t wa, wb;
  int32_t col[4], dcol[4];
  uint32_t destAlpha;  // or-ed into the target's pixels (opaque for targets without alpha)
};

struct RectKernels {
  // out[k] = (laidOut[o] * (256 - w) + laidOut[o + 1] * w) / 256 per lane, o = offsets[k], for a
  // multiple of kColumnGroup columns.
  void (*filter)(const uint32_t* laidOut, const int* offsets, const uint16_t* weights, int columns, uint16_t* out);
  // Texture times colour, source alpha over `out`, for `count` pixels; [two levels][one colour].
  void (*shade[2][2])(const RectRow& row, uint32_t* out, int count);
};

const RectKernels& Sse2RectKernels();
const RectKernels& Avx2RectKernels();    // only for processors with AVX2
const RectKernels& Avx512RectKernels();  // only for processors with AVX-512 BW and VL
// The widest set this processor runs.
const RectKernels& BestRectKernels();

}  // namespace d3d9
