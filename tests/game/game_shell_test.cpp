// The shell around the game: the window, its title and menu, and New returning to the title
// screen with a fresh request for the table.
#include <gtest/gtest.h>

#include "game_harness.h"
#include "testing/input_control.h"

using namespace game_test;
namespace pt = platform::testing;

TEST(Shell, MainWindowIsTheUntitledDocument) {
  ASSERT_TRUE(MainWindow());
  char title[256] = {};
  GetWindowTextA(MainWindow(), title, sizeof title);
  EXPECT_STREQ(title, "Untitled - quorbent");
  RECT rc;
  GetWindowRect(MainWindow(), &rc);
  EXPECT_EQ(rc.right - rc.left, 600);
  EXPECT_EQ(rc.bottom - rc.top, 600);
  HMENU menu = GetMenu(MainWindow());
  ASSERT_TRUE(menu);
  char text[64] = {};
  GetMenuStringA(menu, 0, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "파일(&F)");
}

// What the New command does to a game in progress (the command Ctrl+N and the menu send).
TEST(Shell, NewDuringAGameReturnsToTheTitleAndAsksForTheTable) {
  CquorbentView* v = View();
  ASSERT_TRUE(v);
  ASSERT_TRUE(WaitForServer(Server().Connections()));
  StartPlaying();
  v->m_dwLastResult = 777;
  int before = Server().Connections();
  SendMessageA(MainWindow(), WM_COMMAND, ID_FILE_NEW, 0);
  EXPECT_EQ(v, View()) << "the same view";
  EXPECT_EQ(v->m_bTitleScreen, 1);
  EXPECT_EQ(v->m_bBallAttached, 1);
  EXPECT_EQ(v->m_dwLastResult, 0u);
  ASSERT_TRUE(WaitForServer(before + 1));
  EXPECT_EQ(Server().Received().back(), std::string("\0\0", 2));
  // The next start is a fresh game.
  v->m_bBlockAlive[3] = 0;
  StartPlaying();
  EXPECT_EQ(v->m_bBlockAlive[3], 1);
  EXPECT_EQ(v->m_dwLivesLeft, v->m_dwLivesPerGame);
  v->m_bTitleScreen = 1;
}
