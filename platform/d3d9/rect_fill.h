// The game's pixel on a whole screen-aligned rectangle whose u follows the columns and v the rows
// (sprites, bricks, glyphs). The bilinear filter is separable there: each texel row the rectangle
// reads is filtered along u once for all its pixel columns, and a pixel then only weighs the two
// (or, between two levels, four) filtered rows of its own column. Every pixel loop reads memory
// in order, two pixels per iteration.
#pragma once

#include "d3d9/span.h"

namespace d3d9 {

// True when `c` (an affine, bilinear, modulate-over triangle) has u constant down its columns and
// v constant along its rows.
bool SuitsSeparableRect(const SpanContext& c);
// Shades the pixels [x0, x1) x [y0, y1), already clipped; false (nothing drawn) when a row reads
// too many texels, for the row-by-row form to draw.
bool FillModulateOverRect(const SpanContext& c, int x0, int y0, int x1, int y1);

}  // namespace d3d9
