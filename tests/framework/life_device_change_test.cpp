// Changes of an existing device: reset or recreation, a reset that fails, the information box
// for a reference device, painting while paused and the hand-off to the input-method handler.
#include <gtest/gtest.h>

#include "framework/framework.h"
#include "gui/gui_text_services.h"
#include "life_host.h"
#include "platform/testing/clock_control.h"
#include "platform/testing/machine_control.h"
#include "platform/testing/message_box_control.h"

namespace {

using life::TakeCalls;
using Calls = std::vector<std::string>;

// Each test stores its window in window_, and TearDown stops the hosted device through it. Forced
// reference and input-method support are global switches, so they are turned off here even when a
// test stops early at a failed ASSERT.
class DeviceChangeTest : public ::testing::Test {
 protected:
  void TearDown() override {
    FwGetState()->SetOverrideForceREF(false);
    g_guiImeEnabled = false;
    life::StopHostedDevice(window_);
  }
  HWND window_ = nullptr;
};

TEST_F(DeviceChangeTest, SameKindResetsOtherBehaviourRecreatesAndRebuildsTheStats) {
  window_ = life::StartHostedDevice(320, 240);
  // Drops the callbacks logged during start-up, so the next comparison sees only those of the
  // change.
  TakeCalls();
  IDirect3DDevice9* first = FwGetDevice();
  DeviceSettings settings = FwGetDeviceSettings();
  settings.pp.BackBufferWidth = 300;
  // Only the size differs, so the device is reset in place: no destroyed or created call, and the
  // same pointer afterwards.
  ASSERT_EQ(FwChangeDevice(&settings, nullptr, false), S_OK);
  EXPECT_EQ(TakeCalls(), (Calls{"lost", "reset 300x240"}));
  EXPECT_EQ(FwGetDevice(), first);
  // Copied into a string because the state's own text is rewritten when the device is recreated.
  std::string statsBefore = FwGetState()->GetDeviceStats();

  // Direct3D 9 fixes the behaviour flags when a device is created, so a reset can't apply this
  // change.
  settings.BehaviorFlags = D3DCREATE_SOFTWARE_VERTEXPROCESSING;
  ASSERT_EQ(FwChangeDevice(&settings, nullptr, false), S_OK);
  EXPECT_EQ(TakeCalls(), (Calls{"lost", "destroyed", "created", "reset 300x240"}));
  EXPECT_EQ(FwGetDeviceSettings().BehaviorFlags, (DWORD)D3DCREATE_SOFTWARE_VERTEXPROCESSING);
  EXPECT_NE(std::string(FwGetState()->GetDeviceStats()), statsBefore);
  EXPECT_STREQ(FwGetState()->GetDeviceStats(), "HAL (sw vp): Software Rasterizer");
}

TEST_F(DeviceChangeTest, LockFollowsTheMultithreadedFlagOfEachChange) {
  window_ = life::StartHostedDevice(320, 240);
  // A fresh process starts with the lock on; starting a device without the multithreaded flag has
  // switched it off.
  EXPECT_FALSE(CFrameworkState::GetLockEnabled());
  DeviceSettings settings = FwGetDeviceSettings();
  settings.BehaviorFlags |= D3DCREATE_MULTITHREADED;
  ASSERT_EQ(FwChangeDevice(&settings, nullptr, false), S_OK);
  EXPECT_TRUE(CFrameworkState::GetLockEnabled());
  settings.BehaviorFlags &= ~(DWORD)D3DCREATE_MULTITHREADED;
  ASSERT_EQ(FwChangeDevice(&settings, nullptr, false), S_OK);
  EXPECT_FALSE(CFrameworkState::GetLockEnabled());
}

TEST_F(DeviceChangeTest, FailedResetRecreatesWithTheRequestedSettings) {
  window_ = life::StartHostedDevice(320, 240);
  // Direct3D 9 refuses to reset a device while a texture in the default pool is alive, so holding
  // one makes the reset fail.
  life::g_behaviour.holdDefaultPoolTexture = true;
  // Recreate once so that the host holds its texture on the current device.
  DeviceSettings settings = FwGetDeviceSettings();
  ASSERT_EQ(FwChangeDevice(&settings, nullptr, true), S_OK);
  TakeCalls();
  settings.pp.BackBufferWidth = 360;
  settings.pp.BackBufferHeight = 260;
  EXPECT_EQ(FwChangeDevice(&settings, nullptr, false), S_OK);
  // The first "lost" belongs to the reset that fails. The second, with "destroyed", takes the old
  // device down, and the last two come from the new device, which already has the requested size.
  EXPECT_EQ(TakeCalls(), (Calls{"lost", "lost", "destroyed", "created", "reset 360x260"}));
  EXPECT_EQ(FwGetBackBufferDesc()->Width, 360u);
  EXPECT_EQ(FwGetDeviceSettings().pp.BackBufferHeight, 260u);
  // The failed attempt must not leave rendering paused or size changes ignored.
  EXPECT_FALSE(FwIsRenderingPaused());
  EXPECT_FALSE(FwGetState()->GetIgnoreSizeChange());
}

// Starts the framework on a machine where the HAL check fails, which leaves the reference device.
// Message boxes are switched on, so callers turn them off again at their end.
void StartWithoutHal(bool forceRef) {
  platform::testing::UseManualClock(0);
  platform::testing::TestMachine machine;
  machine.adapters.resize(1);
  platform::testing::FailingCheck noHal;
  noHal.call = platform::testing::D3DCall::CheckDeviceType;
  noHal.deviceType = D3DDEVTYPE_HAL;
  machine.failingChecks.push_back(noHal);
  platform::testing::SetMachine(machine);
  life::RegisterHostCallbacks();
  FwInit(false, true, true);
  FwGetState()->SetOverrideForceREF(forceRef);
  // Boxes without a prepared answer are answered automatically, so a test doesn't hang on one.
  platform::testing::SetAnswerUnansweredMessageBoxes(true);
  // Empties the record, so the tests count only boxes shown while the device is created.
  platform::testing::ClearMessageBoxesShown();
}

TEST_F(DeviceChangeTest, SearchThatFallsBackToReferenceTellsTheUserOnce) {
  StartWithoutHal(false);
  window_ = life::CreateHostWindow(320, 240);
  FwSetWindow(window_, window_, window_, false);
  ASSERT_EQ(FwCreateDevice(0, true, 320, 240, nullptr, nullptr), S_OK);
  EXPECT_EQ(FwGetDeviceSettings().DeviceType, D3DDEVTYPE_REF);
  ASSERT_EQ(platform::testing::MessageBoxesShown().size(), 1u);
  EXPECT_EQ(platform::testing::MessageBoxesShown()[0].style & MB_ICONERROR, (UINT)MB_ICONERROR);
  // The last argument switches the boxes off again for later tests, as the setting is
  // process-wide.
  FwInit(false, true, false);
}

// The same machine and the same resulting device as in the search test, but since the reference
// device was asked for there is nothing to report.
TEST_F(DeviceChangeTest, ForcedReferenceDeviceShowsNoBox) {
  StartWithoutHal(true);
  window_ = life::CreateHostWindow(320, 240);
  FwSetWindow(window_, window_, window_, false);
  ASSERT_EQ(FwCreateDevice(0, true, 320, 240, nullptr, nullptr), S_OK);
  EXPECT_EQ(FwGetDeviceSettings().DeviceType, D3DDEVTYPE_REF);
  EXPECT_TRUE(platform::testing::MessageBoxesShown().empty());
  FwInit(false, true, false);
}

int g_modifyCalls = 0;
// Changes the flags only if the caps describe the device type in the settings, so the software
// mode in the result also proves that the caps were the right ones.
void UseSoftwareVertexProcessing(DeviceSettings* settings, const D3DCAPS9* caps) {
  g_modifyCalls++;
  if (caps->DeviceType == settings->DeviceType) {
    settings->BehaviorFlags = D3DCREATE_SOFTWARE_VERTEXPROCESSING;
  }
}
// Accepts full-screen combinations only, while the test asks for a windowed device.
bool RejectWindowed(const D3DCAPS9*, D3DFORMAT, D3DFORMAT, bool windowed) { return !windowed; }

TEST_F(DeviceChangeTest, HostCallbacksShapeTheFirstDevice) {
  platform::testing::UseManualClock(0);
  platform::testing::TestMachine machine;
  machine.adapters.resize(1);
  platform::testing::SetMachine(machine);
  life::RegisterHostCallbacks();
  FwInit(false, true, false);
  window_ = life::CreateHostWindow(320, 240);
  FwSetWindow(window_, window_, window_, false);
  // The acceptable callback filters the enumeration: no windowed combination is left.
  EXPECT_EQ(FwCreateDevice(0, true, 320, 240, RejectWindowed, nullptr), FW_E_NO_COMPATIBLE_DEVICES);
  EXPECT_EQ(FwGetDevice(), nullptr);
  // The modify callback sees the found settings and the device's caps, once.
  g_modifyCalls = 0;
  // Passing no filter brings the windowed combinations back, so a failed creation doesn't stand in
  // the way of a later one.
  ASSERT_EQ(FwCreateDevice(0, true, 320, 240, nullptr, UseSoftwareVertexProcessing), S_OK);
  EXPECT_EQ(g_modifyCalls, 1);
  EXPECT_EQ(FwGetDeviceSettings().BehaviorFlags, (DWORD)D3DCREATE_SOFTWARE_VERTEXPROCESSING);
  EXPECT_STREQ(FwGetState()->GetDeviceStats(), "HAL (sw vp): Software Rasterizer");
}

TEST_F(DeviceChangeTest, PaintDrawsOnlyWhileRenderingIsPaused) {
  window_ = life::StartHostedDevice(320, 240);
  TakeCalls();
  // While frames are being rendered normally, a paint message must not add one of its own.
  FwWindowProc(window_, WM_PAINT, 0, 0);
  EXPECT_TRUE(TakeCalls().empty());
  FwPause(true, true);
  FwWindowProc(window_, WM_PAINT, 0, 0);
  EXPECT_EQ(TakeCalls(), (Calls{"render"}));
  // Undoes the pause, which is counted and would otherwise stay in the shared state.
  FwPause(false, false);
}

TEST_F(DeviceChangeTest, UnhandledMessagesGoOnToTheInputMethodHandler) {
  window_ = life::StartHostedDevice(320, 240);
  g_guiImeEnabled = true;
  // Cleared first, so that a true value afterwards can only come from the message sent below.
  g_guiCompositionStarted = false;
  EXPECT_EQ(FwWindowProc(window_, WM_IME_STARTCOMPOSITION, 0, 0), 0);
  EXPECT_TRUE(g_guiCompositionStarted);
  g_guiCompositionStarted = false;
}

}  // namespace
