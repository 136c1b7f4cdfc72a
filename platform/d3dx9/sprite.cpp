/*
 * Queues textured quads and draws them in batches. Begin saves the device state and sets up
 * drawing, Draw transforms a quad on the CPU and queues it, Flush sends the queue, and End flushes
 * and restores the state. The flags given to Begin hold for the whole batch and also decide
 * whether the queue owns texture references. Draw, Flush and End are refused outside a batch.
 */
#include "d3dx9/sprite.h"

#include "d3d9/com_ids.h"

namespace d3dx9 {

// XYZRHW marks positions as already in screen space, so the device applies no matrices; Draw has
// done the transform.
constexpr DWORD kSpriteFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

Sprite::Sprite(IDirect3DDevice9* device) : device_(device) {
  device_->AddRef();
  D3DXMatrixIdentity(&transform_);
}

Sprite::~Sprite() {
  // Quads of a batch that was never ended may still hold texture references.
  ReleaseQueued();
  if (saved_) saved_->Release();
  device_->Release();
}

HRESULT STDMETHODCALLTYPE Sprite::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (riid == d3d9::kIidUnknown || riid == IID_ID3DXSprite) {
    *ppv = static_cast<ID3DXSprite*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE Sprite::AddRef() { return ++refs_; }

ULONG STDMETHODCALLTYPE Sprite::Release() {
  ULONG left = --refs_;
  if (left == 0) delete this;
  return left;
}

HRESULT Sprite::GetDevice(IDirect3DDevice9** ppDevice) {
  if (!ppDevice) return D3DERR_INVALIDCALL;
  device_->AddRef();
  *ppDevice = device_;
  return S_OK;
}

HRESULT Sprite::GetTransform(D3DXMATRIX* pTransform) {
  if (!pTransform) return D3DERR_INVALIDCALL;
  *pTransform = transform_;
  return S_OK;
}

HRESULT Sprite::SetTransform(const D3DXMATRIX* pTransform) {
  if (!pTransform) return D3DERR_INVALIDCALL;
  // Affects later Draw calls only, as queued quads already hold transformed corners.
  transform_ = *pTransform;
  return S_OK;
}

HRESULT Sprite::SetWorldViewRH(const D3DXMATRIX*, const D3DXMATRIX*) { return D3DERR_INVALIDCALL; }
HRESULT Sprite::SetWorldViewLH(const D3DXMATRIX*, const D3DXMATRIX*) { return D3DERR_INVALIDCALL; }

// Fixed-function state for textured quads modulated by their colour; blending only when asked.
void Sprite::SetDrawingState() {
  // Null shaders select the fixed-function pipeline that the states below configure.
  device_->SetVertexShader(nullptr);
  device_->SetPixelShader(nullptr);
  device_->SetFVF(kSpriteFvf);
  device_->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  device_->SetRenderState(D3DRS_LIGHTING, FALSE);
  device_->SetRenderState(D3DRS_FOGENABLE, FALSE);
  device_->SetRenderState(D3DRS_STENCILENABLE, FALSE);
  device_->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
  // Without this flag the blend states stay as the caller left them.
  if (flags_ & D3DXSPRITE_ALPHABLEND) {
    device_->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device_->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device_->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device_->SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD);
  }
  // Multiplies texel by vertex colour, for alpha too. The font's white glyph texels therefore take
  // on the text colour and fade with its alpha.
  device_->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  device_->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  device_->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  device_->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  device_->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  device_->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  device_->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
  device_->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
  // Disabling stage 1 ends the chain, so stages the caller had set up do not add to the result.
  device_->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
  device_->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
  device_->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
  device_->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
  device_->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
  device_->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
  device_->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
}

HRESULT Sprite::Begin(DWORD Flags) {
  // Batches do not nest: a second Begin would overwrite the saved state block and the flags.
  if (inBatch_) return D3DERR_INVALIDCALL;
  flags_ = Flags;
  if (!(Flags & D3DXSPRITE_DONOTSAVESTATE)) {
    // The capture must come before SetDrawingState, or End would restore the sprite's own
    // settings.
    HRESULT hr = device_->CreateStateBlock(D3DSBT_ALL, &saved_);
    if (FAILED(hr)) return hr;
  }
  if (!(Flags & D3DXSPRITE_DONOTMODIFY_RENDERSTATE)) SetDrawingState();
  // Set last, so a failed capture leaves the sprite outside a batch.
  inBatch_ = true;
  return S_OK;
}

HRESULT Sprite::Draw(IDirect3DTexture9* pTexture, const RECT* pSrcRect, const D3DXVECTOR3* pCenter,
                     const D3DXVECTOR3* pPosition, D3DCOLOR Color) {
  if (!inBatch_ || !pTexture) return D3DERR_INVALIDCALL;
  D3DSURFACE_DESC desc{};
  HRESULT hr = pTexture->GetLevelDesc(0, &desc);
  if (FAILED(hr)) return hr;
  // No source rectangle means the whole of level 0.
  RECT src = pSrcRect ? *pSrcRect : RECT{0, 0, LONG(desc.Width), LONG(desc.Height)};
  D3DXVECTOR3 centre = pCenter ? *pCenter : D3DXVECTOR3(0, 0, 0);
  D3DXVECTOR3 at = pPosition ? *pPosition : D3DXVECTOR3(0, 0, 0);
  float w = float(src.right - src.left), h = float(src.bottom - src.top);
  // Texture coordinates are fractions of the texture size: texel 64 of a 256-wide texture is 0.25.
  float u0 = float(src.left) / float(desc.Width), u1 = float(src.right) / float(desc.Width);
  float v0 = float(src.top) / float(desc.Height), v1 = float(src.bottom) / float(desc.Height);
  const float local[4][4] = {{0, 0, u0, v0}, {w, 0, u1, v0}, {0, h, u0, v1}, {w, h, u1, v1}};
  Vertex corner[4];
  for (int i = 0; i < 4; ++i) {
    // The centre is subtracted and the position added before the transform, so a scale of 2
    // doubles the position as well as the size.
    D3DXVECTOR3 p(at.x - centre.x + local[i][0], at.y - centre.y + local[i][1], at.z - centre.z);
    D3DXVec3TransformCoord(&p, &p, &transform_);
    // Pixel centres sit at integer coordinates; the half-pixel shift maps texels onto pixels.
    corner[i] = Vertex{p.x - 0.5f, p.y - 0.5f, p.z, 1.0f, Color, local[i][2], local[i][3]};
  }
  // Two triangles, 0-1-2 and 2-1-3, share the diagonal. The shared corners are repeated because
  // the list is drawn without indices.
  Quad quad{pTexture, {corner[0], corner[1], corner[2], corner[2], corner[1], corner[3]}};
  // The queue keeps its own reference so the caller may release the texture before the flush. With
  // the flag set, the caller must keep it alive until then.
  if (!(flags_ & D3DXSPRITE_DO_NOT_ADDREF_TEXTURE)) pTexture->AddRef();
  queued_.push_back(quad);
  return S_OK;
}

void Sprite::ReleaseQueued() {
  // Uses the same flag test as Draw, so references are given back exactly when they were taken.
  // The flags cannot change in between, since Begin is refused during a batch.
  if (!(flags_ & D3DXSPRITE_DO_NOT_ADDREF_TEXTURE))
    for (Quad& q : queued_) q.texture->Release();
  queued_.clear();
}

// Draws the queue in order, one call per run of quads that share a texture.
HRESULT Sprite::Flush() {
  if (!inBatch_) return D3DERR_INVALIDCALL;
  HRESULT result = S_OK;
  std::vector<Vertex> run;
  // The inner loop advances i. Textures A, A, B, A give three calls, because merging the last A
  // with the first two would change what covers what.
  for (size_t i = 0; i < queued_.size();) {
    IDirect3DTexture9* texture = queued_[i].texture;
    run.clear();
    for (; i < queued_.size() && queued_[i].texture == texture; ++i)
      run.insert(run.end(), queued_[i].corners, queued_[i].corners + 6);
    device_->SetTexture(0, texture);
    // Each quad adds six vertices, hence two triangles.
    HRESULT hr = device_->DrawPrimitiveUP(D3DPT_TRIANGLELIST, UINT(run.size() / 3), run.data(), sizeof(Vertex));
    // Keeps the first error but still draws the remaining runs.
    if (FAILED(hr) && SUCCEEDED(result)) result = hr;
  }
  ReleaseQueued();
  return result;
}

HRESULT Sprite::End() {
  if (!inBatch_) return D3DERR_INVALIDCALL;
  // Must come before the state is restored, so the quads are drawn with the sprite's settings, and
  // before inBatch_ is cleared, since Flush checks it. The batch closes even when drawing failed.
  HRESULT hr = Flush();
  if (saved_) {
    saved_->Apply();
    saved_->Release();
    saved_ = nullptr;
  }
  inBatch_ = false;
  return hr;
}

// Abandons an open batch without drawing it, so the caller has to call Begin again. The state
// block must go because Direct3D 9 refuses to reset a device while one exists.
HRESULT Sprite::OnLostDevice() {
  if (inBatch_) {
    ReleaseQueued();
    inBatch_ = false;
  }
  if (saved_) {
    saved_->Release();
    saved_ = nullptr;
  }
  return S_OK;
}

// Nothing needs rebuilding, as Begin creates a new state block for each batch that saves state.
HRESULT Sprite::OnResetDevice() { return S_OK; }

}  // namespace d3dx9

HRESULT WINAPI D3DXCreateSprite(IDirect3DDevice9* pDevice, ID3DXSprite** ppSprite) {
  // Cleared first so a null device leaves the caller with a null sprite.
  if (ppSprite) *ppSprite = nullptr;
  if (!pDevice || !ppSprite) return D3DERR_INVALIDCALL;
  *ppSprite = new d3dx9::Sprite(pDevice);
  return S_OK;
}
