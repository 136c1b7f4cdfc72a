// The per-pixel form of the game's pixel (slanted triangles such as the paddle's strip), four
// pixels per iteration with AVX2 gathers. The values are those of SpanModulateOver.
#pragma once

#include "d3d9/span.h"

namespace d3d9 {

// Only for processors with AVX2 (CpuHasAvx2).
void SpanModulateOverWide(const SpanContext& c, int y, int x0, int x1);

}  // namespace d3d9
