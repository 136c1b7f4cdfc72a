// The screens the platform reports (monitors, display settings, system metrics, adapters), set by
// a test instead of the real ones.
#pragma once

#include <vector>

#include "user/window_surface.h"

namespace platform::testing {

struct TestScreen {
  RECT rect;            // virtual-desktop coordinates
  RECT workArea;        // empty = the whole rect
  int bitsPerPixel = 32;
  int refreshHz = 60;
  // The mode stored in the registry, if it differs from the current one (0 = same).
  int registryWidth = 0;
  int registryHeight = 0;
};

// Replaces the screens (first = primary). Monitor handles are new for each call.
void SetScreens(const std::vector<TestScreen>& screens);
// Back to the screens the window system reports.
void ResetScreens();
// Forces SM_REMOTESESSION: 1 remote, 0 local, -1 back to detecting it from the environment.
void SetRemoteSession(int remote);

}  // namespace platform::testing
