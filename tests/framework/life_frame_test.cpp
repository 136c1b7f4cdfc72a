// The frame step: time, quit-after-frame, the counted pause and the statistics texts.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "framework/framework.h"
#include "life_host.h"
#include "platform/testing/clock_control.h"

namespace {

using life::TakeCalls;
using Calls = std::vector<std::string>;
using platform::testing::AdvanceClockMilliseconds;

// The framework state outlives each test, so TearDown clears the quit and constant-time overrides
// and unwinds the pause levels before it shuts down; otherwise they would reach the next test.
class FrameStepTest : public ::testing::Test {
 protected:
  void SetUp() override { window_ = life::StartHostedDevice(320, 240); TakeCalls(); }
  void TearDown() override {
    FwGetState()->SetOverrideQuitAfterFrame(0);
    FwGetState()->SetConstantFrameTime(false);
    while (FwIsTimePaused() || FwIsRenderingPaused()) FwPause(false, false);
    life::StopHostedDevice(window_);
  }
  HWND window_ = nullptr;
};

TEST_F(FrameStepTest, ConstantFrameTimeAdvancesByExactlyOneStep) {
  FwSetConstantFrameTime(true, 0.0333f);
  double start = FwGetTime();
  const uint32_t realSteps[] = {1, 500, 16, 0, 3000};
  double expected = start;
  for (uint32_t ms : realSteps) {
    AdvanceClockMilliseconds(ms);
    FwRenderFrame();
    // The float constant is widened to double here. Adding the double 0.0333 instead would give
    // slightly different sums, and the comparison below is exact.
    expected += 0.0333f;
    EXPECT_EQ(FwGetTime(), expected);
    EXPECT_EQ(FwGetState()->GetElapsedTime(), 0.0333f);
  }
}

TEST_F(FrameStepTest, RealTimeFollowsTheClock) {
  FwRenderFrame();
  double before = FwGetTime();
  AdvanceClockMilliseconds(250);
  FwRenderFrame();
  EXPECT_NEAR(FwGetTime() - before, 0.25, 1e-6);
  EXPECT_NEAR(FwGetState()->GetElapsedTime(), 0.25f, 1e-6);
}

// With a limit of 2 and the count set to 0, three frames run and the count ends at 3. Then the
// shutdown follows, and the remaining calls of the loop record nothing more.
TEST_F(FrameStepTest, QuitAfterFrameRunsOneFrameMoreThenShutsDown) {
  FwGetState()->SetOverrideQuitAfterFrame(2);
  int frameBefore = FwGetState()->GetCurrentFrameNumber();
  FwGetState()->SetCurrentFrameNumber(0);
  for (int i = 0; i < 5; i++) FwRenderFrame();
  EXPECT_EQ(TakeCalls(), (Calls{"move", "render", "move", "render", "move", "render", "lost",
                                "destroyed"}));
  EXPECT_EQ(FwGetDevice(), nullptr);
  EXPECT_EQ(FwGetState()->GetCurrentFrameNumber(), 3);
  (void)frameBefore;
}

// FwShutdown is called from inside the frame-move callback. The pass must notice that the device
// is gone: it does not render, and the frame count stays as it was.
TEST_F(FrameStepTest, FrameMoveThatShutsDownEndsThePass) {
  life::g_behaviour.shutdownInMove = true;
  int frame = FwGetState()->GetCurrentFrameNumber();
  FwRenderFrame();
  EXPECT_EQ(TakeCalls(), (Calls{"move", "lost", "destroyed"}));
  EXPECT_EQ(FwGetState()->GetCurrentFrameNumber(), frame);
}

TEST_F(FrameStepTest, PauseCountsNestAndNeverGoBelowZero) {
  FwPause(false, false);
  EXPECT_EQ(FwGetState()->GetPauseTimeCount(), 0);
  EXPECT_FALSE(FwIsTimePaused());
  FwPause(true, true);
  FwPause(true, true);
  // The levels go 0, 1, 2, 1 here, so one release is not enough to resume.
  FwPause(false, false);
  EXPECT_TRUE(FwIsTimePaused());
  EXPECT_TRUE(FwIsRenderingPaused());
  FwPause(false, false);
  EXPECT_FALSE(FwIsTimePaused());
  EXPECT_FALSE(FwIsRenderingPaused());
  // Mixed arguments move the counts in opposite directions.
  FwPause(true, true);
  // Time goes from 1 to 2 while rendering goes from 1 to 0. The two releases below then bring time
  // back to 0, and rendering stays at 0.
  FwPause(true, false);
  EXPECT_EQ(FwGetState()->GetPauseTimeCount(), 2);
  EXPECT_EQ(FwGetState()->GetPauseRenderingCount(), 0);
  FwPause(false, false);
  FwPause(false, false);
}

TEST_F(FrameStepTest, TimeStandsStillWhilePausedAndGoesOnAfterwards) {
  FwRenderFrame();
  TakeCalls();
  double before = FwGetTime();
  FwPause(true, true);
  // Clears the sleep total, so that the 100 ms below belong to the paused pass alone.
  platform::testing::TakeSleptMilliseconds();
  AdvanceClockMilliseconds(2000);
  FwRenderFrame();
  // Paused: frame move still runs, rendering does not, and the pass sleeps 100 ms.
  EXPECT_EQ(TakeCalls(), (Calls{"move"}));
  EXPECT_EQ(FwGetTime(), before);
  EXPECT_EQ(platform::testing::TakeSleptMilliseconds(), 100u);
  FwPause(false, false);
  AdvanceClockMilliseconds(10);
  FwRenderFrame();
  // The 2000 paused milliseconds are left out: only the 10 ms after the release count, both in the
  // time and in the elapsed time.
  EXPECT_NEAR(FwGetTime() - before, 0.01, 1e-6);
  EXPECT_NEAR(FwGetState()->GetElapsedTime(), 0.01f, 1e-6);
}

TEST_F(FrameStepTest, StatisticsTextsInTheirFormats) {
  EXPECT_STREQ(FwGetState()->GetStaticFrameStats(), "%.02f fps (320x240), X8R8G8B8 (D24X8)");
  EXPECT_STREQ(FwGetState()->GetDeviceStats(), "HAL (hw vp): Software Rasterizer");
  // The first update divides by the whole absolute time; later ones about once a second.
  FwGetState()->SetLastStatsUpdateTime(0.0);
  FwGetState()->SetLastStatsUpdateFrames(0);
  AdvanceClockMilliseconds(500);
  FwRenderFrame();
  double now = FwGetTimer()->GetAbsoluteTime();
  char expected[256];
  snprintf(expected, sizeof(expected), "%.02f fps (320x240), X8R8G8B8 (D24X8)", (float)(1.0 / now));
  EXPECT_STREQ(FwGetState()->GetFrameStats(), expected);
  // 58 steps of 17 ms make 986 ms, still under a second, so the text stays. The 59th makes 1003
  // ms, and 59 frames over 1.003 s give 58.82.
  for (int i = 0; i < 58; i++) {
    AdvanceClockMilliseconds(17);
    FwRenderFrame();
  }
  EXPECT_STREQ(FwGetState()->GetFrameStats(), expected);
  AdvanceClockMilliseconds(17);
  FwRenderFrame();
  EXPECT_STREQ(FwGetState()->GetFrameStats(), "58.82 fps (320x240), X8R8G8B8 (D24X8)");
}

TEST(FrameStats, DeviceStatsTexts) {
  D3DADAPTER_IDENTIFIER9 id = {};
  snprintf(id.Description, sizeof(id.Description), "Card");
  struct Case {
    D3DDEVTYPE type;
    DWORD flags;
    const char* text;
  };
  // Bit 0x10 on top of 0x40 adds "pure". In these cases only the HAL texts end with the card's
  // description, REF and SW put "simulated" before the hardware and mixed forms, and flags of 0x4
  // alone leave the brackets out.
  const Case cases[] = {
      {D3DDEVTYPE_HAL, 0x50, "HAL (pure hw vp): Card"},
      {D3DDEVTYPE_HAL, 0x40, "HAL (hw vp): Card"},
      {D3DDEVTYPE_HAL, 0x80, "HAL (mixed vp): Card"},
      {D3DDEVTYPE_HAL, 0x20, "HAL (sw vp): Card"},
      {D3DDEVTYPE_REF, 0x50, "REF (simulated pure hw vp)"},
      {D3DDEVTYPE_REF, 0x20, "REF (sw vp)"},
      {D3DDEVTYPE_SW, 0x80, "SW (simulated mixed vp)"},
      {D3DDEVTYPE_SW, 0x4, "SW"},
  };
  for (const Case& c : cases) {
    FwBuildDeviceStats(c.type, c.flags, &id);
    EXPECT_STREQ(FwGetState()->GetDeviceStats(), c.text);
  }
  // A long description is cut so that the whole text keeps 254 characters.
  memset(id.Description, 'd', sizeof(id.Description) - 1);
  FwBuildDeviceStats(D3DDEVTYPE_HAL, 0x40, &id);
  // The prefix "HAL (hw vp): " takes 13 characters, so 241 characters of the description fit.
  EXPECT_EQ(strlen(FwGetState()->GetDeviceStats()), 254u);
}

}  // namespace
