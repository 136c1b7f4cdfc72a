// The one clock behind timeGetTime, QueryPerformanceCounter and Sleep. It is monotonic; tests can
// switch it to a manual clock (platform/testing/clock_control.h) in which Sleep advances time.
#pragma once

#include <cstdint>

namespace platform {

// Nanoseconds since the clock started (or the manual clock's value).
uint64_t ClockNowNanoseconds();
// Sleeps for real, or advances the manual clock.
void ClockSleepMilliseconds(uint32_t ms);
bool ClockIsManual();

}  // namespace platform
