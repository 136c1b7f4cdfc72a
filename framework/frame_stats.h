// The frame and device statistics texts kept in the framework state.
// Depends on: <d3d9.h>.
#pragma once

#include <windows.h>
#include <d3d9.h>

void FwTickFrameStats();
void FwBuildStatsFormat();
void FwBuildDeviceStats(D3DDEVTYPE deviceType, DWORD behaviorFlags,
                        const D3DADAPTER_IDENTIFIER9* adapterIdentifier);
