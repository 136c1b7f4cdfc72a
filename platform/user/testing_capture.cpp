// What a window shows on the screen, for screenshots in tests.
#include "native/native_window.h"
#include "testing/window_capture.h"
#include "user/window_internal.h"

namespace platform::testing {

bool CaptureWindow(HWND hwnd, std::vector<uint32_t>& pixels, int& width, int& height) {
  user::Window* w = user::Find(hwnd);
  return w && native::Grab(w->native, pixels, width, height);
}

}  // namespace platform::testing
