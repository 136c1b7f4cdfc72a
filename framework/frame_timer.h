// The high-resolution timer behind the framework's time.
// Depends on: <windows.h>.
#pragma once

#include <windows.h>

class CFrameTimer {
 public:
  CFrameTimer();

  void Reset();
  void Start();
  void Stop();

  // Seconds; -1.0 when the machine has no performance counter.
  double GetAbsoluteTime();
  double GetTime();
  double GetElapsedTime();

 private:
  LONGLONG GetAdjustedCurrentTime();

  bool m_bUsingQPF;
  bool m_bTimerStopped;
  LONGLONG m_llQPFTicksPerSec;
  LONGLONG m_llStopTime;
  LONGLONG m_llLastElapsedTime;
  LONGLONG m_llBaseTime;
};

// The process-wide timer, built on first use and never destroyed.
CFrameTimer* FwGetTimer();
