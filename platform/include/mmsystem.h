// The multimedia timer calls of winmm.dll, linkable directly and exported by the built-in module.
#pragma once

#include "win_base.h"

typedef UINT MMRESULT;
#define TIMERR_NOERROR 0
#define TIMERR_NOCANDO 97  // TIMERR_BASE + 1

// Milliseconds of the platform's one clock, unsigned 32-bit; wraps at 2^32.
DWORD WINAPI timeGetTime();
// TIMERR_NOCANDO for a period of 0; otherwise TIMERR_NOERROR (the clock already has 1 ms
// resolution, so a request changes nothing but is counted).
MMRESULT WINAPI timeBeginPeriod(UINT uPeriod);
// TIMERR_NOCANDO for a period with no outstanding timeBeginPeriod.
MMRESULT WINAPI timeEndPeriod(UINT uPeriod);
