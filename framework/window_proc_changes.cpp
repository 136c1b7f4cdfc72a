// Size changes, monitor changes and the mode switches that the window procedure drives.
#include "framework/window_proc.h"

#include "framework/device_enumeration.h"
#include "framework/device_hooks.h"
#include "framework/device_life.h"
#include "framework/device_settings.h"
#include "framework/frame_step.h"
#include "framework/framework_errors.h"
#include "framework/framework_state.h"
#include "framework/match_options_fill.h"

namespace {

LONG Width(const RECT& r) { return r.right - r.left; }
LONG Height(const RECT& r) { return r.bottom - r.top; }

// Resets the device to the stored settings; false when the framework had to shut down.
bool ResetOrRecreate(CFrameworkState* state) {
  // A lost device is not treated as a failure here. It is only flagged in the state, and the
  // caller carries on as if the reset had worked. Any other error goes to the recreate path, whose
  // result decides what the caller sees.
  HRESULT hr = FwResetDeviceObjects();
  if (SUCCEEDED(hr)) return true;
  if (hr == D3DERR_DEVICELOST) {
    state->SetDeviceLost(true);
    return true;
  }
  return FwRecreateAfterFailedReset(hr);
}

// The request's size for switching into a mode: the size that mode last had, when known.
void SetModeResolution(CFrameworkState* state, DeviceSettings* request, MatchOptions* options) {
  // The choice follows the mode in the request, not the mode the device is in, so callers must
  // flip Windowed before calling.
  const RECT* rect = request->pp.Windowed ? state->GetWindowClientRect()
                                          : state->GetFullScreenClientRect();
  // An empty rectangle means no size is known. The request's own width and height then stay as
  // they were, and the match is told to ignore them.
  if (Width(*rect) > 0 && Height(*rect) > 0) {
    request->pp.BackBufferWidth = (UINT)Width(*rect);
    request->pp.BackBufferHeight = (UINT)Height(*rect);
    options->eResolution = MATCH_CLOSEST;
  } else {
    options->eResolution = MATCH_IGNORE;
  }
}

}  // namespace

void StoreWindowRects(CFrameworkState* state, HWND window) {
  // Zeroed first, so a failed query stores an empty rectangle instead of stack contents.
  RECT client = {};
  GetClientRect(window, &client);
  state->SetWindowClientRect(&client);
  RECT bounds = {};
  GetWindowRect(window, &bounds);
  state->SetWindowBoundsRect(&bounds);
}

void FwHandleSizeChange() {
  CFrameworkState* state = FwGetState();
  if (!state->GetDeviceCreated() || state->GetIgnoreSizeChange() || !FwIsWindowed()) return;
  // Copied by value because StoreWindowRects overwrites the state's rectangle on the next line.
  // Without the copy the comparison below would never see a change.
  RECT old = *state->GetWindowClientRect();
  StoreWindowRects(state, state->GetHWNDDeviceWindowed());
  const RECT client = *state->GetWindowClientRect();
  if (Width(client) != Width(old) || Height(client) != Height(old)) {
    FwPause(true, true);
    DeviceSettings* settings = state->GetCurrentDeviceSettings();
    settings->pp.BackBufferWidth = (UINT)Width(client);
    settings->pp.BackBufferHeight = (UINT)Height(client);
    // The settings already hold the new size at this point, since the reset works from them. On
    // false the framework has shut down, so neither the resume nor the monitor check runs.
    if (state->GetD3DDevice() != nullptr && !ResetOrRecreate(state)) return;
    FwPause(false, false);
  }
  // Reached even when the size is unchanged, because a plain move can carry the window to another
  // monitor.
  FwCheckMonitorChange();
}

