/*
 * Measures time in performance-counter ticks and converts to seconds only when queried. A nonzero
 * stop time freezes the queries, and the base is the tick at which GetTime reads 0. Without a
 * performance counter, Reset, Start and Stop do nothing.
 */
#include "framework/frame_timer.h"

CFrameTimer::CFrameTimer()
    : m_bUsingQPF(false),
      m_bTimerStopped(true),
      m_llQPFTicksPerSec(0),
      m_llStopTime(0),
      m_llLastElapsedTime(0),
      m_llBaseTime(0) {
  LARGE_INTEGER ticksPerSec = {};
  m_bUsingQPF = QueryPerformanceFrequency(&ticksPerSec) != FALSE;
  m_llQPFTicksPerSec = ticksPerSec.QuadPart;
}

// A stopped timer answers every query from the moment it stopped.
LONGLONG CFrameTimer::GetAdjustedCurrentTime() {
  if (m_llStopTime != 0) return m_llStopTime;
  LARGE_INTEGER now = {};
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

void CFrameTimer::Reset() {
  if (!m_bUsingQPF) return;
  LONGLONG now = GetAdjustedCurrentTime();
  m_llBaseTime = now;
  m_llLastElapsedTime = now;
  m_llStopTime = 0;
  m_bTimerStopped = false;
}

// With base 1000, stop 4000 and now 9000 the base becomes 6000, so the time goes on from 3000
// ticks. On a running timer only the elapsed-time mark moves.
void CFrameTimer::Start() {
  if (!m_bUsingQPF) return;
  LARGE_INTEGER now = {};
  QueryPerformanceCounter(&now);
  // Shift the base so that the time continues from where it stopped.
  if (m_bTimerStopped) m_llBaseTime += now.QuadPart - m_llStopTime;
  m_llStopTime = 0;
  m_llLastElapsedTime = now.QuadPart;
  m_bTimerStopped = false;
}

void CFrameTimer::Stop() {
  // A second Stop returns here, so the first stop time stands.
  if (!m_bUsingQPF || m_bTimerStopped) return;
  LONGLONG now = GetAdjustedCurrentTime();
  m_llStopTime = now;
  m_llLastElapsedTime = now;
  m_bTimerStopped = true;
}

double CFrameTimer::GetAbsoluteTime() {
  if (!m_bUsingQPF) return -1.0;
  return (double)GetAdjustedCurrentTime() / (double)m_llQPFTicksPerSec;
}

double CFrameTimer::GetTime() {
  if (!m_bUsingQPF) return -1.0;
  return (double)(GetAdjustedCurrentTime() - m_llBaseTime) / (double)m_llQPFTicksPerSec;
}

// Each call moves the mark, so a second caller within a frame would shorten what the first one
// sees next. A stopped timer gives 0.
double CFrameTimer::GetElapsedTime() {
  if (!m_bUsingQPF) return -1.0;
  LONGLONG now = GetAdjustedCurrentTime();
  double elapsed = (double)(now - m_llLastElapsedTime) / (double)m_llQPFTicksPerSec;
  m_llLastElapsedTime = now;
  return elapsed;
}

CFrameTimer* FwGetTimer() {
  // Never destroyed: the exit-time teardown may still pause and unpause.
  static CFrameTimer* timer = new CFrameTimer();
  return timer;
}
