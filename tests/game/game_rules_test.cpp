// The rules on the running game: keys through the platform's input, steps with exact times, and
// the state the view is left in.
#include <gtest/gtest.h>

#include <cmath>

#include "game/game_geometry.h"
#include "game_harness.h"
#include "testing/dialog_control.h"
#include "testing/input_control.h"

using namespace game_test;
namespace pt = platform::testing;

namespace {

class GameRules : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(View());
    v = View();
    for (int vk : {VK_SPACE, VK_LEFT, VK_RIGHT}) pt::KeyUp(vk);
    Pump();
    StartPlaying();
    ASSERT_EQ(v->m_bTitleScreen, 0);
    v->UpdateMetrics();
  }
  void TearDown() override {
    for (int vk : {VK_SPACE, VK_LEFT, VK_RIGHT}) pt::KeyUp(vk);
    Pump();
  }
  D3DXVECTOR2 C() const {
    return Vec2((1.0f / v->m_fScale) * v->m_fCenterX, (1.0f / v->m_fScale) * v->m_fCenterY);
  }
  // Sets a moving ball at an arena point.
  void Ball(float ax, float ay, float angle) {
    v->m_bBallAttached = 0;
    v->m_vBall = Add(Vec2(ax, ay), C());
    v->m_fBallAngle = angle;
  }
  int Alive() const {
    int n = 0;
    for (BYTE b : v->m_bBlockAlive) n += b;
    return n;
  }
  CquorbentView* v = nullptr;
};

}  // namespace

TEST_F(GameRules, ArrowsPressedLaterWinAndRightWinsATie) {
  v->m_fPaddleAngle = 100;
  pt::KeyDown(VK_LEFT);
  pt::KeyDown(VK_RIGHT);
  v->ProcessInput(10);
  EXPECT_EQ(v->m_bRotatingRight, 1);
  EXPECT_FLOAT_EQ(v->m_fPaddleAngle, 100 + 360 - 5);

  pt::KeyUp(VK_LEFT);
  v->m_fPaddleAngle = 100;
  v->ProcessInput(10);  // Right alone
  pt::KeyDown(VK_LEFT);
  v->ProcessInput(10);  // Left pressed while Right is held: Left's way
  EXPECT_EQ(v->m_bRotatingRight, 0);
  EXPECT_FLOAT_EQ(v->m_fPaddleAngle, 100 + 360 - 5 + 5);
  v->ProcessInput(10);  // both held since before: the direction goes on
  EXPECT_EQ(v->m_bRotatingRight, 0);
  pt::KeyUp(VK_LEFT);
  v->ProcessInput(10);
  EXPECT_EQ(v->m_bRotatingRight, 1);
}

TEST_F(GameRules, TheStartingPressNeverLaunchesAndTheClockStartsOnce) {
  // SetUp started the game with one press: the ball is still on the paddle.
  EXPECT_EQ(v->m_bBallAttached, 1);
  EXPECT_EQ(v->m_dwStartTime, 0u);
  v->m_fPaddleAngle = 40;
  Frame();
  pt::KeyDown(VK_SPACE);
  Frame(9);  // 10 ms step: launch, then the ball moves 0.01 units
  pt::KeyUp(VK_SPACE);
  ASSERT_EQ(v->m_bBallAttached, 0);
  EXPECT_FLOAT_EQ(v->m_fBallAngle, 220);
  DWORD started = v->m_dwStartTime;
  EXPECT_EQ(started, timeGetTime());
  float dx = v->m_vBall.x - v->m_vBallPrev.x, dy = v->m_vBall.y - v->m_vBallPrev.y;
  EXPECT_NEAR(dx, -std::sin(220 * kDegreesToRadians) * 0.01f, 1e-5);
  EXPECT_NEAR(dy, std::cos(220 * kDegreesToRadians) * 0.01f, 1e-5);

  v->m_vBall = Vec2(-1, -1);  // outside the window: a life goes
  v->StepBall(0);
  EXPECT_EQ(v->m_dwLivesLeft, v->m_dwLivesPerGame - 1);
  EXPECT_EQ(v->m_bBallAttached, 1);
  Frame(100);
  pt::KeyDown(VK_SPACE);
  Frame();
  EXPECT_EQ(v->m_bBallAttached, 0);
  EXPECT_EQ(v->m_dwStartTime, started);
}

TEST_F(GameRules, HeadOnPaddleHitComesStraightBack) {
  v->m_fPaddleAngle = 30;
  Ball(0, 0, 30);
  v->m_vBall = Add(TurnPoint(0, 0.77f, 30), C());
  D3DXVECTOR2 start = v->m_vBall;
  v->StepBall(20);  // 0.02 units: 0.01 beyond the chord at 0.78
  EXPECT_FLOAT_EQ(v->m_fBallAngle, 210);
  EXPECT_EQ(v->m_vBallPrev.x, start.x);
  EXPECT_EQ(v->m_vBallPrev.y, start.y);
  EXPECT_NEAR(v->m_vBall.x, start.x, 1e-4);
  EXPECT_NEAR(v->m_vBall.y, start.y, 1e-4);
  EXPECT_EQ(v->m_dwLivesLeft, v->m_dwLivesPerGame);
}

TEST_F(GameRules, APathThroughCornersOnlyRemovesNothing) {
  const float h = v->m_fBlockHalfSize;
  float x0 = v->m_vBlocks[0].x - h + C().x, y0 = v->m_vBlocks[0].y - h + C().y;
  v->m_bBallAttached = 0;
  v->m_fBallAngle = 0;  // straight down: x stays exactly on the grid's left edge
  v->m_vBall = Vec2(x0, y0 - 0.02f);
  v->StepBall(100);
  EXPECT_EQ(Alive(), 25);
  EXPECT_FLOAT_EQ(v->m_fBallAngle, 0);
}

