// From the application's vertices to screen-space triangles: vertex format decoding, the
// world-view-projection transform, the lighting the device keeps, clipping to the view volume,
// and the viewport mapping.
#pragma once

#include <vector>

#include "d3d9types.h"
#include "d3d9/draw_state.h"

namespace d3d9 {

struct VertexRecord {
  DWORD fvf = 0;
  D3DMATRIX worldViewProjection = {};
  D3DVIEWPORT9 viewport = {};
  bool lighting = false;            // only the ambient and emissive terms: the device keeps no lights
  bool colorVertex = true;
  DWORD diffuseSource = 1, ambientSource = 0, emissiveSource = 0;  // D3DMCS_*
  DWORD ambient = 0;                // D3DRS_AMBIENT
  D3DMATERIAL9 material = {};
};

// Byte size of one vertex of `fvf`, 0 for a format the device cannot read.
UINT FvfStride(DWORD fvf);

// Appends the triangles (three vertices each, clipped) of the primitives to `out`. Returns false
// for a primitive type the device does not draw.
bool AssembleTriangles(const VertexRecord& rec, D3DPRIMITIVETYPE type, UINT primitiveCount,
                       const void* data, UINT stride, std::vector<ScreenVertex>& out);

}  // namespace d3d9
