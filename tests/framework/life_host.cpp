/*
 * Runs the framework under a recording host. StartHostedDevice restores the window state, sets
 * clock and machine, registers the callbacks, and then initialises, binds a window and creates the
 * device, in that order. From then on the callbacks append to g_calls, which a test empties with
 * TakeCalls, and they follow the switches in g_behaviour. StopHostedDevice ends the run. The
 * records and switches are process-wide, so only one hosted device can be followed at a time.
 */
#include "life_host.h"

#include "framework/framework.h"
#include "gui/gui_resource_manager.h"
#include "platform/testing/clock_control.h"
#include "platform/testing/machine_control.h"

namespace life {

std::vector<std::string> g_calls;
HostBehaviour g_behaviour;
bool g_forwardSizeMessages = true;

namespace {

IDirect3DTexture9* g_heldTexture = nullptr;

HRESULT OnCreated(IDirect3DDevice9* device, const D3DSURFACE_DESC*) {
  if (g_behaviour.holdDefaultPoolTexture) {
    device->CreateTexture(16, 16, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &g_heldTexture, nullptr);
  }
  // The sprite exists once the GUI resource manager's hook has run, so a wrong order shows up as
  // "created-early" and fails the comparison in the test.
  g_calls.push_back(GuiGetResourceManager()->m_pSprite != nullptr ? "created" : "created-early");
  return g_behaviour.createdResult;
}

HRESULT OnReset(IDirect3DDevice9*, const D3DSURFACE_DESC* desc) {
  bool hooked = GuiGetResourceManager()->m_pStateBlock != nullptr;
  g_calls.push_back(std::string(hooked ? "reset " : "reset-early ") + std::to_string(desc->Width) +
                    "x" + std::to_string(desc->Height));
  return g_behaviour.resetResult;
}

// Here the order is the other way round: the state block must already be gone when the host hears
// of the loss.
void OnLost() {
  g_calls.push_back(GuiGetResourceManager()->m_pStateBlock == nullptr ? "lost" : "lost-early");
}

void OnDestroyed() {
  if (g_heldTexture != nullptr) {
    g_heldTexture->Release();
    g_heldTexture = nullptr;
  }
  g_calls.push_back("destroyed");
}

void OnMove(IDirect3DDevice9*, double, float) {
  // Recorded first, so that "move" stands before the "lost" and "destroyed" that FwShutdown adds
  // from inside this callback.
  g_calls.push_back("move");
  if (g_behaviour.shutdownInMove) FwShutdown();
}

void OnRender(IDirect3DDevice9* device, double, float) {
  g_calls.push_back("render");
  if (!g_behaviour.presentInRender) return;
  HRESULT hr = device->Present(nullptr, nullptr, nullptr, nullptr);
  // The host makes the Present call itself, so it reports a loss through this flag, and the next
  // frame can start the recovery.
  if (hr == D3DERR_DEVICELOST || hr == D3DERR_DRIVERINTERNALERROR) FwGetState()->SetDeviceLost(true);
}

LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE && !g_forwardSizeMessages) return DefWindowProcA(window, message, wParam, lParam);
  if (message == WM_SIZE || message == WM_EXITSIZEMOVE || message == WM_KEYDOWN ||
      message == WM_SYSCHAR || message == WM_CLOSE) {
    return FwWindowProc(window, message, wParam, lParam);
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

const char* kHostClass = "LifeTestHost";

}  // namespace

void RegisterHostCallbacks() {
  FwSetDeviceCreatedCallback(OnCreated);
  FwSetDeviceResetCallback(OnReset);
  FwSetDeviceLostCallback(OnLost);
  FwSetDeviceDestroyedCallback(OnDestroyed);
  FwSetFrameMoveCallback(OnMove);
  FwSetFrameRenderCallback(OnRender);
}

HWND CreateHostWindow(int clientWidth, int clientHeight, bool withMenu) {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = HostWindowProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = kHostClass;
  // Fails from the second call on, as the class is already registered; the result is ignored and
  // the first registration serves.
  RegisterClassA(&windowClass);
  HMENU menu = nullptr;
  if (withMenu) {
    menu = CreateMenu();
    AppendMenuA(menu, MF_STRING, 1, "Game");
  }
  RECT rect = {0, 0, clientWidth, clientHeight};
  // The menu flag adds room for the menu bar, so the client area keeps the requested size.
  AdjustWindowRect(&rect, WS_OVERLAPPEDWINDOW, menu != nullptr);
  HWND window = CreateWindowExA(0, kHostClass, "Life host", WS_OVERLAPPEDWINDOW, 10, 10,
                                rect.right - rect.left, rect.bottom - rect.top, nullptr, menu,
                                GetModuleHandleA(nullptr), nullptr);
  ShowWindow(window, SW_SHOW);
  return window;
}

std::vector<std::string> TakeCalls() {
  std::vector<std::string> calls;
  calls.swap(g_calls);
  return calls;
}

// The framework's state lives as long as the process: give each test the window state and the
// pause levels of a fresh start.
void ResetWindowState() {
  CFrameworkState* state = FwGetState();
  while (state->GetPauseTimeCount() > 0 || state->GetPauseRenderingCount() > 0) FwPause(false, false);
  state->SetMinimized(false);
  state->SetMaximized(false);
  state->SetDeviceLost(false);
  state->SetActive(true);
  g_forwardSizeMessages = true;
}

HWND StartHostedDevice(int clientWidth, int clientHeight, bool withMenu) {
  ResetWindowState();
  platform::testing::UseManualClock(1'000'000'000ull);
  platform::testing::TestMachine machine;
  machine.adapters.push_back(platform::testing::TestAdapter{});
  platform::testing::SetMachine(machine);
  // Discards what a test set in g_behaviour before this call, so failures and switches must be set
  // afterwards.
  g_behaviour = HostBehaviour{};
  RegisterHostCallbacks();
  FwInit(false, true, false);
  HWND window = CreateHostWindow(clientWidth, clientHeight, withMenu);
  FwSetWindow(window, window, window, false);
  FwCreateDevice(0, true, clientWidth, clientHeight, nullptr, nullptr);
  return window;
}

void StopHostedDevice(HWND window) {
  FwShutdown();
  if (IsWindow(window)) DestroyWindow(window);
  // Cleared after FwShutdown, which may itself record "lost" and "destroyed", so that the next
  // test starts with an empty list.
  g_calls.clear();
  platform::testing::ResetMachine();
}

}  // namespace life
