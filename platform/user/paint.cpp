// The update region (kept as one rectangle), WM_PAINT bracketing and window device contexts.
#include "gdi/gdi_internal.h"
#include "user/message_queue.h"
#include "user/window_internal.h"
#include "windows.h"

using namespace user;

// The window's device context, or null with ERROR_INVALID_WINDOW_HANDLE. Validates the update
// region (after WM_ERASEBKGND when it was asked for).
HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
  Window* w = Find(hwnd);
  if (!w || !ps) return nullptr;
  HDC dc = gdi::NewWindowDC(hwnd);
  *ps = PAINTSTRUCT{};
  ps->hdc = dc;
  ps->rcPaint = w->needsPaint ? w->updateRect : RECT{0, 0, 0, 0};
  bool erase = w->needsErase;
  w->needsPaint = false;
  w->needsErase = false;
  w->updateRect = RECT{};
  ps->fErase = erase ? !Send(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) : FALSE;
  return dc;
}

BOOL WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
  if (ps && ps->hdc) ReleaseDC(hwnd, ps->hdc);
  return TRUE;
}

// Null means every window. FALSE with ERROR_INVALID_WINDOW_HANDLE.
BOOL WINAPI InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (!hwnd) {
    for (HWND h : TopLevelWindows()) InvalidateRect(h, nullptr, erase);
    return TRUE;
  }
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  RECT client = ClientRectOf(*w);
  RECT add = rect ? *rect : client;
  IntersectRect(&add, &add, &client);
  if (w->needsPaint) UnionRect(&w->updateRect, &w->updateRect, &add);
  else w->updateRect = add;
  w->needsPaint = !IsRectEmpty(&w->updateRect) || !rect;
  if (erase) w->needsErase = true;
  native::RequestRepaint(w->native);
  return TRUE;
}

BOOL WINAPI ValidateRect(HWND hwnd, const RECT* rect) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  if (!rect || (rect->left <= w->updateRect.left && rect->top <= w->updateRect.top &&
                rect->right >= w->updateRect.right && rect->bottom >= w->updateRect.bottom)) {
    w->needsPaint = false;
    w->needsErase = false;
    w->updateRect = RECT{};
  }
  return TRUE;
}

BOOL WINAPI GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  if (rect) *rect = w->needsPaint ? w->updateRect : RECT{};
  return w->needsPaint;
}

BOOL WINAPI RedrawWindow(HWND hwnd, const RECT* rect, HRGN, UINT flags) {
  if (flags & RDW_INVALIDATE) InvalidateRect(hwnd, rect, (flags & RDW_ERASE) != 0);
  if (flags & RDW_VALIDATE) ValidateRect(hwnd, rect);
  if (flags & RDW_UPDATENOW) UpdateWindow(hwnd);
  return hwnd ? IsWindow(hwnd) : TRUE;
}

// A null window gives the screen's context. Null with ERROR_INVALID_WINDOW_HANDLE.
HDC WINAPI GetDC(HWND hwnd) {
  if (hwnd && !Find(hwnd)) return nullptr;
  return gdi::NewWindowDC(hwnd);
}

HDC WINAPI GetWindowDC(HWND hwnd) { return GetDC(hwnd); }

// 1 when released, 0 for a context that is not a window's.
int WINAPI ReleaseDC(HWND, HDC dc) {
  if (!dc || gdi::WindowOfDC(dc) == reinterpret_cast<HWND>(static_cast<intptr_t>(-1))) return 0;
  return DeleteDC(dc) ? 1 : 0;
}
