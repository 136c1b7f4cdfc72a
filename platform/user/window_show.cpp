// Showing, hiding, minimising, maximising and enabling windows; the window hierarchy.
#include "user/dialog_state.h"
#include "user/frame_metrics.h"
#include "user/message_queue.h"
#include "user/window_internal.h"
#include "windows.h"

namespace user {
namespace {

// Changes whether and how a window is shown, and answers questions about the window tree.
// ShowWindow settles visibility first, then lets SetShowState minimise, maximise or restore, then
// deals with modal dialogs and activation. SetShowState keeps the state number (0 normal, 1
// minimised, 2 maximised), the style bits, the native state and the rectangle in step. The tree
// queries climb from child to parent or look through lists of handles, where a top-level window
// has an owner instead of a parent.
void SetShowState(HWND hwnd, int state) {
  Window* w = Find(hwnd);
  // A child has no show state here, and asking for the present state sends no messages.
  if (!w || IsChildStyle(*w) || w->showState == state) return;
  // Saved only on leaving the normal state, so maximising, then minimising, then restoring still
  // returns to the first rectangle.
  if (w->showState == 0) w->normalRect = w->rect;
  int old = w->showState;
  w->showState = state;
  w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
  if (state == 1) w->style |= WS_MINIMIZE;
  if (state == 2) w->style |= WS_MAXIMIZE;
  native::SetWindowState(w->native, state);
  if (state == 2) {
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    GetMonitorInfoA(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &mi);
    RECT r = mi.rcWork;
    RECT in = NonClientInsets(w->style, w->exStyle, HasMenuBar(w->style, w->menu));
    // The side and bottom frames are pushed outside the work area. The top moves up only by the
    // left inset: with 4 at the left and 30 at the top, 30 - (30 - 4) = 4.
    r.left -= in.left;
    r.right += in.right;
    r.top -= in.top - (in.top - in.left);  // the caption stays on the screen
    r.bottom += in.bottom;
    ApplyWindowRect(hwnd, r, SWP_NOZORDER);
  } else if (state == 0 && old != 0) {
    ApplyWindowRect(hwnd, w->normalRect, SWP_NOZORDER);
  }
  // Minimising does not go through ApplyWindowRect, so WM_SIZE must be sent here. After a maximise
  // or restore it may arrive a second time.
  SendSizeMessage(hwnd);
}

}  // namespace
}  // namespace user

using namespace user;

// The previous visibility (non-zero = was visible); 0 with ERROR_INVALID_WINDOW_HANDLE.
BOOL WINAPI ShowWindow(HWND hwnd, int cmd) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  auto hold = Hold(hwnd);
  bool was = w->visible;
  bool show = cmd != SW_HIDE;
  if (show != was) {
    // Sent only on a real change and before the record is updated, so the handler still sees the
    // old visibility.
    Send(hwnd, WM_SHOWWINDOW, show, 0);
    if (!Find(hwnd)) return was;
    w->visible = show;
    if (show) w->style |= WS_VISIBLE;
    else w->style &= ~WS_VISIBLE;
    native::SetVisible(w->native, show);
    // A newly shown window has its whole client area marked for erasing and painting.
    if (show) {
      w->needsPaint = true;
      w->needsErase = true;
      w->updateRect = ClientRectOf(*w);
    }
  }
  switch (cmd) {
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
      SetShowState(hwnd, 1);
      break;
    case SW_SHOWMAXIMIZED:
      SetShowState(hwnd, 2);
      break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
      SetShowState(hwnd, 0);
      break;
    // SW_SHOW, SW_SHOWNA and SW_HIDE end up here, so a maximised window that is hidden and shown
    // again stays maximised.
    default:
      break;
  }
  if (show && (w = Find(hwnd)) && w->dialog && !w->dialog->shownOnce && !IsChildStyle(*w)) {
    // Set before the dialog is answered, so another show during the answer does not start it
    // again.
    w->dialog->shownOnce = true;
    // A dialog whose owner is disabled is running modally, in our loop or in the class library's.
    bool modal = w->dialog->modal || (w->owner && !IsWindowEnabled(w->owner));
    if (modal) AnswerModalDialog(hwnd, w->owner);
  }
  // Looked up again because answering the dialog may have closed it. The excluded commands show a
  // window without activating it.
  if (show && (w = Find(hwnd)) && !IsChildStyle(*w) && cmd != SW_SHOWNA && cmd != SW_SHOWNOACTIVATE &&
      cmd != SW_SHOWMINNOACTIVE) {
    SetActiveWindow(hwnd);
  }
  return was;
}

