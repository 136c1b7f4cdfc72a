// Window longs (style, procedure, user data, dialog slots), window text and properties.
#include <cstring>

#include "user/dialog_state.h"
#include "user/frame_metrics.h"
#include "user/message_queue.h"
#include "user/text_codec.h"
#include "user/window_internal.h"
#include "windows.h"

namespace user {
namespace {

}  // namespace

// Reads and writes the numbered slots of a window record, its text and its properties. Getter and
// setter search in the same order: fixed indices, dialog slots, then the class's extra memory.
// Most writes only change the record, but a new style goes through ApplyStyle, which updates the
// native frame, geometry, visibility and size limits between WM_STYLECHANGING and WM_STYLECHANGED.
// Text is read and set by message, so a window procedure can answer for itself.
void ApplyStyle(HWND hwnd, DWORD oldStyle) {
  Window* w = Find(hwnd);
  // The caller has already stored the new style; the old one is passed in only for comparison.
  if (!w || oldStyle == w->style) return;
  if (!IsChildStyle(*w)) {
    bool popupOnly = (w->style & WS_POPUP) && (w->style & WS_CAPTION) != WS_CAPTION;
    native::SetFrame(w->native, !popupOnly, (w->style & WS_THICKFRAME) != 0);
  }
  // The window rectangle stays; the client area is what the new frame leaves.
  RECT oldClient = ClientRectOf(*w);
  SyncNativeGeometry(*w);
  // The visibility is set directly here, so this path sends no WM_SHOWWINDOW, unlike ShowWindow.
  if ((w->style & WS_VISIBLE) != (oldStyle & WS_VISIBLE)) {
    w->visible = (w->style & WS_VISIBLE) != 0;
    native::SetVisible(w->native, w->visible);
  }
  RECT c = ClientRectOf(*w);
  if (c.right != oldClient.right || c.bottom != oldClient.bottom) SendSizeMessage(hwnd);
  // The limits depend on WS_THICKFRAME and on the insets, so a new style means asking the window
  // again.
  ApplyMinMax(hwnd);
}

}  // namespace user

using namespace user;

LRESULT WINAPI CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!proc) return 0;
  return proc(hwnd, msg, wParam, lParam);
}

// The value, or 0 with ERROR_INVALID_WINDOW_HANDLE / ERROR_INVALID_INDEX.
LONG_PTR WINAPI GetWindowLongPtrA(HWND hwnd, int index) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  switch (index) {
    // The cast to LONG keeps the sign when widened, so a style with WS_POPUP, the top bit, comes
    // back negative.
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    case GWL_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWL_USERDATA: return w->userData;
    case GWL_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWL_HWNDPARENT: return reinterpret_cast<LONG_PTR>(IsChildStyle(*w) ? w->parent : w->owner);
    case GWL_ID: return static_cast<LONG_PTR>(w->id);
    default: break;
  }
  // Tried before the extra memory, because the dialog indices are small byte offsets that could
  // also match a slot there.
  if (w->dialog) {
    if (index == DWL_MSGRESULT) return w->dialog->msgResult;
    if (index == DWL_DLGPROC) return reinterpret_cast<LONG_PTR>(w->dialog->proc);
    if (index == DWL_USER) return w->dialog->user;
  }
  // The index is a byte offset with 8 bytes to a slot: 8 is the second slot. Negative indices not
  // handled above fail.
  if (index >= 0 && static_cast<size_t>(index / 8) < w->extra.size()) return w->extra[index / 8];
  SetLastError(ERROR_INVALID_INDEX);
  return 0;
}

