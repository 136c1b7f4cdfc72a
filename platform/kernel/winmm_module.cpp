// winmm.dll: the multimedia timer, on the platform's one clock.
#include <atomic>

#include "kernel/clock.h"
#include "kernel/module_table.h"
#include "mmsystem.h"
#include "testing/clock_control.h"

namespace {
// Provides the millisecond clock and counts timer period requests; the requested period itself is
// neither stored nor applied.
std::atomic<int> g_outstandingPeriods{0};
}

DWORD WINAPI timeGetTime() {
  // Whole milliseconds, rounded down and cut to 32 bits: the value wraps after about 49.7 days, so
  // compare times by unsigned subtraction.
  return static_cast<DWORD>(platform::ClockNowNanoseconds() / 1000000u);
}

MMRESULT WINAPI timeBeginPeriod(UINT uPeriod) {
  if (uPeriod == 0) return TIMERR_NOCANDO;
  ++g_outstandingPeriods;
  return TIMERR_NOERROR;
}

MMRESULT WINAPI timeEndPeriod(UINT uPeriod) {
  if (uPeriod == 0) return TIMERR_NOCANDO;
  int current = g_outstandingPeriods.load();
  // A failed exchange reloads current, so the count cannot drop below 0. With one period left and
  // two callers, one takes 1 to 0 and the other sees 0 and gets TIMERR_NOCANDO.
  while (current > 0 && !g_outstandingPeriods.compare_exchange_weak(current, current - 1)) {
  }
  return current > 0 ? TIMERR_NOERROR : TIMERR_NOCANDO;
}

namespace platform {

void RegisterWinmmModule() {
  RegisterBuiltinModule("winmm.dll", {
      {"timeBeginPeriod", reinterpret_cast<void*>(&timeBeginPeriod)},
      {"timeEndPeriod", reinterpret_cast<void*>(&timeEndPeriod)},
      {"timeGetTime", reinterpret_cast<void*>(&timeGetTime)},
  });
}

}  // namespace platform

namespace platform::testing {
int OutstandingTimePeriods() { return g_outstandingPeriods.load(); }
}  // namespace platform::testing
