// The accelerators of the running game: Ctrl+N, pressed as a user presses it.
#include <gtest/gtest.h>

#include "game_harness.h"
#include "testing/dialog_control.h"
#include "testing/input_control.h"

using namespace game_test;
namespace pt = platform::testing;

// Works on the running game: input goes to its window, and the results are read from the view's
// fields, the test server's log and the record of shown dialogs.
TEST(Accelerators, CtrlNDuringAGameReturnsToTheTitleScreen) {
  CquorbentView* v = View();
  ASSERT_TRUE(v);
  ASSERT_TRUE(WaitForServer(Server().Connections()));
  StartPlaying();
  int before = Server().Connections();
  PressCtrlN();
  EXPECT_EQ(v->m_bTitleScreen, 1);
  ASSERT_TRUE(WaitForServer(before + 1));
  // The length is given because a plain literal would end at its first zero byte; these two bytes
  // are the table request.
  EXPECT_EQ(Server().Received().back(), std::string("\0\0", 2));
}

TEST(AboutBox, OpensWithItsIconAndClosesWithItsButton) {
  ASSERT_TRUE(View());
  pt::ClearShownDialogs();
  pt::DialogAnswer ok;
  ok.action = pt::DialogAnswer::kPressEnter;
  // Queued before the command, since SendMessageA returns only once the modal box has closed.
  pt::AnswerNextDialog(ok);
  SendMessageA(MainWindow(), WM_COMMAND, ID_APP_ABOUT, 0);
  ASSERT_EQ(pt::ShownDialogs().size(), 1u);
  const pt::ShownDialog& shown = pt::ShownDialogs()[0];
  EXPECT_EQ(shown.caption, "quorbent 정보");
  EXPECT_EQ(shown.result, IDOK);
  bool icon = false;
  for (const pt::ShownControl& c : shown.controls)
    if (c.className == "Static" && (c.style & SS_TYPEMASK) == SS_ICON) icon = true;
  EXPECT_TRUE(icon);
}
