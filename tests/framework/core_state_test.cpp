/*
 * Checks the process-wide framework state through its accessors and the free functions that read
 * and set it. What needs an untouched process, the defaults and the order of destruction at exit,
 * runs in a child program whose printed text is compared whole. The other tests share one state
 * object inside this process, so what a test leaves there is seen by those that follow; several
 * put values back at their end for that reason.
 */
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "core_test_doors.h"
#include "framework/device_settings.h"
#include "framework/framework_state.h"

namespace {

// A pipe that can't be opened gives an empty string, which then fails the caller's comparison.
// Reading goes on to end of file, so lines printed by the child's exit routines are included.
std::string RunChild(const char* mode) {
  std::string command = std::string(QUORBENT_EXIT_ORDER_CHILD) + " " + mode;
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  if (pipe == nullptr) return output;
  char buffer[256];
  while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr) output += buffer;
  // Waits for the child; zero means that it ended normally with exit code 0.
  EXPECT_EQ(pclose(pipe), 0);
  return output;
}

// Neither callback is called: only their addresses are compared. The different results keep the
// bodies distinct, so a linker that merges identical functions can't give both one address.
HRESULT CreatedA(IDirect3DDevice9*, const D3DSURFACE_DESC*) { return S_OK; }
HRESULT CreatedB(IDirect3DDevice9*, const D3DSURFACE_DESC*) { return E_FAIL; }

// True when a call of an accessor on another thread finished while this test held the lock.
bool AccessorPassesHeldLock() {
  std::atomic<bool> held{false}, release{false}, done{false};
  // A critical section belongs to the thread that entered it, so this thread must also leave it,
  // and the reader has to be a different thread to be blocked.
  std::thread holder([&] {
    EnterCriticalSection(CFrameworkStateTestDoor::Lock());
    held = true;
    while (!release) Sleep(1);
    LeaveCriticalSection(CFrameworkStateTestDoor::Lock());
  });
  while (!held) std::this_thread::yield();
  std::thread reader([&] {
    FwGetState()->GetTime();
    done = true;
  });
  // Waits about 200 ms at the least before the reader counts as blocked; a reader that gets
  // through ends the wait early.
  for (int i = 0; i < 200 && !done; i++) Sleep(1);
  // Must be read before the release below, since a blocked reader finishes as soon as the lock is
  // free.
  const bool passed = done;
  release = true;
  reader.join();
  holder.join();
  return passed;
}

}  // namespace

// Needs a child process because other tests here may already have changed the shared state.
TEST(FrameworkState, FreshProcessReportsTheDefaults) {
  const std::string output = RunChild("defaults");
  EXPECT_EQ(output,
            "device=0\nwindowed=0\nwindow=0\ntime=0\nrenderingPaused=0 timePaused=0\n"
            "overrideAdapter=-1 startX=-1 startY=-1\nsettingsZero=1\n"
            "showBoxes=1 autoChangeAdapter=1 active=1 lock=1\n");
}

// The count of 2 is the creation reference, handed to the state, plus the child's own; it is 1
// once the state has released its share.
TEST(FrameworkState, ExitDestroysObjectsInReverseOrderOfFirstUse) {
  // The enumeration, built after the state, goes first; the state's exit routine then tears the
  // device down through the cache's hooks and releases Direct3D; the cache goes last.
  EXPECT_EQ(RunChild("order"),
            "mark-after-enumeration d3d=2 cache=alive\n"
            "enumeration-destroyed d3d=2 cache=alive\n"
            "mark-after-state d3d=2 cache=alive\n"
            "cache-entry-released d3d=2 cache=alive\n"
            "mark-before-all d3d=1\n");
}

TEST(FrameworkState, ConstantFrameTimeYieldsToTheCommandLine) {
  CFrameworkState* state = FwGetState();
  state->SetOverrideConstantFrameTime(false);
  FwSetConstantFrameTime(true, 0.02f);
  EXPECT_TRUE(state->GetConstantFrameTime());
  EXPECT_EQ(state->GetTimePerFrame(), 0.02f);

  // With the override on, the arguments false and 0.1 are both passed over in favour of true and
  // 0.05.
  state->SetOverrideConstantFrameTime(true);
  state->SetOverrideConstantTimePerFrame(0.05f);
  FwSetConstantFrameTime(false, 0.1f);
  EXPECT_TRUE(state->GetConstantFrameTime());
  EXPECT_EQ(state->GetTimePerFrame(), 0.05f);
  state->SetOverrideConstantFrameTime(false);
}

