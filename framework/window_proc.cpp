/*
 * Routes each window message through a fixed chain: key and mouse state is recorded first, then
 * the host's message callback may end the processing, then the framework acts on the messages it
 * knows, and the rest go to the GUI's input method handler. All handlers work on the shared
 * framework state, where they keep input tables, window handles and the minimized and maximized
 * flags. Sizing, menus and mode switches are bracketed by pause and resume calls that have to stay
 * paired. A second entry point adds the system's default processing, for which a result of 0 means
 * that it should still run.
 */
#include "framework/window_proc.h"

#include "framework/device_hooks.h"
#include "framework/device_settings.h"
#include "framework/frame_step.h"
#include "framework/framework_state.h"
#include "framework/settings_dialog_hooks.h"
#include "gui/gui_text_services.h"

namespace {

const D3DCOLOR kDialogBackground = 0x00003F3F;

// Bit 29 of a key message's lParam is the context code, set while ALT is held down.
bool AltHeld(LPARAM lParam) { return (lParam & (1 << 29)) != 0; }

void RecordKey(CFrameworkState* state, UINT message, WPARAM wParam, LPARAM lParam) {
  bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
  // The mask keeps the index within 256 entries whatever wParam holds. Auto-repeat sends further
  // down messages, so the callback can report a held key as down several times.
  state->GetKeys()[wParam & 0xFF] = down;
  KeyboardCallback callback = state->GetKeyboardFunc();
  if (callback != nullptr) callback((UINT)wParam, down, AltHeld(lParam));
}

bool IsMouseMessage(CFrameworkState* state, UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK:
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK:
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK:
    case WM_XBUTTONDOWN: case WM_XBUTTONUP: case WM_XBUTTONDBLCLK:
    case WM_MOUSEWHEEL:
      return true;
    case WM_MOUSEMOVE:
      // Moves are frequent, so they are recorded only if the host asked for them.
      return state->GetNotifyOnMouseMove();
    default:
      return false;
  }
}

void RecordMouse(CFrameworkState* state, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  int wheelDelta = 0;
  if (message == WM_MOUSEWHEEL) {
    // Wheel messages carry screen coordinates, the other mouse messages client coordinates; the
    // callback gets client coordinates in every case.
    ScreenToClient(window, &point);
    // The cast to short keeps the sign: a high word of 0xFF88 is -120, a turn towards the user,
    // and not 65416.
    wheelDelta = (short)HIWORD(wParam);
  }
  WORD buttons = LOWORD(wParam);
  bool left = (buttons & MK_LBUTTON) != 0;
  bool middle = (buttons & MK_MBUTTON) != 0;
  bool right = (buttons & MK_RBUTTON) != 0;
  bool x1 = (buttons & MK_XBUTTON1) != 0;
  bool x2 = (buttons & MK_XBUTTON2) != 0;
  // Refreshed in full from the button mask on each recorded message, not just for the button that
  // changed. The table order is left, middle, right, while the callback below takes right before
  // middle.
  bool* table = state->GetMouseButtons();
  table[0] = left;
  table[1] = middle;
  table[2] = right;
  table[3] = x1;
  table[4] = x2;
  MouseCallback callback = state->GetMouseFunc();
  if (callback != nullptr) callback(left, right, middle, x1, x2, wheelDelta, (int)point.x, (int)point.y);
}

// Redraws only while rendering is paused and the device objects are both created and reset. The
// shown settings dialog takes the place of the host's render callback.
void OnPaint(CFrameworkState* state) {
  IDirect3DDevice9* device = state->GetD3DDevice();
  if (device == nullptr || !state->GetRenderingPaused() || !state->GetDeviceObjectsCreated() ||
      !state->GetDeviceObjectsReset()) {
    return;
  }
  if (FwSettingsDialogExists() && state->GetSettingsDialogShown()) {
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kDialogBackground, 1.0f, 0);
    if (SUCCEEDED(device->BeginScene())) {
      FwSettingsDialogRender(state->GetElapsedTime());
      device->EndScene();
      FwSettingsDialogPresent(device);  // no host callback presents while the dialog is up
    }
    return;
  }
  FrameRenderCallback render = state->GetFrameRenderFunc();
  if (render != nullptr) render(device, state->GetTime(), state->GetElapsedTime());
}

// The menu is destroyed explicitly and the handles are cleared, so that nothing uses the dead
// window. DestroyWindow sends WM_DESTROY before it returns, which posts the quit message, and the
// class can be unregistered only once its window is gone.
void OnClose(CFrameworkState* state, HWND window) {
  HMENU menu = GetMenu(window);
  if (menu != nullptr) DestroyMenu(menu);
  DestroyWindow(window);
  UnregisterClassA(FW_WINDOW_CLASS_NAME, nullptr);
  state->SetHWNDFocus(nullptr);
  state->SetHWNDDeviceFullScreen(nullptr);
  state->SetHWNDDeviceWindowed(nullptr);
}

void OnHotkey(CFrameworkState* state, HWND window, WPARAM key) {
  switch (key) {
    case VK_ESCAPE:
      // Sent rather than handled here, so the host's message callback sees the close and can stop
      // it.
      SendMessageA(window, WM_CLOSE, 0, 0);
      break;
    case VK_PAUSE:
      if (FwIsTimePaused()) {
        FwPause(false, false);
      } else {
        FwPause(true, false);
      }
      break;
    case VK_F2:
      FwShowSettingsDialog(!state->GetSettingsDialogShown());
      break;
    case VK_F3:
      // Time and rendering stand still while the device is switched.
      FwPause(true, true);
      FwSwitchReferenceDevice();
      FwPause(false, false);
      break;
    case VK_F8: {
      bool wireframe = !state->GetWireframeMode();
      // Stored even without a device; the render state is set at once only if there is one.
      state->SetWireframeMode(wireframe);
      IDirect3DDevice9* device = state->GetD3DDevice();
      if (device != nullptr) {
        device->SetRenderState(D3DRS_FILLMODE, wireframe ? D3DFILL_WIREFRAME : D3DFILL_SOLID);
      }
      break;
    }
    default:
      break;
  }
}

