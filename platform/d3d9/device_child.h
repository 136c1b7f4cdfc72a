// Reference counting shared by everything a device makes. Public references are the COM ones the
// application holds; each object holds one on its device while it has any. Bindings are the
// device's own hold on a bound texture or render target (and a state block's on its textures):
// they keep the object alive but do not show in the counts Release returns, so binding a
// texture does not make the device's final Release report a leak. A sub-object (a texture level,
// a swap chain's back buffer, the device's own swap chain) has no count of its own: it forwards
// to its container, and only remembers how many references were taken through it.
#pragma once

#include <atomic>

#include "d3d9.h"

namespace d3d9 {

class Device;

class DeviceChild {
 public:
  // An independent object starts with one public reference and takes one on `device`.
  explicit DeviceChild(Device* device);
  // A sub-object: references go to `container` (null = to the device itself).
  DeviceChild(Device* device, DeviceChild* container);
  // Either, chosen at run time.
  DeviceChild(Device* device, DeviceChild* container, bool subObject);
  virtual ~DeviceChild() = default;

  ULONG AddRefChild();
  ULONG ReleaseChild();
  void Bind();
  void Unbind();
  // References taken through this sub-object and not yet released.
  ULONG LocalRefs() const { return local_; }
  Device* OwningDevice() const { return device_; }

 protected:
  // Called once when the last public reference goes (before the device reference is dropped).
  virtual void OnPublicReleased() {}
  // Called when a bound object whose public references were all gone gets one again (GetTexture
  // on a texture the application released but the device still binds).
  virtual void OnPublicRevived() {}

 private:
  void MaybeDelete();
  Device* device_;
  DeviceChild* container_ = nullptr;
  bool subObject_ = false;
  std::atomic<ULONG> public_{0};
  std::atomic<ULONG> bound_{0};
  std::atomic<ULONG> local_{0};
};

}  // namespace d3d9
