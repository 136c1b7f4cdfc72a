// Test input delivered through the toolkit as the desktop delivers it.
#include "native/native_window.h"
#include "testing/input_control.h"
#include "user/message_queue.h"
#include "user/text_codec.h"
#include "user/window_internal.h"
#include "windows.h"

namespace platform::testing {
namespace {

// Buttons currently held, one bit each. It carries over between calls, so a MouseMove after a
// MouseDown is delivered as a drag.
unsigned g_buttons = 0;
// Modifier keys held through KeyDown, added to later key and mouse events until their KeyUp.
unsigned g_modifiers = 0;

// Chooses who gets the keys: the focus window, else the active window, else the first visible
// top-level window. Null when there is none.
native::NativeWindow* KeyTarget() {
  if (HWND f = user::FocusWindow())
    if (user::Window* w = user::Find(f)) return w->native;
  if (HWND a = GetActiveWindow())
    if (user::Window* w = user::Find(a)) return w->native;
  for (HWND h : user::TopLevelWindows())
    if (user::Window* w = user::Find(h); w && w->visible) return w->native;
  return nullptr;
}

native::NativeWindow* NativeOf(HWND hwnd) {
  user::Window* w = user::Find(hwnd);
  return w ? w->native : nullptr;
}

// Other keys give 0, so KeyDown and KeyUp can apply the result to g_modifiers without a test.
unsigned ModifierBit(int vk) {
  if (vk == VK_SHIFT) return kModShift;
  if (vk == VK_CONTROL) return kModControl;
  return vk == VK_MENU ? static_cast<unsigned>(kModAlt) : 0u;
}

}  // namespace

void KeyDown(int vk, unsigned modifiers) {
  // Set before the event goes out, so pressing Shift already reports Shift as held.
  g_modifiers |= ModifierBit(vk);
  native::InjectKey(KeyTarget(), vk, true, false, modifiers | g_modifiers);
}

void KeyUp(int vk, unsigned modifiers) {
  // The released key is masked out even when the caller named it in modifiers. g_modifiers itself
  // changes only after the event.
  native::InjectKey(KeyTarget(), vk, false, false, (modifiers | g_modifiers) & ~ModifierBit(vk));
  g_modifiers &= ~ModifierBit(vk);
}

// Presses the modifiers first and releases them in reverse order, as fingers would. With Ctrl and
// Shift the order is Ctrl down, Shift down, key down, key up, Shift up, Ctrl up.
void PressKey(int vk, unsigned modifiers) {
  const int order[] = {VK_CONTROL, VK_MENU, VK_SHIFT};
  const unsigned bits[] = {kModControl, kModAlt, kModShift};
  for (int i = 0; i < 3; ++i)
    if (modifiers & bits[i]) KeyDown(order[i]);
  KeyDown(vk);
  KeyUp(vk);
  for (int i = 2; i >= 0; --i)
    if (modifiers & bits[i]) KeyUp(order[i]);
}

// Each repeat is a release and a press, both marked as auto-repeat. The first press and the final
// release are left to KeyDown and KeyUp.
void AutoRepeatKey(int vk, int count) {
  for (int i = 0; i < count; ++i) {
    native::InjectKey(KeyTarget(), vk, false, true, g_modifiers);
    native::InjectKey(KeyTarget(), vk, true, true, g_modifiers);
  }
}

void TypeText(const std::string& cp949) { native::InjectCommitText(KeyTarget(), user::Wide(cp949)); }

static unsigned ButtonBit(MouseButton b) { return 1u << static_cast<int>(b); }

// The first number passed to InjectMouse is the kind of event: 0 for a move, 1 press, 2 release, 3
// double click.
void MouseMove(HWND hwnd, int x, int y) { native::InjectMouse(NativeOf(hwnd), 0, 0, x, y, g_buttons, g_modifiers); }

void MouseDown(HWND hwnd, MouseButton button, int x, int y) {
  // The mask changes before the event, so a press includes its own button and a release no longer
  // does.
  g_buttons |= ButtonBit(button);
  native::InjectMouse(NativeOf(hwnd), 1, static_cast<int>(button), x, y, g_buttons, g_modifiers);
}

void MouseUp(HWND hwnd, MouseButton button, int x, int y) {
  g_buttons &= ~ButtonBit(button);
  native::InjectMouse(NativeOf(hwnd), 2, static_cast<int>(button), x, y, g_buttons, g_modifiers);
}

// Leaves the button held, so a MouseUp has to follow.
void MouseDoubleClick(HWND hwnd, MouseButton button, int x, int y) {
  g_buttons |= ButtonBit(button);
  native::InjectMouse(NativeOf(hwnd), 3, static_cast<int>(button), x, y, g_buttons, g_modifiers);
}

void MouseWheel(HWND hwnd, int delta, int x, int y) { native::InjectWheel(NativeOf(hwnd), delta, x, y); }

// Brackets the resize with the messages a window gets when its border is dragged, so code that
// waits for the end of a drag runs too.
void UserResize(HWND hwnd, int clientWidth, int clientHeight) {
  native::NativeWindow* n = NativeOf(hwnd);
  if (!n) return;
  user::Send(hwnd, WM_ENTERSIZEMOVE, 0, 0);
  native::InjectResize(n, clientWidth, clientHeight);
  user::Send(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

void UserClose(HWND hwnd) {
  if (native::NativeWindow* n = NativeOf(hwnd)) native::InjectClose(n);
}

bool UserChooseMenuItem(HWND hwnd, UINT id) {
  native::NativeWindow* n = NativeOf(hwnd);
  return n && native::InjectMenuCommand(n, id);
}

void UserActivateApp(bool active) { native::InjectActivation(active); }

}  // namespace platform::testing
