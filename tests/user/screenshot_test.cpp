// A 600 by 600 frame with a menu bar and a child window, captured as the user sees it.
#include <gtest/gtest.h>

#include <vector>

#include "message_log.h"
#include "png_writer.h"
#include "testing/window_capture.h"
#include "user/window_surface.h"

using namespace usertest;

TEST(UserScreenshot, FrameWithMenuBarAndChildShowsThem) {
  HMENU bar = CreateMenu(), file = CreatePopupMenu();
  AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(file, MF_STRING, 57665, "끝내기(&X)");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "파일(&F)");
  HWND frame = CreateWindowExA(0, LoggingClass(), "Untitled - quorbent", WS_OVERLAPPEDWINDOW, 0, 0, 600, 600, nullptr,
                               bar, nullptr, nullptr);
  RECT client;
  GetClientRect(frame, &client);
  HWND view = CreateWindowExA(0, LoggingClass(), "", WS_CHILD | WS_VISIBLE, 0, 0, client.right, client.bottom, frame,
                              nullptr, nullptr, nullptr);
  ShowWindow(frame, SW_SHOW);
  UpdateWindow(frame);
  // A picture presented into the child: a blue-to-red gradient with a white square in the middle.
  int w = 256, h = 256;
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool square = x >= 96 && x < 160 && y >= 96 && y < 160;
      pixels[static_cast<size_t>(y) * w + x] = square ? 0xFFFFFF : (static_cast<uint32_t>(x) << 16) | (255 - x);
    }
  ASSERT_TRUE(platform::PresentToWindow(view, pixels.data(), w, h, w * 4, nullptr));
  Pump();

  std::vector<uint32_t> shot;
  int sw = 0, sh = 0;
  ASSERT_TRUE(platform::testing::CaptureWindow(frame, shot, sw, sh));
  ASSERT_TRUE(WritePng(ScreenshotDir() + "/user_frame_menu_child.png", shot.data(), sw, sh, sw * 4));
  EXPECT_EQ(sw, client.right);
  EXPECT_EQ(sh, client.bottom + 20);  // client area and the menu bar above it
  auto at = [&](int x, int y) { return shot[static_cast<size_t>(y) * sw + x] & 0xFFFFFF; };
  // The menu bar has text on it: not one colour.
  bool varied = false;
  for (int x = 0; x < 80 && !varied; ++x)
    for (int y = 2; y < 18; ++y) varied |= at(x, y) != at(0, 10);
  EXPECT_TRUE(varied);
  // The child shows the stretched picture: blue at the left, red at the right, white centre.
  int top = 20;
  uint32_t left = at(2, top + sh / 4), right = at(sw - 3, top + sh / 4), centre = at(sw / 2, top + (sh - 20) / 2);
  EXPECT_GT(left & 0xFF, 0xE0u);
  EXPECT_GT((right >> 16) & 0xFF, 0xE0u);
  EXPECT_EQ(centre, 0xFFFFFFu);
  std::vector<uint32_t> presented;
  int pw = 0, ph = 0;
  ASSERT_TRUE(platform::ReadWindowPixels(view, presented, pw, ph));
  EXPECT_EQ(pw, client.right);
  EXPECT_EQ(ph, client.bottom);
  DestroyWindow(frame);
}