// Two opposite pairs are used, so swapped fields or one field serving both flags would fail.
TEST(FrameworkState, FullScreenCursorFlagsGoToTheirOwnFields) {
  FwSetFullScreenCursor(true, false);
  EXPECT_TRUE(FwGetState()->GetShowCursorWhenFullScreen());
  EXPECT_FALSE(FwGetState()->GetClipCursorWhenFullScreen());
  FwSetFullScreenCursor(false, true);
  EXPECT_FALSE(FwGetState()->GetShowCursorWhenFullScreen());
  EXPECT_TRUE(FwGetState()->GetClipCursorWhenFullScreen());
}

TEST(FrameworkState, CallbackSetterKeepsTheLastAndNullEmpties) {
  FwSetDeviceCreatedCallback(CreatedA);
  FwSetDeviceCreatedCallback(CreatedB);
  EXPECT_EQ(FwGetState()->GetDeviceCreatedFunc(), &CreatedB);
  FwSetDeviceCreatedCallback(nullptr);
  EXPECT_EQ(FwGetState()->GetDeviceCreatedFunc(), nullptr);
}

TEST(FrameworkState, WindowAndSettingsFollowTheCurrentSettings) {
  CFrameworkState* state = FwGetState();
  // Made-up handles that are only compared, never used as windows.
  HWND windowed = reinterpret_cast<HWND>(0x10);
  HWND fullScreen = reinterpret_cast<HWND>(0x20);
  state->SetHWNDDeviceWindowed(windowed);
  state->SetHWNDDeviceFullScreen(fullScreen);
  EXPECT_EQ(FwGetDeviceWindow(), fullScreen);  // no settings yet

  DeviceSettings settings;
  std::memset(&settings, 0, sizeof(settings));
  settings.pp.Windowed = TRUE;
  settings.pp.BackBufferWidth = 320;
  state->SetCurrentDeviceSettings(&settings);
  EXPECT_TRUE(FwIsWindowed());
  EXPECT_EQ(FwGetDeviceWindow(), windowed);
  EXPECT_EQ(FwGetDeviceSettings().pp.BackBufferWidth, 320u);
  // Changes the local object without setting it again: the state keeps the pointer, so the new
  // value shows at once.
  settings.pp.Windowed = FALSE;
  EXPECT_FALSE(FwIsWindowed());
  EXPECT_EQ(FwGetDeviceWindow(), fullScreen);

  // The settings live on this test's stack, so the state must let go of them before the test
  // returns.
  state->SetCurrentDeviceSettings(nullptr);
  state->SetHWNDDeviceWindowed(nullptr);
  state->SetHWNDDeviceFullScreen(nullptr);
}

TEST(FrameworkState, PointersStayValidAndShowLaterChanges) {
  // Both pointers are taken before the changes and must show them without being fetched again.
  const D3DSURFACE_DESC* desc = FwGetBackBufferDesc();
  const RECT* client = FwGetWindowClientRect();
  FwGetState()->GetBackBufferSurfaceDesc()->Width = 800;
  RECT rect = {1, 2, 300, 400};
  FwGetState()->SetWindowClientRect(&rect);
  EXPECT_EQ(desc, FwGetBackBufferDesc());
  EXPECT_EQ(desc->Width, 800u);
  EXPECT_EQ(client->right, 300);
  std::memset(FwGetState()->GetBackBufferSurfaceDesc(), 0, sizeof(D3DSURFACE_DESC));
  EXPECT_EQ(desc->Width, 0u);
}

TEST(FrameworkState, PauseQueriesFollowTheCounts) {
  CFrameworkState* state = FwGetState();
  // Rendering and time are counted apart: 2 and 0 pause rendering alone, 0 and 1 pause time alone.
  state->SetPauseRenderingCount(2);
  state->SetPauseTimeCount(0);
  EXPECT_TRUE(FwIsRenderingPaused());
  EXPECT_FALSE(FwIsTimePaused());
  state->SetPauseRenderingCount(0);
  state->SetPauseTimeCount(1);
  EXPECT_FALSE(FwIsRenderingPaused());
  EXPECT_TRUE(FwIsTimePaused());
  state->SetPauseTimeCount(0);
}

TEST(FrameworkState, AccessorsLockOnlyWhileTheFlagIsOn) {
  FwGetState();
  // The flag is static and shared by the whole process, so its value is kept and put back at the
  // end.
  const bool before = CFrameworkState::GetLockEnabled();
  CFrameworkState::SetLockEnabled(true);
  EXPECT_FALSE(AccessorPassesHeldLock());
  CFrameworkState::SetLockEnabled(false);
  EXPECT_TRUE(AccessorPassesHeldLock());
  CFrameworkState::SetLockEnabled(before);
}
