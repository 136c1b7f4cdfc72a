// Input as a user gives it: native key, text and mouse events delivered to the windows through
// the same path the desktop's events take (async key state first, then the messages). The
// messages wait in the queue; pump it (PeekMessageA / GetMessageA) to see them.
#pragma once

#include <string>

#include "win_base.h"

namespace platform::testing {

enum KeyModifier : unsigned { kModShift = 1, kModControl = 2, kModAlt = 4 };

// A key goes to the window with the keyboard focus (the active top-level window if none).
void KeyDown(int vk, unsigned modifiers = 0);
void KeyUp(int vk, unsigned modifiers = 0);
// Down then up, with the modifiers held around it (their own downs and ups included).
void PressKey(int vk, unsigned modifiers = 0);
// `count` repeats of a held key as X11 reports them (a release and a press for each repeat):
// the key stays down throughout.
void AutoRepeatKey(int vk, int count);
// Text committed by the input method (code page 949 bytes) into the focused window or control.
void TypeText(const std::string& cp949);

enum MouseButton { kLeft, kRight, kMiddle, kX1, kX2 };
// Mouse events at client coordinates of `hwnd`.
void MouseMove(HWND hwnd, int x, int y);
void MouseDown(HWND hwnd, MouseButton button, int x, int y);
void MouseUp(HWND hwnd, MouseButton button, int x, int y);
void MouseDoubleClick(HWND hwnd, MouseButton button, int x, int y);
// `delta` in 1/120 notches, at client coordinates of `hwnd`.
void MouseWheel(HWND hwnd, int delta, int x, int y);

// The user drags the frame of a top-level window until its client area is cx by cy.
void UserResize(HWND hwnd, int clientWidth, int clientHeight);
// The user clicks the close box of a top-level window.
void UserClose(HWND hwnd);
// The user opens the menu bar of `hwnd` and chooses the item with that command id.
// False when the window has no menu or no enabled item of that id.
bool UserChooseMenuItem(HWND hwnd, UINT id);
// The window system activates (true) or deactivates the application's windows.
void UserActivateApp(bool active);

}  // namespace platform::testing
