// The default handling of messages the class library and the framework rely on.
#include <cstring>

#include "user/frame_metrics.h"
#include "user/message_queue.h"
#include "user/text_codec.h"
#include "user/window_internal.h"
#include "strsafe.h"
#include "windows.h"

namespace user {
namespace {

// Both rectangles and the point are in screen coordinates. GET_X_LPARAM and GET_Y_LPARAM keep the
// sign, so points left of or above the primary monitor still test correctly.
LRESULT HitTest(HWND hwnd, LPARAM lParam) {
  Window* w = Find(hwnd);
  POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  RECT wr;
  GetWindowRect(hwnd, &wr);
  if (!PtInRect(&wr, p)) return HTNOWHERE;
  RECT cr = ClientScreenRect(*w);
  if (PtInRect(&cr, p)) return HTCLIENT;
  RECT in = NonClientInsets(w->style, w->exStyle, false);
  // The menu bar is the strip of kMenuHeight pixels directly above the client area. It is tested
  // before the caption, whose band starts below the top border, taken to be as thick as in.left.
  if (HasMenuBar(w->style, w->menu) && p.y >= cr.top - kMenuHeight && p.y < cr.top) return HTMENU;
  if ((w->style & WS_CAPTION) == WS_CAPTION && p.y >= wr.top + in.left && p.y < wr.top + in.top) return HTCAPTION;
  return (w->style & WS_THICKFRAME) ? HTBORDER : HTBORDER;
}

LRESULT SysCommand(HWND hwnd, WPARAM wParam) {
  // The low four bits of a system command are reserved, so they are masked off: 0xF063 still
  // matches SC_CLOSE (0xF060).
  switch (wParam & 0xFFF0) {
    case SC_CLOSE: Send(hwnd, WM_CLOSE, 0, 0); break;
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
    case SC_MAXIMIZE: ShowWindow(hwnd, SW_SHOWMAXIMIZED); break;
    case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
    default: break;  // moving, sizing and the keyboard menu are the desktop's
  }
  return 0;
}

LRESULT GetText(Window& w, WPARAM max, LPARAM lParam) {
  auto* buffer = reinterpret_cast<char*>(lParam);
  if (!buffer || max == 0) return 0;
  // Copies at most max - 1 characters and terminates them: "Button" with max 5 gives "Butt" and
  // returns 4.
  StringCchCopyA(buffer, max, w.text.c_str());
  return static_cast<LRESULT>(std::strlen(buffer));
}

}  // namespace
}  // namespace user

using namespace user;

// Default processing; 0 for a window that is gone.
LRESULT WINAPI DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  switch (msg) {
    // FALSE here would abort the window's creation.
    case WM_NCCREATE: return TRUE;
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SYSCOMMAND: return SysCommand(hwnd, wParam);
    case WM_SYSKEYDOWN:
      // Bit 29 of lParam says Alt is held. The close is posted, so it runs after this key message
      // is finished; from a child window it goes to the root window instead.
      if (wParam == VK_F4 && (lParam & (1 << 29)) && !IsChildStyle(*w)) Post(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      else if (wParam == VK_F4 && (lParam & (1 << 29)))
        if (Window* root = RootOf(w)) Post(root->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    case WM_SETTEXT:
      w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
      native::SetTitle(w->native, Wide(w->text));
      return TRUE;
    case WM_GETTEXT: return GetText(*w, wParam, lParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    // Even with nothing to draw, the BeginPaint and EndPaint pair is needed to validate the update
    // region, or WM_PAINT would keep coming back.
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND: return w->cls->background ? 1 : 0;
    case WM_NCHITTEST: return HitTest(hwnd, lParam);
    case WM_ACTIVATE:
      // Activation takes the focus only when it is not already on this window or inside it, so a
      // focused child keeps it.
      if (LOWORD(wParam) != WA_INACTIVE && w->showState != 1) {
        HWND focus = GetFocus();
        if (!focus || (focus != hwnd && !IsChild(hwnd, focus))) SetFocus(hwnd);
      }
      return 0;
    case WM_MOUSEACTIVATE: return MA_ACTIVATE;
    case WM_SETCURSOR: return FALSE;
    case WM_QUERYENDSESSION: return TRUE;
    case WM_MOUSEWHEEL:
      // Unhandled wheel turns go up to the parent.
      if (IsChildStyle(*w)) return SendMessageA(w->parent, msg, wParam, lParam);
      return 0;
    case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC:
      // System colour brushes are shared; whoever receives one must not delete it.
      return reinterpret_cast<LRESULT>(GetSysColorBrush(msg == WM_CTLCOLOREDIT ? COLOR_WINDOW : COLOR_BTNFACE));
    case WM_GETMINMAXINFO: return 0;  // the caller filled in the defaults
    default: return 0;
  }
}
