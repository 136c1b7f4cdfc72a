// Start-up steps that hold once per process: each case runs in a fresh copy of this program.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "framework/framework.h"
#include "platform/testing/clock_control.h"
#include "platform/testing/module_control.h"

namespace {

// Runs the check in a newly started process and expects it to report success by its exit code;
// a failing step names itself on the child's error output.
#define EXPECT_IN_FRESH_PROCESS(check)                                          \
  do {                                                                          \
    GTEST_FLAG_SET(death_test_style, "threadsafe");                            \
    EXPECT_EXIT(std::exit((check)() ? 0 : 1), ::testing::ExitedWithCode(0), ""); \
  } while (0)

// Always returns false, so a check can end with "condition || Fail(...)" and still name the step
// that failed.
bool Fail(const char* what) {
  fprintf(stderr, "failed: %s\n", what);
  return false;
}

LRESULT CALLBACK PlainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }

// A window whose procedure forwards nothing to the framework, so the framework learns of it only
// through FwSetWindow.
HWND PlainWindow() {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = PlainProc;
  windowClass.lpszClassName = "LifeInitPlain";
  RegisterClassA(&windowClass);
  return CreateWindowExA(0, "LifeInitPlain", "Plain", WS_OVERLAPPEDWINDOW, 0, 0, 300, 300, nullptr,
                         nullptr, nullptr, nullptr);
}

// FwCreateDevice can make its own window when none is bound, as DeviceWithoutAWindowMakesOne
// shows. After a refused null handle it does not: it fails with E_FAIL and no device exists.
bool NullWindowBlocksTheDevice() {
  HWND window = PlainWindow();
  if (FwSetWindow(window, nullptr, window, false) != E_INVALIDARG) return Fail("E_INVALIDARG");
  if (FwCreateDevice(0, true, 320, 240, nullptr, nullptr) != E_FAIL) return Fail("E_FAIL");
  return FwGetDevice() == nullptr || Fail("no device");
}

// No size is passed, so the client area falls back to 640x480; the outer window is larger by its
// frame. The window stays hidden and serves as both focus and device window.
bool OwnWindowAtTheDefaultPlace() {
  platform::testing::UseManualClock(0);
  if (FwCreateWindow("Direct3D Window", nullptr, nullptr, nullptr, CW_USEDEFAULT, CW_USEDEFAULT) !=
      S_OK) {
    return Fail("create");
  }
  HWND window = FwGetState()->GetHWNDFocus();
  if (window == nullptr || FwGetDeviceWindow() != window) return Fail("bound");
  RECT client = {};
  GetClientRect(window, &client);
  if (client.right != 640 || client.bottom != 480) return Fail("640x480");
  if (IsWindowVisible(window)) return Fail("hidden");
  if (strcmp(FwGetState()->GetWindowTitle(), "Direct3D Window") != 0) return Fail("title");
  if (FwGetState()->GetWindowedStyleAtModeChange() != WS_OVERLAPPEDWINDOW) return Fail("style");
  // Once bound, a second call changes nothing.
  if (FwCreateWindow("Other", nullptr, nullptr, nullptr, 0, 0) != S_OK) return Fail("again");
  return FwGetState()->GetHWNDFocus() == window || Fail("same window");
}

// Neither FwSetWindow nor FwCreateWindow comes first, so FwCreateDevice has to make a window,
// recognised here by its class name. The requested width of 300 reaches the back buffer instead of
// the 640 that FwCreateWindow falls back to.
bool DeviceWithoutAWindowMakesOne() {
  platform::testing::UseManualClock(0);
  FwInit(false, true, false);
  if (FwCreateDevice(0, true, 300, 200, nullptr, nullptr) != S_OK) return Fail("device");
  char className[64] = {};
  GetClassNameA(FwGetDeviceWindow(), className, sizeof(className));
  if (strcmp(className, "Direct3DWindowClass") != 0) return Fail("class");
  if (FwGetBackBufferDesc()->Width != 300) return Fail("width");
  FwShutdown();
  // The framework's own window goes with the shutdown.
  return FwGetDeviceWindow() == nullptr || Fail("closed");
}

// Hiding the module makes FwInit fail, and FwSetWindow then refuses even valid handles with
// E_FAIL. That state is not final: once the module can be loaded, a second FwInit succeeds and the
// same window binds.
bool FailedInitRefusesTheWindowUntilItSucceeds() {
  platform::testing::HideModule("d3d9.dll");
  if (FwInit(false, true, false) != FW_E_NO_DIRECT3D) return Fail("no d3d");
  if (FwGetD3D() != nullptr) return Fail("null object");
  HWND window = PlainWindow();
  if (FwSetWindow(window, window, window, false) != E_FAIL) return Fail("refused");
  platform::testing::UnhideModule("d3d9.dll");
  if (FwInit(false, true, false) != S_OK) return Fail("init again");
  if (FwSetWindow(window, window, window, false) != S_OK) return Fail("bind");
  return FwGetDeviceWindow() == window || Fail("device window");
}

// Compares with the count before the call, so the result does not depend on what is outstanding
// already: one FwInit adds one period.
bool InitAsksForTheTimerResolution() {
  int before = platform::testing::OutstandingTimePeriods();
  FwInit(false, true, false);
  return platform::testing::OutstandingTimePeriods() == before + 1 || Fail("period");
}

// The refused binding stays in the framework's state, so this case would spoil device creation for
// tests sharing its process.
TEST(FrameworkInit, NullWindowArgumentBlocksLaterDeviceCreation) {
  EXPECT_IN_FRESH_PROCESS(NullWindowBlocksTheDevice);
}

TEST(FrameworkInit, OwnWindowIs640By480AndHidden) { EXPECT_IN_FRESH_PROCESS(OwnWindowAtTheDefaultPlace); }

TEST(FrameworkInit, DeviceWithoutABoundWindowCreatesTheFrameworkWindow) {
  EXPECT_IN_FRESH_PROCESS(DeviceWithoutAWindowMakesOne);
}

TEST(FrameworkInit, FailedInitRefusesWindowBindingUntilInitSucceeds) {
  EXPECT_IN_FRESH_PROCESS(FailedInitRefusesTheWindowUntilItSucceeds);
}

TEST(FrameworkInit, EveryInitAsksForOneMoreTimerPeriod) {
  EXPECT_IN_FRESH_PROCESS(InitAsksForTheTimerResolution);
}

}  // namespace
