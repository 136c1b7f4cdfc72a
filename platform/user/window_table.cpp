// The live windows by handle. Handles are never reused, so a stale one stays invalid.
#include "user/window_table.h"

#include "user/dialog_state.h"
#include "windows.h"

namespace user {
namespace {

// Keeps one map from handle to shared window record, built on first use and not deleted, so
// lookups still work during process exit. AddWindow files a record and RemoveWindow drops the
// map's share of it. TopLevelWindows and RootOf tell top-level windows from children by
// IsChildStyle.
std::map<HWND, std::shared_ptr<Window>>& Table() {
  static auto* table = new std::map<HWND, std::shared_ptr<Window>>;
  return *table;
}

}  // namespace

Window::~Window() = default;

Window* Find(HWND hwnd) {
  auto it = Table().find(hwnd);
  // A record can be marked destroyed while it is still in the map. It counts as gone here, but
  // Hold still returns it.
  if (it == Table().end() || it->second->destroyed) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  return it->second.get();
}

std::shared_ptr<Window> Hold(HWND hwnd) {
  auto it = Table().find(hwnd);
  if (it == Table().end()) return nullptr;
  return it->second;
}

HWND AddWindow(std::shared_ptr<Window> w) {
  static uintptr_t next = 0x10000;
  // The first handle is 0x10002, and later ones stay even.
  next += 2;
  HWND h = reinterpret_cast<HWND>(next);
  w->handle = h;
  Table()[h] = std::move(w);
  return h;
}

void RemoveWindow(HWND hwnd) { Table().erase(hwnd); }

std::vector<HWND> TopLevelWindows() {
  std::vector<HWND> out;
  for (auto& [h, w] : Table())
    if (!w->destroyed && !IsChildStyle(*w)) out.push_back(h);
  return out;
}

bool IsChildStyle(const Window& w) { return (w.style & WS_CHILD) != 0 && w.parent != nullptr; }

Window* RootOf(Window* w) {
  while (w && IsChildStyle(*w)) {
    Window* p = Find(w->parent);
    if (!p) break;
    w = p;
  }
  return w;
}

}  // namespace user
