// Inside user/: window operations shared between the files of the window manager.
#pragma once

#include "user/window_table.h"

namespace user {

// The client rectangle in the window's own client coordinates and in screen coordinates.
RECT ClientRectOf(const Window& w);
RECT ClientScreenRect(const Window& w);
POINT ClientOriginOnScreen(const Window& w);
// Moves the native part to where the record says the window is.
void SyncNativeGeometry(Window& w);
// Sets the window rectangle, sending WM_WINDOWPOSCHANGED / WM_MOVE / WM_SIZE as things change.
void ApplyWindowRect(HWND hwnd, const RECT& rect, UINT swpFlags);
void SendSizeMessage(HWND hwnd);
// Asks the window for its tracking limits (WM_GETMINMAXINFO) and gives them to the desktop.
void ApplyMinMax(HWND hwnd);
// Rebuilds the window's native menu bar from its menu.
void RefreshMenuBar(Window& w);
void ApplyStyle(HWND hwnd, DWORD oldStyle);
void SetNativeCursor(Window& w, HCURSOR cursor);
HWND FocusWindow();
void ForgetWindowState(HWND hwnd);  // focus, capture, activation pointing at a window that goes

}  // namespace user
