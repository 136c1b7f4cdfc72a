/*
 * Drives one pass of the frame loop. FwRenderFrame first brings a lost device back, then steps the
 * time, updates the statistics and runs either the settings dialog or the host's timers and
 * callbacks. Everything is shared through the framework state, and a null device there means that
 * the framework has been shut down, so the device is read again after steps that may replace or
 * destroy it. FwPause keeps the counts that decide whether time and rendering stand still.
 */
#include "framework/frame_step.h"

#include "framework/device_hooks.h"
#include "framework/device_life.h"
#include "framework/device_settings.h"
#include "framework/frame_stats.h"
#include "framework/frame_timer.h"
#include "framework/framework_errors.h"
#include "framework/framework_state.h"
#include "framework/match_options_fill.h"
#include "framework/settings_dialog_hooks.h"

namespace {

// A D3DCOLOR is laid out as ARGB: green and blue at 0x3F make a dark teal.
const D3DCOLOR kDialogBackground = 0x00003F3F;

// A windowed device that can be reset again while the desktop changed its format is moved to
// settings for the new desktop format instead of being reset with the old ones.
void ChangeToDesktopFormat(const D3DDISPLAYMODE& desktop) {
  DeviceSettings request = FwGetDeviceSettings();
  request.AdapterFormat = desktop.Format;
  // Adapter, device type, windowed mode and the new desktop format are fixed; everything else,
  // such as the back buffer format, may move to the nearest valid value.
  MatchOptions options = FwMatchAll(MATCH_CLOSEST);
  options.eAdapterOrdinal = MATCH_PRESERVE;
  options.eDeviceType = MATCH_PRESERVE;
  options.eWindowed = MATCH_PRESERVE;
  options.eAdapterFormat = MATCH_PRESERVE;
  DeviceSettings found = request;
  if (FAILED(FwFindDeviceSettings(&found, &request, &options))) {
    FwReportError(FW_E_NO_COMPATIBLE_DEVICES);
    FwShutdown();
    return;
  }
  if (FAILED(FwChangeDevice(&found, nullptr, false))) FwShutdown();
}

// Returns true when the pass may go on to the time step.
bool RecoverLostDevice(CFrameworkState* state, IDirect3DDevice9* device) {
  HRESULT hr = device->TestCooperativeLevel();
  if (FAILED(hr)) {
    // D3DERR_DEVICELOST means that the device cannot be reset yet, so the pass ends after a short
    // sleep and a later pass asks again. Other failures go on to the reset.
    if (hr == D3DERR_DEVICELOST) {
      Sleep(50);
      return false;
    }
    DeviceSettings* settings = state->GetCurrentDeviceSettings();
    if (FwIsWindowed()) {
      D3DDISPLAYMODE desktop = {};
      state->GetD3D()->GetAdapterDisplayMode(settings->AdapterOrdinal, &desktop);
      // The flag is not cleared on this path; the pass just ends, since the device may have been
      // replaced or shut down.
      if (desktop.Format != settings->AdapterFormat) {
        ChangeToDesktopFormat(desktop);
        return false;
      }
    }
    hr = FwResetDeviceObjects();
    if (FAILED(hr)) {
      // The device can be lost again during the reset, which calls for waiting rather than
      // recreating it.
      if (hr == D3DERR_DEVICELOST) {
        Sleep(50);
        return false;
      }
      if (!FwRecreateAfterFailedReset(hr)) return false;
    }
  }
  state->SetDeviceLost(false);
  return true;
}

// GetElapsedTime is called even with a constant frame time, which keeps the timer's mark current.
// With 0.02 s per frame, a state time of 2.00 becomes 2.02 however long the frame really took.
void StepTime(CFrameworkState* state) {
  CFrameTimer* timer = FwGetTimer();
  double time = timer->GetTime();
  float elapsed = (float)timer->GetElapsedTime();
  if (state->GetConstantFrameTime()) {
    elapsed = state->GetTimePerFrame();
    time = state->GetTime() + elapsed;
  }
  state->SetTime(time);
  state->SetElapsedTime(elapsed);
}

void RenderDialogOnly(CFrameworkState* state, IDirect3DDevice9* device) {
  if (state->GetRenderingPaused()) return;
  device->Clear(0, nullptr, D3DCLEAR_TARGET, kDialogBackground, 1.0f, 0);
  if (SUCCEEDED(device->BeginScene())) {
    FwSettingsDialogRender(state->GetElapsedTime());
    device->EndScene();
    FwSettingsDialogPresent(device);  // no host callback presents while the dialog is up
  }
}

// Runs the host's frame callbacks; false when a callback shut the framework down.
bool RunHostFrame(CFrameworkState* state, IDirect3DDevice9* device) {
  FwRunTimers();
  double time = state->GetTime();
  float elapsed = state->GetElapsedTime();
  FrameMoveCallback move = state->GetFrameMoveFunc();
  if (move != nullptr) {
    move(device, time, elapsed);
    // The callback may have replaced the device or shut the framework down, so the old pointer
    // must not reach the render callback.
    device = state->GetD3DDevice();
    if (device == nullptr) return false;
  }
  if (!state->GetRenderingPaused()) {
    FrameRenderCallback render = state->GetFrameRenderFunc();
    if (render != nullptr) {
      render(device, time, elapsed);
      if (state->GetD3DDevice() == nullptr) return false;
    }
  }
  return true;
}

}  // namespace

