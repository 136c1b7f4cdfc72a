// The one clock behind timeGetTime, QueryPerformanceCounter, GetTickCount and Sleep.
#include "kernel/clock.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "testing/clock_control.h"
#include "win_kernel.h"

namespace {

using Steady = std::chrono::steady_clock;

// Keeps one process-wide time value and serves it as nanoseconds, counter ticks or milliseconds.
// The Windows calls read it through ClockNowNanoseconds, which returns either the manual value or
// the steady clock's elapsed time on top of a base. The testing functions switch between the two
// modes, and Sleep follows the mode in force. One mutex guards the whole state, so a switch is
// never seen half done.
struct ClockState {
  std::mutex mutex;
  bool manual = false;
  uint64_t manualNs = 0;
  // Real time is reported as base + (now - realStart), so that leaving the manual clock never
  // moves time backwards.
  Steady::time_point realStart = Steady::now();
  uint64_t realBaseNs = 0;
  uint64_t sleptMs = 0;
};

ClockState& State() {
  static ClockState state;
  return state;
}

// The caller must hold the mutex, because UseRealClock changes realStart and realBaseNs as a pair.
uint64_t RealNowLocked(ClockState& s) {
  auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(Steady::now() - s.realStart);
  return s.realBaseNs + static_cast<uint64_t>(elapsed.count());
}

}  // namespace

namespace platform {

uint64_t ClockNowNanoseconds() {
  ClockState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.manual ? s.manualNs : RealNowLocked(s);
}

void ClockSleepMilliseconds(uint32_t ms) {
  ClockState& s = State();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    s.sleptMs += ms;
    if (s.manual) {
      // Widened before multiplying: 5000 ms is 5,000,000,000 ns, more than 32 bits hold.
      s.manualNs += static_cast<uint64_t>(ms) * 1000000u;
      return;
    }
  }
  // The lock is released by now, so other threads can read the clock while this one sleeps.
  if (ms == 0)
    std::this_thread::yield();
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool ClockIsManual() {
  ClockState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.manual;
}

}  // namespace platform

namespace platform::testing {

void UseManualClock(uint64_t startNanoseconds) {
  ClockState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.manual = true;
  s.manualNs = startNanoseconds;
}

void AdvanceClockNanoseconds(uint64_t ns) {
  ClockState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.manualNs += ns;
}

void AdvanceClockMilliseconds(uint32_t ms) { AdvanceClockNanoseconds(uint64_t(ms) * 1000000u); }

void UseRealClock() {
  ClockState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (!s.manual) return;
  uint64_t real = RealNowLocked(s);
  s.realStart = Steady::now();
  // Continues from the later of the two clocks: real 2 s and manual 5 s resume at 5 s, real 9 s
  // and manual 5 s at 9 s.
  s.realBaseNs = real > s.manualNs ? real : s.manualNs;
  s.manual = false;
}

// Reading also resets the total, which counts the sleeps of both modes.
uint64_t TakeSleptMilliseconds() {
  ClockState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  uint64_t slept = s.sleptMs;
  s.sleptMs = 0;
  return slept;
}

}  // namespace platform::testing

namespace {
constexpr LONGLONG kTicksPerSecond = 1000000000;  // the counter counts nanoseconds
}

BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* lpFrequency) {
  if (!lpFrequency) {
    SetLastError(ERROR_NOACCESS);
    return FALSE;
  }
  lpFrequency->QuadPart = kTicksPerSecond;
  return TRUE;
}

BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* lpPerformanceCount) {
  if (!lpPerformanceCount) {
    SetLastError(ERROR_NOACCESS);
    return FALSE;
  }
  lpPerformanceCount->QuadPart = static_cast<LONGLONG>(platform::ClockNowNanoseconds());
  return TRUE;
}

DWORD WINAPI GetTickCount() {
  // The cast keeps the low 32 bits, so the count wraps to 0 after 2^32 ms, about 49.7 days.
  return static_cast<DWORD>(platform::ClockNowNanoseconds() / 1000000u);
}

void WINAPI Sleep(DWORD dwMilliseconds) { platform::ClockSleepMilliseconds(dwMilliseconds); }