// Sends WM_PAINT now if the window has something to paint. FALSE with ERROR_INVALID_WINDOW_HANDLE.
BOOL WINAPI UpdateWindow(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  // A hidden window gets no message and keeps its mark.
  if (w->needsPaint && w->visible) Send(hwnd, WM_PAINT, 0, 0);
  return TRUE;
}

// The previous disabled state (non-zero = was disabled); 0 for an invalid window.
BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  bool wasDisabled = !w->enabled;
  // WM_ENABLE is sent only on a real change, after the record and style are updated, so the
  // handler sees the new state.
  if (w->enabled != (enable != 0)) {
    w->enabled = enable != 0;
    if (enable) w->style &= ~WS_DISABLED;
    else w->style |= WS_DISABLED;
    native::SetEnabled(w->native, enable != 0);
    Send(hwnd, WM_ENABLE, enable, 0);
  }
  return wasDisabled;
}

BOOL WINAPI IsWindowEnabled(HWND hwnd) {
  Window* w = Find(hwnd);
  return w && w->enabled;
}

// Visible when it and all its parents are.
BOOL WINAPI IsWindowVisible(HWND hwnd) {
  // Climbs until a hidden window or a top-level one decides. A child whose parent cannot be found
  // counts as not visible.
  for (Window* w = Find(hwnd); w; w = IsChildStyle(*w) ? Find(w->parent) : nullptr) {
    if (!w->visible) return FALSE;
    if (!IsChildStyle(*w)) return TRUE;
  }
  return FALSE;
}

BOOL WINAPI IsIconic(HWND hwnd) {
  Window* w = Find(hwnd);
  return w && w->showState == 1;
}

BOOL WINAPI IsZoomed(HWND hwnd) {
  Window* w = Find(hwnd);
  return w && w->showState == 2;
}

// Any depth counts, so a grandchild gives TRUE. The climb ends at the top-level window: owners do
// not count, and a window is not its own child.
BOOL WINAPI IsChild(HWND parent, HWND hwnd) {
  for (Window* w = Find(hwnd); w && IsChildStyle(*w); w = Find(w->parent))
    if (w->parent == parent) return TRUE;
  return FALSE;
}

// A child's parent or a top-level window's owner; null (ERROR_INVALID_WINDOW_HANDLE if invalid).
HWND WINAPI GetParent(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return nullptr;
  return IsChildStyle(*w) ? w->parent : w->owner;
}

// The previous parent, or null with ERROR_INVALID_WINDOW_HANDLE. Only owners of top-level windows
// and parents of children within one top-level window can change here.
HWND WINAPI SetParent(HWND child, HWND parent) {
  Window* w = Find(child);
  if (!w) return nullptr;
  HWND old = IsChildStyle(*w) ? w->parent : w->owner;
  if (!IsChildStyle(*w)) {
    w->owner = parent;
    return old;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return nullptr;
}

HWND WINAPI GetAncestor(HWND hwnd, UINT flags) {
  Window* w = Find(hwnd);
  if (!w) return nullptr;
  // A top-level window has the desktop as parent here, whereas GetParent gives its owner.
  if (flags == GA_PARENT) return IsChildStyle(*w) ? w->parent : GetDesktopWindow();
  Window* root = RootOf(w);
  // Climbs from owner to owner and stops at the last one that still exists. Other flags give the
  // root itself.
  if (flags == GA_ROOTOWNER)
    while (root->owner && Find(root->owner)) root = Find(root->owner);
  return root->handle;
}

// The related window, or null (ERROR_INVALID_WINDOW_HANDLE for an invalid one).
HWND WINAPI GetWindow(HWND hwnd, UINT cmd) {
  Window* w = Find(hwnd);
  if (!w) return nullptr;
  // CreateWindowExA appends new children, so the front of the list is the oldest one.
  if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  if (cmd == GW_OWNER) return IsChildStyle(*w) ? nullptr : w->owner;
  std::vector<HWND> siblings;
  if (IsChildStyle(*w)) {
    if (Window* p = Find(w->parent)) siblings = p->children;
  } else {
    siblings = TopLevelWindows();
  }
  if (siblings.empty()) return nullptr;
  if (cmd == GW_HWNDFIRST) return siblings.front();
  if (cmd == GW_HWNDLAST) return siblings.back();
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i] != hwnd) continue;
    // There is no wrapping: the last window has no next and the first has no previous.
    if (cmd == GW_HWNDNEXT) return i + 1 < siblings.size() ? siblings[i + 1] : nullptr;
    if (cmd == GW_HWNDPREV) return i > 0 ? siblings[i - 1] : nullptr;
  }
  return nullptr;
}

