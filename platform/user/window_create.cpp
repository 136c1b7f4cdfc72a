// Creating and destroying windows, in the order of messages the class library relies on.
#include <algorithm>

#include "gdi/gdi_internal.h"
#include "user/controls.h"
#include "user/dialog_state.h"
#include "user/frame_metrics.h"
#include "user/imposed_window_size.h"
#include "user/message_queue.h"
#include "user/text_codec.h"
#include "user/window_internal.h"
#include "windows.h"

namespace user {
namespace {

// Builds a window record with its native part, sends the creation messages, and takes both down
// again. CreateWindowExA fills and registers the record, creates the native part, then sends
// WM_NCCREATE, WM_CREATE, WM_SIZE and WM_MOVE before showing. DestroyWindow runs two passes over
// the tree: SendDestroy informs parents first, then SendNcDestroyAndFree frees children first. A
// handler may destroy the window during a message, so handles are looked up again between steps.
// The counter here lives across calls and spreads out successive default positions.
int g_cascade = 0;

// Where CW_USEDEFAULT puts a new top-level window: cascaded over the primary work area.
void DefaultPlacement(int& x, int& y, int& cx, int& cy, bool defaultPos, bool defaultSize) {
  MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
  GetMonitorInfoA(MonitorFromWindow(nullptr, MONITOR_DEFAULTTOPRIMARY), &mi);
  int workW = mi.rcWork.right - mi.rcWork.left, workH = mi.rcWork.bottom - mi.rcWork.top;
  if (defaultPos) {
    // The offset wraps after eight windows: counts 0 to 7 give 0 to 182 pixels, and the ninth
    // window is back at the corner.
    int step = 26 * (g_cascade++ % 8);
    x = mi.rcWork.left + step;
    y = mi.rcWork.top + step;
  }
  if (defaultSize) {
    cx = workW * 3 / 4;
    cy = workH * 3 / 4;
  }
}

// A name such as "#101" means resource number 101; other names are passed to LoadMenuA as they
// are.
HMENU ClassMenu(const WindowClass& c, HINSTANCE instance) {
  if (c.menuName.empty()) return nullptr;
  if (c.menuName[0] == '#') return LoadMenuA(instance, MAKEINTRESOURCEA(std::stoi(c.menuName.substr(1))));
  return LoadMenuA(instance, c.menuName.c_str());
}

void SendDestroy(HWND hwnd) {
  Send(hwnd, WM_DESTROY, 0, 0);
  Window* w = Find(hwnd);
  if (!w) return;
  // Listed after WM_DESTROY, so children the handler destroyed are already out. It is a copy
  // because a child's handler can change the list during the loop.
  std::vector<HWND> kids = w->children;
  for (HWND k : kids)
    if (Find(k)) SendDestroy(k);
}

void SendNcDestroyAndFree(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return;
  // The copy is needed: the recursive call erases the child from this window's own list.
  std::vector<HWND> kids = w->children;
  for (HWND k : kids) SendNcDestroyAndFree(k);
  auto hold = Hold(hwnd);
  Send(hwnd, WM_NCDESTROY, 0, 0);
  ForgetWindowState(hwnd);
  DropMessagesFor(hwnd);
  hold->destroyed = true;
  // Only a top-level window's menu is destroyed with it. CreateWindowExA stores a child's menu
  // argument as its id.
  if (hold->menu && !IsChildStyle(*hold)) DestroyMenu(hold->menu);
  hold->menu = nullptr;
  if (Window* p = Find(hold->parent)) {
    auto& c = p->children;
    c.erase(std::remove(c.begin(), c.end(), hwnd), c.end());
  }
  native::Destroy(hold->native);
  hold->native = nullptr;
  RemoveWindow(hwnd);
}

}  // namespace
}  // namespace user

using namespace user;

