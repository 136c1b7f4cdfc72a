// What the player sees: pixels of the presented frames on the title and play screens.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "game_harness.h"
#include "testing/input_control.h"

using namespace game_test;
namespace pt = platform::testing;

namespace {

// Each test sets fields of the live view directly, presents a frame through the harness and probes
// single pixels of the capture. The view outlives a test, so state one test leaves behind reaches
// the next. Positions are held in arena units, and multiplying by m_fScale gives the pixel to
// probe.
int Red(uint32_t p) { return (p >> 16) & 0xFF; }
int Green(uint32_t p) { return (p >> 8) & 0xFF; }
int Blue(uint32_t p) { return p & 0xFF; }
// Near-white in all three channels, which also matches an untextured white quad; the ball test
// relies on that.
bool IsText(uint32_t p) { return Red(p) > 200 && Green(p) > 200 && Blue(p) > 200; }

// Rows [top, bottom) around the centre column that hold text pixels.
bool TextInRows(const Capture& c, int top, int bottom) {
  // Rows are clamped to the capture, so a band starting at -10 is read from 0; the 180 columns are
  // not.
  for (int y = std::max(top, 0); y < std::min(bottom, c.height); ++y)
    for (int x = c.width / 2 - 90; x < c.width / 2 + 90; ++x)
      if (IsText(c.At(x, y))) return true;
  return false;
}

class GameScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    v = View();
    ASSERT_TRUE(v);
    // A score reply still under way could replace the table a test fills in by hand.
    ASSERT_TRUE(WaitForServer(Server().Connections()));
  }
  CquorbentView* v = nullptr;
};

}  // namespace

TEST_F(GameScreens, TitleRowsStartSixtyPixelsAboveTheCentre) {
  v->m_bTitleScreen = 1;
  v->m_dwLastResult = 0;
  v->m_scoreTable.clear();
  // The table is ordered by its key, the time, so 1500 is drawn above 2500.
  v->m_scoreTable.emplace(1500, CString("aaaa"));
  v->m_scoreTable.emplace(2500, CString("bbbb"));
  Frame();
  Capture c = CaptureView("title_screen");
  ASSERT_GT(c.width, 0);
  const int cy = int(v->m_fCenterY);
  // Entries are 20 pixels apart from cy - 60; the result line has its own row at cy - 100.
  EXPECT_FALSE(TextInRows(c, cy - 100, cy - 61)) << "no result line without a cleared game";
  EXPECT_TRUE(TextInRows(c, cy - 60, cy - 48)) << "the fastest entry";
  EXPECT_TRUE(TextInRows(c, cy - 40, cy - 28)) << "the next entry";
  EXPECT_FALSE(TextInRows(c, cy - 20, cy - 8)) << "nothing after the last entry";

  v->m_dwLastResult = 1005;
  v->m_strPlayerName = "kim";
  Frame();
  c = CaptureView("title_screen_result");
  EXPECT_TRUE(TextInRows(c, cy - 100, cy - 88)) << "the result line";
  EXPECT_TRUE(TextInRows(c, cy - 60, cy - 48));
  v->m_dwLastResult = 0;
}

TEST_F(GameScreens, ThreeLivesAreThreeIcons) {
  StartPlaying();
  v->m_dwLivesLeft = 3;
  Frame();
  Capture c = CaptureView("play_screen");
  ASSERT_GT(c.width, 0);
  const float a = v->m_fLifeIconSize * v->m_fScale;
  // Scans one pixel row through the middle of the icons, whose top is 15 pixels down.
  const int y = int(15 + a / 2);
  int runs = 0, last = -1;
  bool inRun = false;
  for (int x = 0; x < c.width / 2; ++x) {
    uint32_t p = c.At(x, y);
    bool red = Red(p) > 150 && Green(p) < 80 && Blue(p) < 80;
    // Counts only the change from not red to red, so an icon many pixels wide adds one.
    if (red && !inRun) ++runs;
    if (red) last = x;
    inRun = red;
  }
  EXPECT_EQ(runs, 3);
  // The icons are a pixels wide from the left edge: with a = 30 the last red pixel must fall
  // within 60 to 91.
  EXPECT_LE(last, int(3 * a) + 1);
  EXPECT_GE(last, int(2 * a));
  v->m_bTitleScreen = 1;
}

