/*
 * Runs the life of a software Direct3D 9 device: creation, presentation set-up, loss and reset.
 * Init and Reset both check the present parameters and then build the implicit swap chain, the
 * optional depth surface and the default state through CreateImplicitObjects. Loss moves through
 * states: a check or poll marks the device lost, TestCooperativeLevel turns that into ready for
 * reset, and a successful Reset clears it. Presentation calls go straight to the implicit swap
 * chain, so Init must have succeeded before them.
 */
#include "d3d9/device.h"

#include "d3d9/com_ids.h"
#include "d3d9/direct3d9.h"
#include "d3d9/formats.h"
#include "d3d9/machine.h"
#include "d3d9/surface.h"
#include "d3d9/swap_chain.h"
#include "d3d9/texture.h"
#include "windows.h"

namespace d3d9 {

Device::Device(Direct3D9* d3d, UINT adapter, D3DDEVTYPE type, HWND focus, DWORD flags)
    : d3d_(d3d), adapter_(adapter), type_(type), focus_(focus), flags_(flags) {
  // The reference keeps the parent object alive for as long as the device; the destructor gives it
  // back last.
  d3d_->AddRef();
}

Device::~Device() {
  // Bound textures and targets are let go before the implicit surfaces they may refer to are
  // deleted.
  UnbindTextures(state_);
  HoldTarget(renderTarget_, nullptr);
  HoldTarget(depthStencil_, nullptr);
  DestroyImplicitObjects();
  d3d_->Release();
}

HRESULT Device::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (riid == IID_IDirect3DDevice9 || riid == kIidUnknown) {
    *ppv = static_cast<IDirect3DDevice9*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

ULONG Device::AddRef() { return ++ref_; }

ULONG Device::Release() {
  // The count is copied because ref_ no longer exists after the delete.
  ULONG left = --ref_;
  if (left == 0) delete this;
  return left;
}

// Windowed chains take the window's client size and the desktop format when given 0 and
// UNKNOWN; full-screen chains must name one of the adapter's modes.
HRESULT Device::ValidatePresentParameters(D3DPRESENT_PARAMETERS& pp, bool forAdditionalChain) {
  Adapter a;
  if (!d3d_->AdapterAt(adapter_, a)) return D3DERR_INVALIDCALL;
  HWND window = pp.hDeviceWindow ? pp.hDeviceWindow : focus_;
  if (!window || !IsWindow(window)) return D3DERR_INVALIDCALL;
  if (pp.Windowed) {
    if (pp.FullScreen_RefreshRateInHz != 0) return D3DERR_INVALIDCALL;
    RECT client = {0, 0, 0, 0};
    GetClientRect(window, &client);
    // An empty client area, such as that of a minimised window, becomes 1 so that the back buffer
    // has at least one pixel.
    if (pp.BackBufferWidth == 0) pp.BackBufferWidth = client.right > 0 ? (UINT)client.right : 1;
    if (pp.BackBufferHeight == 0) pp.BackBufferHeight = client.bottom > 0 ? (UINT)client.bottom : 1;
    if (pp.BackBufferFormat == D3DFMT_UNKNOWN) pp.BackBufferFormat = a.desktop.Format;
  } else {
    if (forAdditionalChain) return D3DERR_INVALIDCALL;
    bool found = false;
    // Size and format must match a listed mode exactly, while a refresh rate of 0 accepts any
    // rate.
    for (const D3DDISPLAYMODE& m : a.modes)
      found |= m.Format == D3DFMT_X8R8G8B8 && m.Width == pp.BackBufferWidth && m.Height == pp.BackBufferHeight &&
               (pp.FullScreen_RefreshRateInHz == 0 || pp.FullScreen_RefreshRateInHz == m.RefreshRate);
    if (!found) return D3DERR_INVALIDCALL;
  }
  if (!IsRenderTargetFormat(pp.BackBufferFormat)) return D3DERR_INVALIDCALL;
  if (pp.BackBufferWidth > kMaxTextureSize || pp.BackBufferHeight > kMaxTextureSize) return D3DERR_INVALIDCALL;
  if (pp.BackBufferCount == 0) pp.BackBufferCount = 1;
  if (pp.BackBufferCount > 3) return D3DERR_INVALIDCALL;
  // The range test works because the accepted effects, discard, flip and copy, have consecutive
  // values.
  if (pp.SwapEffect < D3DSWAPEFFECT_DISCARD || pp.SwapEffect > D3DSWAPEFFECT_COPY) return D3DERR_INVALIDCALL;
  // A count of 0 has already become 1 here, so a copy chain may leave the count unset.
  if (pp.SwapEffect == D3DSWAPEFFECT_COPY && pp.BackBufferCount != 1) return D3DERR_INVALIDCALL;
  if (pp.MultiSampleType != D3DMULTISAMPLE_NONE || pp.MultiSampleQuality != 0) return D3DERR_INVALIDCALL;
  UINT interval = pp.PresentationInterval;
  if (interval != D3DPRESENT_INTERVAL_DEFAULT && interval != D3DPRESENT_INTERVAL_ONE &&
      interval != (UINT)D3DPRESENT_INTERVAL_IMMEDIATE)
    return D3DERR_INVALIDCALL;
  if (pp.EnableAutoDepthStencil && !IsSupportedDepthFormat(pp.AutoDepthStencilFormat)) return D3DERR_INVALIDCALL;
  return D3D_OK;
}

HRESULT Device::CreateImplicitObjects(const D3DPRESENT_PARAMETERS& pp) {
  swapChain_ = new SwapChain(this, pp, true);
  if (pp.EnableAutoDepthStencil) {
    D3DSURFACE_DESC d = {pp.AutoDepthStencilFormat, D3DRTYPE_SURFACE, D3DUSAGE_DEPTHSTENCIL, D3DPOOL_DEFAULT,
                         D3DMULTISAMPLE_NONE, 0, pp.BackBufferWidth, pp.BackBufferHeight};
    autoDepth_ = new Surface(this, nullptr, Surface::Params{d, false, nullptr, {}});
  }
  // Both objects exist by now. With no automatic depth buffer asked for, autoDepth_ is what
  // DestroyImplicitObjects left, which is null after a Reset.
  HoldTarget(renderTarget_, swapChain_->BackBuffer(0));
  HoldTarget(depthStencil_, autoDepth_);
  SetDefaultState(state_, pp.BackBufferWidth, pp.BackBufferHeight, pp.EnableAutoDepthStencil != 0);
  if (!pp.Windowed) CoverScreen(pp);
  return D3D_OK;
}

// Lets go of the targets first, since they may be the very surfaces deleted here. The pointers are
// cleared so that a later call deletes nothing twice.
void Device::DestroyImplicitObjects() {
  HoldTarget(renderTarget_, nullptr);
  HoldTarget(depthStencil_, nullptr);
  delete swapChain_;
  swapChain_ = nullptr;
  delete autoDepth_;
  autoDepth_ = nullptr;
}

// A full-screen chain shows on the whole of its adapter's screen.
void Device::CoverScreen(const D3DPRESENT_PARAMETERS& pp) {
  HWND window = pp.hDeviceWindow ? pp.hDeviceWindow : focus_;
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  int x = 0, y = 0;
  // If the monitor cannot be queried, the window goes to the origin 0, 0.
  if (GetMonitorInfoA(d3d_->GetAdapterMonitor(adapter_), &info)) x = info.rcMonitor.left, y = info.rcMonitor.top;
  SetWindowPos(window, HWND_TOPMOST, x, y, (int)pp.BackBufferWidth, (int)pp.BackBufferHeight, SWP_NOACTIVATE);
}

HRESULT Device::Init(D3DPRESENT_PARAMETERS* pp) {
  // Checks the caller's own structure, so sizes and formats filled in reach the caller. Reset
  // works on a copy instead.
  HRESULT hr = ValidatePresentParameters(*pp, false);
  if (FAILED(hr)) return hr;
  pp_ = *pp;
  // An identity ramp: multiplying by 257 spreads 0 to 255 over the full 16 bits, so 128 gives
  // 32896 and 255 gives 65535.
  for (int i = 0; i < 256; ++i) gamma_.red[i] = gamma_.green[i] = gamma_.blue[i] = (WORD)(i * 257);
  return CreateImplicitObjects(pp_);
}

// A full-screen device cannot show while its window is minimised or another window is active.
bool Device::WindowCannotShow() const {
  if (pp_.Windowed) return false;
  HWND window = focus_;
  HWND active = GetForegroundWindow();
  // Having no foreground window at all does not count as another window being active, and either
  // the focus or the device window may be the active one.
  return IsIconic(window) || (active && active != window && active != pp_.hDeviceWindow);
}

// Returns true while the device is lost or awaits a reset. lossForced_ records the cause, because
// a forced loss ends after one poll while a window loss lasts until the window can show.
bool Device::CheckLostBeforePresent() {
  if (loss_ != Loss::kNone) return true;
  // The exchange reads and clears the request in one step, so one request causes one loss.
  if (forcedLossPending_.exchange(false)) {
    loss_ = Loss::kLost;
    lossForced_ = true;
    return true;
  }
  if (WindowCannotShow()) {
    loss_ = Loss::kLost;
    lossForced_ = false;
    return true;
  }
  return false;
}

// TestCooperativeLevel: D3D_OK; D3DERR_DEVICELOST while the device cannot be reset yet;
// D3DERR_DEVICENOTRESET once it can.
HRESULT Device::TestCooperativeLevel() {
  // After a forced loss the first poll returns D3DERR_DEVICELOST and the next
  // D3DERR_DEVICENOTRESET. A window loss repeats the first answer until the window can show, then
  // gives the second at once.
  if (loss_ == Loss::kNone && !CheckLostBeforePresent()) return D3D_OK;
  if (loss_ == Loss::kLost) {
    if (lossForced_) {
      loss_ = Loss::kNotReset;  // the display comes back after one poll
      return D3DERR_DEVICELOST;
    }
    if (WindowCannotShow()) return D3DERR_DEVICELOST;
    loss_ = Loss::kNotReset;
  }
  return D3DERR_DEVICENOTRESET;
}

// Reset: D3DERR_DEVICELOST while the device cannot be reset yet; D3DERR_INVALIDCALL while
// default-pool resources, additional swap chains, state blocks or references to the device's
// own back buffers or depth buffer live, or for parameters the device cannot honour (the device
// then stays lost until a Reset succeeds).
HRESULT Device::Reset(D3DPRESENT_PARAMETERS* pp) {
  if (!pp) return D3DERR_INVALIDCALL;
  // Looks at the window again instead of relying on the last poll, so a Reset can succeed as soon
  // as the window can show.
  if (loss_ == Loss::kLost && !lossForced_ && WindowCannotShow()) return D3DERR_DEVICELOST;
  // Counts references to the objects DestroyImplicitObjects would delete; resetting anyway would
  // leave their holders with dangling pointers.
  ULONG held = swapChain_->HeldReferences() + (autoDepth_ ? autoDepth_->LocalRefs() : 0);
  if (resetBlockers_ > 0 || held > 0) return D3DERR_INVALIDCALL;
  // Working on a copy means that rejected parameters change neither the caller's structure nor
  // pp_, and the old swap chain stays in place.
  D3DPRESENT_PARAMETERS next = *pp;
  HRESULT hr = ValidatePresentParameters(next, false);
  if (FAILED(hr)) {
    loss_ = Loss::kNotReset;
    return hr;
  }
  DestroyImplicitObjects();
  *pp = pp_ = next;
  CreateImplicitObjects(pp_);
  loss_ = Loss::kNone;
  lossForced_ = false;
  // A scene left open before the reset does not carry over.
  inScene_ = false;
  return D3D_OK;
}

UINT Device::GetAvailableTextureMem() { return kTextureMemoryBytes; }

HRESULT Device::GetDirect3D(IDirect3D9** ppD3D9) {
  if (!ppD3D9) return D3DERR_INVALIDCALL;
  *ppD3D9 = d3d_;
  // The caller receives its own reference and has to release it.
  d3d_->AddRef();
  return D3D_OK;
}

HRESULT Device::GetDeviceCaps(D3DCAPS9* pCaps) { return d3d_->GetDeviceCaps(adapter_, type_, pCaps); }

HRESULT Device::AdapterDisplayMode(D3DDISPLAYMODE* mode) {
  if (!pp_.Windowed) {
    *mode = {pp_.BackBufferWidth, pp_.BackBufferHeight, pp_.FullScreen_RefreshRateInHz, D3DFMT_X8R8G8B8};
    // A full-screen rate of 0 means the application named none, so the desktop's rate is reported.
    if (mode->RefreshRate == 0) {
      D3DDISPLAYMODE desktop{};
      d3d_->GetAdapterDisplayMode(adapter_, &desktop);
      mode->RefreshRate = desktop.RefreshRate;
    }
    return D3D_OK;
  }
  return d3d_->GetAdapterDisplayMode(adapter_, mode);
}

HRESULT Device::GetDisplayMode(UINT iSwapChain, D3DDISPLAYMODE* pMode) {
  if (iSwapChain != 0 || !pMode) return D3DERR_INVALIDCALL;
  return AdapterDisplayMode(pMode);
}

HRESULT Device::GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* p) {
  if (!p) return D3DERR_INVALIDCALL;
  *p = {adapter_, type_, focus_, flags_};
  return D3D_OK;
}

// CreateAdditionalSwapChain: windowed chains only; D3DERR_INVALIDCALL for parameters the device
// cannot honour.
HRESULT Device::CreateAdditionalSwapChain(D3DPRESENT_PARAMETERS* pp, IDirect3DSwapChain9** pSwapChain) {
  if (!pp || !pSwapChain) return D3DERR_INVALIDCALL;
  *pSwapChain = nullptr;
  // The copy keeps the caller's parameters unchanged on failure, and the output pointer is already
  // null by then.
  D3DPRESENT_PARAMETERS p = *pp;
  HRESULT hr = ValidatePresentParameters(p, true);
  if (FAILED(hr)) return hr;
  *pp = p;
  *pSwapChain = new SwapChain(this, p, false);
  return D3D_OK;
}

HRESULT Device::GetSwapChain(UINT iSwapChain, IDirect3DSwapChain9** pSwapChain) {
  // Only the implicit chain has an index; additional chains are reached through the pointer their
  // creation returned.
  if (!pSwapChain || iSwapChain != 0) return D3DERR_INVALIDCALL;
  *pSwapChain = swapChain_;
  swapChain_->AddRef();
  return D3D_OK;
}

HRESULT Device::Present(const RECT* pSourceRect, const RECT* pDestRect, HWND hDestWindowOverride,
                        const RGNDATA* pDirtyRegion) {
  return swapChain_->Present(pSourceRect, pDestRect, hDestWindowOverride, pDirtyRegion, 0);
}

HRESULT Device::GetBackBuffer(UINT iSwapChain, UINT iBackBuffer, D3DBACKBUFFER_TYPE Type,
                              IDirect3DSurface9** ppBackBuffer) {
  if (iSwapChain != 0) return D3DERR_INVALIDCALL;
  return swapChain_->GetBackBuffer(iBackBuffer, Type, ppBackBuffer);
}

HRESULT Device::GetRasterStatus(UINT iSwapChain, D3DRASTER_STATUS* pRasterStatus) {
  if (iSwapChain != 0) return D3DERR_INVALIDCALL;
  return swapChain_->GetRasterStatus(pRasterStatus);
}

// The ramp is kept and returned; the image is presented without it.
void Device::SetGammaRamp(UINT, DWORD, const D3DGAMMARAMP* pRamp) {
  if (pRamp) gamma_ = *pRamp;
}

void Device::GetGammaRamp(UINT, D3DGAMMARAMP* pRamp) {
  if (pRamp) *pRamp = gamma_;
}

}  // namespace d3d9