// The new window, or null: ERROR_CANNOT_FIND_WND_CLASS, ERROR_TLW_WITH_WSCHILD (child style
// without a parent), ERROR_INVALID_WINDOW_HANDLE (bad parent), or the creation was refused by
// WM_NCCREATE (FALSE) or WM_CREATE (-1).
HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                            int y, int cx, int cy, HWND parent, HMENU menu, HINSTANCE instance,
                            LPVOID param) {
  auto cls = FindClass(className);
  if (!cls) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  // HWND_MESSAGE counts as no parent, so WS_CHILD together with it is refused just below.
  if (parent == HWND_MESSAGE) parent = nullptr;
  if ((style & WS_CHILD) && !parent) {
    SetLastError(ERROR_TLW_WITH_WSCHILD);
    return nullptr;
  }
  Window* parentWindow = nullptr;
  if (parent && !(parentWindow = Find(parent))) return nullptr;
  bool child = (style & WS_CHILD) != 0;
  // Overlapped windows always have a caption.
  if (!child && !(style & WS_POPUP)) style |= WS_CAPTION | WS_CLIPSIBLINGS;

  auto w = std::make_shared<Window>();
  w->cls = cls;
  w->proc = cls->proc;
  // The record starts hidden and ShowWindow sets the bit. The local style keeps it for the
  // decision at the end.
  w->style = style & ~WS_VISIBLE;
  w->exStyle = exStyle;
  w->instance = instance;
  w->cursor = cls->cursor;
  // Extra bytes are rounded up to slots of 8: 12 bytes give 19 / 8 = 2 slots.
  w->extra.assign(static_cast<size_t>(cls->wndExtra + 7) / 8, 0);
  if (child) {
    w->parent = parent;
    w->id = reinterpret_cast<UINT_PTR>(menu);
  } else {
    // If the given parent is itself a child, its root window becomes the owner.
    w->owner = parentWindow ? RootOf(parentWindow)->handle : nullptr;
    w->menu = menu ? menu : ClassMenu(*cls, instance);
  }
  if (windowName) w->text = windowName;
  if (!child) {
    // Tested before DefaultPlacement overwrites the arguments. Only x and cx are looked at; y and
    // cy are replaced along with them.
    bool defaultPos = x == CW_USEDEFAULT, defaultSize = cx == CW_USEDEFAULT;
    DefaultPlacement(x, y, cx, cy, defaultPos, defaultSize);
    // A window manager may size a new main window its own way (a test imposes one).
    TakeImposedWindowSize(style, cx, cy);
  } else {
    if (x == CW_USEDEFAULT) x = y = 0;
    if (cx == CW_USEDEFAULT) cx = cy = 0;
  }
  w->rect = RECT{x, y, x + std::max(0, cx), y + std::max(0, cy)};
  HWND hwnd = AddWindow(w);
  Window* self = w.get();
  AttachPendingDialog(*self);
  native::Kind kind = child ? ControlKind(cls->kind, style) : native::Kind::kTopLevel;
  self->native = native::Create(kind, parentWindow && child ? parentWindow->native : nullptr,
                                hwnd, &OnNativeEvent);
  if (child) parentWindow->children.push_back(hwnd);
  SetNativeCursor(*self, self->cursor);
  native::SetTitle(self->native, Wide(self->text));
  if (!child) {
    // WS_CAPTION is a mask of several bits, so the whole mask is compared: a popup with just
    // WS_BORDER still gets no frame.
    bool popupOnly = (style & WS_POPUP) && (style & WS_CAPTION) != WS_CAPTION;
    native::SetFrame(self->native, !popupOnly, (style & WS_THICKFRAME) != 0);
    RefreshMenuBar(*self);
  }
  COLORREF background = 0;
  bool painted = gdi::BrushColor(cls->background, &background);
  native::SetBackground(self->native, background, !painted);
  SyncNativeGeometry(*self);

  // The structure lists height before width and y before x. It carries the placement after
  // defaults were filled in.
  CREATESTRUCTA cs{param, instance, menu, parent, cy, cx, y, x, static_cast<LONG>(style),
                   windowName, className, exStyle};
  // This sends WM_GETMINMAXINFO before WM_NCCREATE, so a procedure can get it before it has set up
  // its own data.
  if (!child) ApplyMinMax(hwnd);
  if (!Find(hwnd)) return nullptr;
  if (!Send(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    // The handler may have destroyed the window itself. The error is set after the cleanup, which
    // could otherwise overwrite it.
    if (Find(hwnd)) DestroyWindow(hwnd);
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (!Find(hwnd)) return nullptr;
  if (Send(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    if (Find(hwnd)) DestroyWindow(hwnd);
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (!(self = Find(hwnd))) return nullptr;
  self->created = true;
  SendSizeMessage(hwnd);
  if (Find(hwnd)) {
    POINT o = ClientOriginOnScreen(*self);
    // A child's WM_MOVE is relative to the parent's client area: left 10 with an inset of 2 gives
    // 12.
    if (child) {
      RECT ins = NonClientInsets(self->style, self->exStyle, false);
      o = POINT{self->rect.left + ins.left, self->rect.top + ins.top};
    }
    Send(hwnd, WM_MOVE, 0, MAKELPARAM(o.x, o.y));
  }
  if (!Find(hwnd)) return nullptr;
  if (style & WS_VISIBLE) {
    ShowWindow(hwnd, (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : (style & WS_MINIMIZE) ? SW_SHOWMINIMIZED : SW_SHOW);
  }
  return Find(hwnd) ? hwnd : nullptr;
}

// FALSE with ERROR_INVALID_WINDOW_HANDLE. Owned windows go first; then WM_DESTROY to the window
// and its children (parent first), then WM_NCDESTROY (children first).
BOOL WINAPI DestroyWindow(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  auto hold = Hold(hwnd);
  // This also picks the result recorded below: an ended dialog records its own result, a modeless
  // one not yet ended records IDCANCEL.
  if (hold->dialog && hold->dialog->modal && !hold->dialog->ended) {
    hold->dialog->ended = true;
  }
  if (!IsChildStyle(*w)) {
    for (HWND other : TopLevelWindows()) {
      Window* o = Find(other);
      if (o && o->owner == hwnd) DestroyWindow(other);
    }
  }
  // Destroying an owned window may have destroyed this one too, and then nothing is left to do.
  if (!Find(hwnd)) return TRUE;
  if (hold->dialog) RecordDialogResult(hwnd, hold->dialog->ended ? hold->dialog->result : IDCANCEL);
  if (hold->visible) {
    hold->visible = false;
    native::SetVisible(hold->native, false);
  }
  SendDestroy(hwnd);
  SendNcDestroyAndFree(hwnd);
  return TRUE;
}

BOOL WINAPI IsWindow(HWND hwnd) {
  if (!hwnd) return FALSE;
  // The last error is put back, so asking about a dead handle leaves it unchanged.
  DWORD saved = GetLastError();
  bool ok = Find(hwnd) != nullptr;
  SetLastError(saved);
  return ok;
}
