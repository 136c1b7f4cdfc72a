// One pass of the frame loop, the counted pause and the per-frame timers.
// Depends on: <windows.h>.
#pragma once

#include <windows.h>

// One entry of the framework's timer list.
struct FwTimerEntry {
  void (*pCallback)(UINT index);
  float fTimeoutInSecs;  // the period
  float fCountdown;
  bool bEnabled;
};

void FwRenderFrame();
// Each argument moves its pause count by +1 (true) or -1 (false), never below 0.
void FwPause(bool pauseTime, bool pauseRendering);
void FwRunTimers();
