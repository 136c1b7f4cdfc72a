// Construction of the one state object, its exit routine, the lock, and the public accessors.
#include "framework/framework_state.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "framework/device_hooks.h"
#include "framework/resource_cache.h"

// True from process start; the state's construction sets it again.
bool CFrameworkState::s_lockEnabled = true;
CRITICAL_SECTION CFrameworkState::s_lock;

CFrameworkState::CFrameworkState() { Construct(); }

void CFrameworkState::Construct() {
  // The cache must exist, and be registered for exit, before the state: the state's exit
  // routine tears the device down through the cache's hooks.
  FwGetResourceCache();
  // Every field is plain data, so zeroing the whole object is the defined start.
  std::memset(static_cast<void*>(this), 0, sizeof(*this));
  s_lockEnabled = true;
  InitializeCriticalSection(&s_lock);
  m_showMsgBoxOnError = true;
  m_autoChangeAdapter = true;
  m_active = true;
  m_overrideAdapter = -1;
  m_overrideStartX = -1;
  m_overrideStartY = -1;
}

void CFrameworkState::AtExit() {
  FwShutdown();
  DeleteCriticalSection(&CFrameworkState::s_lock);
}

CFrameworkState* FwGetState() {
  static bool constructed = false;
  alignas(CFrameworkState) static unsigned char storage[sizeof(CFrameworkState)];
  CFrameworkState* state = reinterpret_cast<CFrameworkState*>(storage);
  if (constructed) return state;
  constructed = true;
  new (storage) CFrameworkState();
  std::atexit(CFrameworkState::AtExit);
  return state;
}

IDirect3DDevice9* FwGetDevice() { return FwGetState()->GetD3DDevice(); }
IDirect3D9* FwGetD3D() { return FwGetState()->GetD3D(); }

bool FwIsWindowed() {
  DeviceSettings* settings = FwGetState()->GetCurrentDeviceSettings();
  return settings != nullptr && settings->pp.Windowed != 0;
}

HWND FwGetDeviceWindow() {
  CFrameworkState* state = FwGetState();
  return FwIsWindowed() ? state->GetHWNDDeviceWindowed() : state->GetHWNDDeviceFullScreen();
}

const D3DSURFACE_DESC* FwGetBackBufferDesc() { return FwGetState()->GetBackBufferSurfaceDesc(); }
const RECT* FwGetWindowClientRect() { return FwGetState()->GetWindowClientRect(); }
double FwGetTime() { return FwGetState()->GetTime(); }
bool FwIsRenderingPaused() { return FwGetState()->GetPauseRenderingCount() > 0; }
bool FwIsTimePaused() { return FwGetState()->GetPauseTimeCount() > 0; }

void FwSetFullScreenCursor(bool showCursorWhenFullScreen, bool clipCursorWhenFullScreen) {
  CFrameworkState* state = FwGetState();
  state->SetShowCursorWhenFullScreen(showCursorWhenFullScreen);
  state->SetClipCursorWhenFullScreen(clipCursorWhenFullScreen);
}

void FwSetConstantFrameTime(bool enabled, float secondsPerFrame) {
  CFrameworkState* state = FwGetState();
  // A command-line choice outranks the program's own.
  if (state->GetOverrideConstantFrameTime()) {
    enabled = state->GetOverrideConstantFrameTime();
    secondsPerFrame = state->GetOverrideConstantTimePerFrame();
  }
  state->SetConstantFrameTime(enabled);
  state->SetTimePerFrame(secondsPerFrame);
}

DeviceSettings FwGetDeviceSettings() {
  DeviceSettings copy;
  std::memset(&copy, 0, sizeof(copy));
  DeviceSettings* settings = FwGetState()->GetCurrentDeviceSettings();
  if (settings != nullptr) copy = *settings;
  return copy;
}

void FwSetDeviceCreatedCallback(DeviceCreatedCallback callback) {
  FwGetState()->SetDeviceCreatedFunc(callback);
}
void FwSetDeviceResetCallback(DeviceResetCallback callback) {
  FwGetState()->SetDeviceResetFunc(callback);
}
void FwSetDeviceLostCallback(DeviceLostCallback callback) {
  FwGetState()->SetDeviceLostFunc(callback);
}
void FwSetDeviceDestroyedCallback(DeviceDestroyedCallback callback) {
  FwGetState()->SetDeviceDestroyedFunc(callback);
}
void FwSetFrameMoveCallback(FrameMoveCallback callback) {
  FwGetState()->SetFrameMoveFunc(callback);
}
void FwSetFrameRenderCallback(FrameRenderCallback callback) {
  FwGetState()->SetFrameRenderFunc(callback);
}
