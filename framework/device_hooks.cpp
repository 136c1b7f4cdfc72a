/*
 * Runs the framework's own hooks and the host's callbacks in a fixed order when the device is
 * created, reset or torn down, and records in the shared framework state how far each run got.
 * Creation and reset refresh the stored back buffer description first and ready the framework's
 * resources ahead of the matching host callback. On the way down, lost work comes before destroy
 * work. The reset flag tells a later reset whether lost work is still due, and while the
 * inside-callback flag is set FwCreateDevice refuses to run.
 */
#include "framework/device_hooks.h"

#include <cstring>

#include "framework/device_settings.h"
#include "framework/framework_errors.h"
#include "framework/framework_state.h"
#include "framework/resource_cache.h"
#include "framework/settings_dialog_hooks.h"
#include "gui/gui_resource_manager.h"

namespace {

// A failing hook or host callback becomes one of the framework's codes; missing media stays
// what it is.
HRESULT MapFailure(HRESULT hr, HRESULT otherwise) {
  return hr == FW_E_MEDIA_NOT_FOUND ? FW_E_MEDIA_NOT_FOUND : otherwise;
}

// No stored settings count as full screen.
bool CurrentWindowed(CFrameworkState* state) {
  DeviceSettings* settings = state->GetCurrentDeviceSettings();
  return settings != nullptr && settings->pp.Windowed != 0;
}

HRESULT CallHostCreated(CFrameworkState* state, IDirect3DDevice9* device) {
  DeviceCreatedCallback callback = state->GetDeviceCreatedFunc();
  if (callback == nullptr) return S_OK;
  state->SetInsideDeviceCallback(true);
  HRESULT hr = callback(device, state->GetBackBufferSurfaceDesc());
  state->SetInsideDeviceCallback(false);
  return hr;
}

HRESULT CallHostReset(CFrameworkState* state, IDirect3DDevice9* device) {
  DeviceResetCallback callback = state->GetDeviceResetFunc();
  if (callback == nullptr) return S_OK;
  state->SetInsideDeviceCallback(true);
  HRESULT hr = callback(device, state->GetBackBufferSurfaceDesc());
  state->SetInsideDeviceCallback(false);
  return hr;
}

// Leaves the inside-callback flag to the caller, which lets FwTeardownDevice hold it across the
// lost and destroyed steps together.
void CallHostLost(CFrameworkState* state) {
  DeviceLostCallback callback = state->GetDeviceLostFunc();
  if (callback != nullptr) callback();
}

void CallHostDestroyed(CFrameworkState* state) {
  DeviceDestroyedCallback callback = state->GetDeviceDestroyedFunc();
  if (callback != nullptr) callback();
}

void LostHooks() {
  GuiGetResourceManager()->OnLostDevice();
  FwGetResourceCache()->OnLostDevice();
}

}  // namespace

HRESULT FwCreateDeviceObjects() {
  CFrameworkState* state = FwGetState();
  IDirect3DDevice9* device = state->GetD3DDevice();
  // Both flags drop first, so an early return below cannot leave them claiming success for the new
  // device.
  state->SetDeviceObjectsCreated(false);
  state->SetDeviceObjectsReset(false);
  FwApplyWindowStyle(FwGetDeviceWindow(), CurrentWindowed(state));
  // Has to precede the host callbacks, which are handed the back buffer description this call
  // fills in.
  FwSetupDeviceState(device);

  if (FwSettingsDialogExists()) {
    if (FAILED(FwSettingsDialogOnCreateDevice(device)) || FAILED(FwSettingsDialogOnResetDevice())) {
      return FW_E_CREATING_DEVICE_OBJECTS;
    }
  }
  HRESULT hr = GuiGetResourceManager()->OnCreateDevice(device);
  if (FAILED(hr)) return MapFailure(hr, FW_E_CREATING_DEVICE_OBJECTS);
  hr = FwGetResourceCache()->OnCreateDevice(device);
  if (FAILED(hr)) return MapFailure(hr, FW_E_CREATING_DEVICE_OBJECTS);

  hr = CallHostCreated(state, device);
  if (FAILED(hr)) {
    // This releases the device and deletes the current settings record, so the caller must not
    // touch that record after this failure.
    FwTeardownDevice(true);
    return MapFailure(hr, FW_E_CREATING_DEVICE_OBJECTS);
  }
  if (FAILED(GuiGetResourceManager()->OnResetDevice()) ||
      FAILED(FwGetResourceCache()->OnResetDevice(device))) {
    return FW_E_RESETTING_DEVICE_OBJECTS;
  }
  // Set between the two host callbacks: when the reset callback fails, the state reads created but
  // not reset.
  state->SetDeviceObjectsCreated(true);
  hr = CallHostReset(state, device);
  if (FAILED(hr)) return MapFailure(hr, FW_E_RESETTING_DEVICE_OBJECTS);
  state->SetDeviceObjectsReset(true);
  return S_OK;
}

