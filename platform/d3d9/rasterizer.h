// Triangles in screen space onto a colour (and depth) buffer, with Direct3D 9's fill rules.
#pragma once

#include "d3d9/draw_state.h"

namespace d3d9 {

// Draws the triangles (three vertices each) of `vertices`, culling and filling as `record` says.
void DrawTriangles(const DrawRecord& record, const ScreenVertex* vertices, int triangleCount);

}  // namespace d3d9
