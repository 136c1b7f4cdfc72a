// The outer size a test makes the window manager impose on new overlapped windows.
#pragma once

#include "windows.h"

namespace user {

// Replaces cx, cy with the imposed size and uses up one window of it, if a size is imposed on
// overlapped windows and `style` is one; false (cx, cy untouched) otherwise.
bool TakeImposedWindowSize(DWORD style, int& cx, int& cy);

}  // namespace user
