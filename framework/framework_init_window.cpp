// Binding the framework to the host's windows, or creating its own window.
#include "framework/framework_init.h"

#include <shellapi.h>
#include <strsafe.h>

#include "framework/framework_state.h"
#include "framework/window_proc.h"

namespace {

// Binds the framework to windows the host already has, or registers a class and creates one window
// for all three roles. FwSetWindow and FwCreateWindow both refuse inside a device callback, record
// the attempt, then pass through EnsureInit before they fill the shared state. The window-created
// flag and the three handles are written last, so a failed call leaves them as they were.
HRESULT LastErrorResult() { return HRESULT_FROM_WIN32(GetLastError()); }

// Both window steps initialise the framework first, once: after a failed FwInit they refuse.
HRESULT EnsureInit(CFrameworkState* state) {
  // Done is tested before called: with both flags set, the other order would answer E_FAIL for a
  // framework that is ready.
  if (state->GetInitDone()) return S_OK;
  if (state->GetInitCalled()) return E_FAIL;
  return FwInit(true, true, true);
}

HRESULT RegisterFrameworkClass(HINSTANCE instance, HICON icon) {
  WNDCLASSA windowClass = {};
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = FwWindowProcWithDefaults;
  windowClass.cbClsExtra = 0;
  windowClass.cbWndExtra = 0;
  windowClass.hInstance = instance;
  windowClass.hIcon = icon;
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
  windowClass.lpszMenuName = nullptr;
  windowClass.lpszClassName = FW_WINDOW_CLASS_NAME;
  // A class left from an earlier call counts as success; it keeps the icon it was first registered
  // with.
  if (RegisterClassA(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    return LastErrorResult();
  }
  return S_OK;
}

}  // namespace

HRESULT FwSetWindow(HWND focus, HWND fullScreenDeviceWindow, HWND windowedDeviceWindow,
                    bool handleMessages) {
  CFrameworkState* state = FwGetState();
  if (state->GetInsideDeviceCallback()) return E_FAIL;
  state->SetWindowCreateCalled(true);
  if (focus == nullptr || fullScreenDeviceWindow == nullptr || windowedDeviceWindow == nullptr) {
    return E_INVALIDARG;
  }
  if (handleMessages &&
      SetWindowLongPtrA(focus, GWLP_WNDPROC, (LONG_PTR)FwWindowProcWithDefaults) == 0) {
    return LastErrorResult();
  }
  HRESULT hr = EnsureInit(state);
  if (FAILED(hr)) return hr;
  char title[256] = {};
  // The count includes the terminator, so at most 254 characters arrive.
  GetWindowTextA(focus, title, 255);
  StringCchCopyA(state->GetWindowTitle(), kFwStateTextSize, title);
  state->SetWindowedStyleAtModeChange((DWORD)GetWindowLongA(windowedDeviceWindow, GWL_STYLE));
  state->SetWindowCreatedWithDefaultPositions(false);
  StoreWindowRects(state, windowedDeviceWindow);
  state->SetWindowCreated(true);
  state->SetHWNDFocus(focus);
  state->SetHWNDDeviceFullScreen(fullScreenDeviceWindow);
  state->SetHWNDDeviceWindowed(windowedDeviceWindow);
  return S_OK;
}

HRESULT FwCreateWindow(const char* title, HINSTANCE instance, HICON icon, HMENU menu, int x,
                       int y) {
  CFrameworkState* state = FwGetState();
  if (state->GetInsideDeviceCallback()) return E_FAIL;
  state->SetWindowCreateCalled(true);
  HRESULT hr = EnsureInit(state);
  if (FAILED(hr)) return hr;
  // A focus window already set, by either function, ends the call with success and the arguments
  // unused.
  if (state->GetHWNDFocus() != nullptr) return S_OK;
  if (instance == nullptr) instance = GetModuleHandleA(nullptr);
  char exePath[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, exePath, MAX_PATH);
  if (icon == nullptr) icon = ExtractIconA(instance, exePath, 0);
  hr = RegisterFrameworkClass(instance, icon);
  if (FAILED(hr)) return hr;
  state->SetWindowedStyleAtModeChange(WS_OVERLAPPEDWINDOW);
  if (state->GetOverrideStartX() != -1) x = state->GetOverrideStartX();
  if (state->GetOverrideStartY() != -1) y = state->GetOverrideStartY();
  // Tested after the overrides: CW_USEDEFAULT for both with an override Y of 100 stores false.
  state->SetWindowCreatedWithDefaultPositions(x == CW_USEDEFAULT && y == CW_USEDEFAULT);
  RECT rect = {0, 0, 640, 480};
  if (state->GetOverrideWidth() != 0) rect.right = state->GetOverrideWidth();
  if (state->GetOverrideHeight() != 0) rect.bottom = state->GetOverrideHeight();
  // Turns the wanted client area into the outer window size. An override width of 800 gives 800
  // client pixels; left and top go negative for the frame, hence the subtractions below.
  AdjustWindowRect(&rect, WS_OVERLAPPEDWINDOW, menu != nullptr);
  StringCchCopyA(state->GetWindowTitle(), kFwStateTextSize, title);
  // The style lacks WS_VISIBLE, so the window starts hidden; messages sent during creation reach
  // the window procedure while the state has no handle yet.
  HWND window = CreateWindowExA(0, FW_WINDOW_CLASS_NAME, title, WS_OVERLAPPEDWINDOW, x, y,
                                rect.right - rect.left, rect.bottom - rect.top, nullptr, menu,
                                instance, nullptr);
  if (window == nullptr) return LastErrorResult();
  StoreWindowRects(state, window);
  state->SetWindowCreated(true);
  state->SetHWNDFocus(window);
  state->SetHWNDDeviceFullScreen(window);
  state->SetHWNDDeviceWindowed(window);
  return S_OK;
}
