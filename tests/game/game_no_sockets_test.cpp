// Start-up on a machine without sockets: the message box with string 103 is all the player sees,
// and the program ends before any window is made.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/quorbent_app.h"
#include "testing/message_box_control.h"
#include "testing/registry_control.h"
#include "testing/socket_control.h"

namespace pt = platform::testing;

// The one application object of this test process.
CquorbentApp theApp;

TEST(StartUp, WithoutSocketsOnlyTheBoxShowsAndNoWindowIsMade) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  char dir[] = "/tmp/quorbent-nosockets-XXXXXX";
  ASSERT_TRUE(mkdtemp(dir));
  pt::UseRegistryFile(std::string(dir) + "/registry.txt");
  pt::SetSocketsDisabled(true);
  pt::ClearMessageBoxesShown();
  char cmdLine[] = "";
  AfxRunApplication(&theApp, cmdLine, SW_SHOW);
  EXPECT_EQ(theApp.m_pMainWnd, nullptr);
  ASSERT_EQ(pt::MessageBoxesShown().size(), 1u);
  const pt::MessageBoxRecord& box = pt::MessageBoxesShown()[0];
  EXPECT_EQ(box.text, "Windows 소켓을 초기화하지 못했습니다.");
  EXPECT_EQ(box.caption, "quorbent");
  EXPECT_EQ(box.style & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
  EXPECT_EQ(AfxGetLastMessageBoxHelpContext(), 103u);
  pt::SetSocketsDisabled(false);
}
