// Setting and reading the device's state.
#include <cstring>

#include "d3d9/device.h"
#include "d3d9/state_block.h"
#include "d3d9/texture.h"
#include "d3d9/vertex_pipeline.h"

namespace d3d9 {
namespace {

int TransformIndex(D3DTRANSFORMSTATETYPE t) {
  int i = (int)t;
  return (i >= 0 && i < kTransformCount) ? i : -1;
}

D3DMATRIX Multiply(const D3DMATRIX& a, const D3DMATRIX& b) {
  D3DMATRIX r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
  return r;
}

}  // namespace

// SetTransform and friends: D3DERR_INVALIDCALL for a null matrix or an unknown transform.
HRESULT Device::SetTransform(D3DTRANSFORMSTATETYPE State, const D3DMATRIX* pMatrix) {
  int i = TransformIndex(State);
  if (i < 0 || !pMatrix) return D3DERR_INVALIDCALL;
  state_.transform[i] = *pMatrix;
  return D3D_OK;
}

HRESULT Device::GetTransform(D3DTRANSFORMSTATETYPE State, D3DMATRIX* pMatrix) {
  int i = TransformIndex(State);
  if (i < 0 || !pMatrix) return D3DERR_INVALIDCALL;
  *pMatrix = state_.transform[i];
  return D3D_OK;
}

HRESULT Device::MultiplyTransform(D3DTRANSFORMSTATETYPE State, const D3DMATRIX* pMatrix) {
  int i = TransformIndex(State);
  if (i < 0 || !pMatrix) return D3DERR_INVALIDCALL;
  state_.transform[i] = Multiply(*pMatrix, state_.transform[i]);
  return D3D_OK;
}

// SetViewport: D3DERR_INVALIDCALL for a viewport reaching outside the render target or a depth
// range outside 0..1.
HRESULT Device::SetViewport(const D3DVIEWPORT9* vp) {
  if (!vp || !renderTarget_) return D3DERR_INVALIDCALL;
  const D3DSURFACE_DESC& d = renderTarget_->Desc();
  if ((uint64_t)vp->X + vp->Width > d.Width || (uint64_t)vp->Y + vp->Height > d.Height || vp->Width == 0 ||
      vp->Height == 0 || vp->MinZ < 0.0f || vp->MaxZ > 1.0f || vp->MinZ > vp->MaxZ)
    return D3DERR_INVALIDCALL;
  state_.viewport = *vp;
  return D3D_OK;
}

HRESULT Device::GetViewport(D3DVIEWPORT9* vp) {
  if (!vp) return D3DERR_INVALIDCALL;
  *vp = state_.viewport;
  return D3D_OK;
}

HRESULT Device::SetMaterial(const D3DMATERIAL9* m) {
  if (!m) return D3DERR_INVALIDCALL;
  state_.material = *m;
  return D3D_OK;
}

HRESULT Device::GetMaterial(D3DMATERIAL9* m) {
  if (!m) return D3DERR_INVALIDCALL;
  *m = state_.material;
  return D3D_OK;
}

// Lights are kept and reported back; the device lights with the ambient and emissive terms only
// (its caps report no active lights).
HRESULT Device::SetLight(DWORD Index, const D3DLIGHT9* pLight) {
  if (!pLight) return D3DERR_INVALIDCALL;
  auto it = state_.lights.find(Index);
  BOOL enabled = it != state_.lights.end() ? it->second.enabled : FALSE;
  state_.lights[Index] = {*pLight, enabled};
  return D3D_OK;
}

HRESULT Device::GetLight(DWORD Index, D3DLIGHT9* pLight) {
  auto it = state_.lights.find(Index);
  if (!pLight || it == state_.lights.end()) return D3DERR_INVALIDCALL;
  *pLight = it->second.light;
  return D3D_OK;
}

HRESULT Device::LightEnable(DWORD Index, BOOL Enable) {
  auto it = state_.lights.find(Index);
  if (it == state_.lights.end()) {
    D3DLIGHT9 def = {};
    def.Type = D3DLIGHT_DIRECTIONAL;
    def.Diffuse = {1.0f, 1.0f, 1.0f, 0.0f};
    def.Direction = {0.0f, 0.0f, 1.0f};
    state_.lights[Index] = {def, Enable};
  } else {
    it->second.enabled = Enable;
  }
  return D3D_OK;
}

HRESULT Device::GetLightEnable(DWORD Index, BOOL* pEnable) {
  auto it = state_.lights.find(Index);
  if (!pEnable || it == state_.lights.end()) return D3DERR_INVALIDCALL;
  *pEnable = it->second.enabled ? 128 : 0;  // the published "enabled" value is nonzero, not TRUE
  return D3D_OK;
}

// SetRenderState: D3DERR_INVALIDCALL for a state outside the table.
HRESULT Device::SetRenderState(D3DRENDERSTATETYPE State, DWORD Value) {
  if ((DWORD)State >= 256) return D3DERR_INVALIDCALL;
  state_.render[State] = Value;
  return D3D_OK;
}

HRESULT Device::GetRenderState(D3DRENDERSTATETYPE State, DWORD* pValue) {
  if ((DWORD)State >= 256 || !pValue) return D3DERR_INVALIDCALL;
  *pValue = state_.render[State];
  return D3D_OK;
}

// CreateStateBlock: D3DERR_INVALIDCALL for a type other than the three published ones. Every
// type captures the whole state: a superset of the partial types, which is what they restore.
HRESULT Device::CreateStateBlock(D3DSTATEBLOCKTYPE Type, IDirect3DStateBlock9** ppSB) {
  if (!ppSB) return D3DERR_INVALIDCALL;
  *ppSB = nullptr;
  if (Type != D3DSBT_ALL && Type != D3DSBT_PIXELSTATE && Type != D3DSBT_VERTEXSTATE) return D3DERR_INVALIDCALL;
  *ppSB = new StateBlock(this);
  return D3D_OK;
}

HRESULT Device::GetTexture(DWORD Stage, IDirect3DBaseTexture9** ppTexture) {
  if (Stage >= (DWORD)kStageCount || !ppTexture) return D3DERR_INVALIDCALL;
  Texture* t = state_.textures[Stage];
  *ppTexture = t;
  if (t) t->AddRef();
  return D3D_OK;
}

// SetTexture: D3DERR_INVALIDCALL for a stage the device does not keep or a texture that is not
// a 2D texture.
HRESULT Device::SetTexture(DWORD Stage, IDirect3DBaseTexture9* pTexture) {
  if (Stage >= (DWORD)kStageCount) return D3DERR_INVALIDCALL;
  if (pTexture && pTexture->GetType() != D3DRTYPE_TEXTURE) return D3DERR_INVALIDCALL;
  Texture* t = pTexture ? static_cast<Texture*>(static_cast<IDirect3DTexture9*>(pTexture)) : nullptr;
  if (t) t->Bind();
  Texture* old = state_.textures[Stage];
  state_.textures[Stage] = t;
  if (old) old->Unbind();
  return D3D_OK;
}

HRESULT Device::GetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD* pValue) {
  if (Stage >= (DWORD)kStageCount || (DWORD)Type >= 33 || !pValue) return D3DERR_INVALIDCALL;
  *pValue = state_.stage[Stage][Type];
  return D3D_OK;
}

