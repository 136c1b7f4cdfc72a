// The game's pixel on rows where the texture's v does not change along the row (quads aligned
// with the screen, glyphs): each level's two texel rows are blended vertically once per span, so
// that a pixel only blends two neighbours of that row, and no addressing is left in its loop.
// Blending vertically first rounds differently from the per-pixel form, within one step.
#pragma once

#include "d3d9/span.h"

namespace d3d9 {

// True when `c` (an affine, bilinear, modulate-over triangle) keeps v constant along its rows.
bool SuitsRowSpans(const SpanContext& c);
// One row of such a triangle; falls back to SpanModulateOver when a span reads too many texels.
void SpanModulateOverRows(const SpanContext& c, int y, int x0, int x1);
// The per-pixel form of the same pixel, for any affine triangle.
void SpanModulateOver(const SpanContext& c, int y, int x0, int x1);

}  // namespace d3d9
