// The order of the host's device callbacks through creation, size change, loss and recovery,
// failing callbacks and teardown.
#include <gtest/gtest.h>

#include "framework/framework.h"
#include "gui/gui_resource_manager.h"
#include "life_host.h"
#include "platform/testing/clock_control.h"
#include "platform/testing/input_control.h"
#include "platform/testing/machine_control.h"

namespace {

using life::TakeCalls;
using Calls = std::vector<std::string>;

// Fixture holding the one host window of a test. Tests that set the framework up by hand store
// their window in window_ too, so that TearDown destroys it; with a null window_ StopHostedDevice
// just skips the destroying.
class DeviceLifeTest : public ::testing::Test {
 protected:
  void TearDown() override { life::StopHostedDevice(window_); }
  void Start(int width, int height) { window_ = life::StartHostedDevice(width, height); }
  // Gives the real window an outer size whose client area is width x height, then hands the
  // framework the two messages that end a drag: WM_SIZE alone leaves the device as it is, and
  // WM_EXITSIZEMOVE brings the reset.
  void Resize(int width, int height) {
    RECT rect = {0, 0, width, height};
    AdjustWindowRect(&rect, WS_OVERLAPPEDWINDOW, FALSE);
    SetWindowPos(window_, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    FwWindowProc(window_, WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
    FwWindowProc(window_, WM_EXITSIZEMOVE, 0, 0);
  }
  HWND window_ = nullptr;
};

// The host records "created-early" or "reset-early" when the GUI resource manager's sprite or
// state block does not exist yet, so these exact strings also prove that its hooks ran first.
TEST_F(DeviceLifeTest, CreationRunsTheHooksBeforeCreatedAndReset) {
  Start(320, 240);
  ASSERT_NE(FwGetDevice(), nullptr);
  EXPECT_EQ(TakeCalls(), (Calls{"created", "reset 320x240"}));
  EXPECT_TRUE(FwIsWindowed());
  EXPECT_EQ(FwGetDeviceWindow(), window_);
  EXPECT_EQ(FwGetBackBufferDesc()->Width, 320u);
  EXPECT_FALSE(FwIsRenderingPaused());
  EXPECT_FALSE(FwIsTimePaused());
}

// Both sides are raised separately: a request of 100x50 ends as 200x200, not as a scaled 400x200.
TEST_F(DeviceLifeTest, SmallWindowedRequestEndsAtLeast200Square) {
  Start(100, 50);
  EXPECT_EQ(TakeCalls(), (Calls{"created", "reset 200x200"}));
  EXPECT_EQ(FwGetDeviceSettings().pp.BackBufferHeight, 200u);
}

TEST_F(DeviceLifeTest, SizeChangeResetsToTheNewClientSize) {
  Start(320, 240);
  TakeCalls();
  // A restore of a window that was neither minimised nor maximised waits for the end of the drag.
  RECT rect = {0, 0, 400, 300};
  AdjustWindowRect(&rect, WS_OVERLAPPEDWINDOW, FALSE);
  SetWindowPos(window_, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
               SWP_NOMOVE | SWP_NOZORDER);
  FwWindowProc(window_, WM_SIZE, SIZE_RESTORED, MAKELPARAM(400, 300));
  EXPECT_TRUE(TakeCalls().empty());
  FwWindowProc(window_, WM_EXITSIZEMOVE, 0, 0);
  EXPECT_EQ(TakeCalls(), (Calls{"lost", "reset 400x300"}));
  EXPECT_EQ(FwGetBackBufferDesc()->Height, 300u);
  EXPECT_FALSE(FwIsRenderingPaused());
  // The same size again only refreshes the rectangles.
  FwWindowProc(window_, WM_EXITSIZEMOVE, 0, 0);
  EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(DeviceLifeTest, LossInPresentIsRecoveredByTheNextFrame) {
  Start(320, 240);
  TakeCalls();
  FwRenderFrame();
  EXPECT_EQ(TakeCalls(), (Calls{"move", "render"}));
  // The loss is first seen by Present inside the host's render callback, which then marks the
  // device lost. That frame therefore still records both calls, and recovery starts on the
  // following pass.
  platform::testing::ForceDeviceLoss(FwGetDevice());
  FwRenderFrame();
  EXPECT_EQ(TakeCalls(), (Calls{"move", "render"}));
  // The display comes back after one poll: that pass waits and runs nothing.
  platform::testing::TakeSleptMilliseconds();
  FwRenderFrame();
  EXPECT_TRUE(TakeCalls().empty());
  EXPECT_EQ(platform::testing::TakeSleptMilliseconds(), 150u);
  // This pass finds the device ready to reset: lost and reset run first, then the same pass goes
  // on to move and render.
  FwRenderFrame();
  EXPECT_EQ(TakeCalls(), (Calls{"lost", "reset 320x240", "move", "render"}));
  FwRenderFrame();
  EXPECT_EQ(TakeCalls(), (Calls{"move", "render"}));
}

TEST_F(DeviceLifeTest, TeardownCallsLostThenDestroyedAndReleasesTheDevice) {
  Start(320, 240);
  TakeCalls();
  FwShutdown();
  EXPECT_EQ(TakeCalls(), (Calls{"lost", "destroyed"}));
  EXPECT_EQ(FwGetDevice(), nullptr);
  EXPECT_EQ(FwGetD3D(), nullptr);
  EXPECT_EQ(GuiGetResourceManager()->m_pSprite, nullptr);
  // The description is cleared with the device, so its pointer stays usable and reads a width of
  // 0.
  EXPECT_EQ(FwGetBackBufferDesc()->Width, 0u);
  // After the shutdown no change creates anything.
  DeviceSettings settings = {};
  EXPECT_EQ(FwChangeDevice(&settings, nullptr, false), S_FALSE);
  EXPECT_TRUE(TakeCalls().empty());
}

// Set up by hand, because StartHostedDevice restores the default behaviour and does not hand back
// the result of FwCreateDevice.
TEST_F(DeviceLifeTest, FailingCreatedCallbackTearsTheDeviceDown) {
  life::g_behaviour.createdResult = E_FAIL;
  platform::testing::UseManualClock(0);
  life::RegisterHostCallbacks();
  FwInit(false, true, false);
  window_ = life::CreateHostWindow(320, 240);
  FwSetWindow(window_, window_, window_, false);
  life::g_behaviour.createdResult = E_FAIL;
  EXPECT_EQ(FwCreateDevice(0, true, 320, 240, nullptr, nullptr), FW_E_CREATING_DEVICE_OBJECTS);
  // The lost callback runs before destroyed even though no reset callback has run, so a host's
  // lost callback must cope with that.
  EXPECT_EQ(TakeCalls(), (Calls{"created", "lost", "destroyed"}));
  EXPECT_EQ(FwGetDevice(), nullptr);
  // Missing media keeps its own code.
  life::g_behaviour.createdResult = FW_E_MEDIA_NOT_FOUND;
  EXPECT_EQ(FwCreateDevice(0, true, 320, 240, nullptr, nullptr), FW_E_MEDIA_NOT_FOUND);
  TakeCalls();
}

TEST_F(DeviceLifeTest, FailingResetCallbackKeepsTheDeviceAndLostRunsTwice) {
  Start(320, 240);
  TakeCalls();
  life::g_behaviour.resetResult = E_FAIL;
  Resize(360, 260);
  // The failed reset is undone by a lost call; the framework then shuts down and calls lost again.
  EXPECT_EQ(TakeCalls(), (Calls{"lost", "reset 360x260", "lost", "lost", "destroyed"}));
  EXPECT_EQ(FwGetDevice(), nullptr);
}

TEST_F(DeviceLifeTest, FailingResetCallbackAtCreationKeepsTheDevice) {
  platform::testing::UseManualClock(0);
  life::RegisterHostCallbacks();
  FwInit(false, true, false);
  window_ = life::CreateHostWindow(320, 240);
  FwSetWindow(window_, window_, window_, false);
  life::g_behaviour.resetResult = E_FAIL;
  EXPECT_EQ(FwCreateDevice(0, true, 320, 240, nullptr, nullptr), FW_E_RESETTING_DEVICE_OBJECTS);
  // No lost call follows the failed reset here, so the later FwShutdown gives the first one.
  EXPECT_EQ(TakeCalls(), (Calls{"created", "reset 320x240"}));
  EXPECT_NE(FwGetDevice(), nullptr);
  life::g_behaviour.resetResult = S_OK;
  FwShutdown();
  EXPECT_EQ(TakeCalls(), (Calls{"lost", "destroyed"}));
}

IDirect3DDevice9* g_deviceSeenInside = nullptr;
// Starts as S_OK, so that reading E_FAIL later proves the nested call was made and refused.
HRESULT g_createInside = S_OK;
HRESULT CreateFromInside(IDirect3DDevice9* device, const D3DSURFACE_DESC*) {
  g_deviceSeenInside = device;
  // Asks for 100x100 while the outer creation is for 320x240, so the back buffer width tells which
  // request took effect. Returning S_OK afterwards lets the outer creation finish.
  g_createInside = FwCreateDevice(0, true, 100, 100, nullptr, nullptr);
  return S_OK;
}

TEST_F(DeviceLifeTest, DeviceCreationFromInsideACallbackIsRefused) {
  platform::testing::UseManualClock(0);
  life::RegisterHostCallbacks();
  // Must follow RegisterHostCallbacks, which would otherwise put OnCreated back in this slot.
  FwSetDeviceCreatedCallback(CreateFromInside);
  FwInit(false, true, false);
  window_ = life::CreateHostWindow(320, 240);
  FwSetWindow(window_, window_, window_, false);
  EXPECT_EQ(FwCreateDevice(0, true, 320, 240, nullptr, nullptr), S_OK);
  EXPECT_EQ(g_createInside, E_FAIL);
  EXPECT_EQ(FwGetDevice(), g_deviceSeenInside);
  EXPECT_EQ(FwGetBackBufferDesc()->Width, 320u);
}

TEST_F(DeviceLifeTest, MinimiseMaximiseAndRestore) {
  Start(320, 240);
  // Only the size messages given here reach the framework.
  life::g_forwardSizeMessages = false;
  TakeCalls();
  FwWindowProc(window_, WM_SIZE, SIZE_MINIMIZED, 0);
  EXPECT_TRUE(FwIsTimePaused());
  EXPECT_TRUE(FwIsRenderingPaused());
  // Maximising a minimised window unpauses once and resizes.
  RECT rect = {0, 0, 500, 400};
  AdjustWindowRect(&rect, WS_OVERLAPPEDWINDOW, FALSE);
  // Resizing the real window sends a WM_SIZE of its own; with forwarding off the host drops it,
  // and the framework sees only the SIZE_MAXIMIZED below.
  SetWindowPos(window_, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
               SWP_NOMOVE | SWP_NOZORDER);
  FwWindowProc(window_, WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(500, 400));
  EXPECT_FALSE(FwIsTimePaused());
  EXPECT_FALSE(FwIsRenderingPaused());
  EXPECT_EQ(TakeCalls(), (Calls{"lost", "reset 500x400"}));
  // Restoring from maximised resizes back.
  rect = {0, 0, 320, 240};
  AdjustWindowRect(&rect, WS_OVERLAPPEDWINDOW, FALSE);
  SetWindowPos(window_, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
               SWP_NOMOVE | SWP_NOZORDER);
  // Restoring from maximised resets at once, with no WM_EXITSIZEMOVE needed as after a drag.
  FwWindowProc(window_, WM_SIZE, SIZE_RESTORED, MAKELPARAM(320, 240));
  EXPECT_EQ(TakeCalls(), (Calls{"lost", "reset 320x240"}));
  // Minimise then restore: one level of pause taken and given back.
  FwWindowProc(window_, WM_SIZE, SIZE_MINIMIZED, 0);
  FwWindowProc(window_, WM_SIZE, SIZE_RESTORED, MAKELPARAM(320, 240));
  EXPECT_FALSE(FwIsTimePaused());
  // The client area is still 320x240, so the restore causes no reset.
  EXPECT_TRUE(TakeCalls().empty());
}

}  // namespace