HWND WINAPI GetTopWindow(HWND hwnd) {
  if (!hwnd) {
    auto tops = TopLevelWindows();
    return tops.empty() ? nullptr : tops.front();
  }
  return GetWindow(hwnd, GW_CHILD);
}

// The desktop has no record of its own here: a fixed handle that no window has.
HWND WINAPI GetDesktopWindow() { return reinterpret_cast<HWND>(static_cast<uintptr_t>(0x10000)); }

BOOL WINAPI EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
  // The callback may destroy windows, so each handle is checked again before it is passed on.
  for (HWND h : TopLevelWindows())
    if (IsWindow(h) && !proc(h, lParam)) return FALSE;
  return TRUE;
}

BOOL WINAPI EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  Window* w = Find(parent);
  if (!w) return FALSE;
  // A copy, since the callback may destroy children and change the list. A child is passed to the
  // callback before its own children.
  std::vector<HWND> kids = w->children;
  for (HWND k : kids) {
    if (!IsWindow(k)) continue;
    if (!proc(k, lParam)) return FALSE;
    if (!EnumChildWindows(k, proc, lParam) && IsWindow(k) && !Find(k)->children.empty()) return FALSE;
  }
  return TRUE;
}

HWND WINAPI FindWindowA(LPCSTR className, LPCSTR name) {
  // A null class or title matches any window. An unregistered class name ends the search at once,
  // and the title must match the stored text exactly.
  auto cls = className ? FindClass(className) : nullptr;
  if (className && !cls) return nullptr;
  for (HWND h : TopLevelWindows()) {
    Window* w = Find(h);
    if (cls && w->cls != cls) continue;
    if (name && w->text != name) continue;
    return h;
  }
  return nullptr;
}

// The child's id, or 0 with ERROR_INVALID_WINDOW_HANDLE.
int WINAPI GetDlgCtrlID(HWND hwnd) {
  Window* w = Find(hwnd);
  return w && IsChildStyle(*w) ? static_cast<int>(w->id) : 0;
}

BOOL WINAPI BringWindowToTop(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  native::Raise(w->native);
  return TRUE;
}

HWND WINAPI WindowFromPoint(POINT pt) {
  HWND found = nullptr;
  for (HWND h : TopLevelWindows()) {
    Window* w = Find(h);
    // Later entries replace earlier ones, so the last visible window in the list that contains the
    // point is taken.
    if (w->visible && PtInRect(&w->rect, pt)) found = h;
  }
  while (found) {
    // Goes down one level per turn. The point is converted anew for each window because children's
    // rectangles are relative to its client area. Null or the window itself means there is nothing
    // deeper.
    HWND inner = ChildWindowFromPoint(found, [&] { POINT p = pt; ScreenToClient(found, &p); return p; }());
    if (!inner || inner == found) break;
    found = inner;
  }
  return found;
}

// Looks at direct children only, with the point in the parent's client coordinates. Outside the
// client area the result is null; inside it but on no visible child it is the parent. The right
// and bottom edges are outside: in a width of 100, x = 99 is the last hit.
HWND WINAPI ChildWindowFromPoint(HWND parent, POINT pt) {
  Window* w = Find(parent);
  if (!w) return nullptr;
  RECT c = ClientRectOf(*w);
  if (!PtInRect(&c, pt)) return nullptr;
  // Searched from the back, so the child added last wins where children overlap.
  for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
    Window* k = Find(*it);
    if (k && k->visible && PtInRect(&k->rect, pt)) return *it;
  }
  return parent;
}