void FwRenderFrame() {
  CFrameworkState* state = FwGetState();
  IDirect3DDevice9* device = state->GetD3DDevice();
  if (device == nullptr) return;
  // The sleeps keep an idle loop from using a full processor core; a paused and inactive program
  // waits 100 + 20 ms per pass.
  if (state->GetDeviceLost() || state->GetRenderingPaused()) Sleep(100);
  if (!state->GetActive()) Sleep(20);
  if (state->GetDeviceLost() && !state->GetRenderingPaused()) {
    if (!RecoverLostDevice(state, device)) return;
    device = state->GetD3DDevice();
    if (device == nullptr) return;
  }
  StepTime(state);
  FwTickFrameStats();
  if (FwSettingsDialogExists() && state->GetSettingsDialogShown()) {
    RenderDialogOnly(state, device);
  } else if (!RunHostFrame(state, device)) {
    return;
  }
  int frame = state->GetCurrentFrameNumber() + 1;
  state->SetCurrentFrameNumber(frame);
  int quitAfter = state->GetOverrideQuitAfterFrame();
  // 0 means no limit. With a limit of 10, the pass that raises the frame number to 11 shuts down.
  if (quitAfter != 0 && frame > quitAfter) FwShutdown();
}

// Pauses nest: after two FwPause(true, true) calls, one FwPause(false, false) leaves both counts
// at 1 and everything still paused. Surplus unpauses are dropped at 0, so they cannot cancel a
// later pause.
void FwPause(bool pauseTime, bool pauseRendering) {
  CFrameworkState* state = FwGetState();
  int timeCount = state->GetPauseTimeCount() + (pauseTime ? 1 : -1);
  if (timeCount < 0) timeCount = 0;
  state->SetPauseTimeCount(timeCount);
  int renderCount = state->GetPauseRenderingCount() + (pauseRendering ? 1 : -1);
  if (renderCount < 0) renderCount = 0;
  state->SetPauseRenderingCount(renderCount);
  if (timeCount > 0) {
    FwGetTimer()->Stop();
  } else {
    FwGetTimer()->Start();
  }
  state->SetTimePaused(timeCount > 0);
  state->SetRenderingPaused(renderCount > 0);
}

void FwRunTimers() {
  CFrameworkState* state = FwGetState();
  CGrowArray<FwTimerEntry>* timers = state->GetTimerList();
  if (timers == nullptr) return;
  float elapsed = state->GetElapsedTime();
  for (int i = 0; i < timers->GetSize(); i++) {
    FwTimerEntry& entry = timers->GetAt(i);
    if (!entry.bEnabled) continue;
    // With a period of 1.0 and frames of 0.3 s the countdown runs 0.7, 0.4, 0.1, -0.2 and fires on
    // the fourth frame. It then restarts at the full period, without carrying over the 0.2.
    entry.fCountdown -= elapsed;
    if (entry.fCountdown < 0) {
      entry.pCallback((UINT)i);
      entry.fCountdown = entry.fTimeoutInSecs;
    }
  }
}
