// Test control of the platform's one clock: a manual clock in which Sleep advances time, so that
// frame timing is exact.
#pragma once

#include <cstdint>

namespace platform::testing {

// Switches to the manual clock, starting at `startNanoseconds`. Sleep then returns at once and
// advances it by the time asked.
void UseManualClock(uint64_t startNanoseconds = 0);
// Moves the manual clock forward.
void AdvanceClockNanoseconds(uint64_t ns);
void AdvanceClockMilliseconds(uint32_t ms);
// Back to the real monotonic clock (continuing from the manual clock's value, never backwards).
void UseRealClock();
// Total milliseconds that Sleep was asked for since the last call to this (manual or real).
uint64_t TakeSleptMilliseconds();
// timeBeginPeriod requests outstanding (begun minus ended).
int OutstandingTimePeriods();

}  // namespace platform::testing
