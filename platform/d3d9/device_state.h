// Everything a state block captures: render, texture-stage and sampler states, transforms,
// viewport, scissor, material, lights, vertex format and bound textures.
#pragma once

#include <map>

#include "d3d9.h"
#include "d3d9/config.h"

namespace d3d9 {

class Texture;

struct LightSlot {
  D3DLIGHT9 light;
  BOOL enabled;
};

struct DeviceState {
  DWORD render[256];
  DWORD stage[kStageCount][33];
  DWORD sampler[kSamplerCount][14];
  D3DMATRIX transform[kTransformCount];
  Texture* textures[kStageCount];  // each bound by whoever holds this state
  D3DVIEWPORT9 viewport;
  RECT scissor;
  DWORD fvf;
  D3DMATERIAL9 material;
  std::map<DWORD, LightSlot> lights;
  BOOL softwareVertexProcessing;
};

// The device's state after creation and reset, for a render target of width x height.
void SetDefaultState(DeviceState& s, UINT width, UINT height, bool autoDepth);
// Copies `from` into `to`, moving texture bindings (binds the new, unbinds the old).
void CopyState(DeviceState& to, const DeviceState& from);
// Unbinds every texture of `s` and clears the slots.
void UnbindTextures(DeviceState& s);

}  // namespace d3d9
