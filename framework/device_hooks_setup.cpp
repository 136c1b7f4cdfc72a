// What the framework keeps about the device after every creation and reset, and the window
// style of the new mode.
#include "framework/device_hooks.h"

#include <cstring>

#include "framework/device_settings.h"
#include "framework/device_cursor.h"
#include "framework/frame_stats.h"
#include "framework/framework_state.h"

void FwSetupDeviceState(IDirect3DDevice9* device) {
  CFrameworkState* state = FwGetState();
  FwBuildStatsFormat();
  D3DSURFACE_DESC* desc = state->GetBackBufferSurfaceDesc();
  // Zeroed first, so a failed GetBackBuffer leaves an empty description and not that of the
  // previous mode.
  memset(desc, 0, sizeof(*desc));
  IDirect3DSurface9* backBuffer = nullptr;
  if (SUCCEEDED(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer))) {
    backBuffer->GetDesc(desc);
    // GetBackBuffer added a reference; holding on to it would make a later Reset fail.
    backBuffer->Release();
  }
  device->GetDeviceCaps(state->GetCaps());

  DeviceSettings* settings = state->GetCurrentDeviceSettings();
  bool windowed = settings != nullptr && settings->pp.Windowed != 0;
  if (state->GetShowCursorWhenFullScreen() && !windowed) {
    HCURSOR cursor = (HCURSOR)GetClassLongPtrA(state->GetHWNDDeviceFullScreen(), GCL_HCURSOR);
    FwSetDeviceCursor(device, cursor, false);
    device->ShowCursor(TRUE);
  }
  if (state->GetClipCursorWhenFullScreen()) {
    if (windowed) {
      // Lifts the confinement that an earlier full-screen mode may have left on the cursor.
      ClipCursor(nullptr);
    } else {
      RECT bounds = {};
      GetWindowRect(state->GetHWNDDeviceFullScreen(), &bounds);
      ClipCursor(&bounds);
    }
  }
}

void FwApplyWindowStyle(HWND window, bool windowed) {
  CFrameworkState* state = FwGetState();
  HWND fullScreenWindow = state->GetHWNDDeviceFullScreen();
  // The host may use one window for both modes. Hiding or showing applies just when they differ,
  // otherwise the window in use would vanish on the switch to windowed.
  bool separate = state->GetHWNDDeviceWindowed() != fullScreenWindow;
  if (windowed) {
    if (separate) ShowWindow(fullScreenWindow, SW_HIDE);
    SetWindowLongA(window, GWL_STYLE, (LONG)state->GetWindowedStyleAtModeChange());
    if (state->GetMenu() != nullptr) SetMenu(window, state->GetMenu());
    return;
  }
  if (separate) {
    if (IsIconic(fullScreenWindow)) ShowWindow(fullScreenWindow, SW_RESTORE);
    ShowWindow(fullScreenWindow, SW_SHOW);
  }
  SetWindowLongA(window, GWL_STYLE, (LONG)(WS_POPUP | WS_VISIBLE | WS_SYSMENU));
  HMENU menu = GetMenu(window);
  // Going from one full-screen mode to another finds no menu on the window. The test then keeps
  // the menu saved earlier, which the windowed branch puts back.
  if (menu != nullptr) {
    state->SetMenu(menu);
    SetMenu(window, nullptr);
  }
}
