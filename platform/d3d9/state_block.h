// A state block: a copy of the device's whole state, captured and applied on demand.
#pragma once

#include "d3d9.h"
#include "d3d9/device_child.h"
#include "d3d9/device_state.h"

namespace d3d9 {

class StateBlock final : public IDirect3DStateBlock9, public DeviceChild {
 public:
  explicit StateBlock(Device* device);
  ~StateBlock() override;

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  ULONG AddRef() override { return AddRefChild(); }
  ULONG Release() override { return ReleaseChild(); }
  HRESULT GetDevice(IDirect3DDevice9** ppDevice) override;
  HRESULT Capture() override;
  HRESULT Apply() override;

 protected:
  void OnPublicReleased() override;

 private:
  DeviceState saved_{};
};

}  // namespace d3d9
