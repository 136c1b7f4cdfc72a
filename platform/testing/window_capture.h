// A window's real on-screen pixels, as the user sees them: client area, menu bar and children
// (not the desktop's own decorations).
#pragma once

#include <cstdint>
#include <vector>

#include "win_base.h"

namespace platform::testing {

// X8R8G8B8 rows, `width` x `height`, pitch width * 4. False for an invalid window.
bool CaptureWindow(HWND hwnd, std::vector<uint32_t>& pixels, int& width, int& height);

}  // namespace platform::testing
