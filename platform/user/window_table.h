// Inside user/: the window and class records behind HWND and class names.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "native/native_window.h"
#include "win_user.h"

namespace user {

struct WindowClass {
  std::string name;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int clsExtra = 0;
  int wndExtra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HICON iconSmall = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  std::string menuName;  // "#123" for a numeric resource
  ATOM atom = 0;
  bool builtin = false;
  native::Kind kind = native::Kind::kChild;
  std::vector<LONG_PTR> extra;
};

struct DialogState;

struct Window {
  HWND handle = nullptr;
  std::shared_ptr<WindowClass> cls;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent = nullptr;  // child windows
  HWND owner = nullptr;   // top-level windows
  HMENU menu = nullptr;   // top-level: the menu bar
  UINT_PTR id = 0;        // child: the control id
  HINSTANCE instance = nullptr;
  LONG_PTR userData = 0;
  std::string text;
  native::NativeWindow* native = nullptr;
  RECT rect{};  // window rectangle: screen (top-level) or parent-client coordinates (child)
  bool visible = false;
  bool enabled = true;
  int showState = 0;  // 0 normal, 1 minimised, 2 maximised
  RECT normalRect{};  // where SW_RESTORE puts a minimised or maximised window
  bool destroyed = false;
  bool created = false;  // WM_CREATE done
  bool needsPaint = false;
  bool needsErase = false;
  RECT updateRect{};
  HCURSOR cursor = nullptr;
  std::vector<HWND> children;  // in creation (z) order
  std::vector<LONG_PTR> extra;
  std::map<std::string, HANDLE> props;
  std::unique_ptr<DialogState> dialog;
  ~Window();
};

// The live window, or null with ERROR_INVALID_WINDOW_HANDLE set.
Window* Find(HWND hwnd);
// Keeps a window's record alive across a call that may destroy it.
std::shared_ptr<Window> Hold(HWND hwnd);
HWND AddWindow(std::shared_ptr<Window> w);
void RemoveWindow(HWND hwnd);
std::vector<HWND> TopLevelWindows();
bool IsChildStyle(const Window& w);

std::shared_ptr<WindowClass> FindClass(LPCSTR name);
void RegisterBuiltinClasses();
std::string ClassKey(LPCSTR name);

// The top-level window a window belongs to.
Window* RootOf(Window* w);

}  // namespace user