TEST_F(GameScreens, AMissingTextureDrawsItsObjectUntextured) {
  v->m_bTitleScreen = 1;
  v->m_scoreTable.clear();
  Frame();
  auto ballCorner = [&](const Capture& c) {
    const float r = v->m_fBallRadius, s = v->m_fScale;
    // One pixel inside the top-left corner of the ball's square, which a round picture leaves bare
    // and a plain quad fills.
    return c.At(int((v->m_vBall.x - r) * s) + 1, int((v->m_vBall.y - r) * s) + 1);
  };
  Capture textured = CaptureView();
  ASSERT_GT(textured.width, 0);
  EXPECT_FALSE(IsText(ballCorner(textured))) << "the ball picture is round";

  // A working folder without ball.tga; the next device reset loads from it.
  char dir[] = "/tmp/quorbent-media-XXXXXX";
  ASSERT_TRUE(mkdtemp(dir));
  char here[4096];
  ASSERT_TRUE(getcwd(here, sizeof here));
  // Absolute link targets still resolve after the chdir below.
  for (const char* name : {"bar.tga", "life.tga", "block.tga"})
    ASSERT_EQ(symlink((std::string(here) + "/" + name).c_str(), (std::string(dir) + "/" + name).c_str()), 0);
  ASSERT_EQ(chdir(dir), 0);
  RECT rc;
  GetClientRect(MainWindow(), &rc);
  // The changed client size forces the device reset that reloads the textures from the working
  // folder.
  pt::UserResize(MainWindow(), rc.right - 10, rc.bottom - 10);
  Pump();
  Frame();
  EXPECT_EQ(v->m_pBallTexture, nullptr);
  EXPECT_NE(v->m_pPaddleTexture, nullptr);
  Capture untextured = CaptureView("ball_untextured");
  EXPECT_TRUE(IsText(ballCorner(untextured))) << "a white square";

  // Must come before the second resize, or that reload would miss ball.tga again.
  ASSERT_EQ(chdir(here), 0);
  pt::UserResize(MainWindow(), rc.right, rc.bottom);
  Pump();
  Frame();
  EXPECT_NE(v->m_pBallTexture, nullptr);
}

TEST_F(GameScreens, ThePaddleLiesOnTheRingWhereItsAngleSays) {
  v->m_bTitleScreen = 1;
  v->m_scoreTable.clear();
  auto paddleAt = [&](const Capture& c, float along, float radius, float angle) {
    // An arena point at `radius` from the centre, `along` units sideways on the paddle, turned.
    float a = angle * 0.017453292f;
    // Angle 0 lies below the centre, as y grows downwards; along 0.15, radius 0.80 at 90 degrees
    // gives (-0.80, 0.15), to the left.
    float x = along * std::cos(a) - radius * std::sin(a), y = along * std::sin(a) + radius * std::cos(a);
    uint32_t p = c.At(int(v->m_fCenterX + x * v->m_fScale), int(v->m_fCenterY + y * v->m_fScale));
    return Blue(p) > 150 && Red(p) > 120;
  };
  for (float angle : {0.0f, 90.0f, 225.0f}) {
    v->m_fPaddleAngle = angle;
    // A held arrow would turn the paddle during Frame, away from the angle just set.
    pt::KeyUp(VK_LEFT);
    pt::KeyUp(VK_RIGHT);
    Frame();
    Capture c = CaptureView(angle == 90.0f ? "paddle_at_90" : "");
    ASSERT_GT(c.width, 0);
    for (float along : {-0.3f, -0.15f, 0.15f, 0.3f}) {
      EXPECT_TRUE(paddleAt(c, along, 0.80f, angle)) << angle << " " << along;
      EXPECT_FALSE(paddleAt(c, along, 0.75f, angle)) << angle << " " << along;
      EXPECT_FALSE(paddleAt(c, along, 0.85f, angle)) << angle << " " << along;
    }
    // With the hits at 0.3, this bounds the paddle's half length between 0.3 and 0.38.
    EXPECT_FALSE(paddleAt(c, 0.38f, 0.80f, angle)) << "beyond the caps";
  }
  v->m_fPaddleAngle = 0;
}
