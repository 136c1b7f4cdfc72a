// Window and client rectangles, moving and sizing, and the coordinate conversions.
#include <algorithm>

#include "user/frame_metrics.h"
#include "user/message_queue.h"
#include "user/window_internal.h"
#include "windows.h"

namespace user {

// Derives client sizes and screen positions from the stored window rectangle, and applies moves
// and resizes to it. That rectangle is in screen coordinates for a top-level window and relative
// to the parent's client area for a child; insets from style and menu bar separate the client area
// from it. The native part is placed by its client area, not by the window rectangle. MoveWindow
// and SetWindowPlacement go through SetWindowPos, and ApplyWindowRect then stores the rectangle,
// moves the native part and sends the messages.
static RECT Insets(const Window& w) {
  return NonClientInsets(w.style, w.exStyle, !IsChildStyle(w) && HasMenuBar(w.style, w.menu));
}

// The size is held at 0 when the frame is larger than the window: with insets of 4 on both sides,
// a width of 10 gives 2 and a width of 6 gives 0.
RECT ClientRectOf(const Window& w) {
  RECT in = Insets(w);
  int cw = std::max<LONG>(0, w.rect.right - w.rect.left - in.left - in.right);
  int ch = std::max<LONG>(0, w.rect.bottom - w.rect.top - in.top - in.bottom);
  return RECT{0, 0, cw, ch};
}

// Adds up the client origins of the parents until a top-level window is reached. A child at 10
// without insets, in a window at 100 with a left inset of 4, gives 10 + 104 = 114. A parent that
// cannot be found adds nothing.
POINT ClientOriginOnScreen(const Window& w) {
  RECT in = Insets(w);
  POINT p{w.rect.left + in.left, w.rect.top + in.top};
  if (IsChildStyle(w)) {
    if (Window* parent = Find(w.parent)) {
      POINT o = ClientOriginOnScreen(*parent);
      p.x += o.x;
      p.y += o.y;
    }
  }
  return p;
}

RECT ClientScreenRect(const Window& w) {
  POINT o = ClientOriginOnScreen(w);
  RECT c = ClientRectOf(w);
  return RECT{o.x, o.y, o.x + c.right, o.y + c.bottom};
}

// A child is placed relative to its parent's client area, a top-level window relative to the
// screen.
void SyncNativeGeometry(Window& w) {
  RECT c = ClientRectOf(w);
  if (IsChildStyle(w)) {
    RECT in = Insets(w);
    native::SetGeometry(w.native, w.rect.left + in.left, w.rect.top + in.top, c.right, c.bottom);
  } else {
    POINT o = ClientOriginOnScreen(w);
    native::SetGeometry(w.native, o.x, o.y, c.right, c.bottom);
  }
}

void ApplyMinMax(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w || IsChildStyle(*w)) return;
  MINMAXINFO mmi{};
  // The system's values go in first, so a handler that leaves the structure alone keeps the
  // defaults.
  mmi.ptMaxSize = POINT{GetSystemMetrics(SM_CXMAXIMIZED), GetSystemMetrics(SM_CYMAXIMIZED)};
  mmi.ptMaxPosition = POINT{-kSizeFrame, -kSizeFrame};
  mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  mmi.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  Send(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  if (!(w = Find(hwnd))) return;
  // The desktop limits the user's sizing of the client area to what the program asked for. The
  // toolkit would hold programs to it too, so the defaults and unsizable windows stay unlimited.
  RECT in = Insets(*w);
  // A minimum counts as asked for only when it differs from the value filled in above.
  bool asked = mmi.ptMinTrackSize.x != GetSystemMetrics(SM_CXMINTRACK) ||
               mmi.ptMinTrackSize.y != GetSystemMetrics(SM_CYMINTRACK);
  if (!(w->style & WS_THICKFRAME) || !asked) {
    native::SetMinimumClientSize(w->native, 0, 0);
    return;
  }
  // The program answers with a window size but the native call takes a client size: 300 wide with
  // insets of 4 on both sides becomes 292.
  native::SetMinimumClientSize(w->native, std::max<LONG>(0, mmi.ptMinTrackSize.x - in.left - in.right),
                               std::max<LONG>(0, mmi.ptMinTrackSize.y - in.top - in.bottom));
}

void SendSizeMessage(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return;
  RECT c = ClientRectOf(*w);
  WPARAM type = w->showState == 1 ? SIZE_MINIMIZED : w->showState == 2 ? SIZE_MAXIMIZED : SIZE_RESTORED;
  // Minimising does not change the stored rectangle, so the empty client size has to be put in
  // here.
  if (w->showState == 1) c = RECT{0, 0, 0, 0};
  Send(hwnd, WM_SIZE, type, MAKELPARAM(c.right, c.bottom));
}

void ApplyWindowRect(HWND hwnd, const RECT& rect, UINT flags) {
  Window* w = Find(hwnd);
  if (!w) return;
  // Both old values must be read before the new rectangle is stored; the tests below compare
  // against them to choose the messages.
  RECT old = w->rect;
  RECT oldClient = ClientRectOf(*w);
  w->rect = rect;
  SyncNativeGeometry(*w);
  bool moved = old.left != rect.left || old.top != rect.top;
  // What counts is the client area, not the window rectangle. SWP_FRAMECHANGED forces WM_SIZE and
  // a repaint even when the size is the same.
  bool sized = ClientRectOf(*w).right != oldClient.right || ClientRectOf(*w).bottom != oldClient.bottom ||
               (flags & SWP_FRAMECHANGED);
  WINDOWPOS wp{hwnd, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, flags};
  // Sent even when nothing changed, and before WM_MOVE and WM_SIZE.
  Send(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
  if (!(w = Find(hwnd))) return;
  if (moved) {
    POINT o = ClientOriginOnScreen(*w);
    // A child's WM_MOVE carries its client origin within the parent, so the screen position is
    // replaced.
    if (IsChildStyle(*w)) {
      RECT in = Insets(*w);
      o = POINT{w->rect.left + in.left, w->rect.top + in.top};
    }
    Send(hwnd, WM_MOVE, 0, MAKELPARAM(o.x, o.y));
  }
  if (sized && Find(hwnd)) SendSizeMessage(hwnd);
  if (sized && (w = Find(hwnd))) {
    // Marked after WM_SIZE, so the area covers the client size the handler left behind.
    w->needsPaint = true;
    w->updateRect = ClientRectOf(*w);
  }
}

}  // namespace user

using namespace user;

// FALSE with ERROR_INVALID_WINDOW_HANDLE (or ERROR_INVALID_PARAMETER for a null rect).
BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  if (!rect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *rect = ClientRectOf(*w);
  return TRUE;
}

// Screen coordinates. FALSE with ERROR_INVALID_WINDOW_HANDLE / ERROR_INVALID_PARAMETER.
BOOL WINAPI GetWindowRect(HWND hwnd, LPRECT rect) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  if (!rect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *rect = w->rect;
  if (IsChildStyle(*w)) {
    if (Window* parent = Find(w->parent)) {
      POINT o = ClientOriginOnScreen(*parent);
      OffsetRect(rect, o.x, o.y);
    }
  }
  return TRUE;
}

// Grows a client rectangle by the frame the platform gives that style. FALSE for a null rect.
BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
  if (!rect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // A child has no menu bar, so the menu flag is ignored with WS_CHILD. With insets of 4, 30, 4
  // and 4, a rectangle 0, 0, 200, 100 becomes -4, -30, 204, 104.
  RECT in = NonClientInsets(style, exStyle, menu && !(style & WS_CHILD));
  rect->left -= in.left;
  rect->top -= in.top;
  rect->right += in.right;
  rect->bottom += in.bottom;
  return TRUE;
}

BOOL WINAPI AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) {
  return AdjustWindowRectEx(rect, style, menu, 0);
}

