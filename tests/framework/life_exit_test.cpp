// Process exit with a live device: the framework state's exit routine tears the device down after
// the GUI resource manager has freed its entries. Runs in a fresh copy of this program.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "framework/framework.h"
#include "gui/gui_resource_manager.h"
#include "life_host.h"
#include "platform/testing/message_box_control.h"

namespace {

// Registered before the framework exists, so it runs after the framework's own exit routine.
void CheckAfterTeardown() {
  bool clean = platform::testing::MessageBoxesShown().empty();  // no non-zero reference count
  bool order = life::g_calls.size() >= 2 && life::g_calls[life::g_calls.size() - 2] == "lost" &&
               life::g_calls.back() == "destroyed";
  bool released = GuiGetResourceManager()->m_pSprite == nullptr &&
                  GuiGetResourceManager()->m_pStateBlock == nullptr;
  if (!clean) fprintf(stderr, "an error box was shown at exit\n");
  if (!order) fprintf(stderr, "the host was not told lost, destroyed at exit\n");
  if (!released) fprintf(stderr, "the sprite or the state block survived\n");
  _exit(clean && order && released ? 0 : 1);
}

void RunToExitWithADevice() {
  atexit(CheckAfterTeardown);
  platform::testing::SetAnswerUnansweredMessageBoxes(true);
  HWND window = life::StartHostedDevice(320, 240);
  FwInit(false, true, true);  // error boxes on: a reference left at teardown would show one
  if (FwGetDevice() == nullptr || GuiGetResourceManager()->m_pSprite == nullptr) _exit(2);
  life::g_calls.clear();
  DestroyWindow(window);  // as at exit, the host's window is gone before the framework ends
  std::exit(0);
}

TEST(FrameworkExit, TeardownAtExitReleasesEveryDeviceObjectOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(RunToExitWithADevice(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