bool IsSwallowedCommand(WPARAM command) {
  return command == SC_SIZE || command == SC_MOVE || command == SC_MAXIMIZE ||
         command == SC_KEYMENU || command == SC_MONITORPOWER;
}

// The stored flags tell what a restore means: from maximized it needs a size check, from minimized
// also the resume that pairs with the pause on minimizing. With neither flag set nothing happens,
// and a size changed by dragging is picked up at WM_EXITSIZEMOVE.
void OnSize(CFrameworkState* state, WPARAM sizeType) {
  HWND deviceWindow = FwGetDeviceWindow();
  if (FwIsWindowed() && deviceWindow != nullptr) {
    state->SetWindowedStyleAtModeChange((DWORD)GetWindowLongA(deviceWindow, GWL_STYLE));
  }
  if (sizeType == SIZE_MINIMIZED) {
    // Frees the cursor, which would otherwise stay confined to a full-screen window that is no
    // longer visible.
    if (state->GetClipCursorWhenFullScreen() && !FwIsWindowed()) ClipCursor(nullptr);
    FwPause(true, true);
    state->SetMinimized(true);
    state->SetMaximized(false);
  } else if (sizeType == SIZE_MAXIMIZED) {
    if (state->GetMinimized()) FwPause(false, false);
    state->SetMinimized(false);
    state->SetMaximized(true);
    FwHandleSizeChange();
  } else if (sizeType == SIZE_RESTORED) {
    if (state->GetMaximized()) {
      state->SetMaximized(false);
      FwHandleSizeChange();
    } else if (state->GetMinimized()) {
      FwPause(false, false);
      state->SetMinimized(false);
      FwHandleSizeChange();
    }
  }
}

// Stage 2: the messages the framework handles itself. Returns false for every other message.
bool HandleMessage(CFrameworkState* state, HWND window, UINT message, WPARAM wParam,
                   LPARAM lParam, LRESULT* result) {
  *result = 0;
  switch (message) {
    case WM_DESTROY: PostQuitMessage(0); return true;
    case WM_SIZE: OnSize(state, wParam); return true;
    case WM_PAINT: OnPaint(state); return true;
    case WM_CLOSE: OnClose(state, window); return true;
    case WM_ACTIVATEAPP: state->SetActive(wParam == TRUE); return true;
    case WM_GETMINMAXINFO:
      reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize.x = 200;
      reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize.y = 200;
      return true;
    // In full screen every point counts as client area, so no border or caption can be grabbed. In
    // a window the 0 leaves the hit test to the default procedure.
    case WM_NCHITTEST: *result = FwIsWindowed() ? 0 : HTCLIENT; return true;
    case WM_KEYDOWN:
      if (state->GetHandleDefaultHotkeys()) OnHotkey(state, window, wParam);
      return true;
    case WM_SYSCHAR:
      // ALT+ENTER arrives as a system character whose code equals VK_RETURN.
      if (state->GetHandleDefaultHotkeys() && wParam == VK_RETURN && AltHeld(lParam)) {
        FwPause(true, true);
        FwSwitchFullScreen();
        FwPause(false, false);
      }
      return true;
    case WM_SYSCOMMAND:
      // The nonzero result keeps FwWindowProcWithDefaults from passing the command on, so a
      // full-screen window isn't moved, sized or left for a menu.
      if (IsSwallowedCommand(wParam) && !FwIsWindowed()) *result = 1;
      return true;
    case WM_ENTERMENULOOP: case WM_ENTERSIZEMOVE: FwPause(true, true); return true;
    case WM_EXITMENULOOP: FwPause(false, false); return true;
    case WM_EXITSIZEMOVE:
      FwPause(false, false);
      FwHandleSizeChange();
      return true;
    case WM_POWERBROADCAST:
      *result = (wParam == PBT_APMQUERYSUSPEND || wParam == PBT_APMRESUMESUSPEND) ? 1 : 0;
      return true;
    default:
      return false;
  }
}

}  // namespace

// Input is recorded before the host callback runs, so the key and button tables stay current even
// for messages the host consumes.
LRESULT CALLBACK FwWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CFrameworkState* state = FwGetState();
  if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN || message == WM_KEYUP ||
      message == WM_SYSKEYUP) {
    RecordKey(state, message, wParam, lParam);
  }
  if (IsMouseMessage(state, message)) RecordMouse(state, window, message, wParam, lParam);
  WindowMessageCallback callback = state->GetWindowMsgFunc();
  if (callback != nullptr) {
    bool noFurtherProcessing = false;
    LRESULT result = callback(window, message, wParam, lParam, &noFurtherProcessing);
    if (noFurtherProcessing) return result;
  }
  LRESULT result = 0;
  if (HandleMessage(state, window, message, wParam, lParam, &result)) return result;
  GuiHandleImeMessage(message, wParam, lParam);
  return 0;
}

// A handled message with result 0 still reaches DefWindowProcA. WM_PAINT depends on this: OnPaint
// never validates the window, and without the default processing the message would keep coming
// back.
LRESULT CALLBACK FwWindowProcWithDefaults(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = FwWindowProc(window, message, wParam, lParam);
  // The framework already destroyed the window on WM_CLOSE and set the minimum size itself.
  if (result != 0 || message == WM_CLOSE || message == WM_GETMINMAXINFO) return result;
  return DefWindowProcA(window, message, wParam, lParam);
}
