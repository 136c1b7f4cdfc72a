// What the toolkit reports about a window, turned into the messages the window expects.
#include "native/native_window.h"
#include "user/controls.h"
#include "user/frame_metrics.h"
#include "user/input_state.h"
#include "user/message_queue.h"
#include "user/text_codec.h"
#include "user/window_internal.h"
#include "windows.h"

namespace user {
namespace {

// Turns toolkit events into window messages. OnNativeEvent drops events for windows that are gone
// and passes the rest on by kind. Keys, mouse input, menu commands and control notices are posted
// and wait for the program's loop, while moves and menu opening go straight to the procedure
// through Send; a paint event merely marks the Window for the queue to find. Key, text and wheel
// messages go to the focus window and other mouse messages to the capture window, when there is
// one, rather than to the window that reported them.
bool IsExtendedKey(int vk) {
  return (vk >= VK_PRIOR && vk <= VK_DOWN) || vk == VK_INSERT || vk == VK_DELETE ||
         vk == VK_DIVIDE || vk == VK_NUMLOCK || vk == VK_RCONTROL || vk == VK_RMENU;
}

void OnKey(HWND hwnd, const native::Event& e) {
  // Read before NoteAsyncKey below overwrites the state, since bit 30 depends on it.
  bool wasDown = AsyncDown(e.vk);
  bool alt = (e.modifiers & 4) != 0;
  // The modifiers the desktop reports with each key keep ours right even when a modifier was
  // pressed or released while another program had the keyboard.
  const int kMods[] = {VK_SHIFT, VK_CONTROL, VK_MENU};
  // Bits 1, 2 and 4 of modifiers follow the order of kMods. The event's own key is skipped because
  // e.down decides its state.
  for (int i = 0; i < 3; ++i)
    if (kMods[i] != e.vk) NoteAsyncKey(kMods[i], (e.modifiers & (1u << i)) != 0);
  NoteAsyncKey(e.vk, e.down);
  // A modifier's own release clears it even when the toolkit still lists it.
  if (!e.down && e.vk == VK_MENU) alt = false;
  UINT scan = MapVirtualKeyA(static_cast<UINT>(e.vk), MAPVK_VK_TO_VSC);
  // The low word is the repeat count and bits 16 to 23 the scan code. With scan code 0x1E, a first
  // press gives 0x001E0001 and its release, with bits 30 and 31 added, 0xC01E0001.
  LPARAM lp = 1 | (static_cast<LPARAM>(scan & 0xFF) << 16);
  if (IsExtendedKey(e.vk)) lp |= 1 << 24;
  if (alt && !(e.modifiers & 2)) lp |= 1 << 29;
  if (!e.down || wasDown || e.autoRepeat) lp |= 1 << 30;
  if (!e.down) lp |= static_cast<LPARAM>(1u << 31);
  // Alt with Control makes an ordinary key message, not a system one. F10 and Alt itself are
  // system keys even on release, when alt may already be cleared.
  bool sys = (alt && !(e.modifiers & 2)) || e.vk == VK_F10 || (e.vk == VK_MENU);
  UINT msg = e.down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  HWND target = FocusWindow() ? FocusWindow() : hwnd;
  Post(target, msg, static_cast<WPARAM>(e.vk), lp);
}

WPARAM MouseKeys(const native::Event& e) {
  WPARAM k = 0;
  if (e.buttons & 1) k |= MK_LBUTTON;
  if (e.buttons & 2) k |= MK_RBUTTON;
  if (e.buttons & 4) k |= MK_MBUTTON;
  if (e.buttons & 8) k |= MK_XBUTTON1;
  if (e.buttons & 16) k |= MK_XBUTTON2;
  if (e.modifiers & 1) k |= MK_SHIFT;
  if (e.modifiers & 2) k |= MK_CONTROL;
  return k;
}

void OnMouse(HWND hwnd, const native::Event& e) {
  Window* w = Find(hwnd);
  if (!w) return;
  POINT p{e.x, e.y};
  HWND target = hwnd;
  // The receiver expects its own client coordinates, so the point goes through the screen; outside
  // the capture window it can be negative.
  if (HWND cap = CaptureWindow(); cap && cap != hwnd) {
    ClientToScreen(hwnd, &p);
    ScreenToClient(cap, &p);
    target = cap;
  }
  LPARAM lp = MAKELPARAM(p.x, p.y);
  WPARAM wp = MouseKeys(e);
  if (e.type == native::Event::kMouseMove) {
    Post(target, WM_MOUSEMOVE, wp, lp);
    return;
  }
  static const int kVk[] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON, VK_XBUTTON1, VK_XBUTTON2};
  NoteAsyncKey(kVk[e.button], e.down);
  static const UINT kDown[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN, WM_XBUTTONDOWN, WM_XBUTTONDOWN};
  // Down, up and double-click messages are consecutive: 0x201, 0x202 and 0x203 for the left
  // button. Without CS_DBLCLKS a double click stays a plain press.
  UINT msg = kDown[e.button];
  if (!e.down) msg += 1;
  else if (e.doubleClick && (Find(target)->cls->style & CS_DBLCLKS)) msg += 2;
  if (e.button >= 3) wp |= static_cast<WPARAM>(MAKELONG(0, e.button == 3 ? XBUTTON1 : XBUTTON2)) & 0xFFFF0000;
  Post(target, msg, wp, lp);
}

void OnResized(HWND hwnd, const native::Event& e) {
  Window* w = Find(hwnd);
  if (!w || IsChildStyle(*w)) return;
  int state = e.state;
  if (state != w->showState) {
    // Saved only when leaving the normal state and before rect changes below, so going from
    // minimized to maximized keeps the old normal rectangle.
    if (w->showState == 0) w->normalRect = w->rect;
    w->showState = state;
    w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
    if (state == 1) w->style |= WS_MINIMIZE;
    if (state == 2) w->style |= WS_MAXIMIZE;
  }
  if (state == 1) {
    SendSizeMessage(hwnd);
    return;
  }
  RECT c = ClientRectOf(*w);
  if (c.right == e.width && c.bottom == e.height) return;
  // The event gives the client size but rect is the outer frame. With insets of 8 left and right,
  // 31 top and 8 bottom, 800 x 600 makes 816 x 639.
  RECT in = NonClientInsets(w->style, w->exStyle, HasMenuBar(w->style, w->menu));
  w->rect.right = w->rect.left + in.left + e.width + in.right;
  w->rect.bottom = w->rect.top + in.top + e.height + in.bottom;
  w->needsPaint = true;
  w->updateRect = ClientRectOf(*w);
  SendSizeMessage(hwnd);
}

void OnMoved(HWND hwnd, const native::Event& e) {
  Window* w = Find(hwnd);
  if (!w || IsChildStyle(*w)) return;
  POINT o = ClientOriginOnScreen(*w);
  if (o.x == e.x && o.y == e.y) return;
  OffsetRect(&w->rect, e.x - o.x, e.y - o.y);
  Send(hwnd, WM_MOVE, 0, MAKELPARAM(e.x, e.y));
}

void OnMenu(HWND hwnd, const native::Event& e) {
  Window* w = Find(hwnd);
  if (!w) return;
  switch (e.type) {
    case native::Event::kMenuEnter:
      SetMenuOpen(true);
      Send(hwnd, WM_ENTERMENULOOP, FALSE, 0);
      Send(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(w->menu), 0);
      break;
    case native::Event::kMenuExit:
      SetMenuOpen(false);
      Send(hwnd, WM_EXITMENULOOP, FALSE, 0);
      break;
    case native::Event::kMenuPopup: {
      HMENU popup = reinterpret_cast<HMENU>(e.command);
      int index = 0;
      for (int i = 0, n = GetMenuItemCount(w->menu); i < n; ++i)
        if (GetSubMenu(w->menu, i) == popup) index = i;
      if (IsMenu(popup)) Send(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(index, FALSE));
      break;
    }
    default:
      Post(hwnd, WM_COMMAND, MAKEWPARAM(e.command, 0), 0);
  }
}

// Posts id and code to the parent: id 7 with EN_CHANGE, 0x300, makes wParam 0x03000007. Windows
// without the child style notify no one.
void NotifyParent(HWND hwnd, WORD code) {
  Window* w = Find(hwnd);
  if (!w || !IsChildStyle(*w)) return;
  Post(w->parent, WM_COMMAND, MAKEWPARAM(w->id, code), reinterpret_cast<LPARAM>(hwnd));
}

}  // namespace

