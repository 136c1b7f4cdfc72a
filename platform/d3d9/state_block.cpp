/*
 * Keeps a private copy of the device's state: the constructor and Capture copy from device to
 * block, Apply from block to device.
 */
#include "d3d9/state_block.h"

#include "d3d9/com_ids.h"
#include "d3d9/device.h"

namespace d3d9 {

StateBlock::StateBlock(Device* device) : DeviceChild(device) {
  CopyState(saved_, device->State());
  device->CountResetBlocker(+1);
}

StateBlock::~StateBlock() { UnbindTextures(saved_); }

// Drops the copy's texture bindings and gives back the reset blocker counted in the constructor,
// without waiting for the destructor to run.
void StateBlock::OnPublicReleased() {
  UnbindTextures(saved_);
  OwningDevice()->CountResetBlocker(-1);
}

HRESULT StateBlock::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (riid == IID_IDirect3DStateBlock9 || riid == kIidUnknown) {
    *ppv = static_cast<IDirect3DStateBlock9*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

HRESULT StateBlock::GetDevice(IDirect3DDevice9** ppDevice) {
  if (!ppDevice) return D3DERR_INVALIDCALL;
  *ppDevice = OwningDevice();
  OwningDevice()->AddRef();
  return D3D_OK;
}

HRESULT StateBlock::Capture() {
  CopyState(saved_, OwningDevice()->State());
  return D3D_OK;
}

HRESULT StateBlock::Apply() {
  CopyState(OwningDevice()->State(), saved_);
  return D3D_OK;
}

}  // namespace d3d9
