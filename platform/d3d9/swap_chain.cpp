#include "d3d9/swap_chain.h"

#include <cstring>

#include "d3d9/com_ids.h"
#include "d3d9/device.h"
#include "kernel/clock.h"
#include "user/window_surface.h"

namespace d3d9 {

SwapChain::SwapChain(Device* device, const D3DPRESENT_PARAMETERS& pp, bool implicit)
    : DeviceChild(device, nullptr, implicit),
      pp_(pp), window_(pp.hDeviceWindow ? pp.hDeviceWindow : device->FocusWindow()), implicit_(implicit) {
  UINT count = pp.BackBufferCount ? pp.BackBufferCount : 1;
  for (UINT i = 0; i < count; ++i) {
    D3DSURFACE_DESC d = {pp.BackBufferFormat, D3DRTYPE_SURFACE, D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT,
                         pp.MultiSampleType, pp.MultiSampleQuality, pp.BackBufferWidth, pp.BackBufferHeight};
    bool lockable = (pp.Flags & D3DPRESENTFLAG_LOCKABLE_BACKBUFFER) != 0;
    Surface::Params p = {d, lockable, static_cast<IDirect3DSwapChain9*>(this), IID_IDirect3DSwapChain9};
    buffers_.push_back(std::make_unique<Surface>(device, this, p));
  }
  if (!implicit) device->CountResetBlocker(+1);
}

SwapChain::~SwapChain() { DetachFromWindow(); }

void SwapChain::DetachFromWindow() {
  if (inPlaceWindow_) platform::DetachPresentedPixels(inPlaceWindow_, inPlacePixels_);
  inPlaceWindow_ = nullptr;
  inPlacePixels_ = nullptr;
}

void SwapChain::OnPublicReleased() {
  if (!implicit_) OwningDevice()->CountResetBlocker(-1);
}

void SwapChain::OnPublicRevived() {
  if (!implicit_) OwningDevice()->CountResetBlocker(+1);
}

ULONG SwapChain::HeldReferences() const {
  ULONG n = LocalRefs();
  for (const auto& b : buffers_) n += b->LocalRefs();
  return n;
}

HRESULT SwapChain::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (riid == IID_IDirect3DSwapChain9 || riid == kIidUnknown) {
    *ppv = static_cast<IDirect3DSwapChain9*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

// GetBackBuffer: D3DERR_INVALIDCALL for an index past the chain or a null pointer; the surface
// holds a reference on the chain.
HRESULT SwapChain::GetBackBuffer(UINT iBackBuffer, D3DBACKBUFFER_TYPE, IDirect3DSurface9** ppBackBuffer) {
  if (!ppBackBuffer || iBackBuffer >= buffers_.size()) return D3DERR_INVALIDCALL;
  *ppBackBuffer = buffers_[iBackBuffer].get();
  buffers_[iBackBuffer]->AddRef();
  return D3D_OK;
}

HRESULT SwapChain::GetRasterStatus(D3DRASTER_STATUS* pRasterStatus) {
  if (!pRasterStatus) return D3DERR_INVALIDCALL;
  pRasterStatus->InVBlank = FALSE;
  pRasterStatus->ScanLine = 0;
  return D3D_OK;
}

HRESULT SwapChain::GetDisplayMode(D3DDISPLAYMODE* pMode) {
  if (!pMode) return D3DERR_INVALIDCALL;
  return OwningDevice()->AdapterDisplayMode(pMode);
}

HRESULT SwapChain::GetDevice(IDirect3DDevice9** ppDevice) {
  if (!ppDevice) return D3DERR_INVALIDCALL;
  *ppDevice = OwningDevice();
  OwningDevice()->AddRef();
  return D3D_OK;
}

HRESULT SwapChain::GetPresentParameters(D3DPRESENT_PARAMETERS* pp) {
  if (!pp) return D3DERR_INVALIDCALL;
  *pp = pp_;
  return D3D_OK;
}

// Intervals other than immediate wait for the next refresh of the adapter's display.
void SwapChain::Pace() {
  if (pp_.PresentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE) return;
  D3DDISPLAYMODE mode{};
  OwningDevice()->AdapterDisplayMode(&mode);
  uint64_t frameNs = 1000000000ull / (mode.RefreshRate ? mode.RefreshRate : 60);
  uint64_t now = platform::ClockNowNanoseconds();
  if (lastPresentNs_ && now < lastPresentNs_ + frameNs)
    platform::ClockSleepMilliseconds((uint32_t)((lastPresentNs_ + frameNs - now) / 1000000));
  lastPresentNs_ = platform::ClockNowNanoseconds();
}

// Present: D3DERR_DEVICELOST while the device is lost; D3DERR_INVALIDCALL for a source rectangle
// outside the back buffer or a window that does not exist. Other failures are not reported, as
// the window system shows what it can.
HRESULT SwapChain::Present(const RECT* pSourceRect, const RECT* pDestRect, HWND hDestWindowOverride,
                           const RGNDATA*, DWORD) {
  Device* device = OwningDevice();
  if (device->CheckLostBeforePresent()) return D3DERR_DEVICELOST;
  Surface& back = *buffers_[0];
  const D3DSURFACE_DESC& d = back.Desc();
  RECT src = {0, 0, (LONG)d.Width, (LONG)d.Height};
  if (pSourceRect) {
    if (pSourceRect->left < 0 || pSourceRect->top < 0 || pSourceRect->right > src.right ||
        pSourceRect->bottom > src.bottom || pSourceRect->left >= pSourceRect->right ||
        pSourceRect->top >= pSourceRect->bottom)
      return D3DERR_INVALIDCALL;
    src = *pSourceRect;
  }
  HWND target = hDestWindowOverride ? hDestWindowOverride : window_;
  // Only one window at a time shows the back buffer in place, so only one needs telling when the
  // storage goes.
  if (target != inPlaceWindow_) DetachFromWindow();
  const uint8_t* bytes = back.Bytes() + (size_t)src.top * back.PitchBytes() + (size_t)src.left * 4;
  int pitch = back.PitchBytes();
  bool overlay = device->CursorOverlayWanted(pp_.Windowed);
  // The window can paint from the back buffer itself when it shows all of it as it is, and the
  // storage stays put until the next present (a flip moves it to another buffer at once).
  bool inPlace = !pSourceRect && !overlay &&
                 (pp_.SwapEffect == D3DSWAPEFFECT_DISCARD || pp_.SwapEffect == D3DSWAPEFFECT_COPY);
  if (overlay) {
    cursorFrame_.resize((size_t)pitch / 4 * d.Height);
    std::memcpy(cursorFrame_.data(), back.Bytes(), cursorFrame_.size() * 4);
    device->DrawCursorOverlay(cursorFrame_.data(), pitch / 4, (int)d.Width, (int)d.Height);
    bytes = reinterpret_cast<const uint8_t*>(cursorFrame_.data()) + (size_t)src.top * pitch + (size_t)src.left * 4;
  }
  const uint32_t* pixels = reinterpret_cast<const uint32_t*>(bytes);
  int width = (int)(src.right - src.left), height = (int)(src.bottom - src.top);
  bool shown = inPlace ? platform::PresentToWindowInPlace(target, pixels, width, height, pitch, pDestRect)
                       : platform::PresentToWindow(target, pixels, width, height, pitch, pDestRect);
  // A copy replaces whatever the window showed in place.
  inPlaceWindow_ = shown && inPlace ? target : nullptr;
  inPlacePixels_ = shown && inPlace ? pixels : nullptr;
  if (!shown) return D3DERR_INVALIDCALL;
  // Flipping rotates the contents, not the surfaces: the interfaces the application holds stay
  // the back buffers they were.
  if (pp_.SwapEffect == D3DSWAPEFFECT_FLIP && buffers_.size() > 1) 
    for (size_t i = 0; i + 1 < buffers_.size(); ++i) buffers_[i]->SwapStorage(*buffers_[i + 1]);
  Pace();
  return D3D_OK;
}

}  // namespace d3d9
