// A size imposed on new main windows, as a window manager may impose it.
#include "user/imposed_window_size.h"

#include "testing/window_size_control.h"

namespace user {
namespace {

int g_width = 0, g_height = 0;
int g_remaining = 0;

}  // namespace

bool TakeImposedWindowSize(DWORD style, int& cx, int& cy) {
  if (g_remaining <= 0 || (style & (WS_CHILD | WS_POPUP))) return false;
  --g_remaining;
  cx = g_width;
  cy = g_height;
  return true;
}

}  // namespace user

namespace platform::testing {

void ImposeWindowSize(int width, int height, int count) {
  user::g_width = width < 0 ? 0 : width;
  user::g_height = height < 0 ? 0 : height;
  user::g_remaining = count;
}

void ClearImposedWindowSize() { user::g_remaining = 0; }

}  // namespace platform::testing
