/*
 * Stores a surface as rows of 32-bit words in one vector, and lends that memory out through
 * LockRect or as colour and depth buffer views for drawing. UnlockRect ends the loan and runs the
 * unlock hook. Independent surfaces in the default pool also count as reset blockers while they
 * are publicly referenced.
 */
#include "d3d9/surface.h"

#include "d3d9/device.h"
#include "d3d9/com_ids.h"
#include "d3d9/formats.h"

namespace d3d9 {

Surface::Surface(Device* device, const Params& params)
    : DeviceChild(device), params_(params), independent_(true) {
  Allocate();
  if (params_.desc.Pool == D3DPOOL_DEFAULT) device->CountResetBlocker(+1);
}

Surface::Surface(Device* device, DeviceChild* container, const Params& params)
    : DeviceChild(device, container), params_(params), independent_(false) {
  Allocate();
}

Surface::~Surface() = default;

void Surface::Allocate() {
  // Depth values take four bytes whatever the format, because AsDepthBuffer hands them out as
  // 32-bit words.
  int bpp = IsDepthFormat(params_.desc.Format) ? 4 : BytesPerPixel(params_.desc.Format);
  // Rounds the row up to whole words: 5 pixels of 2 bytes are 10 bytes, giving a pitch of 12, or 3
  // words.
  pitch_ = ((int)params_.desc.Width * bpp + 3) & ~3;
  storage_.assign((size_t)pitch_ / 4 * params_.desc.Height, 0);
}

// Must test the same condition as the independent constructor and OnPublicRevived, or the device's
// blocker count drifts. Contained surfaces were not counted.
void Surface::OnPublicReleased() {
  if (independent_ && params_.desc.Pool == D3DPOOL_DEFAULT) OwningDevice()->CountResetBlocker(-1);
}

void Surface::OnPublicRevived() {
  if (independent_ && params_.desc.Pool == D3DPOOL_DEFAULT) OwningDevice()->CountResetBlocker(+1);
}

HRESULT Surface::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (riid == IID_IDirect3DSurface9 || riid == IID_IDirect3DResource9 || riid == kIidUnknown) {
    *ppv = static_cast<IDirect3DSurface9*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

HRESULT Surface::GetDevice(IDirect3DDevice9** ppDevice) {
  if (!ppDevice) return D3DERR_INVALIDCALL;
  *ppDevice = OwningDevice();
  OwningDevice()->AddRef();
  return D3D_OK;
}

// GetContainer: the texture or swap chain the surface belongs to, else the device;
// E_NOINTERFACE when the container does not have `riid`.
HRESULT Surface::GetContainer(REFIID riid, void** ppContainer) {
  if (!ppContainer) return D3DERR_INVALIDCALL;
  if (params_.containerInterface && riid == params_.containerIid) {
    *ppContainer = params_.containerInterface;
    params_.containerInterface->AddRef();
    return D3D_OK;
  }
  // GetDevice adds the reference for the caller, so none is added here.
  if (riid == IID_IDirect3DDevice9) return GetDevice(reinterpret_cast<IDirect3DDevice9**>(ppContainer));
  *ppContainer = nullptr;
  return E_NOINTERFACE;
}

HRESULT Surface::GetDesc(D3DSURFACE_DESC* pDesc) {
  if (!pDesc) return D3DERR_INVALIDCALL;
  *pDesc = params_.desc;
  return D3D_OK;
}

// LockRect: D3DERR_INVALIDCALL when the surface is not lockable, already locked, or the
// rectangle is empty or reaches outside the surface.
HRESULT Surface::LockRect(D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD) {
  if (!pLockedRect || !params_.lockable || locked_) return D3DERR_INVALIDCALL;
  RECT r = {0, 0, (LONG)params_.desc.Width, (LONG)params_.desc.Height};
  if (pRect) {
    // Right and bottom are exclusive: they may equal the surface's size, but must exceed left and
    // top.
    if (pRect->left < 0 || pRect->top < 0 || pRect->left >= pRect->right || pRect->top >= pRect->bottom ||
        pRect->right > r.right || pRect->bottom > r.bottom)
      return D3DERR_INVALIDCALL;
    r = *pRect;
  }
  int bpp = BytesPerPixel(params_.desc.Format);
  pLockedRect->Pitch = pitch_;
  // With a pitch of 12 and 2 bytes per pixel, a rectangle at left 1, top 2 starts at byte 2 * 12 +
  // 1 * 2 = 26.
  pLockedRect->pBits = Bytes() + (size_t)r.top * pitch_ + (size_t)r.left * bpp;
  locked_ = true;
  return D3D_OK;
}

// UnlockRect: D3DERR_INVALIDCALL when the surface is not locked.
HRESULT Surface::UnlockRect() {
  if (!locked_) return D3DERR_INVALIDCALL;
  // Cleared before the hook runs, so the hook finds the surface unlocked.
  locked_ = false;
  NotifyChanged();
  return D3D_OK;
}

// The view borrows storage_ and counts its pitch in words. After SwapStorage that memory belongs
// to the other surface, so a view must be taken again.
ColorBuffer Surface::AsColorBuffer() {
  ColorBuffer b;
  b.pixels = storage_.data();
  b.pitch = pitch_ / 4;
  b.width = (int)params_.desc.Width;
  b.height = (int)params_.desc.Height;
  b.hasAlpha = params_.desc.Format == D3DFMT_A8R8G8B8;
  return b;
}

DepthBuffer Surface::AsDepthBuffer() {
  DepthBuffer b;
  b.values = storage_.data();
  b.pitch = pitch_ / 4;
  b.width = (int)params_.desc.Width;
  b.height = (int)params_.desc.Height;
  b.depthMax = DepthMax(params_.desc.Format);
  return b;
}

}  // namespace d3d9
