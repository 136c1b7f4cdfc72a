// Creating and binding surfaces and textures, copies between them, and the cursor image.
#include <algorithm>
#include <cstring>

#include "d3d9/device.h"
#include "d3d9/direct3d9.h"
#include "d3d9/formats.h"
#include "d3d9/pixel_ops.h"
#include "d3d9/surface.h"
#include "d3d9/texture.h"

namespace d3d9 {
namespace {

bool SizeOk(UINT w, UINT h) { return w > 0 && h > 0 && w <= kMaxTextureSize && h <= kMaxTextureSize; }

}  // namespace

void Device::HoldTarget(Surface*& slot, Surface* s) {
  if (s) s->Bind();
  Surface* old = slot;
  slot = s;
  if (old) old->Unbind();
}

// CreateTexture: D3DERR_INVALIDCALL for a size of 0 or above the limit, a format the device cannot
// store, a render target outside the default pool or in a format it does not render, or depth
// and auto-generated mip usages, which it does not provide.
HRESULT Device::CreateTexture(UINT Width, UINT Height, UINT Levels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                              IDirect3DTexture9** ppTexture, HANDLE* pSharedHandle) {
  if (!ppTexture || pSharedHandle) return D3DERR_INVALIDCALL;
  *ppTexture = nullptr;
  if (!SizeOk(Width, Height) || !IsTextureFormat(Format)) return D3DERR_INVALIDCALL;
  if (Usage & (D3DUSAGE_DEPTHSTENCIL | D3DUSAGE_AUTOGENMIPMAP)) return D3DERR_INVALIDCALL;
  if ((Usage & D3DUSAGE_RENDERTARGET) && (Pool != D3DPOOL_DEFAULT || !IsRenderTargetFormat(Format)))
    return D3DERR_INVALIDCALL;
  if ((Usage & D3DUSAGE_DYNAMIC) && Pool == D3DPOOL_MANAGED) return D3DERR_INVALIDCALL;
  if (Pool > D3DPOOL_SCRATCH) return D3DERR_INVALIDCALL;
  *ppTexture = new Texture(this, Width, Height, Levels, Usage, Format, Pool);
  return D3D_OK;
}

HRESULT Device::CreateRenderTarget(UINT Width, UINT Height, D3DFORMAT Format, D3DMULTISAMPLE_TYPE MultiSample,
                                   DWORD MultisampleQuality, BOOL Lockable, IDirect3DSurface9** ppSurface,
                                   HANDLE* pSharedHandle) {
  if (!ppSurface || pSharedHandle) return D3DERR_INVALIDCALL;
  *ppSurface = nullptr;
  if (!SizeOk(Width, Height) || !IsRenderTargetFormat(Format) || MultiSample != D3DMULTISAMPLE_NONE ||
      MultisampleQuality != 0)
    return D3DERR_INVALIDCALL;
  D3DSURFACE_DESC d = {Format, D3DRTYPE_SURFACE, D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT, MultiSample, 0, Width, Height};
  *ppSurface = new Surface(this, Surface::Params{d, Lockable != 0, nullptr, {}});
  return D3D_OK;
}

HRESULT Device::CreateDepthStencilSurface(UINT Width, UINT Height, D3DFORMAT Format, D3DMULTISAMPLE_TYPE MultiSample,
                                          DWORD MultisampleQuality, BOOL, IDirect3DSurface9** ppSurface,
                                          HANDLE* pSharedHandle) {
  if (!ppSurface || pSharedHandle) return D3DERR_INVALIDCALL;
  *ppSurface = nullptr;
  if (!SizeOk(Width, Height) || !IsSupportedDepthFormat(Format) || MultiSample != D3DMULTISAMPLE_NONE ||
      MultisampleQuality != 0)
    return D3DERR_INVALIDCALL;
  D3DSURFACE_DESC d = {Format, D3DRTYPE_SURFACE, D3DUSAGE_DEPTHSTENCIL, D3DPOOL_DEFAULT, MultiSample, 0, Width, Height};
  *ppSurface = new Surface(this, Surface::Params{d, false, nullptr, {}});
  return D3D_OK;
}

// CreateOffscreenPlainSurface: D3DERR_INVALIDCALL for a bad size, format or pool (managed).
HRESULT Device::CreateOffscreenPlainSurface(UINT Width, UINT Height, D3DFORMAT Format, D3DPOOL Pool,
                                            IDirect3DSurface9** ppSurface, HANDLE* pSharedHandle) {
  if (!ppSurface || pSharedHandle) return D3DERR_INVALIDCALL;
  *ppSurface = nullptr;
  if (!SizeOk(Width, Height) || !IsTextureFormat(Format) || Pool == D3DPOOL_MANAGED || Pool > D3DPOOL_SCRATCH)
    return D3DERR_INVALIDCALL;
  D3DSURFACE_DESC d = {Format, D3DRTYPE_SURFACE, 0, Pool, D3DMULTISAMPLE_NONE, 0, Width, Height};
  *ppSurface = new Surface(this, Surface::Params{d, true, nullptr, {}});
  return D3D_OK;
}

// UpdateSurface: from a system-memory surface into a default-pool one of the same format;
// D3DERR_INVALIDCALL otherwise or when the rectangle does not fit.
HRESULT Device::UpdateSurface(IDirect3DSurface9* pSource, const RECT* pSourceRect, IDirect3DSurface9* pDest,
                              const POINT* pDestPoint) {
  if (!pSource || !pDest) return D3DERR_INVALIDCALL;
  Surface* src = static_cast<Surface*>(pSource);
  Surface* dst = static_cast<Surface*>(pDest);
  const D3DSURFACE_DESC &sd = src->Desc(), &dd = dst->Desc();
  if (sd.Pool != D3DPOOL_SYSTEMMEM || dd.Pool != D3DPOOL_DEFAULT || sd.Format != dd.Format ||
      IsDepthFormat(sd.Format) || src->IsLocked() || dst->IsLocked())
    return D3DERR_INVALIDCALL;
  RECT r = pSourceRect ? *pSourceRect : RECT{0, 0, (LONG)sd.Width, (LONG)sd.Height};
  POINT p = pDestPoint ? *pDestPoint : POINT{0, 0};
  if (r.left < 0 || r.top < 0 || r.right > (LONG)sd.Width || r.bottom > (LONG)sd.Height || r.left >= r.right ||
      r.top >= r.bottom || p.x < 0 || p.y < 0 || p.x + (r.right - r.left) > (LONG)dd.Width ||
      p.y + (r.bottom - r.top) > (LONG)dd.Height)
    return D3DERR_INVALIDCALL;
  int bpp = BytesPerPixel(sd.Format);
  for (LONG y = r.top; y < r.bottom; ++y)
    std::memcpy(dst->Bytes() + (size_t)(p.y + y - r.top) * dst->PitchBytes() + (size_t)p.x * bpp,
                src->Bytes() + (size_t)y * src->PitchBytes() + (size_t)r.left * bpp, (size_t)(r.right - r.left) * bpp);
  dst->NotifyChanged();
  return D3D_OK;
}

// UpdateTexture: a system-memory texture into a default-pool one of the same format; levels are
// matched from the top of each chain. D3DERR_INVALIDCALL otherwise.
HRESULT Device::UpdateTexture(IDirect3DBaseTexture9* pSource, IDirect3DBaseTexture9* pDest) {
  if (!pSource || !pDest || pSource->GetType() != D3DRTYPE_TEXTURE || pDest->GetType() != D3DRTYPE_TEXTURE)
    return D3DERR_INVALIDCALL;
  Texture* src = static_cast<Texture*>(static_cast<IDirect3DTexture9*>(pSource));
  Texture* dst = static_cast<Texture*>(static_cast<IDirect3DTexture9*>(pDest));
  if (src->Pool() != D3DPOOL_SYSTEMMEM || dst->Pool() != D3DPOOL_DEFAULT) return D3DERR_INVALIDCALL;
  UINT skip = 0;
  while (skip < src->GetLevelCount() && src->Level(skip)->Desc().Width > dst->Level(0)->Desc().Width) ++skip;
  if (skip >= src->GetLevelCount() || src->Level(skip)->Desc().Width != dst->Level(0)->Desc().Width ||
      src->Level(skip)->Desc().Height != dst->Level(0)->Desc().Height)
    return D3DERR_INVALIDCALL;
  UINT count = std::min(src->GetLevelCount() - skip, dst->GetLevelCount());
  for (UINT i = 0; i < count; ++i) {
    HRESULT hr = UpdateSurface(src->Level(skip + i), nullptr, dst->Level(i), nullptr);
    if (FAILED(hr)) return hr;
  }
  return D3D_OK;
}

// GetRenderTargetData: a render target into a system-memory surface of the same size and format.
HRESULT Device::GetRenderTargetData(IDirect3DSurface9* pRenderTarget, IDirect3DSurface9* pDestSurface) {
  if (!pRenderTarget || !pDestSurface) return D3DERR_INVALIDCALL;
  Surface* src = static_cast<Surface*>(pRenderTarget);
  Surface* dst = static_cast<Surface*>(pDestSurface);
  const D3DSURFACE_DESC &sd = src->Desc(), &dd = dst->Desc();
  if (!(sd.Usage & D3DUSAGE_RENDERTARGET) || dd.Pool != D3DPOOL_SYSTEMMEM || sd.Format != dd.Format ||
      sd.Width != dd.Width || sd.Height != dd.Height || dst->IsLocked())
    return D3DERR_INVALIDCALL;
  for (UINT y = 0; y < sd.Height; ++y)
    std::memcpy(dst->Bytes() + (size_t)y * dst->PitchBytes(), src->Bytes() + (size_t)y * src->PitchBytes(),
                (size_t)sd.Width * 4);
  dst->NotifyChanged();
  return D3D_OK;
}

// ColorFill: a default-pool render target or plain surface; D3DERR_INVALIDCALL otherwise or for
// a rectangle outside the surface.
HRESULT Device::ColorFill(IDirect3DSurface9* pSurface, const RECT* pRect, D3DCOLOR color) {
  if (!pSurface) return D3DERR_INVALIDCALL;
  Surface* s = static_cast<Surface*>(pSurface);
  const D3DSURFACE_DESC& d = s->Desc();
  if (d.Pool != D3DPOOL_DEFAULT || IsDepthFormat(d.Format) || s->IsLocked()) return D3DERR_INVALIDCALL;
  RECT r = pRect ? *pRect : RECT{0, 0, (LONG)d.Width, (LONG)d.Height};
  if (r.left < 0 || r.top < 0 || r.right > (LONG)d.Width || r.bottom > (LONG)d.Height || r.left > r.right ||
      r.top > r.bottom)
    return D3DERR_INVALIDCALL;
  int bpp = BytesPerPixel(d.Format);
  std::vector<uint32_t> row((size_t)(r.right - r.left), color);
  for (LONG y = r.top; y < r.bottom; ++y)
    EncodeRow(d.Format, row.data(), s->Bytes() + (size_t)y * s->PitchBytes() + (size_t)r.left * bpp,
              (int)row.size());
  s->NotifyChanged();
  return D3D_OK;
}

// SetRenderTarget: D3DERR_INVALIDCALL for an index other than 0, a null target for index 0 or
// a surface that is not a render target. The viewport and scissor cover the new target.
HRESULT Device::SetRenderTarget(DWORD RenderTargetIndex, IDirect3DSurface9* pRenderTarget) {
  if (RenderTargetIndex != 0 || !pRenderTarget) return D3DERR_INVALIDCALL;
  Surface* s = static_cast<Surface*>(pRenderTarget);
  if (!(s->Desc().Usage & D3DUSAGE_RENDERTARGET)) return D3DERR_INVALIDCALL;
  HoldTarget(renderTarget_, s);
  state_.viewport = {0, 0, s->Desc().Width, s->Desc().Height, 0.0f, 1.0f};
  state_.scissor = {0, 0, (LONG)s->Desc().Width, (LONG)s->Desc().Height};
  return D3D_OK;
}

// GetRenderTarget: D3DERR_NOTFOUND for an index without a target.
HRESULT Device::GetRenderTarget(DWORD RenderTargetIndex, IDirect3DSurface9** ppRenderTarget) {
  if (!ppRenderTarget) return D3DERR_INVALIDCALL;
  *ppRenderTarget = nullptr;
  if (RenderTargetIndex != 0 || !renderTarget_) return D3DERR_NOTFOUND;
  *ppRenderTarget = renderTarget_;
  renderTarget_->AddRef();
  return D3D_OK;
}

// SetDepthStencilSurface: null detaches the depth buffer; D3DERR_INVALIDCALL for a surface that
// is not a depth-stencil surface.
HRESULT Device::SetDepthStencilSurface(IDirect3DSurface9* pNewZStencil) {
  Surface* s = static_cast<Surface*>(pNewZStencil);
  if (s && !(s->Desc().Usage & D3DUSAGE_DEPTHSTENCIL)) return D3DERR_INVALIDCALL;
  HoldTarget(depthStencil_, s);
  return D3D_OK;
}

// GetDepthStencilSurface: D3DERR_NOTFOUND when none is attached.
HRESULT Device::GetDepthStencilSurface(IDirect3DSurface9** ppZStencilSurface) {
  if (!ppZStencilSurface) return D3DERR_INVALIDCALL;
  *ppZStencilSurface = depthStencil_;
  if (!depthStencil_) return D3DERR_NOTFOUND;
  depthStencil_->AddRef();
  return D3D_OK;
}

// SetCursorProperties: an A8R8G8B8 surface at most 256 pixels a side; the device keeps a copy.
// D3DERR_INVALIDCALL otherwise, or for a hot spot outside the image.
HRESULT Device::SetCursorProperties(UINT XHotSpot, UINT YHotSpot, IDirect3DSurface9* pCursorBitmap) {
  if (!pCursorBitmap) return D3DERR_INVALIDCALL;
  Surface* s = static_cast<Surface*>(pCursorBitmap);
  const D3DSURFACE_DESC& d = s->Desc();
  if (d.Format != D3DFMT_A8R8G8B8 || d.Width > 256 || d.Height > 256 || XHotSpot >= d.Width ||
      YHotSpot >= d.Height || s->IsLocked())
    return D3DERR_INVALIDCALL;
  cursor_.resize((size_t)d.Width * d.Height);
  for (UINT y = 0; y < d.Height; ++y)
    std::memcpy(&cursor_[(size_t)y * d.Width], s->Bytes() + (size_t)y * s->PitchBytes(), (size_t)d.Width * 4);
  cursorWidth_ = (int)d.Width, cursorHeight_ = (int)d.Height, hotX_ = (int)XHotSpot, hotY_ = (int)YHotSpot;
  return D3D_OK;
}

void Device::SetCursorPosition(int X, int Y, DWORD) { cursorX_ = X, cursorY_ = Y; }

// ShowCursor: returns the previous visibility.
BOOL Device::ShowCursor(BOOL bShow) {
  BOOL was = cursorVisible_;
  cursorVisible_ = bShow != 0;
  return was;
}

bool Device::CursorOverlayWanted(BOOL windowed) const {
  return !windowed && cursorVisible_ && !cursor_.empty();
}

// The full-screen cursor is drawn over the presented image, alpha-blended.
void Device::DrawCursorOverlay(uint32_t* pixels, int pitch, int width, int height) const {
  for (int cy = 0; cy < cursorHeight_; ++cy) {
    int y = cursorY_ - hotY_ + cy;
    if (y < 0 || y >= height) continue;
    for (int cx = 0; cx < cursorWidth_; ++cx) {
      int x = cursorX_ - hotX_ + cx;
      if (x < 0 || x >= width) continue;
      uint32_t& p = pixels[(size_t)y * pitch + x];
      p = BlendOver(cursor_[(size_t)cy * cursorWidth_ + cx], p);
    }
  }
}

}  // namespace d3d9