TEST_F(GameRules, TopOrBottomEdgeWinsOverASideEdgeOfTheSameBlock) {
  const float h = v->m_fBlockHalfSize;
  // Block 4 is the top-right one; the path enters through its top and leaves through its right.
  Ball(v->m_vBlocks[4].x + h - 0.015f, v->m_vBlocks[4].y - h - 0.01f, 315);
  v->StepBall(40);
  EXPECT_EQ(v->m_bBlockAlive[4], 0);
  EXPECT_EQ(Alive(), 24);
  EXPECT_FLOAT_EQ(v->m_fBallAngle, 180 - 315);
}

TEST_F(GameRules, OneStepCanRemoveSeveralBlocks) {
  Ball(0, 0.3f, 180);  // up the middle column, 0.2 units in one step
  v->StepBall(200);
  EXPECT_EQ(v->m_bBlockAlive[17], 0);
  EXPECT_EQ(v->m_bBlockAlive[22], 0);
  EXPECT_EQ(Alive(), 23);
  EXPECT_FLOAT_EQ(v->m_fBallAngle, 180);
  EXPECT_NEAR(v->m_vBall.y - C().y, 0.2f, 1e-4);
}

TEST_F(GameRules, ACentreExactlyOnTheBorderStaysInPlay) {
  v->m_bBallAttached = 0;
  v->m_fBallAngle = 0;
  v->m_vBall = Vec2(0, C().y);
  v->StepBall(5);
  EXPECT_EQ(v->m_dwLivesLeft, v->m_dwLivesPerGame);
  const float w = float(v->m_rcClient.right - v->m_rcClient.left);
  float x = w / v->m_fScale;
  while (x * v->m_fScale > w) x = std::nextafter(x, 0.0f);
  while (x * v->m_fScale < w) x = std::nextafter(x, 10.0f);
  ASSERT_EQ(x * v->m_fScale, w);
  v->m_vBall = Vec2(x, C().y);
  v->StepBall(5);
  EXPECT_EQ(v->m_dwLivesLeft, v->m_dwLivesPerGame);
  v->m_vBall = Vec2(std::nextafter(x, 10.0f), C().y);
  v->StepBall(5);
  EXPECT_EQ(v->m_dwLivesLeft, v->m_dwLivesPerGame - 1);
}

TEST_F(GameRules, AnglesAreBroughtIntoRange) {
  struct Case { float in, out; } cases[] = {{360, 360}, {-0.5f, 359.5f}, {725, 5}, {0, 0},
                                            {-720.5f, 359.5f}, {1e30f, std::fmod(1e30f, 360.0f)}};
  for (const Case& c : cases) {
    Ball(0, 0, c.in);
    v->m_fPaddleAngle = c.in;
    v->StepBall(0);
    EXPECT_FLOAT_EQ(v->m_fBallAngle, c.out) << c.in;
    EXPECT_FLOAT_EQ(v->m_fPaddleAngle, c.out) << c.in;
  }
  // Right held on the ball-carrying paddle adds 360 each frame; the angle must not run away.
  v->m_bBallAttached = 1;
  v->m_fPaddleAngle = 0;
  pt::KeyDown(VK_RIGHT);
  for (int i = 0; i < 2000; ++i) {
    v->ProcessInput(1);
    v->StepBall(1);
  }
  EXPECT_GE(v->m_fPaddleAngle, 0);
  EXPECT_LE(v->m_fPaddleAngle, 360);
  EXPECT_NEAR(v->m_fPaddleAngle, 360 - std::fmod(2000 * 0.5f, 360.0f), 0.05);
}

TEST(IntersectSegments, CountsOnlyStrictlyInteriorCrossings) {
  struct Case {
    float a1x, a1y, a2x, a2y, b1x, b1y, b2x, b2y;
    bool hit;
    float x, y;
  } cases[] = {
      {0, 0, 0, 2, -1, 1, 1, 1, true, 0, 1},        // vertical edge, horizontal path
      {0, 0, 0, 2, -1, 0, 1, 2, true, 0, 1},        // vertical edge, sloped path
      {0, 0, 2, 0, 1, -1, 1, 1, true, 1, 0},        // horizontal edge, vertical path
      {0, 0, 2, 0, 0, -1, 2, 1, true, 1, 0},        // horizontal edge, sloped path
      {0, 0, 2, 2, 0, 2, 2, 0, true, 1, 1},         // both sloped
      {0, 0, 2, 0, -1, 1, 1, -1, false, 0, 0},      // through the edge's end point
      {0, 0, 2, 0, 1, 0.5f, 1, 0, false, 1, 0},     // path ends on the edge
      {0, 0, 2, 0, 1, 1, 1, 1, false, 1, 0},        // path of length zero
      {0, 0, 0, 2, 1, 0, 1, 2, false, 0, 0},        // both vertical
      {0, 0, 2, 2, 0, 1, 2, 3, false, 0, 0},        // parallel
      {0, 0, 2, 0, 3, -1, 3, 1, false, 3, 0},       // beyond the edge
  };
  for (const Case& c : cases) {
    D3DXVECTOR2 out = Vec2(-7, -7);
    bool hit = CquorbentView::IntersectSegments(out, Vec2(c.a1x, c.a1y), Vec2(c.a2x, c.a2y),
                                                Vec2(c.b1x, c.b1y), Vec2(c.b2x, c.b2y));
    EXPECT_EQ(hit, c.hit) << c.b1x << "," << c.b1y;
    if (c.hit || c.x != 0 || c.y != 0) {
      EXPECT_FLOAT_EQ(out.x, c.x);
      EXPECT_FLOAT_EQ(out.y, c.y);
    }
  }
}
