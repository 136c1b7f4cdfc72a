// A window class whose procedure records every message, for tests of message order.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "windows.h"

namespace usertest {

struct Logged {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

inline std::vector<Logged>& Log() {
  static std::vector<Logged> log;
  return log;
}

// Per-window reactions a test installs (return true to skip the default).
inline std::map<UINT, std::function<bool(HWND, WPARAM, LPARAM, LRESULT*)>>& Hooks() {
  static std::map<UINT, std::function<bool(HWND, WPARAM, LPARAM, LRESULT*)>> hooks;
  return hooks;
}

inline LRESULT CALLBACK LoggingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Log().push_back({hwnd, msg, wParam, lParam});
  auto it = Hooks().find(msg);
  LRESULT r = 0;
  if (it != Hooks().end() && it->second(hwnd, wParam, lParam, &r)) return r;
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

inline const char* LoggingClass() {
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &LoggingProc;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = "QuorbentTestLogging";
    registered = RegisterClassA(&wc) != 0;
  }
  return "QuorbentTestLogging";
}

// Messages of one kind, in order.
inline std::vector<Logged> Messages(UINT msg, HWND hwnd = nullptr) {
  std::vector<Logged> out;
  for (const Logged& l : Log())
    if (l.msg == msg && (!hwnd || l.hwnd == hwnd)) out.push_back(l);
  return out;
}

// Dispatches everything queued (the toolkit pumped each time).
inline void Pump() {
  MSG m;
  for (int i = 0; i < 50; ++i) {
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (m.message == WM_QUIT) continue;
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
  }
}

inline void Reset() {
  Log().clear();
  Hooks().clear();
}

}  // namespace usertest
