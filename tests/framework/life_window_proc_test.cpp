// The window procedure: hotkeys through a host that forwards its key messages, the answers of
// the handled messages, the mode switches and a move onto another adapter's monitor.
#include <gtest/gtest.h>

#include "framework/framework.h"
#include "life_host.h"
#include "platform/testing/machine_control.h"
#include "platform/testing/screen_control.h"

namespace {

using life::TakeCalls;
using Calls = std::vector<std::string>;

// Drives the framework's window procedure either through the host window with SendMessageA or by
// calling FwWindowProc directly where the answer matters. Effects are read back from the
// framework's process-wide state, the live device and TakeCalls, which hands over the host
// callbacks logged since it was last called. Because that state outlives a test, the fixture's
// TearDown puts hotkeys, wireframe and screens back for the next one.
const LPARAM kAltHeld = 1 << 29;

class WindowProcTest : public ::testing::Test {
 protected:
  void Start(bool withMenu = false) {
    window_ = life::StartHostedDevice(320, 240, withMenu);
    // Drops the callbacks logged during creation, so a test's own TakeCalls sees only what its
    // messages caused.
    TakeCalls();
  }
  void TearDown() override {
    // The second argument turns the hotkeys on again after the test that switches them off.
    FwInit(false, true, false);
    FwGetState()->SetWireframeMode(false);
    life::StopHostedDevice(window_);
    platform::testing::ResetScreens();
  }
  HWND window_ = nullptr;
};

TEST_F(WindowProcTest, PauseTogglesOnlyTheTimePause) {
  Start();
  SendMessageA(window_, WM_KEYDOWN, VK_PAUSE, 0);
  EXPECT_TRUE(FwIsTimePaused());
  EXPECT_FALSE(FwIsRenderingPaused());
  SendMessageA(window_, WM_KEYDOWN, VK_PAUSE, 0);
  EXPECT_FALSE(FwIsTimePaused());
  EXPECT_TRUE(FwGetState()->GetKeys()[VK_PAUSE]);
}

TEST_F(WindowProcTest, EscapeClosesTheWindowAndLeavesTheDevice) {
  Start();
  SendMessageA(window_, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_FALSE(IsWindow(window_));
  // Only the window goes: the framework forgets its handle, while the device stays and no lost or
  // destroyed callback runs.
  EXPECT_EQ(FwGetDeviceWindow(), nullptr);
  EXPECT_NE(FwGetDevice(), nullptr);
  EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(WindowProcTest, F8TogglesWireframeUntilTheNextReset) {
  Start();
  SendMessageA(window_, WM_KEYDOWN, VK_F8, 0);
  DWORD fill = 0;
  FwGetDevice()->GetRenderState(D3DRS_FILLMODE, &fill);
  EXPECT_EQ(fill, (DWORD)D3DFILL_WIREFRAME);
  RECT rect = {0, 0, 360, 280};
  // SetWindowPos takes the outer size, so the wanted 360x280 client area is widened by the frame
  // first.
  AdjustWindowRect(&rect, WS_OVERLAPPEDWINDOW, FALSE);
  SetWindowPos(window_, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
               SWP_NOMOVE | SWP_NOZORDER);
  SendMessageA(window_, WM_EXITSIZEMOVE, 0, 0);
  FwGetDevice()->GetRenderState(D3DRS_FILLMODE, &fill);
  // The reset returns the device's fill mode to solid, but the framework's own flag stays set, so
  // the two differ here.
  EXPECT_EQ(fill, (DWORD)D3DFILL_SOLID);
  EXPECT_TRUE(FwGetState()->GetWireframeMode());
}

TEST_F(WindowProcTest, F3SwitchesToTheReferenceDeviceAndBack) {
  Start();
  SendMessageA(window_, WM_KEYDOWN, VK_F3, 0);
  EXPECT_EQ(FwGetDeviceSettings().DeviceType, D3DDEVTYPE_REF);
  EXPECT_EQ(std::string(FwGetState()->GetDeviceStats()).substr(0, 3), "REF");
  // A device's type is fixed at creation, so the switch releases the old device fully before the
  // new one is created at the same size.
  EXPECT_EQ(TakeCalls(), (Calls{"lost", "destroyed", "created", "reset 320x240"}));
  EXPECT_FALSE(FwIsTimePaused());
  SendMessageA(window_, WM_KEYDOWN, VK_F3, 0);
  EXPECT_EQ(FwGetDeviceSettings().DeviceType, D3DDEVTYPE_HAL);
}

TEST_F(WindowProcTest, AltEnterGoesFullScreenAndBackKeepingTheMenu) {
  Start(true);
  HMENU menu = GetMenu(window_);
  ASSERT_NE(menu, nullptr);
  // Bit 29 of a WM_SYSCHAR lParam says that Alt is held; the same character with lParam 0 is
  // ignored.
  SendMessageA(window_, WM_SYSCHAR, VK_RETURN, kAltHeld);
  ASSERT_FALSE(FwIsWindowed());
  EXPECT_EQ(GetMenu(window_), nullptr);
  // WS_POPUP (0x80000000), WS_VISIBLE (0x10000000) and WS_SYSMENU (0x00080000): no caption or
  // sizing frame remains.
  EXPECT_EQ((DWORD)GetWindowLongA(window_, GWL_STYLE), 0x90080000u);
  EXPECT_EQ(FwWindowProc(window_, WM_NCHITTEST, 0, 0), HTCLIENT);
  EXPECT_EQ(FwWindowProc(window_, WM_SYSCOMMAND, SC_KEYMENU, 0), 1);
  SendMessageA(window_, WM_SYSCHAR, VK_RETURN, kAltHeld);
  EXPECT_TRUE(FwIsWindowed());
  // The same handle returns, so full screen must detach the menu without destroying it.
  EXPECT_EQ(GetMenu(window_), menu);
  // The windowed mode comes back at the size stored for it, which is the client size widened
  // by the window's frame.
  RECT widened = {0, 0, 320, 240};
  // FALSE leaves out the menu bar, which is harmless because a menu adds height and only the width
  // is compared.
  AdjustWindowRect(&widened, WS_OVERLAPPEDWINDOW, FALSE);
  EXPECT_EQ((LONG)FwGetDeviceSettings().pp.BackBufferWidth, widened.right - widened.left);
  // Without Alt the character does nothing.
  SendMessageA(window_, WM_SYSCHAR, VK_RETURN, 0);
  EXPECT_TRUE(FwIsWindowed());
}

TEST_F(WindowProcTest, HotkeysOffStillRecordTheKeys) {
  Start();
  FwInit(false, false, false);
  // Clears any press left by another test, since the F8 test sends no key up; the next check then
  // proves this message was recorded.
  FwGetState()->GetKeys()[VK_F8] = false;
  SendMessageA(window_, WM_KEYDOWN, VK_F8, 0);
  EXPECT_TRUE(FwGetState()->GetKeys()[VK_F8]);
  EXPECT_FALSE(FwGetState()->GetWireframeMode());
  SendMessageA(window_, WM_KEYDOWN, VK_PAUSE, 0);
  EXPECT_FALSE(FwIsTimePaused());
  FwWindowProc(window_, WM_KEYUP, VK_F8, 0);
  EXPECT_FALSE(FwGetState()->GetKeys()[VK_F8]);
}

TEST_F(WindowProcTest, AnswersOfTheHandledMessages) {
  Start();
  EXPECT_EQ(FwWindowProc(window_, WM_NCHITTEST, 0, 0), 0);
  EXPECT_EQ(FwWindowProc(window_, WM_SYSCOMMAND, SC_MOVE, 0), 0);
  // A nonzero answer to PBT_APMQUERYSUSPEND grants the suspend.
  EXPECT_EQ(FwWindowProc(window_, WM_POWERBROADCAST, PBT_APMQUERYSUSPEND, 0), 1);
  EXPECT_EQ(FwWindowProc(window_, WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, 0), 1);
  EXPECT_EQ(FwWindowProc(window_, WM_POWERBROADCAST, PBT_APMSUSPEND, 0), 0);
  MINMAXINFO info = {};
  FwWindowProc(window_, WM_GETMINMAXINFO, 0, (LPARAM)&info);
  EXPECT_EQ(info.ptMinTrackSize.x, 200);
  EXPECT_EQ(info.ptMinTrackSize.y, 200);
  FwWindowProc(window_, WM_ACTIVATEAPP, FALSE, 0);
  EXPECT_FALSE(FwGetState()->GetActive());
  FwWindowProc(window_, WM_ACTIVATEAPP, TRUE, 0);
  EXPECT_TRUE(FwGetState()->GetActive());
  FwWindowProc(window_, WM_ENTERSIZEMOVE, 0, 0);
  EXPECT_TRUE(FwIsRenderingPaused());
  FwWindowProc(window_, WM_EXITSIZEMOVE, 0, 0);
  EXPECT_FALSE(FwIsRenderingPaused());
}

TEST_F(WindowProcTest, MoveOntoAMonitorOfAnotherAdapterChangesTheAdapter) {
  platform::testing::TestScreen left, right;
  left.rect = {0, 0, 1024, 768};
  right.rect = {1024, 0, 2048, 768};
  platform::testing::SetScreens({left, right});
  POINT leftPoint = {10, 10}, rightPoint = {1100, 10};
  platform::testing::TestMachine machine;
  machine.adapters.resize(2);
  // The monitors are looked up after SetScreens because the points are resolved against the layout
  // it installs: x 10 lies on the left screen, x 1100 past the border at 1024.
  machine.adapters[0].monitor = MonitorFromPoint(leftPoint, MONITOR_DEFAULTTOPRIMARY);
  machine.adapters[1].monitor = MonitorFromPoint(rightPoint, MONITOR_DEFAULTTOPRIMARY);
  machine.adapters[1].description = "Second Rasterizer";
  machine.adapters[1].deviceName = "\\\\.\\DISPLAY2";
  ASSERT_NE(machine.adapters[0].monitor, machine.adapters[1].monitor);

  // Start is not used here: the two-adapter machine has to be in place before the framework is
  // initialised and the device created on adapter 0.
  life::g_behaviour = life::HostBehaviour{};
  life::RegisterHostCallbacks();
  platform::testing::SetMachine(machine);
  FwInit(false, true, false);
  window_ = life::CreateHostWindow(320, 240);
  FwSetWindow(window_, window_, window_, false);
  ASSERT_EQ(FwCreateDevice(0, true, 320, 240, nullptr, nullptr), S_OK);
  // The first size handling brings the stored rectangle (widened by the frame) back to the
  // client size.
  SendMessageA(window_, WM_EXITSIZEMOVE, 0, 0);
  TakeCalls();

  // Moving the left edge to 1200 puts the window on the second screen; SWP_NOSIZE makes the zero
  // sizes ignored.
  SetWindowPos(window_, nullptr, 1200, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  SendMessageA(window_, WM_EXITSIZEMOVE, 0, 0);
  EXPECT_EQ(FwGetDeviceSettings().AdapterOrdinal, 1u);
  EXPECT_EQ(FwGetDeviceSettings().pp.BackBufferWidth, 320u);
  // A device belongs to one adapter, so the move recreates it, with the back buffer still 320x240.
  EXPECT_EQ(TakeCalls(), (Calls{"lost", "destroyed", "created", "reset 320x240"}));
  EXPECT_EQ(std::string(FwGetState()->GetDeviceStats()), "HAL (hw vp): Second Rasterizer");
}

}  // namespace
