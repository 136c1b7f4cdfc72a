// The plain records the rasteriser works from. The COM objects translate device state into these
// once per draw call; nothing below this line knows about interfaces or reference counts.
#pragma once

#include <cstdint>
#include <vector>

namespace d3d9 {

struct ColorBuffer {
  uint32_t* pixels = nullptr;
  int pitch = 0;  // in pixels
  int width = 0;
  int height = 0;
  bool hasAlpha = false;  // A8R8G8B8; X8R8G8B8 reads back as opaque
};

struct DepthBuffer {
  uint32_t* values = nullptr;  // depth in the low 24 (or 16) bits, stencil in the top 8
  int pitch = 0;
  int width = 0;
  int height = 0;
  uint32_t depthMax = 0xFFFF;
};

// One mip level, decoded to ARGB.
struct TextureLevel {
  const uint32_t* texels = nullptr;
  int width = 0;
  int height = 0;
};

struct SamplerRecord {
  uint32_t addressU = 1, addressV = 1;  // D3DTADDRESS_*
  uint32_t border = 0;
  uint32_t magFilter = 1, minFilter = 1, mipFilter = 0;  // D3DTEXF_*
  float lodBias = 0.0f;
  int maxMipLevel = 0;
};

struct StageRecord {
  uint32_t colorOp = 4, colorArg1 = 2, colorArg2 = 1;  // D3DTOP_* / D3DTA_*
  uint32_t alphaOp = 2, alphaArg1 = 2, alphaArg2 = 1;
};

struct RasterRecord {
  uint32_t fillMode = 3;   // D3DFILL_*
  uint32_t cullMode = 3;   // D3DCULL_*
  bool flatShade = false;
  bool depthTest = false, depthWrite = false;
  uint32_t depthFunc = 4;  // D3DCMP_*
  bool alphaTest = false;
  uint32_t alphaRef = 0, alphaFunc = 8;
  bool blend = false;
  uint32_t srcBlend = 2, destBlend = 1, blendOp = 1;  // D3DBLEND_* / D3DBLENDOP_*
  uint32_t colorWriteMask = 0xF;
  uint32_t textureFactor = 0xFFFFFFFF;
  int clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;  // viewport ∩ scissor ∩ target
};

struct DrawRecord {
  ColorBuffer target;
  DepthBuffer depth;   // values null = no depth buffer
  RasterRecord raster;
  StageRecord stage;
  SamplerRecord sampler;
  std::vector<TextureLevel> levels;  // empty = no texture (reads as opaque white)
};

// A vertex after transformation: screen position, 1/w, and the attributes.
struct ScreenVertex {
  float x, y, z, rhw;
  float r, g, b, a;  // 0..1
  float u, v;
};

}  // namespace d3d9