void OnNativeEvent(void* owner, const native::Event& e) {
  HWND hwnd = static_cast<HWND>(owner);
  if (!IsWindow(hwnd)) return;
  switch (e.type) {
    case native::Event::kKey: OnKey(hwnd, e); break;
    case native::Event::kText: {
      std::string bytes = Ansi(e.text);
      HWND target = FocusWindow() ? FocusWindow() : hwnd;
      // One message per byte; the unsigned cast keeps 0xE9 from turning into a negative value.
      for (char c : bytes) Post(target, WM_CHAR, static_cast<unsigned char>(c), 1);
      break;
    }
    case native::Event::kMouseButton:
    case native::Event::kMouseMove: OnMouse(hwnd, e); break;
    case native::Event::kWheel: {
      POINT p{e.x, e.y};
      ClientToScreen(hwnd, &p);
      WPARAM keys = (e.modifiers & 1 ? MK_SHIFT : 0) | (e.modifiers & 2 ? MK_CONTROL : 0);
      HWND target = FocusWindow() ? FocusWindow() : hwnd;
      // Unlike the other mouse messages, this one carries screen coordinates. A delta of -120
      // becomes 0xFF88 in the high word.
      Post(target, WM_MOUSEWHEEL, MAKEWPARAM(keys, static_cast<short>(e.delta)), MAKELPARAM(p.x, p.y));
      break;
    }
    case native::Event::kResized: OnResized(hwnd, e); break;
    case native::Event::kMoved: OnMoved(hwnd, e); break;
    case native::Event::kCloseRequest:
      if (IsWindowEnabled(hwnd)) Post(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
    case native::Event::kPaint:
      if (Window* w = Find(hwnd); w && !w->needsPaint) {
        w->needsPaint = true;
        w->updateRect = ClientRectOf(*w);
      }
      break;
    case native::Event::kActivate: ActivationChangedNatively(hwnd, e.down); break;
    case native::Event::kFocus: FocusChangedNatively(hwnd, e.down); break;
    case native::Event::kMenuEnter:
    case native::Event::kMenuExit:
    case native::Event::kMenuPopup:
    case native::Event::kMenuCommand: OnMenu(hwnd, e); break;
    case native::Event::kClicked: NotifyParent(hwnd, BN_CLICKED); break;
    case native::Event::kTextChanged: NotifyParent(hwnd, EN_CHANGE); break;
  }
}

}  // namespace user