void FwCheckMonitorChange() {
  CFrameworkState* state = FwGetState();
  if (!state->GetAutoChangeAdapter()) return;
  // A window that lies on no monitor counts as being on the primary one.
  HMONITOR monitor = MonitorFromWindow(FwGetDeviceWindow(), MONITOR_DEFAULTTOPRIMARY);
  if (monitor == state->GetAdapterMonitor()) return;
  FwPause(true, true);
  UINT adapter = 0;
  if (SUCCEEDED(FwAdapterFromMonitor(monitor, &adapter))) {
    DeviceSettings request = FwGetDeviceSettings();
    request.AdapterOrdinal = adapter;
    MatchOptions options = FwMatchAll(MATCH_CLOSEST);
    // The adapter is the point of the request, so it must be kept exactly while the other settings
    // may move to the closest supported ones.
    options.eAdapterOrdinal = MATCH_PRESERVE;
    DeviceSettings found = request;
    // If no settings are found the current device stays in use. Only a change that was tried and
    // failed shuts the framework down.
    if (SUCCEEDED(FwFindDeviceSettings(&found, &request, &options)) &&
        FAILED(FwChangeDevice(&found, nullptr, false))) {
      FwShutdown();
    }
  }
  FwPause(false, false);
}

HRESULT FwSwitchFullScreen() {
  CFrameworkState* state = FwGetState();
  FwPause(true, true);
  DeviceSettings request = FwGetDeviceSettings();
  request.pp.Windowed = !request.pp.Windowed;
  MatchOptions options = FwMatchAll(MATCH_CLOSEST);
  options.eAdapterOrdinal = MATCH_PRESERVE;
  options.eWindowed = MATCH_PRESERVE;
  // Formats, refresh rate and present interval belong to the mode being left, so they do not
  // constrain the search in the new one.
  options.eAdapterFormat = MATCH_IGNORE;
  options.eBackBufferFormat = MATCH_IGNORE;
  options.eRefreshRate = MATCH_IGNORE;
  options.ePresentInterval = MATCH_IGNORE;
  SetModeResolution(state, &request, &options);
  DeviceSettings found = request;
  HRESULT hr = FwFindDeviceSettings(&found, &request, &options);
  if (SUCCEEDED(hr)) {
    hr = FwChangeDevice(&found, nullptr, false);
    if (FAILED(hr)) {
      // Fall back to the mode we came from; shut down only when that fails too.
      found.pp.Windowed = !found.pp.Windowed;
      // Must follow the flip above. It replaces both the size and the resolution option, which
      // still describe the mode that failed.
      SetModeResolution(state, &found, &options);
      DeviceSettings back = found;
      FwFindDeviceSettings(&back, &found, &options);
      if (FAILED(FwChangeDevice(&back, nullptr, false))) FwShutdown();
    }
  }
  FwPause(false, false);
  // Still holds the first change's error when the fallback succeeded, so a failure here can mean
  // that the old mode is running again.
  return hr;
}

HRESULT FwSwitchReferenceDevice() {
  DeviceSettings request = FwGetDeviceSettings();
  // Other device types pass through unchanged.
  if (request.DeviceType == D3DDEVTYPE_HAL) {
    request.DeviceType = D3DDEVTYPE_REF;
  } else if (request.DeviceType == D3DDEVTYPE_REF) {
    request.DeviceType = D3DDEVTYPE_HAL;
  }
  MatchOptions options = FwMatchAll(MATCH_CLOSEST);
  options.eAdapterOrdinal = MATCH_PRESERVE;
  options.eDeviceType = MATCH_PRESERVE;
  DeviceSettings found = request;
  HRESULT hr = FwFindDeviceSettings(&found, &request, &options);
  if (FAILED(hr)) return hr;
  hr = FwChangeDevice(&found, nullptr, false);
  if (SUCCEEDED(hr)) return hr;
  // Flips the type back for the fallback. As in FwSwitchFullScreen, the caller still receives the
  // first error even if this restores the device.
  found.DeviceType = found.DeviceType == D3DDEVTYPE_HAL ? D3DDEVTYPE_REF : D3DDEVTYPE_HAL;
  DeviceSettings back = found;
  FwFindDeviceSettings(&back, &found, &options);
  if (FAILED(FwChangeDevice(&back, nullptr, false))) FwShutdown();
  return hr;
}
