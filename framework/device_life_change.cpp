// FwChangeDevice: every change of the device after the host asked for it.
#include "framework/device_life.h"

#include <new>

#include "framework/device_enumeration.h"
#include "framework/device_hooks.h"
#include "framework/device_settings.h"
#include "framework/frame_stats.h"
#include "framework/frame_step.h"
#include "framework/framework_errors.h"
#include "framework/framework_init.h"
#include "framework/framework_state.h"

namespace {

const UINT kMinWindowedSide = 200;

// Keeps the stored windowed rectangles in step with the back buffer; the window itself is
// neither moved nor sized.
void FitWindowedRects(CFrameworkState* state, DeviceSettings* settings) {
  // Raises each side on its own: 160x120 becomes 200x200 and 640x150 becomes 640x200. The change
  // lands in the framework's copy, so the device is made with the raised size.
  if (settings->pp.BackBufferWidth < kMinWindowedSide) settings->pp.BackBufferWidth = kMinWindowedSide;
  if (settings->pp.BackBufferHeight < kMinWindowedSide) {
    settings->pp.BackBufferHeight = kMinWindowedSide;
  }
  RECT client = *state->GetWindowClientRect();
  client.right = (LONG)settings->pp.BackBufferWidth;
  client.bottom = (LONG)settings->pp.BackBufferHeight;
  AdjustWindowRect(&client, state->GetWindowedStyleAtModeChange(), state->GetMenu() != nullptr);
  LONG width = client.right - client.left;
  LONG height = client.bottom - client.top;
  RECT newClient = {0, 0, width, height};
  state->SetWindowClientRect(&newClient);
  RECT bounds = *state->GetWindowBoundsRect();
  // Left and top stay where they were; the right and bottom edges follow the outer size that
  // AdjustWindowRect computed.
  RECT newBounds = {bounds.left, bounds.top, bounds.left + width, bounds.top + height};
  state->SetWindowBoundsRect(&newBounds);
}

bool NeedsRecreation(CFrameworkState* state, const DeviceSettings* previous,
                     const DeviceSettings* copy, IDirect3DDevice9* hostDevice, bool force) {
  if (force || previous == nullptr) return true;
  if (hostDevice != nullptr && hostDevice != state->GetD3DDevice()) return true;
  // These three are fixed when a device is created and Reset cannot change them. Going from
  // 800x600 to 1024x768 with all three equal therefore takes the cheaper reset path.
  return previous->AdapterOrdinal != copy->AdapterOrdinal ||
         previous->DeviceType != copy->DeviceType ||
         previous->BehaviorFlags != copy->BehaviorFlags;
}

void Unpause() { FwPause(false, false); }

void BuildDeviceStatsFor(CFrameworkState* state, const DeviceSettings* copy) {
  CDeviceEnumeration* enumeration = state->GetD3DEnumeration();
  if (enumeration == nullptr) {
    enumeration = FwGetEnumeration();
    state->SetD3DEnumeration(enumeration);
    enumeration->Enumerate(state->GetD3D(), state->GetIsDeviceAcceptableFunc());
  }
  AdapterInfo* adapter = enumeration->GetAdapterInfo(copy->AdapterOrdinal);
  // An ordinal missing from the tree leaves the device statistics text as it was.
  if (adapter != nullptr) {
    FwBuildDeviceStats(copy->DeviceType, copy->BehaviorFlags, &adapter->AdapterIdentifier);
  }
}

// Recreation path: returns S_OK to go on with the completion, or the failure to return.
HRESULT Recreate(CFrameworkState* state, DeviceSettings* copy, DeviceSettings* previous,
                 IDirect3DDevice9* hostDevice) {
  // The old device goes before the new one is made. The argument is false because the state's
  // current record is already the new copy.
  if (previous != nullptr) FwTeardownDevice(false);
  IDirect3DDevice9* device = nullptr;
  if (hostDevice != nullptr) {
    // Takes the framework's own reference, which the Release in FwTeardownDevice gives back later.
    hostDevice->AddRef();
    device = hostDevice;
  } else {
    // The notice about the reference device is limited to a first creation that the command line
    // did not force.
    if (previous == nullptr && copy->DeviceType == D3DDEVTYPE_REF &&
        !state->GetOverrideForceREF()) {
      FwReportError(FW_E_SWITCHED_TO_REF);
    }
    HRESULT hr = state->GetD3D()->CreateDevice(copy->AdapterOrdinal, copy->DeviceType,
                                               state->GetHWNDFocus(), copy->BehaviorFlags,
                                               &copy->pp, &device);
    if (FAILED(hr)) {
      Unpause();
      FwReportError(FW_E_CREATING_DEVICE);
      // The state no longer points to the previous record, so each failure exit here has to delete
      // it.
      delete previous;
      return hr;
    }
  }
  state->SetD3DDevice(device);
  HRESULT hr = FwCreateDeviceObjects();
  // The copy may already be deleted at this point, by the teardown that follows a failed host
  // created callback, so this branch must not use it.
  if (FAILED(hr)) {
    FwReportError(hr);
    Unpause();
    delete previous;
    return hr;
  }
  BuildDeviceStatsFor(state, copy);
  return S_OK;
}

void Complete(CFrameworkState* state, DeviceSettings* copy, DeviceSettings* previous) {
  delete previous;
  state->SetAdapterMonitor(state->GetD3D()->GetAdapterMonitor(copy->AdapterOrdinal));
  if (!copy->pp.Windowed) {
    RECT fullScreen = {0, 0, (LONG)copy->pp.BackBufferWidth, (LONG)copy->pp.BackBufferHeight};
    state->SetFullScreenClientRect(&fullScreen);
  }
  // Size changes were ignored while the device was in flux and count again from here.
  state->SetIgnoreSizeChange(false);
  Unpause();
  state->SetDeviceCreated(true);
}

}  // namespace