HRESULT FwResetDeviceObjects() {
  CFrameworkState* state = FwGetState();
  IDirect3DDevice9* device = state->GetD3DDevice();
  if (FwSettingsDialogExists()) FwSettingsDialogOnLostDevice();
  // Keeps the lost work from running again when a reset is retried. An attempt that ended in
  // D3DERR_DEVICELOST left the flag false, so the next one skips this block and goes on to Reset.
  if (state->GetDeviceObjectsReset()) {
    state->SetInsideDeviceCallback(true);
    // Resources in the default pool must be gone before Reset, or Direct3D 9 refuses it.
    LostHooks();
    CallHostLost(state);
    state->SetDeviceObjectsReset(false);
    state->SetInsideDeviceCallback(false);
  }
  FwApplyWindowStyle(FwGetDeviceWindow(), CurrentWindowed(state));
  // Passes the stored record itself, so values that Direct3D writes back into the parameters are
  // kept.
  HRESULT hr = device->Reset(&state->GetCurrentDeviceSettings()->pp);
  // A lost device keeps its own code because FwChangeDevice then waits for a later attempt,
  // whereas FW_E_RESETTING_DEVICE makes it recreate the device.
  if (FAILED(hr)) return hr == D3DERR_DEVICELOST ? D3DERR_DEVICELOST : FW_E_RESETTING_DEVICE;
  FwSetupDeviceState(device);

  if (FwSettingsDialogExists() && FAILED(FwSettingsDialogOnResetDevice())) {
    return FW_E_RESETTING_DEVICE_OBJECTS;
  }
  if (FAILED(GuiGetResourceManager()->OnResetDevice())) return FW_E_RESETTING_DEVICE_OBJECTS;
  if (FAILED(FwGetResourceCache()->OnResetDevice(device))) return FW_E_RESETTING_DEVICE_OBJECTS;

  hr = CallHostReset(state, device);
  if (FAILED(hr)) {
    // Undo the partial reset; the next teardown calls the host's lost callback again.
    LostHooks();
    CallHostLost(state);
    return MapFailure(hr, FW_E_RESETTING_DEVICE_OBJECTS);
  }
  state->SetDeviceObjectsReset(true);
  return hr;
}

void FwTeardownDevice(bool releaseSettings) {
  CFrameworkState* state = FwGetState();
  CGuiResourceManager* manager = GuiGetResourceManager();
  // These calls stand before the null test, so the GUI resources and the cache are let go even
  // when no device is stored. With a device, LostHooks repeats the lost calls further down, so
  // those hooks have to accept a second call.
  manager->OnLostDevice();
  manager->OnDestroyDevice();
  FwGetResourceCache()->OnLostDevice();
  FwGetResourceCache()->OnDestroyDevice();
  IDirect3DDevice9* device = state->GetD3DDevice();
  if (device == nullptr) return;

  if (FwSettingsDialogExists()) {
    FwSettingsDialogOnLostDevice();
    FwSettingsDialogOnDestroyDevice();
  }
  state->SetInsideDeviceCallback(true);
  LostHooks();
  CallHostLost(state);
  state->SetDeviceObjectsReset(false);
  CallHostDestroyed(state);
  state->SetDeviceObjectsCreated(false);
  state->SetInsideDeviceCallback(false);

  // Release returns the references that remain. A count above 0 is reported, and the framework
  // drops its pointer regardless.
  if (device->Release() > 0) FwReportError(FW_E_NONZERO_REFCOUNT);
  state->SetD3DDevice(nullptr);
  // Recreate passes false because the state already holds the new settings by then, and they must
  // outlive the old device.
  if (releaseSettings) {
    delete state->GetCurrentDeviceSettings();
    state->SetCurrentDeviceSettings(nullptr);
  }
  memset(state->GetBackBufferSurfaceDesc(), 0, sizeof(D3DSURFACE_DESC));
  memset(state->GetCaps(), 0, sizeof(D3DCAPS9));
  state->SetDeviceCreated(false);
}

void FwShutdown() {
  CFrameworkState* state = FwGetState();
  HWND window = FwGetDeviceWindow();
  // SendMessage returns after the window procedure has handled the close, so whatever that does is
  // finished before the teardown starts.
  if (window != nullptr) SendMessageA(window, WM_CLOSE, 0, 0);
  FwTeardownDevice(true);
  // Clears the pointer without freeing the enumeration, which lives in static storage. The next
  // FwEnumerationOnDemand finds null and fills the tree again.
  state->SetD3DEnumeration(nullptr);
  IDirect3D9* d3d = state->GetD3D();
  if (d3d != nullptr) {
    d3d->Release();
    state->SetD3D(nullptr);
  }
}
