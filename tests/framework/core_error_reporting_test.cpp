/*
 * Exercises FwReportError, which turns a failure code into an exit code kept in the framework
 * state and, while boxes are enabled, into one message box. The box takes its caption from the
 * window title and its owner from the current device window, so the tests steer both through the
 * state and then read the recorded boxes back. The state and the platform overrides outlive a
 * single test, so the fixture sets each one it relies on before a test starts and clears the boxes
 * recorded earlier.
 */
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "core_test_doors.h"
#include "framework/device_settings.h"
#include "framework/framework_errors.h"
#include "framework/framework_state.h"
#include "platform/testing/message_box_control.h"
#include "platform/testing/screen_control.h"

using platform::testing::ClearMessageBoxesShown;
using platform::testing::MessageBoxesShown;

namespace {

class ErrorReporting : public ::testing::Test {
protected:
  void SetUp() override {
    state = FwGetState();
    state->SetShowMsgBoxOnError(true);
    state->GetWindowTitle()[0] = '\0';
    state->SetCurrentDeviceSettings(nullptr);
    state->SetHWNDDeviceFullScreen(nullptr);
    state->SetHWNDDeviceWindowed(nullptr);
    platform::testing::SetAnswerUnansweredMessageBoxes(true);
    // Forces a local session, so that FW_E_NO_COMPATIBLE_DEVICES gives its ordinary text in the
    // table test instead of the remote-session one.
    platform::testing::SetRemoteSession(0);
    ClearMessageBoxesShown();
  }
  void TearDown() override {
    platform::testing::SetRemoteSession(-1);
    // One test points the state at a DeviceSettings on its own stack, which is gone by now;
    // clearing the pointer keeps later code from following it.
    state->SetCurrentDeviceSettings(nullptr);
    state->SetHWNDDeviceWindowed(nullptr);
    state->GetWindowTitle()[0] = '\0';
  }
  CFrameworkState* state = nullptr;
};

}  // namespace

TEST_F(ErrorReporting, EveryListedCodeShowsItsTextAndStoresItsExitCode) {
  struct Case {
    HRESULT code;
    int exitCode;
    const char* text;
  };
  const Case cases[] = {
      {FW_E_NO_DIRECT3D, 2,
       "Could not initialize Direct3D. You may want to check that the latest version of DirectX "
       "is correctly installed on your system.  Also make sure that this program was compiled "
       "with header files that match the installed DirectX DLLs."},
      {FW_E_NO_COMPATIBLE_DEVICES, 3, "Could not find any compatible Direct3D devices."},
      {FW_E_MEDIA_NOT_FOUND, 4,
       "Could not find required media. Ensure that the DirectX SDK is correctly installed."},
      {FW_E_NONZERO_REFCOUNT, 5,
       "The D3D device has a non-zero reference count, meaning some objects were not released."},
      {FW_E_CREATING_DEVICE, 6, "Failed creating the Direct3D device."},
      {FW_E_RESETTING_DEVICE, 7, "Failed resetting the Direct3D device."},
      {FW_E_CREATING_DEVICE_OBJECTS, 8, "Failed creating Direct3D device objects."},
      {FW_E_RESETTING_DEVICE_OBJECTS, 9, "Failed resetting Direct3D device objects."},
      {FW_E_INCORRECT_VERSION, 10, "Incorrect version of Direct3D and/or D3DX."},
      {FW_E_SWITCHED_TO_REF, 0,
       "Switching to the reference rasterizer,\na software device that implements the entire\n"
       "Direct3D feature set, but runs very slowly."},
  };
  for (const Case& c : cases) {
    ClearMessageBoxesShown();
    // -7 is no expected result, so a match proves that the call wrote the code. This matters most
    // for FW_E_SWITCHED_TO_REF, whose stored value is 0.
    CFrameworkStateTestDoor::SetExitCode(state, -7);
    FwReportError(c.code);
    EXPECT_EQ(CFrameworkStateTestDoor::ExitCode(state), c.exitCode) << std::hex << c.code;
    // Stops the test here on a wrong count, because the next line indexes the first box.
    ASSERT_EQ(MessageBoxesShown().size(), 1u) << std::hex << c.code;
    const auto& box = MessageBoxesShown()[0];
    EXPECT_EQ(box.text, c.text);
    // The fixture left the title empty, and this is the caption used in that case.
    EXPECT_EQ(box.caption, "DirectX Application");
    EXPECT_EQ(box.style, static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(box.owner, nullptr);
  }
}

TEST_F(ErrorReporting, UnlistedCodeStoresOneAndShowsNothing) {
  FwReportError(E_FAIL);
  EXPECT_EQ(CFrameworkStateTestDoor::ExitCode(state), 1);
  EXPECT_TRUE(MessageBoxesShown().empty());
}

TEST_F(ErrorReporting, BoxesOffStillStoreTheExitCode) {
  state->SetShowMsgBoxOnError(false);
  FwReportError(FW_E_CREATING_DEVICE);
  EXPECT_EQ(CFrameworkStateTestDoor::ExitCode(state), 6);
  // The stored code goes from 6 to 0, so this second store is visible even with no box shown.
  FwReportError(FW_E_SWITCHED_TO_REF);
  EXPECT_EQ(CFrameworkStateTestDoor::ExitCode(state), 0);
  EXPECT_TRUE(MessageBoxesShown().empty());
}

TEST_F(ErrorReporting, RemoteSessionChangesTheNoDevicesText) {
  platform::testing::SetRemoteSession(1);
  FwReportError(FW_E_NO_COMPATIBLE_DEVICES);
  ASSERT_EQ(MessageBoxesShown().size(), 1u);
  EXPECT_EQ(MessageBoxesShown()[0].text, "Direct3D does not work over a remote session.");
  EXPECT_EQ(CFrameworkStateTestDoor::ExitCode(state), 3);
}

TEST_F(ErrorReporting, CaptionIsTheTitleAndOwnerTheDeviceWindow) {
  // The title holds bytes outside ASCII and must reach the caption byte for byte. The space after
  // \xEB also ends that hex escape.
  std::strcpy(state->GetWindowTitle(), "\xC4\xDB\xC5\xEB Quorbent");
  // An invented handle: the test only compares its value.
  HWND windowed = reinterpret_cast<HWND>(0x1234);
  state->SetHWNDDeviceWindowed(windowed);
  DeviceSettings settings;
  std::memset(&settings, 0, sizeof(settings));
  // Windowed selects the windowed handle as owner; the full-screen one is still null from SetUp.
  settings.pp.Windowed = TRUE;
  state->SetCurrentDeviceSettings(&settings);
  FwReportError(FW_E_MEDIA_NOT_FOUND);
  ASSERT_EQ(MessageBoxesShown().size(), 1u);
  EXPECT_EQ(MessageBoxesShown()[0].caption, "\xC4\xDB\xC5\xEB Quorbent");
  EXPECT_EQ(MessageBoxesShown()[0].owner, windowed);
}
