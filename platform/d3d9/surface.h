// A surface: a back buffer, render target, depth-stencil buffer, texture level or plain surface.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "d3d9.h"
#include "d3d9/device_child.h"
#include "d3d9/draw_state.h"
#include "d3d9/private_data.h"

namespace d3d9 {

class Surface final : public ResourceData<IDirect3DSurface9, D3DRTYPE_SURFACE>, public DeviceChild {
 public:
  struct Params {
    D3DSURFACE_DESC desc;
    bool lockable;
    IUnknown* containerInterface;  // what GetContainer returns (texture or swap chain), or null
    IID containerIid;
  };
  // Independent surface (render target, depth-stencil or plain surface).
  Surface(Device* device, const Params& params);
  // Belongs to a texture or swap chain; `container` null = owned by the device itself.
  Surface(Device* device, DeviceChild* container, const Params& params);
  ~Surface() override;

  // IUnknown
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  ULONG AddRef() override { return AddRefChild(); }
  ULONG Release() override { return ReleaseChild(); }
  // IDirect3DResource9
  HRESULT GetDevice(IDirect3DDevice9** ppDevice) override;
  // IDirect3DSurface9
  HRESULT GetContainer(REFIID riid, void** ppContainer) override;
  HRESULT GetDesc(D3DSURFACE_DESC* pDesc) override;
  HRESULT LockRect(D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags) override;
  HRESULT UnlockRect() override;
  HRESULT GetDC(HDC*) override { return D3DERR_INVALIDCALL; }      // not provided
  HRESULT ReleaseDC(HDC) override { return D3DERR_INVALIDCALL; }   // not provided

  const D3DSURFACE_DESC& Desc() const { return params_.desc; }
  uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(storage_.data()); }
  const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(storage_.data()); }
  int PitchBytes() const { return pitch_; }
  bool IsLocked() const { return locked_; }
  ColorBuffer AsColorBuffer();
  DepthBuffer AsDepthBuffer();
  // Called after each unlock (a texture re-decodes the level).
  void SetUnlockHook(std::function<void()> hook) { onUnlock_ = std::move(hook); }
  void NotifyChanged() { if (onUnlock_) onUnlock_(); }
  void SwapStorage(Surface& other) { storage_.swap(other.storage_); }

 protected:
  void OnPublicReleased() override;
  void OnPublicRevived() override;

 private:
  void Allocate();
  Params params_;
  std::vector<uint32_t> storage_;  // 32-bit aligned rows of `pitch_` bytes
  int pitch_ = 0;
  bool locked_ = false;
  bool independent_;
  std::function<void()> onUnlock_;
};

}  // namespace d3d9
