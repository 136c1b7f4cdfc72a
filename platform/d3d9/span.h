// Span functions: one row of covered pixels of a triangle. Each draw call picks one variant from
// a table of template instances, so the state decisions stay out of the pixel loop.
#pragma once

#include "d3d9/draw_state.h"
#include "d3d9/fixed_sampler.h"

namespace d3d9 {

enum Attr { kRhw, kZ, kR, kG, kB, kA, kU, kV, kAttrCount };

// Planes of the triangle's attributes: value(x, y) = base + dx * x + dy * y, in pixel units.
// With perspective, colour and texture coordinates are planes of value * rhw.
struct SpanContext {
  const DrawRecord* record;
  float base[kAttrCount], dx[kAttrCount], dy[kAttrCount];
  float lod;          // level of detail of an affine triangle (constant across it)
  float texW, texH;
  uint32_t flatColor; // the first vertex's colour, for flat shading
  TexturePlan plan;   // affine triangles: the levels sampled, chosen from `lod`
};

using SpanFunction = void (*)(const SpanContext& ctx, int y, int x0, int x1);

// The variant for this draw call; `perspective` when the triangle's vertices differ in w.
SpanFunction PickSpanFunction(const DrawRecord& record, bool perspective);
// The same, given the triangle's set-up context (its texture plan may allow a faster variant).
SpanFunction PickSpanFunction(const DrawRecord& record, bool perspective, const SpanContext& c);

}  // namespace d3d9
