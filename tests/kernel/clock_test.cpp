/*
 * Checks that Sleep, the performance counter, timeGetTime and GetTickCount all follow one clock.
 * The fixture's tests set that clock by hand in nanoseconds, move it with Sleep or the advance
 * calls, and compare the readings; teardown goes back to the real clock, so a hand-set time does
 * not outlive its test. The last test runs on real time.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "mmsystem.h"
#include "testing/clock_control.h"

namespace {
class ManualClock : public ::testing::Test {
 protected:
  void TearDown() override { platform::testing::UseRealClock(); }
};
}  // namespace

TEST_F(ManualClock, SleepAdvancesEveryViewOfTheOneClock) {
  platform::testing::UseManualClock(5'000'000'000ull);  // 5 s
  LARGE_INTEGER frequency, before, after;
  ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
  ASSERT_GT(frequency.QuadPart, 0);
  ASSERT_TRUE(QueryPerformanceCounter(&before));
  DWORD t0 = timeGetTime();
  EXPECT_EQ(t0, 5000u);
  // The result is dropped on purpose: it clears the running total, so the later call reports only
  // 100 + 20.
  platform::testing::TakeSleptMilliseconds();
  Sleep(100);
  Sleep(20);
  ASSERT_TRUE(QueryPerformanceCounter(&after));
  EXPECT_EQ(timeGetTime() - t0, 120u);
  EXPECT_EQ(GetTickCount(), 5120u);
  EXPECT_EQ((after.QuadPart - before.QuadPart) * 1000 / frequency.QuadPart, 120);
  EXPECT_EQ(platform::testing::TakeSleptMilliseconds(), 120u);
  // The clock now stands at 5120.999999 ms and still reads 5120, because readings are cut, not
  // rounded.
  platform::testing::AdvanceClockNanoseconds(999'999);  // under a millisecond
  EXPECT_EQ(timeGetTime() - t0, 120u);
  platform::testing::AdvanceClockMilliseconds(1);
  EXPECT_EQ(timeGetTime() - t0, 121u);
}

TEST_F(ManualClock, MillisecondsWrapAtTwoToTheThirtyTwoAndDifferencesStayRight) {
  const uint64_t wrap = (1ull << 32) * 1'000'000ull;
  platform::testing::UseManualClock(wrap - 10'000'000ull);  // 10 ms before the wrap
  DWORD before = timeGetTime();
  EXPECT_EQ(before, 0xFFFFFFF6u);
  Sleep(25);
  DWORD after = timeGetTime();
  // The wrap comes 10 ms into the sleep, leaving 15. Unsigned subtraction still gives 15 -
  // 0xFFFFFFF6 = 25.
  EXPECT_EQ(after, 15u);
  EXPECT_EQ(after - before, 25u);
}

TEST_F(ManualClock, LeavingTheManualClockNeverGoesBackwards) {
  platform::testing::UseManualClock(1'000'000'000'000ull);  // far ahead of the real clock
  LARGE_INTEGER manual, real;
  QueryPerformanceCounter(&manual);
  platform::testing::UseRealClock();
  QueryPerformanceCounter(&real);
  EXPECT_GE(real.QuadPart, manual.QuadPart);
}

TEST(RealClock, SleepWaitsAndTheCounterMoves) {
  LARGE_INTEGER a, b, f;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&a);
  Sleep(5);
  QueryPerformanceCounter(&b);
  EXPECT_GE((b.QuadPart - a.QuadPart) * 1000 / f.QuadPart, 5);
  EXPECT_EQ(timeBeginPeriod(0), (MMRESULT)TIMERR_NOCANDO);
  EXPECT_EQ(timeEndPeriod(7), (MMRESULT)TIMERR_NOCANDO);  // never begun
}
