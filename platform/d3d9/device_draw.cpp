// Scenes, clears and draws: the device's state becomes the plain records the rasteriser reads.
#include <algorithm>
#include <cstring>

#include "d3d9/device.h"
#include "d3d9/fill.h"
#include "d3d9/formats.h"
#include "d3d9/rasterizer.h"
#include "d3d9/surface.h"
#include "d3d9/texture.h"
#include "d3d9/vertex_pipeline.h"

namespace d3d9 {
namespace {

// Direct3D passes float states as the bits of a DWORD, so this reinterprets and does not convert:
// 0x3F800000 gives 1.0. memcpy avoids the undefined behaviour of a pointer cast.
float AsFloat(DWORD d) {
  float f;
  std::memcpy(&f, &d, 4);
  return f;
}

// Direct3D multiplies row vectors from the left, so in Mul(a, b) the transform `a` is applied
// first.
D3DMATRIX Mul(const D3DMATRIX& a, const D3DMATRIX& b) {
  D3DMATRIX r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
  return r;
}

// Rectangles that do not meet give an empty result, not an inverted one: 0..10 and 20..30 first
// give left 20 and right 10, then right is raised to 20. Further intersections stay empty, and
// loops over the result run zero times.
RECT Intersect(const RECT& a, const RECT& b) {
  RECT r = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (r.left > r.right) r.right = r.left;
  if (r.top > r.bottom) r.bottom = r.top;
  return r;
}

// Four triangles need 12 vertices as a list but 6 as a strip or fan. Points and lines give 0,
// which callers treat as an invalid call.
UINT VertexCountFor(D3DPRIMITIVETYPE type, UINT primitives) {
  switch (type) {
    case D3DPT_TRIANGLELIST: return primitives * 3;
    case D3DPT_TRIANGLESTRIP: case D3DPT_TRIANGLEFAN: return primitives + 2;
    default: return 0;
  }
}

}  // namespace

// BeginScene / EndScene: D3DERR_INVALIDCALL when already in (or not in) a scene.
HRESULT Device::BeginScene() {
  if (inScene_) return D3DERR_INVALIDCALL;
  inScene_ = true;
  return D3D_OK;
}

HRESULT Device::EndScene() {
  if (!inScene_) return D3DERR_INVALIDCALL;
  inScene_ = false;
  return D3D_OK;
}

// Relies on Clear for its checks: `r` must already lie inside the render target, and depthStencil_
// must be set when a depth or stencil flag is given.
void Device::ClearRect(const RECT& r, DWORD flags, D3DCOLOR color, float z, DWORD stencil) {
  if (r.left >= r.right || r.top >= r.bottom) return;
  if (flags & D3DCLEAR_TARGET) {
    ColorBuffer cb = renderTarget_->AsColorBuffer();
    // The pitch counts pixels. A single run is possible only when the rectangle spans the full
    // pitch; otherwise each row is filled separately so that pixels beside the rectangle stay
    // untouched.
    if (r.left == 0 && r.right == cb.pitch)  // whole rows: one run
      FillPixels(cb.pixels + (size_t)r.top * cb.pitch, (size_t)(r.bottom - r.top) * cb.pitch, color);
    else
      for (LONG y = r.top; y < r.bottom; ++y)
        FillPixels(cb.pixels + (size_t)y * cb.pitch + r.left, (size_t)(r.right - r.left), color);
    renderTarget_->NotifyChanged();
  }
  if (flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) {
    DepthBuffer db = depthStencil_->AsDepthBuffer();
    // The rectangle was limited to the colour target, and the depth surface may be smaller.
    RECT dr = Intersect(r, RECT{0, 0, db.width, db.height});
    uint32_t zval = (uint32_t)(std::clamp(z, 0.0f, 1.0f) * (float)db.depthMax + 0.5f);
    for (LONG y = dr.top; y < dr.bottom; ++y)
      for (LONG x = dr.left; x < dr.right; ++x) {
        uint32_t& v = db.values[(size_t)y * db.pitch + x];
        if (flags & D3DCLEAR_ZBUFFER) v = (v & ~db.depthMax) | zval;
        // Stencil occupies the top eight bits, and the mask keeps the 24 below them. Higher bits
        // of the argument are dropped, so 0x1FF stores 0xFF.
        if (flags & D3DCLEAR_STENCIL) v = (v & 0x00FFFFFFu) | (stencil & 0xFF) << 24;
      }
  }
}

// Clear: D3DERR_INVALIDCALL for no flags, rectangles promised but not given, a depth clear
// without a depth buffer or a stencil clear without stencil. Clears are limited to the viewport
// (and the scissor rectangle while it is enabled).
HRESULT Device::Clear(DWORD Count, const D3DRECT* pRects, DWORD Flags, D3DCOLOR Color, float Z, DWORD Stencil) {
  if (!(Flags & (D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) || (Count && !pRects))
    return D3DERR_INVALIDCALL;
  if ((Flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) && !depthStencil_) return D3DERR_INVALIDCALL;
  // Desc() can be called here because the line above has already refused a stencil clear with no
  // depth surface.
  if ((Flags & D3DCLEAR_STENCIL) && !HasStencil(depthStencil_->Desc().Format)) return D3DERR_INVALIDCALL;
  if ((Flags & D3DCLEAR_TARGET) && renderTarget_->IsLocked()) return D3DERR_INVALIDCALL;
  const D3DVIEWPORT9& vp = state_.viewport;
  const D3DSURFACE_DESC& d = renderTarget_->Desc();
  // The viewport may reach past the target, and the fills do no bounds check on the colour buffer,
  // so this intersection keeps the writes inside it.
  RECT area = Intersect(RECT{(LONG)vp.X, (LONG)vp.Y, (LONG)(vp.X + vp.Width), (LONG)(vp.Y + vp.Height)},
                        RECT{0, 0, (LONG)d.Width, (LONG)d.Height});
  if (state_.render[D3DRS_SCISSORTESTENABLE]) area = Intersect(area, state_.scissor);
  if (Count == 0) {
    ClearRect(area, Flags, Color, Z, Stencil);
    return D3D_OK;
  }
  // An inverted rectangle from the caller, such as x1 = 10 and x2 = 5, becomes empty in Intersect
  // and clears nothing.
  for (DWORD i = 0; i < Count; ++i)
    ClearRect(Intersect(area, RECT{pRects[i].x1, pRects[i].y1, pRects[i].x2, pRects[i].y2}), Flags, Color, Z, Stencil);
  return D3D_OK;
}

// Gathers what the rasteriser needs except the vertex side, which DrawPrimitiveUP fills in.
// Returns false with no target or a locked one. The clip rectangle ends up as the overlap of
// target, viewport, enabled scissor and, when depth is in use, the depth surface.
bool Device::BuildDrawRecord(DrawRecord& rec) {
  if (!renderTarget_ || renderTarget_->IsLocked()) return false;
  const DWORD* rs = state_.render;
  rec.target = renderTarget_->AsColorBuffer();
  RECT clip = {0, 0, rec.target.width, rec.target.height};
  const D3DVIEWPORT9& vp = state_.viewport;
  clip = Intersect(clip, RECT{(LONG)vp.X, (LONG)vp.Y, (LONG)(vp.X + vp.Width), (LONG)(vp.Y + vp.Height)});
  if (rs[D3DRS_SCISSORTESTENABLE]) clip = Intersect(clip, state_.scissor);
  RasterRecord& r = rec.raster;
  // Any value but D3DZB_FALSE turns depth on, so D3DZB_USEW acts like D3DZB_TRUE. Without a depth
  // surface it stays off whatever the state says, and rec.depth is not filled in.
  bool zOn = rs[D3DRS_ZENABLE] != D3DZB_FALSE && depthStencil_;
  if (zOn) {
    rec.depth = depthStencil_->AsDepthBuffer();
    clip = Intersect(clip, RECT{0, 0, rec.depth.width, rec.depth.height});
  }
  r.depthTest = zOn;
  // Turning the depth test off also stops depth writes, as Direct3D specifies.
  r.depthWrite = zOn && rs[D3DRS_ZWRITEENABLE];
  r.depthFunc = rs[D3DRS_ZFUNC];
  r.fillMode = rs[D3DRS_FILLMODE];
  r.cullMode = rs[D3DRS_CULLMODE];
  r.flatShade = rs[D3DRS_SHADEMODE] == D3DSHADE_FLAT;
  r.alphaTest = rs[D3DRS_ALPHATESTENABLE] != 0;
  r.alphaRef = rs[D3DRS_ALPHAREF];
  r.alphaFunc = rs[D3DRS_ALPHAFUNC];
  r.blend = rs[D3DRS_ALPHABLENDENABLE] != 0;
  r.srcBlend = rs[D3DRS_SRCBLEND];
  r.destBlend = rs[D3DRS_DESTBLEND];
  r.blendOp = rs[D3DRS_BLENDOP];
  r.colorWriteMask = rs[D3DRS_COLORWRITEENABLE] & 0xF;
  r.textureFactor = rs[D3DRS_TEXTUREFACTOR];
  r.clipLeft = clip.left, r.clipTop = clip.top, r.clipRight = clip.right, r.clipBottom = clip.bottom;
  // Only stage 0, sampler 0 and texture 0 are read; settings on higher stages have no effect on
  // the draw.
  const DWORD* st = state_.stage[0];
  rec.stage = {st[D3DTSS_COLOROP], st[D3DTSS_COLORARG1], st[D3DTSS_COLORARG2],
               st[D3DTSS_ALPHAOP], st[D3DTSS_ALPHAARG1], st[D3DTSS_ALPHAARG2]};
  const DWORD* sm = state_.sampler[0];
  rec.sampler.addressU = sm[D3DSAMP_ADDRESSU];
  rec.sampler.addressV = sm[D3DSAMP_ADDRESSV];
  rec.sampler.border = sm[D3DSAMP_BORDERCOLOR];
  // Reduced to 1 for point and 2 for linear. D3DTEXF_NONE counts as point, and anisotropic and
  // above count as linear.
  rec.sampler.magFilter = sm[D3DSAMP_MAGFILTER] >= D3DTEXF_LINEAR ? 2 : 1;
  rec.sampler.minFilter = sm[D3DSAMP_MINFILTER] >= D3DTEXF_LINEAR ? 2 : 1;
  // Unlike the two filters above, 0 (D3DTEXF_NONE) is kept, since it means no mipmapping.
  rec.sampler.mipFilter = std::min<DWORD>(sm[D3DSAMP_MIPFILTER], 2);
  rec.sampler.lodBias = AsFloat(sm[D3DSAMP_MIPMAPLODBIAS]);
  // Clamped while still unsigned: 0xFFFFFFFF becomes 16, where a direct cast to int would give -1.
  rec.sampler.maxMipLevel = (int)std::min<DWORD>(sm[D3DSAMP_MAXMIPLEVEL], 16);
  if (Texture* t = state_.textures[0]) rec.levels = t->SamplingLevels();
  return true;
}

// DrawPrimitiveUP: D3DERR_INVALIDCALL outside a scene, without a vertex format, for a stride
// shorter than the format, no data, or primitives other than triangles (lists, strips, fans).
HRESULT Device::DrawPrimitiveUP(D3DPRIMITIVETYPE PrimitiveType, UINT PrimitiveCount, const void* pData, UINT Stride) {
  // A stride of 0 means the current FVF cannot be drawn and is refused below.
  UINT need = FvfStride(state_.fvf);
  if (!inScene_ || !pData || need == 0 || Stride < need || VertexCountFor(PrimitiveType, PrimitiveCount) == 0)
    return D3DERR_INVALIDCALL;
  DrawRecord rec;
  if (!BuildDrawRecord(rec)) return D3DERR_INVALIDCALL;
  VertexRecord vr;
  vr.fvf = state_.fvf;
  // World first, then view, then projection. D3DTS_WORLD is index 256, so the transform array must
  // reach at least that far.
  vr.worldViewProjection = Mul(Mul(state_.transform[D3DTS_WORLD], state_.transform[D3DTS_VIEW]),
                               state_.transform[D3DTS_PROJECTION]);
  vr.viewport = state_.viewport;
  // XYZRHW positions are already in screen space, so lighting is off for them even when the render
  // state asks for it.
  vr.lighting = state_.render[D3DRS_LIGHTING] && (state_.fvf & D3DFVF_POSITION_MASK) != D3DFVF_XYZRHW;
  vr.colorVertex = state_.render[D3DRS_COLORVERTEX] != 0;
  vr.diffuseSource = state_.render[D3DRS_DIFFUSEMATERIALSOURCE];
  vr.ambientSource = state_.render[D3DRS_AMBIENTMATERIALSOURCE];
  vr.emissiveSource = state_.render[D3DRS_EMISSIVEMATERIALSOURCE];
  vr.ambient = state_.render[D3DRS_AMBIENT];
  vr.material = state_.material;
  scratch_.clear();
  if (!AssembleTriangles(vr, PrimitiveType, PrimitiveCount, pData, Stride, scratch_)) return D3DERR_INVALIDCALL;
  DrawTriangles(rec, scratch_.data(), (int)(scratch_.size() / 3));
  renderTarget_->NotifyChanged();
  return D3D_OK;
}

// DrawIndexedPrimitiveUP: as DrawPrimitiveUP, with 16- or 32-bit indices that must stay below
// MinVertexIndex + NumVertices (D3DERR_INVALIDCALL otherwise).
HRESULT Device::DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE PrimitiveType, UINT MinVertexIndex, UINT NumVertices,
                                       UINT PrimitiveCount, const void* pIndexData, D3DFORMAT IndexDataFormat,
                                       const void* pVertexData, UINT Stride) {
  UINT count = VertexCountFor(PrimitiveType, PrimitiveCount);
  if (!pIndexData || !pVertexData || count == 0 || Stride == 0 ||
      (IndexDataFormat != D3DFMT_INDEX16 && IndexDataFormat != D3DFMT_INDEX32))
    return D3DERR_INVALIDCALL;
  // Copies one vertex per index so that the rest of the draw can run unindexed. Two list triangles
  // sharing four vertices of 24 bytes become six vertices, 144 bytes.
  std::vector<uint8_t> gathered((size_t)count * Stride);
  const uint8_t* src = static_cast<const uint8_t*>(pVertexData);
  for (UINT i = 0; i < count; ++i) {
    uint32_t index = IndexDataFormat == D3DFMT_INDEX16 ? static_cast<const uint16_t*>(pIndexData)[i]
                                                       : static_cast<const uint32_t*>(pIndexData)[i];
    // Added in 64 bits because the 32-bit sum could wrap to a small number and refuse valid
    // indices.
    if (index >= (uint64_t)MinVertexIndex + NumVertices) return D3DERR_INVALIDCALL;
    std::memcpy(&gathered[(size_t)i * Stride], src + (size_t)index * Stride, Stride);
  }
  // The scene, vertex format and minimum stride checks happen in this call. The buffer needs to
  // live only until it returns.
  return DrawPrimitiveUP(PrimitiveType, PrimitiveCount, gathered.data(), Stride);
}

}  // namespace d3d9
