/*
 * Builds the default device state and copies whole states between DeviceState objects.
 * SetDefaultState first drops the old texture bindings, then fills the render, stage and sampler
 * tables through three helpers and sets the remaining fields itself. Each texture slot stands for
 * a binding, so it and CopyState both release old slots through UnbindTextures instead of
 * overwriting the pointers.
 */
#include "d3d9/device_state.h"

#include <cstring>

#include "d3d9/texture.h"

namespace d3d9 {
namespace {

// Render states are DWORDs, so a float state is stored as its bit pattern: 1.0f becomes
// 0x3F800000, where a cast would give 1.
DWORD FloatBits(float f) {
  DWORD d;
  std::memcpy(&d, &f, 4);
  return d;
}

void DefaultRenderStates(DWORD* r, bool autoDepth) {
  // States not named below stay 0, which for switches such as alpha blending and fog means off.
  std::memset(r, 0, 256 * sizeof(DWORD));
  r[D3DRS_ZENABLE] = autoDepth ? D3DZB_TRUE : D3DZB_FALSE;
  r[D3DRS_FILLMODE] = D3DFILL_SOLID;
  r[D3DRS_SHADEMODE] = D3DSHADE_GOURAUD;
  r[D3DRS_ZWRITEENABLE] = TRUE;
  r[D3DRS_LASTPIXEL] = TRUE;
  r[D3DRS_SRCBLEND] = D3DBLEND_ONE;
  r[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
  r[D3DRS_CULLMODE] = D3DCULL_CCW;
  r[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
  r[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
  r[D3DRS_FOGEND] = FloatBits(1.0f);
  r[D3DRS_FOGDENSITY] = FloatBits(1.0f);
  r[D3DRS_STENCILFAIL] = r[D3DRS_STENCILZFAIL] = r[D3DRS_STENCILPASS] = D3DSTENCILOP_KEEP;
  r[D3DRS_STENCILFUNC] = D3DCMP_ALWAYS;
  r[D3DRS_STENCILMASK] = r[D3DRS_STENCILWRITEMASK] = 0xFFFFFFFF;
  r[D3DRS_TEXTUREFACTOR] = 0xFFFFFFFF;
  r[D3DRS_CLIPPING] = TRUE;
  r[D3DRS_LIGHTING] = TRUE;
  r[D3DRS_COLORVERTEX] = TRUE;
  r[D3DRS_LOCALVIEWER] = TRUE;
  r[D3DRS_DIFFUSEMATERIALSOURCE] = D3DMCS_COLOR1;
  r[D3DRS_SPECULARMATERIALSOURCE] = D3DMCS_COLOR2;
  r[D3DRS_POINTSIZE] = r[D3DRS_POINTSIZE_MIN] = r[D3DRS_POINTSCALE_A] = FloatBits(1.0f);
  r[D3DRS_MULTISAMPLEANTIALIAS] = TRUE;
  r[D3DRS_MULTISAMPLEMASK] = 0xFFFFFFFF;
  r[D3DRS_POINTSIZE_MAX] = FloatBits(64.0f);
  r[D3DRS_COLORWRITEENABLE] = r[D3DRS_COLORWRITEENABLE1] = 0xF;
  r[D3DRS_COLORWRITEENABLE2] = r[D3DRS_COLORWRITEENABLE3] = 0xF;
  r[D3DRS_BLENDOP] = r[D3DRS_BLENDOPALPHA] = D3DBLENDOP_ADD;
  r[D3DRS_POSITIONDEGREE] = D3DDEGREE_CUBIC;
  r[D3DRS_NORMALDEGREE] = D3DDEGREE_LINEAR;
  r[D3DRS_MINTESSELLATIONLEVEL] = r[D3DRS_MAXTESSELLATIONLEVEL] = FloatBits(1.0f);
  r[D3DRS_ADAPTIVETESS_Z] = FloatBits(1.0f);
  r[D3DRS_CCW_STENCILFAIL] = r[D3DRS_CCW_STENCILZFAIL] = r[D3DRS_CCW_STENCILPASS] = D3DSTENCILOP_KEEP;
  r[D3DRS_CCW_STENCILFUNC] = D3DCMP_ALWAYS;
  r[D3DRS_BLENDFACTOR] = 0xFFFFFFFF;
  r[D3DRS_SRCBLENDALPHA] = D3DBLEND_ONE;
  r[D3DRS_DESTBLENDALPHA] = D3DBLEND_ZERO;
}

void DefaultStageStates(DWORD (*st)[33]) {
  for (int i = 0; i < kStageCount; ++i) {
    DWORD* s = st[i];
    std::memset(s, 0, 33 * sizeof(DWORD));
    // 0 is not a valid operation, so later stages need an explicit D3DTOP_DISABLE. Stage 0
    // multiplies the texture by the current colour, a setup ValidateDevice accepts as one pass.
    s[D3DTSS_COLOROP] = i == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
    s[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
    s[D3DTSS_COLORARG2] = D3DTA_CURRENT;
    s[D3DTSS_ALPHAOP] = i == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
    s[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
    s[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
    s[D3DTSS_TEXCOORDINDEX] = (DWORD)i;
    s[D3DTSS_TEXTURETRANSFORMFLAGS] = D3DTTFF_DISABLE;
    // The zero fill would mean D3DTA_DIFFUSE here, so D3DTA_CURRENT has to be written out.
    s[D3DTSS_COLORARG0] = s[D3DTSS_ALPHAARG0] = s[D3DTSS_RESULTARG] = D3DTA_CURRENT;
  }
}

void DefaultSamplerStates(DWORD (*sm)[14]) {
  for (int i = 0; i < kSamplerCount; ++i) {
    DWORD* s = sm[i];
    std::memset(s, 0, 14 * sizeof(DWORD));
    s[D3DSAMP_ADDRESSU] = s[D3DSAMP_ADDRESSV] = s[D3DSAMP_ADDRESSW] = D3DTADDRESS_WRAP;
    s[D3DSAMP_MAGFILTER] = s[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
    s[D3DSAMP_MIPFILTER] = D3DTEXF_NONE;
    s[D3DSAMP_MAXANISOTROPY] = 1;
  }
}

}  // namespace

void SetDefaultState(DeviceState& s, UINT width, UINT height, bool autoDepth) {
  // Reads the old slots, so they must hold null or bound textures on entry, even in a new state.
  UnbindTextures(s);
  DefaultRenderStates(s.render, autoDepth);
  DefaultStageStates(s.stage);
  DefaultSamplerStates(s.sampler);
  D3DMATRIX identity = {};
  identity._11 = identity._22 = identity._33 = identity._44 = 1.0f;
  for (D3DMATRIX& m : s.transform) m = identity;
  s.viewport = {0, 0, width, height, 0.0f, 1.0f};
  s.scissor = {0, 0, (LONG)width, (LONG)height};
  s.fvf = 0;
  s.material = {};
  s.lights.clear();
  s.softwareVertexProcessing = FALSE;
}

void CopyState(DeviceState& to, const DeviceState& from) {
  // Binds the new textures before unbinding the old, so a texture held by both states keeps a
  // binding throughout. The two states must be different objects: unbinding `to` clears its slots
  // before the later loop reads those of `from`.
  for (int i = 0; i < kStageCount; ++i)
    if (from.textures[i]) from.textures[i]->Bind();
  UnbindTextures(to);
  std::memcpy(to.render, from.render, sizeof(to.render));
  std::memcpy(to.stage, from.stage, sizeof(to.stage));
  std::memcpy(to.sampler, from.sampler, sizeof(to.sampler));
  std::memcpy(to.transform, from.transform, sizeof(to.transform));
  for (int i = 0; i < kStageCount; ++i) to.textures[i] = from.textures[i];
  to.viewport = from.viewport;
  to.scissor = from.scissor;
  to.fvf = from.fvf;
  to.material = from.material;
  to.lights = from.lights;
  to.softwareVertexProcessing = from.softwareVertexProcessing;
}

void UnbindTextures(DeviceState& s) {
  for (int i = 0; i < kStageCount; ++i) {
    Texture* t = s.textures[i];
    // Clears the slot before calling Unbind, so whatever that sets off does not find the old
    // pointer here.
    s.textures[i] = nullptr;
    if (t) t->Unbind();
  }
}

}  // namespace d3d9