HRESULT Device::SetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD Value) {
  if (Stage >= (DWORD)kStageCount || (DWORD)Type >= 33) return D3DERR_INVALIDCALL;
  state_.stage[Stage][Type] = Value;
  return D3D_OK;
}

HRESULT Device::GetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD* pValue) {
  if (Sampler >= (DWORD)kSamplerCount || (DWORD)Type >= 14 || !pValue) return D3DERR_INVALIDCALL;
  *pValue = state_.sampler[Sampler][Type];
  return D3D_OK;
}

HRESULT Device::SetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD Value) {
  if (Sampler >= (DWORD)kSamplerCount || (DWORD)Type >= 14) return D3DERR_INVALIDCALL;
  state_.sampler[Sampler][Type] = Value;
  return D3D_OK;
}

// ValidateDevice: one pass when stage 0 uses only what the device renders and later stages are
// off; D3DERR_UNSUPPORTEDCOLOROPERATION / D3DERR_UNSUPPORTEDALPHAOPERATION otherwise.
HRESULT Device::ValidateDevice(DWORD* pNumPasses) {
  auto supported = [](DWORD op) { return op >= D3DTOP_DISABLE && op <= D3DTOP_ADD; };
  if (!supported(state_.stage[0][D3DTSS_COLOROP])) return D3DERR_UNSUPPORTEDCOLOROPERATION;
  if (!supported(state_.stage[0][D3DTSS_ALPHAOP])) return D3DERR_UNSUPPORTEDALPHAOPERATION;
  if (state_.stage[0][D3DTSS_COLOROP] != D3DTOP_DISABLE && state_.stage[1][D3DTSS_COLOROP] != D3DTOP_DISABLE)
    return D3DERR_TOOMANYOPERATIONS;
  if (pNumPasses) *pNumPasses = 1;
  return D3D_OK;
}