HRESULT FwChangeDevice(const DeviceSettings* newSettings, IDirect3DDevice9* hostDevice,
                       bool forceRecreate) {
  CFrameworkState* state = FwGetState();
  DeviceSettings* previous = state->GetCurrentDeviceSettings();
  if (state->GetD3D() == nullptr) return S_FALSE;
  // Copied before an old record is deleted, so the caller may pass a local structure or even the
  // current record. The state owns the copy, while the previous record is left to this function to
  // delete.
  DeviceSettings* copy = new (std::nothrow) DeviceSettings(*newSettings);
  if (copy == nullptr) return E_OUTOFMEMORY;
  state->SetCurrentDeviceSettings(copy);
  FwPause(true, true);
  state->SetIgnoreSizeChange(true);
  // Locking of the state follows the new settings, so it is on just when the device is created as
  // multithreaded.
  CFrameworkState::SetLockEnabled((copy->BehaviorFlags & D3DCREATE_MULTITHREADED) != 0);
  // Command-line values go in once, for the first device the framework makes itself. Later changes
  // and devices supplied by the host keep the settings they were given.
  if (hostDevice == nullptr && previous == nullptr) FwApplyCommandLineToSettings(copy);
  if (copy->pp.Windowed) FitWindowedRects(state, copy);

  if (NeedsRecreation(state, previous, copy, hostDevice, forceRecreate)) {
    HRESULT hr = Recreate(state, copy, previous, hostDevice);
    if (FAILED(hr)) return hr;
    Complete(state, copy, previous);
    return S_OK;
  }

  HRESULT hr = FwResetDeviceObjects();
  if (SUCCEEDED(hr)) {
    Complete(state, copy, previous);
    return S_OK;
  }
  // A lost device counts as success: the new settings stay current and the lost mark is set,
  // leaving the reset to be tried again later.
  if (hr == D3DERR_DEVICELOST) {
    delete previous;
    Unpause();
    state->SetIgnoreSizeChange(false);
    state->SetDeviceLost(true);
    return S_OK;
  }
  if (hr == FW_E_RESETTING_DEVICE_OBJECTS || hr == FW_E_MEDIA_NOT_FOUND) {
    delete previous;
    FwReportError(hr);
    Unpause();
    FwShutdown();
    return hr;
  }
  // The reset failed for another reason: recreate with the requested settings. The nested change
  // takes the previous record over as its own previous record and deletes it.
  state->SetCurrentDeviceSettings(previous);
  // Forcing makes NeedsRecreation true at its first test, so the nested call cannot reach this
  // point again and the recursion ends after one level. It makes its own copy, which is why this
  // one is deleted afterwards.
  HRESULT nested = FwChangeDevice(copy, hostDevice, true);
  delete copy;
  // Answers the pause made by this outer call; the nested call ends its own.
  Unpause();
  if (FAILED(nested)) {
    FwShutdown();
    return FW_E_CREATING_DEVICE;
  }
  return S_OK;
}

bool FwRecreateAfterFailedReset(HRESULT hr) {
  if (hr == FW_E_RESETTING_DEVICE_OBJECTS || hr == FW_E_MEDIA_NOT_FOUND) {
    FwReportError(hr);
    FwShutdown();
    return false;
  }
  // A local copy, because FwChangeDevice replaces the stored record and deletes it.
  DeviceSettings current = *FwGetState()->GetCurrentDeviceSettings();
  // With a previous record present and no host device, the framework creates the device itself and
  // does not apply the command line again.
  if (FAILED(FwChangeDevice(&current, nullptr, true))) {
    FwShutdown();
    return false;
  }
  return true;
}