// The previous value, or 0 with ERROR_INVALID_WINDOW_HANDLE / ERROR_INVALID_INDEX.
// A new GWL_STYLE is applied to the real window (frame, visibility, client size).
LONG_PTR WINAPI SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  // Read before anything changes, since the successful paths return it.
  LONG_PTR old = GetWindowLongPtrA(hwnd, index);
  switch (index) {
    case GWL_STYLE: {
      DWORD before = w->style;
      STYLESTRUCT ss{before, static_cast<DWORD>(value)};
      // The handler may edit styleNew, and the edited value is stored, not the argument.
      Send(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(GWL_STYLE), reinterpret_cast<LPARAM>(&ss));
      if (!(w = Find(hwnd))) return old;
      w->style = ss.styleNew;
      // ApplyStyle compares against the record, so the new style must be stored before this call.
      ApplyStyle(hwnd, before);
      Send(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(GWL_STYLE), reinterpret_cast<LPARAM>(&ss));
      return old;
    }
    // The insets depend on the extended style too, so the client area is placed again.
    case GWL_EXSTYLE: w->exStyle = static_cast<DWORD>(value); SyncNativeGeometry(*w); return old;
    case GWL_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(value); return old;
    case GWL_USERDATA: w->userData = value; return old;
    case GWL_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); return old;
    case GWL_HWNDPARENT:
      // Only an owner can be changed this way; a child keeps its parent.
      if (!IsChildStyle(*w)) w->owner = reinterpret_cast<HWND>(value);
      return old;
    case GWL_ID: w->id = static_cast<UINT_PTR>(value); return old;
    default: break;
  }
  if (w->dialog) {
    if (index == DWL_MSGRESULT) { w->dialog->msgResult = value; return old; }
    if (index == DWL_DLGPROC) { w->dialog->proc = reinterpret_cast<DLGPROC>(value); return old; }
    if (index == DWL_USER) { w->dialog->user = value; return old; }
  }
  if (index >= 0 && static_cast<size_t>(index / 8) < w->extra.size()) {
    w->extra[index / 8] = value;
    return old;
  }
  SetLastError(ERROR_INVALID_INDEX);
  return 0;
}

// As the Ptr form, cut to 32 bits.
LONG WINAPI GetWindowLongA(HWND hwnd, int index) { return static_cast<LONG>(GetWindowLongPtrA(hwnd, index)); }

// As the Ptr form. A procedure's address does not fit in 32 bits in this 64-bit program, so the
// procedure indices are refused (0, ERROR_INVALID_INDEX): callers use SetWindowLongPtrA for them.
LONG WINAPI SetWindowLongA(HWND hwnd, int index, LONG value) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  // The dialog index is refused only on a dialog. In other windows the same number is an offset
  // into the extra memory.
  if (index == GWL_WNDPROC || (w->dialog && index == DWL_DLGPROC)) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  // Widened with its sign, so -1 stays -1 in the 64-bit slot.
  return static_cast<LONG>(SetWindowLongPtrA(hwnd, index, static_cast<LONG_PTR>(value)));
}

// The length copied (terminated, at most max - 1), or 0 (ERROR_INVALID_WINDOW_HANDLE if invalid).
int WINAPI GetWindowTextA(HWND hwnd, LPSTR buffer, int max) {
  if (!Find(hwnd)) return 0;
  if (!buffer || max <= 0) return 0;
  // Terminated before the message, so a procedure that writes nothing leaves an empty string.
  buffer[0] = '\0';
  return static_cast<int>(Send(hwnd, WM_GETTEXT, static_cast<WPARAM>(max), reinterpret_cast<LPARAM>(buffer)));
}

int WINAPI GetWindowTextLengthA(HWND hwnd) {
  if (!Find(hwnd)) return 0;
  return static_cast<int>(Send(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

// FALSE with ERROR_INVALID_WINDOW_HANDLE.
BOOL WINAPI SetWindowTextA(HWND hwnd, LPCSTR text) {
  if (!Find(hwnd)) return FALSE;
  return Send(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0;
}

// A name may be a small number instead of a pointer, and reading it as a string would access an
// invalid address. The number 500 is stored as "#500" and so shares its entry with that string.
// Setting an existing name replaces the handle.
BOOL WINAPI SetPropA(HWND hwnd, LPCSTR name, HANDLE data) {
  Window* w = Find(hwnd);
  if (!w || !name) return FALSE;
  w->props[IS_INTRESOURCE(name) ? "#" + std::to_string(LOWORD(name)) : std::string(name)] = data;
  return TRUE;
}

// Builds the key as SetPropA does. Null means either no such property or a stored null.
HANDLE WINAPI GetPropA(HWND hwnd, LPCSTR name) {
  Window* w = Find(hwnd);
  if (!w || !name) return nullptr;
  auto it = w->props.find(IS_INTRESOURCE(name) ? "#" + std::to_string(LOWORD(name)) : std::string(name));
  return it == w->props.end() ? nullptr : it->second;
}

HANDLE WINAPI RemovePropA(HWND hwnd, LPCSTR name) {
  Window* w = Find(hwnd);
  if (!w || !name) return nullptr;
  auto it = w->props.find(IS_INTRESOURCE(name) ? "#" + std::to_string(LOWORD(name)) : std::string(name));
  if (it == w->props.end()) return nullptr;
  // Taken out before the erase, which makes the iterator invalid. The handle is handed back, not
  // closed.
  HANDLE h = it->second;
  w->props.erase(it);
  return h;
}
