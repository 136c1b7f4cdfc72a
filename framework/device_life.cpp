/*
 * Turns a host's request for a device into concrete settings and hands them to FwChangeDevice,
 * which does the actual creation. Both entry points make sure a window exists first. One builds
 * the request from a few plain values, applies the command-line overrides and lets the host modify
 * the match; the other starts from complete settings and matches them just when asked to. The
 * callbacks and the enumeration are stored in the framework state, where later changes find them.
 */
#include "framework/device_life.h"

#include <cstring>

#include "framework/device_enumeration.h"
#include "framework/device_settings.h"
#include "framework/framework_errors.h"
#include "framework/framework_init.h"
#include "framework/framework_state.h"
#include "framework/match_options_fill.h"

namespace {

// Creates the framework's own window when no window is bound yet; a window step that was tried
// and failed is not tried again.
HRESULT EnsureWindow(CFrameworkState* state) {
  if (state->GetWindowCreated()) return S_OK;
  if (state->GetWindowCreateCalled()) return E_FAIL;
  return FwCreateWindow("Direct3D Window", nullptr, nullptr, nullptr, CW_USEDEFAULT,
                        CW_USEDEFAULT);
}

void ApplyOverridesToRequest(CFrameworkState* state, DeviceSettings* request,
                             MatchOptions* options) {
  if (state->GetOverrideWidth() != 0) request->pp.BackBufferWidth = (UINT)state->GetOverrideWidth();
  if (state->GetOverrideHeight() != 0) {
    request->pp.BackBufferHeight = (UINT)state->GetOverrideHeight();
  }
  // Here -1 stands for no override, since 0 is a valid adapter ordinal.
  if (state->GetOverrideAdapterOrdinal() != -1) {
    request->AdapterOrdinal = (UINT)state->GetOverrideAdapterOrdinal();
  }
  if (state->GetOverrideFullScreen()) {
    request->pp.Windowed = FALSE;
    // Full screen forced without a size drops the requested one from the match: a 640x480 window
    // request then does not tie the full-screen mode to 640x480.
    if (state->GetOverrideWidth() == 0 && state->GetOverrideHeight() == 0) {
      options->eResolution = MATCH_IGNORE;
    }
  }
  // Comes after the full-screen override, so windowed wins when both are set. In the same way REF
  // wins over HAL below.
  if (state->GetOverrideWindowed()) request->pp.Windowed = TRUE;
  if (state->GetOverrideForceHAL()) {
    request->DeviceType = D3DDEVTYPE_HAL;
    options->eDeviceType = MATCH_PRESERVE;
  }
  if (state->GetOverrideForceREF()) {
    request->DeviceType = D3DDEVTYPE_REF;
    options->eDeviceType = MATCH_PRESERVE;
  }
  DWORD kind = FwForcedVertexProcessing();
  if (kind != 0) {
    request->BehaviorFlags = kind;
    options->eVertexProcessing = MATCH_PRESERVE;
  }
}

}  // namespace

HRESULT FwCreateDevice(UINT adapter, bool windowed, int width, int height,
                       DeviceAcceptableCallback acceptable, ModifyDeviceSettingsCallback modify) {
  CFrameworkState* state = FwGetState();
  if (state->GetInsideDeviceCallback()) return E_FAIL;
  state->SetIsDeviceAcceptableFunc(acceptable);
  state->SetModifyDeviceSettingsFunc(modify);
  state->SetDeviceCreateCalled(true);
  HRESULT hr = EnsureWindow(state);
  if (FAILED(hr)) return hr;

  CDeviceEnumeration* enumeration = state->GetD3DEnumeration();
  if (enumeration == nullptr) {
    enumeration = FwGetEnumeration();
    state->SetD3DEnumeration(enumeration);
  }
  // Runs even when a tree exists, because the acceptance callback given now may admit other
  // combinations than the one used before.
  enumeration->Enumerate(state->GetD3D(), acceptable);

  DeviceSettings request;
  memset(&request, 0, sizeof(request));
  request.AdapterOrdinal = adapter;
  request.pp.Windowed = windowed ? TRUE : FALSE;
  request.pp.BackBufferWidth = (UINT)width;
  request.pp.BackBufferHeight = (UINT)height;
  MatchOptions options = FwMatchAll(MATCH_IGNORE);
  options.eAdapterOrdinal = MATCH_PRESERVE;
  options.eWindowed = MATCH_PRESERVE;
  options.eResolution = MATCH_CLOSEST;
  ApplyOverridesToRequest(state, &request, &options);

  // The request is both input and output; from here on it holds the matched settings.
  hr = FwFindDeviceSettings(&request, &request, &options);
  if (FAILED(hr)) {
    FwReportError(hr);
    return hr;
  }
  // Runs after the match, so the host's changes go to FwChangeDevice without being matched again.
  // The capabilities are those of the matched adapter and device type, not of the requested ones.
  if (modify != nullptr) {
    D3DCAPS9 caps;
    memset(&caps, 0, sizeof(caps));
    state->GetD3D()->GetDeviceCaps(request.AdapterOrdinal, request.DeviceType, &caps);
    modify(&request, &caps);
  }
  hr = FwChangeDevice(&request, nullptr, false);
  return FAILED(hr) ? hr : S_OK;
}

HRESULT FwCreateDeviceFromSettings(DeviceSettings* settings, bool preserveInput) {
  CFrameworkState* state = FwGetState();
  state->SetDeviceCreateCalled(true);
  HRESULT hr = EnsureWindow(state);
  if (FAILED(hr)) return hr;
  // Without preserveInput the match is written back into the caller's structure. With it, the
  // settings go on exactly as given.
  if (!preserveInput) {
    MatchOptions options = FwMatchAll(MATCH_CLOSEST);
    hr = FwFindDeviceSettings(settings, settings, &options);
    if (FAILED(hr)) {
      FwReportError(hr);
      return hr;
    }
  }
  hr = FwChangeDevice(settings, nullptr, false);
  return FAILED(hr) ? hr : S_OK;
}
