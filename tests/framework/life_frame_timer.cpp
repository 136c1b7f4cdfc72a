/*
 * Drives a frame timer with a manual clock set to five seconds before each test, and checks its
 * three readings. The running time freezes with Stop, continues with Start and goes back to zero
 * with Reset. The elapsed time is zero while stopped and leaves the stopped span out afterwards.
 * The absolute time keeps the clock's own origin and also freezes on Stop.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "framework/frame_timer.h"
#include "platform/testing/clock_control.h"

namespace {

using platform::testing::AdvanceClockMilliseconds;
using platform::testing::UseManualClock;

class FrameTimerTest : public ::testing::Test {
 protected:
  void SetUp() override { UseManualClock(5'000'000'000ull); }
};

TEST_F(FrameTimerTest, FreshTimerIsStoppedAtZeroUntilStarted) {
  CFrameTimer timer;
  AdvanceClockMilliseconds(500);
  // Never started: the stop time is 0, so it reads the live counter against base 0.
  timer.Start();
  EXPECT_NEAR(timer.GetTime(), 0.0, 1e-9);
  AdvanceClockMilliseconds(250);
  EXPECT_NEAR(timer.GetTime(), 0.25, 1e-9);
}

TEST_F(FrameTimerTest, StopFreezesTimeAndStartContinuesFromThere) {
  CFrameTimer timer;
  timer.Reset();
  AdvanceClockMilliseconds(1000);
  EXPECT_NEAR(timer.GetElapsedTime(), 1.0, 1e-9);
  timer.Stop();
  double absoluteAtStop = timer.GetAbsoluteTime();
  AdvanceClockMilliseconds(2000);
  EXPECT_NEAR(timer.GetTime(), 1.0, 1e-9);
  EXPECT_EQ(timer.GetAbsoluteTime(), absoluteAtStop);
  EXPECT_EQ(timer.GetElapsedTime(), 0.0);
  timer.Start();
  AdvanceClockMilliseconds(10);
  EXPECT_NEAR(timer.GetTime(), 1.01, 1e-9);
  // The pause does not show up as one long frame.
  EXPECT_NEAR(timer.GetElapsedTime(), 0.01, 1e-9);
}

TEST_F(FrameTimerTest, ResetStartsTheTimeAgainFromZero) {
  CFrameTimer timer;
  timer.Reset();
  AdvanceClockMilliseconds(3000);
  timer.Reset();
  EXPECT_NEAR(timer.GetTime(), 0.0, 1e-9);
  AdvanceClockMilliseconds(100);
  EXPECT_NEAR(timer.GetTime(), 0.1, 1e-9);
  // Reset does not touch the absolute time: 5 s of starting clock plus 3 s before and 0.1 s after
  // the reset.
  EXPECT_NEAR(timer.GetAbsoluteTime(), 5.0 + 3.1, 1e-9);
}

TEST_F(FrameTimerTest, ProcessTimerIsOneObject) { EXPECT_EQ(FwGetTimer(), FwGetTimer()); }

}  // namespace
