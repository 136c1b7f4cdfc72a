// A swap chain: back buffers and the window they are presented into.
#pragma once

#include <memory>
#include <vector>

#include "d3d9.h"
#include "d3d9/device_child.h"
#include "d3d9/surface.h"

namespace d3d9 {

class SwapChain final : public IDirect3DSwapChain9, public DeviceChild {
 public:
  // `implicit`: the device's own chain, whose references count on the device.
  SwapChain(Device* device, const D3DPRESENT_PARAMETERS& pp, bool implicit);
  ~SwapChain() override;

  // IUnknown
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  ULONG AddRef() override { return AddRefChild(); }
  ULONG Release() override { return ReleaseChild(); }
  // IDirect3DSwapChain9
  HRESULT Present(const RECT* pSourceRect, const RECT* pDestRect, HWND hDestWindowOverride,
                  const RGNDATA* pDirtyRegion, DWORD dwFlags) override;
  HRESULT GetFrontBufferData(IDirect3DSurface9*) override { return D3DERR_INVALIDCALL; }  // not provided
  HRESULT GetBackBuffer(UINT iBackBuffer, D3DBACKBUFFER_TYPE Type, IDirect3DSurface9** ppBackBuffer) override;
  HRESULT GetRasterStatus(D3DRASTER_STATUS* pRasterStatus) override;
  HRESULT GetDisplayMode(D3DDISPLAYMODE* pMode) override;
  HRESULT GetDevice(IDirect3DDevice9** ppDevice) override;
  HRESULT GetPresentParameters(D3DPRESENT_PARAMETERS* pp) override;

  const D3DPRESENT_PARAMETERS& Params() const { return pp_; }
  Surface* BackBuffer(UINT i) { return buffers_[i].get(); }
  UINT BufferCount() const { return (UINT)buffers_.size(); }
  // References the application holds on the chain or its buffers.
  ULONG HeldReferences() const;
  HWND Window() const { return window_; }

 protected:
  void OnPublicReleased() override;
  void OnPublicRevived() override;

 private:
  void Pace();
  // Makes the window shown in place take its own copy, before the back buffer's storage goes
  // or moves.
  void DetachFromWindow();
  D3DPRESENT_PARAMETERS pp_;
  HWND window_;
  bool implicit_;
  std::vector<std::unique_ptr<Surface>> buffers_;
  std::vector<uint32_t> cursorFrame_;
  HWND inPlaceWindow_ = nullptr;  // the window last shown the back buffer in place, and its pixels
  const uint32_t* inPlacePixels_ = nullptr;
  uint64_t lastPresentNs_ = 0;
};

}  // namespace d3d9
