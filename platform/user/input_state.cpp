// Key state, focus, activation, capture and the cursor.
#include "user/input_state.h"

#include <algorithm>
#include <array>

#include "native/native_window.h"
#include "user/message_queue.h"
#include "user/window_internal.h"
#include "windows.h"

namespace user {
namespace {

std::array<bool, 256> g_asyncDown{};
// Latched by SetAsync and cleared by GetAsyncKeyState, so a tap between two queries is still
// reported.
std::array<bool, 256> g_pressedSinceQuery{};
std::array<BYTE, 256> g_syncState{};  // bit 7 down, bit 0 toggled
// These handles can outlive their windows; FocusWindow, CaptureWindow and GetActiveWindow check
// IsWindow before handing them out.
HWND g_focus = nullptr;
HWND g_active = nullptr;
HWND g_capture = nullptr;
bool g_appActive = false;
// Set when the active window loses activation; CheckAppActivation settles later whether the whole
// application lost it.
bool g_checkDeactivation = false;
int g_cursorCount = 0;
HCURSOR g_cursor = nullptr;
RECT g_clip{};
bool g_clipped = false;

// The generic modifier keys follow their left and right keys.
void SetAsync(int vk, bool down) {
  vk &= 0xFF;
  // Auto-repeat sends further downs for a held key; testing the old state keeps them from counting
  // as new presses.
  if (down && !g_asyncDown[vk]) g_pressedSinceQuery[vk] = true;
  g_asyncDown[vk] = down;
}

void SetSync(int vk, bool down) {
  vk &= 0xFF;
  // The toggle bit flips on the change from up to down, so auto-repeat leaves it alone. From 0x00,
  // a press gives 0x81, the release 0x01, the next press 0x80 and its release 0x00.
  if (down && !(g_syncState[vk] & 0x80)) g_syncState[vk] ^= 1;
  g_syncState[vk] = static_cast<BYTE>((g_syncState[vk] & 1) | (down ? 0x80 : 0));
}

void SendActivateApp(bool active) {
  // Set before sending, so a handler that activates a window does not start a second round of
  // WM_ACTIVATEAPP.
  g_appActive = active;
  for (HWND h : TopLevelWindows()) Send(h, WM_ACTIVATEAPP, active, 0);
}

}  // namespace

void NoteAsyncKey(int vk, bool down) {
  SetAsync(vk, down);
  // A generic modifier code is also recorded under its left-hand code, so a query for VK_LSHIFT
  // sees a VK_SHIFT event.
  if (vk == VK_SHIFT) SetAsync(VK_LSHIFT, down);
  if (vk == VK_CONTROL) SetAsync(VK_LCONTROL, down);
  if (vk == VK_MENU) SetAsync(VK_LMENU, down);
}

void NoteMessageRead(const MSG& msg) {
  // Meaningful for the key messages alone; in mouse messages wParam holds flags, and the button's
  // code is named in the case.
  int vk = static_cast<int>(msg.wParam & 0xFF);
  switch (msg.message) {
    case WM_KEYDOWN: case WM_SYSKEYDOWN: SetSync(vk, true); break;
    case WM_KEYUP: case WM_SYSKEYUP: SetSync(vk, false); break;
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: SetSync(VK_LBUTTON, true); break;
    case WM_LBUTTONUP: SetSync(VK_LBUTTON, false); break;
    case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: SetSync(VK_RBUTTON, true); break;
    case WM_RBUTTONUP: SetSync(VK_RBUTTON, false); break;
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: SetSync(VK_MBUTTON, true); break;
    case WM_MBUTTONUP: SetSync(VK_MBUTTON, false); break;
    default: break;
  }
}

bool g_menuOpen = false;

void SetMenuOpen(bool open) { g_menuOpen = open; }

void WaitWhileMenuOpen() {
  static bool inside = false;
  // A handler dispatched below may arrive here again; the outer call is already waiting, so the
  // inner one returns.
  if (inside) return;
  inside = true;
  MSG msg;
  while (g_menuOpen) {
    PumpNative(true, 100);
    // g_menuOpen is tested again because a dispatched message may close the menu; what is still
    // queued is then left to the program's loop.
    while (g_menuOpen && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        // The quit is put back for the program's own loop. Without the break, PeekMessageA would
        // fetch the same quit again and again; the outer loop still waits for the menu to close.
        PostQuitMessage(static_cast<int>(msg.wParam));
        break;
      }
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  inside = false;
}

bool AsyncDown(int vk) { return g_asyncDown[vk & 0xFF]; }

HWND FocusWindow() { return g_focus && IsWindow(g_focus) ? g_focus : nullptr; }
HWND CaptureWindow() { return g_capture && IsWindow(g_capture) ? g_capture : nullptr; }

void FocusChangedNatively(HWND hwnd, bool gained) {
  // A loss by itself does nothing; the old window hears of it when another gains. If SetFocus has
  // already stored hwnd, the toolkit's echo changes nothing and sends no second pair of messages.
  if (gained && g_focus != hwnd) {
    HWND old = g_focus;
    g_focus = hwnd;
    if (old && IsWindow(old)) Send(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    // Checked after WM_KILLFOCUS, whose handler may have destroyed the window.
    if (IsWindow(hwnd)) Send(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  }
}

void ActivationChangedNatively(HWND hwnd, bool active) {
  if (active) {
    // The application becomes active before its window does, so WM_ACTIVATEAPP precedes
    // WM_ACTIVATE.
    if (!g_appActive) SendActivateApp(true);
    if (g_active != hwnd) {
      HWND old = g_active;
      g_active = hwnd;
      if (old && IsWindow(old)) Send(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hwnd));
      if (IsWindow(hwnd)) Send(hwnd, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
    }
  } else if (hwnd == g_active) {
    // Not reported yet: activation may be moving to another window of this program, which would
    // then arrive as a gain.
    g_checkDeactivation = true;
  }
}

void CheckAppActivation() {
  if (!g_checkDeactivation) return;
  g_checkDeactivation = false;
  // An active top-level window means that activation stayed inside the program, so nothing is
  // reported.
  if (native::ActiveTopLevel() || !g_appActive) return;
  HWND old = g_active;
  g_active = nullptr;
  // Keys released while another program has the keyboard never reach us: none stays down.
  for (int vk = 0; vk < 256; ++vk) g_asyncDown[vk] = false;
  if (old && IsWindow(old)) Send(old, WM_ACTIVATE, WA_INACTIVE, 0);
  SendActivateApp(false);
}

void ForgetWindowState(HWND hwnd) {
  // State is dropped without messages to the window. A captured mouse is also released natively,
  // provided Find still knows the handle.
  if (g_focus == hwnd) g_focus = nullptr;
  if (g_active == hwnd) g_active = nullptr;
  if (g_capture == hwnd) {
    g_capture = nullptr;
    if (Window* w = Find(hwnd)) native::SetMouseGrab(w->native, false);
  }
}

}  // namespace user

using namespace user;

// Bit 15: down now; bit 0: pressed since the previous query (the query clears it).
SHORT WINAPI GetAsyncKeyState(int vk) {
  if (vk < 0 || vk > 255) return 0;
  // A key pressed and released since the last query gives 1, then 0 on the next call; a held key
  // gives a negative value.
  SHORT r = static_cast<SHORT>((g_asyncDown[vk] ? 0x8000 : 0) | (g_pressedSinceQuery[vk] ? 1 : 0));
  g_pressedSinceQuery[vk] = false;
  return r;
}

// The state as of the last message read: negative when down, bit 0 toggled.
SHORT WINAPI GetKeyState(int vk) {
  if (vk < 0 || vk > 255) return 0;
  BYTE s = g_syncState[vk];
  // 0xFF80 makes the SHORT negative: down and toggled gives 0xFF81, up and toggled gives 1.
  return static_cast<SHORT>((s & 0x80 ? 0xFF80 : 0) | (s & 1));
}

BOOL WINAPI GetKeyboardState(PBYTE out) {
  if (!out) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  for (int i = 0; i < 256; ++i) out[i] = g_syncState[i];
  return TRUE;
}

// The previous focus window; null with ERROR_INVALID_WINDOW_HANDLE for a bad window.
HWND WINAPI SetFocus(HWND hwnd) {
  HWND old = FocusWindow();
  if (!hwnd) {
    g_focus = nullptr;
    if (old) Send(old, WM_KILLFOCUS, 0, 0);
    return old;
  }
  Window* w = Find(hwnd);
  if (!w) return nullptr;
  if (hwnd == old) return old;
  // Stored before the native call, so that a report through FocusChangedNatively finds the focus
  // already there, and GetFocus inside the handlers returns the new window.
  g_focus = hwnd;
  native::SetFocus(w->native);
  if (old && IsWindow(old)) Send(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  if (IsWindow(hwnd)) Send(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

HWND WINAPI GetFocus() { return FocusWindow(); }
HWND WINAPI GetActiveWindow() { return g_active && IsWindow(g_active) ? g_active : nullptr; }
HWND WINAPI GetForegroundWindow() { return GetActiveWindow(); }

// The previously active window; null with ERROR_INVALID_WINDOW_HANDLE.
HWND WINAPI SetActiveWindow(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return nullptr;
  // Activation belongs to the top-level window, so a child's handle stands for its root.
  w = RootOf(w);
  HWND old = GetActiveWindow();
  ActivationChangedNatively(w->handle, true);
  return old;
}

// SetActiveWindow also returns null when no window was active before, so IsWindow tells that
// success from a bad handle.
BOOL WINAPI SetForegroundWindow(HWND hwnd) { return SetActiveWindow(hwnd) != nullptr || IsWindow(hwnd); }

// The previous capture window; null (and no change) for an invalid window.
HWND WINAPI SetCapture(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return nullptr;
  HWND old = CaptureWindow();
  if (old == hwnd) return old;
  if (old) {
    native::SetMouseGrab(Find(old)->native, false);
    Send(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  }
  g_capture = hwnd;
  // Looked up again because the WM_CAPTURECHANGED handler may have destroyed the window, leaving
  // the earlier pointer dangling.
  if ((w = Find(hwnd))) native::SetMouseGrab(w->native, true);
  return old;
}

BOOL WINAPI ReleaseCapture() {
  HWND old = CaptureWindow();
  // Cleared before the message, so GetCapture in the handler returns null and a nested
  // ReleaseCapture sends nothing more.
  g_capture = nullptr;
  if (old) {
    native::SetMouseGrab(Find(old)->native, false);
    Send(old, WM_CAPTURECHANGED, 0, 0);
  }
  return TRUE;
}

HWND WINAPI GetCapture() { return CaptureWindow(); }

// Keeps the cursor in the rectangle (null = anywhere). The desktop may not confine the pointer;
// positions the platform reports and sets stay inside.
BOOL WINAPI ClipCursor(const RECT* rect) {
  g_clipped = rect != nullptr;
  if (rect) g_clip = *rect;
  return TRUE;
}

BOOL WINAPI GetClipCursor(LPRECT rect) {
  if (!rect) return FALSE;
  if (g_clipped) {
    *rect = g_clip;
  } else {
    *rect = RECT{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                 GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                 GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  }
  return TRUE;
}

BOOL WINAPI GetCursorPos(LPPOINT p) {
  if (!p) return FALSE;
  int x = 0, y = 0;
  native::GetCursorScreenPos(x, y);
  if (g_clipped) {
    // The right and bottom edges are exclusive: a clip from 0 to 100 allows x up to 99. The max
    // keeps the bounds in order for an empty rectangle, which pins the point to its left or top
    // edge.
    x = std::clamp<int>(x, g_clip.left, std::max(g_clip.left, g_clip.right - 1));
    y = std::clamp<int>(y, g_clip.top, std::max(g_clip.top, g_clip.bottom - 1));
  }
  *p = POINT{x, y};
  return TRUE;
}

BOOL WINAPI SetCursorPos(int x, int y) {
  if (g_clipped) {
    x = std::clamp<int>(x, g_clip.left, std::max(g_clip.left, g_clip.right - 1));
    y = std::clamp<int>(y, g_clip.top, std::max(g_clip.top, g_clip.bottom - 1));
  }
  native::SetCursorScreenPos(x, y);
  return TRUE;
}

// The previous cursor. The shape shows over every window of the application.
HCURSOR WINAPI SetCursor(HCURSOR cursor) {
  HCURSOR old = g_cursor;
  g_cursor = cursor;
  for (HWND h : TopLevelWindows()) {
    // An explicit stack walks the whole child tree; handles that Find no longer knows are skipped.
    std::vector<HWND> pending{h};
    while (!pending.empty()) {
      Window* w = Find(pending.back());
      pending.pop_back();
      if (!w) continue;
      SetNativeCursor(*w, cursor);
      pending.insert(pending.end(), w->children.begin(), w->children.end());
    }
  }
  return old;
}

HCURSOR WINAPI GetCursor() { return g_cursor; }

// The new display count; the cursor shows while it is 0 or more.
int WINAPI ShowCursor(BOOL show) {
  // Hides and shows are counted: from 0, two hides reach -2, and two shows are needed before the
  // cursor returns.
  g_cursorCount += show ? 1 : -1;
  native::SetCursorHidden(g_cursorCount < 0);
  return g_cursorCount;
}

UINT WINAPI GetDoubleClickTime() { return 500; }
BOOL WINAPI MessageBeep(UINT) { return TRUE; }
