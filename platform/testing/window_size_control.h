// A size the window manager imposes on new main windows, whatever the program asked for.
#pragma once

namespace platform::testing {

// The next `count` overlapped top-level windows (not popups, dialogs or children) are created
// with this outer size, as a window manager may impose it. Later moves and resizes (SetWindowPos,
// MoveWindow, the user's sizing) are let through as usual.
void ImposeWindowSize(int width, int height, int count = 1);
// Back to creating windows at the size the program asked for.
void ClearImposedWindowSize();

}  // namespace platform::testing
