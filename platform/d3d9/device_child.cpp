/*
 * Keeps two counts per independent object, public references and bindings, and deletes it only
 * when both are zero. ReleaseChild deletes if the last public reference goes while nothing is
 * bound; otherwise the final Unbind does. The device reference follows the public count alone, so
 * an object that is merely bound holds none. Sub-objects pass calls to their container or device
 * and never delete themselves.
 */
#include "d3d9/device_child.h"

#include "d3d9/device.h"

namespace d3d9 {

DeviceChild::DeviceChild(Device* device) : device_(device), public_(1) { device_->AddRef(); }

DeviceChild::DeviceChild(Device* device, DeviceChild* container)
    : device_(device), container_(container), subObject_(true) {}

DeviceChild::DeviceChild(Device* device, DeviceChild* container, bool subObject)
    : device_(device), container_(container), subObject_(subObject), public_(subObject ? 0 : 1) {
  if (!subObject) device_->AddRef();
}

ULONG DeviceChild::AddRefChild() {
  if (subObject_) {
    ++local_;
    return container_ ? container_->AddRefChild() : device_->AddRef();
  }
  ULONG count = ++public_;
  if (count == 1) {
    device_->AddRef();
    OnPublicRevived();
  }
  return count;
}

ULONG DeviceChild::ReleaseChild() {
  if (subObject_) {
    if (local_ > 0) --local_;
    return container_ ? container_->ReleaseChild() : device_->Release();
  }
  ULONG left = --public_;
  if (left > 0) return left;
  OnPublicReleased();
  // Copied to a local because device_ is gone after `delete this`.
  Device* device = device_;
  bool unbound = bound_ == 0;
  if (unbound) delete this;
  // Dropping the device reference may destroy the device, which unbinds (and so deletes) a
  // still-bound object: nothing of `this` is touched after this line.
  device->Release();
  return 0;
}

void DeviceChild::Bind() {
  if (subObject_) {
    if (container_) container_->Bind();
    return;
  }
  ++bound_;
}

void DeviceChild::Unbind() {
  if (subObject_) {
    if (container_) container_->Unbind();
    return;
  }
  if (--bound_ == 0 && public_ == 0) delete this;
}

}  // namespace d3d9