// FALSE with ERROR_INVALID_WINDOW_HANDLE.
BOOL WINAPI SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  RECT r = w->rect;
  // OffsetRect shifts all four edges and so keeps the size. The move comes first because the new
  // size is measured from the new left and top.
  if (!(flags & SWP_NOMOVE)) OffsetRect(&r, x - r.left, y - r.top);
  if (!(flags & SWP_NOSIZE)) {
    r.right = r.left + std::max(0, cx);
    r.bottom = r.top + std::max(0, cy);
  }
  if (!(flags & SWP_NOZORDER) && insertAfter != HWND_BOTTOM) native::Raise(w->native);
  ApplyWindowRect(hwnd, r, flags);
  // The rectangle is applied first, so the window appears in its new place. SW_SHOWNA shows it
  // without activating it.
  if ((flags & SWP_SHOWWINDOW) && Find(hwnd)) ShowWindow(hwnd, SW_SHOWNA);
  if ((flags & SWP_HIDEWINDOW) && Find(hwnd)) ShowWindow(hwnd, SW_HIDE);
  return TRUE;
}

// FALSE with ERROR_INVALID_WINDOW_HANDLE.
BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// FALSE with ERROR_INVALID_WINDOW_HANDLE.
BOOL WINAPI ScreenToClient(HWND hwnd, LPPOINT p) {
  Window* w = Find(hwnd);
  if (!w || !p) return FALSE;
  POINT o = ClientOriginOnScreen(*w);
  p->x -= o.x;
  p->y -= o.y;
  return TRUE;
}

// FALSE with ERROR_INVALID_WINDOW_HANDLE.
BOOL WINAPI ClientToScreen(HWND hwnd, LPPOINT p) {
  Window* w = Find(hwnd);
  if (!w || !p) return FALSE;
  POINT o = ClientOriginOnScreen(*w);
  p->x += o.x;
  p->y += o.y;
  return TRUE;
}

// The offset moved (low word x, high word y), or 0 with ERROR_INVALID_WINDOW_HANDLE.
int WINAPI MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  POINT a{0, 0}, b{0, 0};
  if (from) {
    Window* w = Find(from);
    if (!w) return 0;
    a = ClientOriginOnScreen(*w);
  }
  if (to) {
    Window* w = Find(to);
    if (!w) return 0;
    b = ClientOriginOnScreen(*w);
  }
  // A null handle stands for the screen with origin 0. From a client origin at 100 to one at 40,
  // 60 is added to x.
  int dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  return MAKELONG(dx, dy);
}

// FALSE with ERROR_INVALID_WINDOW_HANDLE.
BOOL WINAPI GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* wp) {
  Window* w = Find(hwnd);
  if (!w || !wp) return FALSE;
  wp->flags = 0;
  wp->showCmd = w->showState == 1 ? SW_SHOWMINIMIZED : w->showState == 2 ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
  wp->ptMinPosition = POINT{-1, -1};
  wp->ptMaxPosition = POINT{-1, -1};
  wp->rcNormalPosition = w->rect;
  return TRUE;
}

// FALSE with ERROR_INVALID_WINDOW_HANDLE.
BOOL WINAPI SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* wp) {
  if (!Find(hwnd) || !wp) return FALSE;
  const RECT& r = wp->rcNormalPosition;
  // Goes before ShowWindow: when a normal window is then maximised, SetShowState saves this
  // rectangle as the one to restore.
  SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER);
  ShowWindow(hwnd, static_cast<int>(wp->showCmd));
  return TRUE;
}