HRESULT Device::SetScissorRect(const RECT* pRect) {
  if (!pRect) return D3DERR_INVALIDCALL;
  state_.scissor = *pRect;
  return D3D_OK;
}

HRESULT Device::GetScissorRect(RECT* pRect) {
  if (!pRect) return D3DERR_INVALIDCALL;
  *pRect = state_.scissor;
  return D3D_OK;
}

// SetSoftwareVertexProcessing: only a mixed-processing device can switch.
HRESULT Device::SetSoftwareVertexProcessing(BOOL bSoftware) {
  if (!(flags_ & D3DCREATE_MIXED_VERTEXPROCESSING)) return D3DERR_INVALIDCALL;
  state_.softwareVertexProcessing = bSoftware != 0;
  return D3D_OK;
}

// SetFVF: D3DERR_INVALIDCALL for a format the device cannot read.
HRESULT Device::SetFVF(DWORD FVF) {
  if (FVF != 0 && FvfStride(FVF) == 0) return D3DERR_INVALIDCALL;
  state_.fvf = FVF;
  return D3D_OK;
}

HRESULT Device::GetFVF(DWORD* pFVF) {
  if (!pFVF) return D3DERR_INVALIDCALL;
  *pFVF = state_.fvf;
  return D3D_OK;
}

// The device has no programmable stages: null (the fixed function) is the only shader, and no
// declaration other than none.
HRESULT Device::SetVertexShader(IDirect3DVertexShader9* pShader) { return pShader ? D3DERR_INVALIDCALL : D3D_OK; }
HRESULT Device::GetVertexShader(IDirect3DVertexShader9** ppShader) {
  if (!ppShader) return D3DERR_INVALIDCALL;
  *ppShader = nullptr;
  return D3D_OK;
}
HRESULT Device::SetPixelShader(IDirect3DPixelShader9* pShader) { return pShader ? D3DERR_INVALIDCALL : D3D_OK; }
HRESULT Device::GetPixelShader(IDirect3DPixelShader9** ppShader) {
  if (!ppShader) return D3DERR_INVALIDCALL;
  *ppShader = nullptr;
  return D3D_OK;
}
HRESULT Device::SetVertexDeclaration(IDirect3DVertexDeclaration9* pDecl) { return pDecl ? D3DERR_INVALIDCALL : D3D_OK; }
HRESULT Device::GetVertexDeclaration(IDirect3DVertexDeclaration9** ppDecl) {
  if (!ppDecl) return D3DERR_INVALIDCALL;
  *ppDecl = nullptr;
  return D3D_OK;
}

}  // namespace d3d9
