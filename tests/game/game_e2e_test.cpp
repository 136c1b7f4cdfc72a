// A whole cleared game: the last block breaks, the name dialog is answered with a Korean name,
// the time goes to the score server and comes back in the table on the title screen.
#include <gtest/gtest.h>

#include "game/game_geometry.h"
#include "game_harness.h"
#include "testing/dialog_control.h"
#include "testing/input_control.h"

using namespace game_test;
namespace pt = platform::testing;

TEST(EndToEnd, ClearedGridSubmitsTheTimeAndShowsTheTable) {
  CquorbentView* v = View();
  ASSERT_TRUE(v);
  ASSERT_TRUE(WaitForServer(Server().Connections()));
  Server().SetTable({{"이전", 900000}});
  StartPlaying();
  // Only the centre block stands; the paddle at 0 launches the ball straight up into it.
  for (int i = 0; i < 25; ++i) v->m_bBlockAlive[i] = i == 12;
  pt::KeyDown(VK_SPACE);
  Frame();
  pt::KeyUp(VK_SPACE);
  ASSERT_EQ(v->m_bBallAttached, 0);
  const DWORD started = v->m_dwStartTime;

  pt::DialogAnswer answer;
  answer.typeIntoFocus = "홍길동";
  answer.action = pt::DialogAnswer::kPressEnter;
  pt::AnswerNextDialog(answer);
  pt::ClearShownDialogs();
  int before = Server().Connections();
  // 0.7 units to the block at 1 unit per second: well within 400 frames of 5 ms.
  for (int i = 0; i < 400 && !v->m_bTitleScreen; ++i) Frame(4);
  ASSERT_EQ(v->m_bTitleScreen, 1);
  EXPECT_EQ(v->m_bBlockAlive[12], 0);
  ASSERT_EQ(pt::ShownDialogs().size(), 1u);
  EXPECT_EQ(pt::ShownDialogs()[0].caption, "이름을 입력하세요");
  EXPECT_STREQ(v->m_strPlayerName, "홍길동");
  const DWORD result = v->m_dwLastResult;
  EXPECT_GT(result, 0u);
  EXPECT_LE(result, timeGetTime() - started);

  ASSERT_TRUE(WaitForServer(before + 1));
  std::vector<score_test::Entry> table = Server().Table();
  ASSERT_FALSE(table.empty());
  EXPECT_EQ(table.back().name, "홍길동");
  EXPECT_EQ(table.back().time, result);
  ASSERT_EQ(v->m_scoreTable.count(result), 1u);
  EXPECT_STREQ(v->m_scoreTable[result], "홍길동");
  EXPECT_EQ(v->m_scoreTable.size(), 2u);
  Frame();
  CaptureView("title_after_clear");
}

TEST(EndToEnd, TheLastLifeLostInTheClearingStepEndsTheGameAfterTheSubmission) {
  CquorbentView* v = View();
  ASSERT_TRUE(v);
  ASSERT_TRUE(WaitForServer(Server().Connections()));
  StartPlaying();
  for (int i = 0; i < 25; ++i) v->m_bBlockAlive[i] = 0;  // emptied by the step before
  v->m_dwLivesLeft = 1;
  v->m_dwStartTime = timeGetTime() - 4321;
  v->m_strPlayerName = "앞사람";
  v->m_bBallAttached = 0;
  v->m_fBallAngle = 90;
  v->m_vBall = Vec2(-0.5f, 1.0f);  // already left the window on the left

  pt::DialogAnswer answer;
  answer.typeIntoFocus = "지워질이름";
  answer.action = pt::DialogAnswer::kPressEscape;
  pt::AnswerNextDialog(answer);
  int before = Server().Connections();
  v->StepBall(1);

  EXPECT_STREQ(v->m_strPlayerName, "앞사람") << "Esc keeps the earlier name";
  EXPECT_EQ(v->m_dwLivesLeft, 0u);
  EXPECT_EQ(v->m_bTitleScreen, 1);
  EXPECT_EQ(v->m_dwLastResult, 0u) << "game over clears the shown result";
  ASSERT_TRUE(WaitForServer(before + 1));
  std::string submission = std::string("\1\0", 2) + score_test::EncodeString("앞사람") +
                           score_test::EncodeU32(4321);
  EXPECT_EQ(Server().Received().back(), submission + std::string("\0\0\0\0", 4))
      << "the submission, then two table requests on one connection";
}
