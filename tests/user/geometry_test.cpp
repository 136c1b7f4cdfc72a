// Frames, client areas and size changes.
#include <gtest/gtest.h>

#include <array>

#include "message_log.h"
#include "testing/input_control.h"

using namespace usertest;

namespace {

// These tests compare the sizes and positions that windows report with what AdjustWindowRect, the
// resize calls and the coordinate conversions predict. Reset runs before each test, and window
// messages are collected in the shared log. Tests that count or order messages clear that log
// after creating their window, so that only the action under test is in it.
class UserGeometry : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
};

// The frame the platform reports is exactly what AdjustWindowRect adds, with a menu or without.
TEST_F(UserGeometry, WindowMinusClientIsWhatAdjustWindowRectAdds) {
  for (bool withMenu : {false, true}) {
    HMENU menu = nullptr;
    if (withMenu) {
      menu = CreateMenu();
      AppendMenuA(menu, MF_STRING, 100, "&File");
    }
    HWND w = CreateWindowExA(0, LoggingClass(), "", WS_OVERLAPPEDWINDOW, 50, 60, 400, 300, nullptr, menu, nullptr,
                             nullptr);
    ASSERT_TRUE(w);
    RECT wr, cr;
    GetWindowRect(w, &wr);
    GetClientRect(w, &cr);
    // Starting from the client rectangle at 0,0, the adjusted left and top become negative by the
    // frame's thickness. With a border of 8, left is -8 and the client area starts 8 pixels inside
    // the window, which the origin checks below confirm.
    RECT adjusted = cr;
    AdjustWindowRect(&adjusted, WS_OVERLAPPEDWINDOW, withMenu);
    EXPECT_EQ(adjusted.right - adjusted.left, wr.right - wr.left) << "menu " << withMenu;
    EXPECT_EQ(adjusted.bottom - adjusted.top, wr.bottom - wr.top) << "menu " << withMenu;
    POINT origin{0, 0};
    ClientToScreen(w, &origin);
    EXPECT_EQ(origin.x - wr.left, -adjusted.left);
    EXPECT_EQ(origin.y - wr.top, -adjusted.top);
    // Destroys the menu too, as it is attached to the window.
    DestroyWindow(w);
  }
  RECT child{0, 0, 120, 80};
  // A child style without border or caption has no frame, so the rectangle must come back
  // unchanged.
  AdjustWindowRect(&child, WS_CHILD | WS_VISIBLE, FALSE);
  // EqualRect needs an address; the one-element array provides one for a temporary that lives
  // until the end of the statement.
  EXPECT_TRUE(EqualRect(&child, std::array<RECT, 1>{RECT{0, 0, 120, 80}}.data()));
}

TEST_F(UserGeometry, SetWindowPosAndUserResizeGiveWmSizeWithTheNewClientSize) {
  HWND w = CreateWindowExA(0, LoggingClass(), "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr,
                           nullptr, nullptr);
  Pump();
  Log().clear();
  // SetWindowPos takes the outer size, so the wanted 640 by 480 client area is first enlarged by
  // the frame.
  RECT frame{0, 0, 640, 480};
  AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
  SetWindowPos(w, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top, SWP_NOMOVE | SWP_NOZORDER);
  // There is no Pump before this: WM_SIZE has to be sent from within SetWindowPos.
  auto sizes = Messages(WM_SIZE, w);
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes[0].wParam, static_cast<WPARAM>(SIZE_RESTORED));
  EXPECT_EQ(LOWORD(sizes[0].lParam), 640);
  EXPECT_EQ(HIWORD(sizes[0].lParam), 480);

  Log().clear();
  // The size given here is that of the client area, as the checks below show.
  platform::testing::UserResize(w, 500, 350);
  Pump();
  std::vector<UINT> order;
  for (const Logged& l : Log())
    if (l.msg == WM_ENTERSIZEMOVE || l.msg == WM_SIZE || l.msg == WM_EXITSIZEMOVE) order.push_back(l.msg);
  EXPECT_EQ(order, (std::vector<UINT>{WM_ENTERSIZEMOVE, WM_SIZE, WM_EXITSIZEMOVE}));
  sizes = Messages(WM_SIZE, w);
  ASSERT_FALSE(sizes.empty());
  EXPECT_EQ(LOWORD(sizes.back().lParam), 500);
  EXPECT_EQ(HIWORD(sizes.back().lParam), 350);
  RECT cr;
  GetClientRect(w, &cr);
  EXPECT_EQ(cr.right, 500);
  EXPECT_EQ(cr.bottom, 350);
  DestroyWindow(w);
}

TEST_F(UserGeometry, MinimumTrackingSizeFromWmGetMinMaxInfoLimitsTheUser) {
  // Installed before the window exists, because WM_GETMINMAXINFO is already sent during creation.
  // The minimum applies to the outer window, so the test measures GetWindowRect and not the client
  // area.
  Hooks()[WM_GETMINMAXINFO] = [](HWND, WPARAM, LPARAM lp, LRESULT*) {
    auto* mmi = reinterpret_cast<MINMAXINFO*>(lp);
    mmi->ptMinTrackSize = POINT{200, 200};
    return true;
  };
  HWND w = CreateWindowExA(0, LoggingClass(), "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 400, nullptr, nullptr,
                           nullptr, nullptr);
  platform::testing::UserResize(w, 50, 50);
  Pump();
  RECT wr;
  GetWindowRect(w, &wr);
  EXPECT_EQ(wr.right - wr.left, 200);
  EXPECT_EQ(wr.bottom - wr.top, 200);
  DestroyWindow(w);
}

TEST_F(UserGeometry, MinimiseAndRestoreReportTheirSizeTypes) {
  HWND w = CreateWindowExA(0, LoggingClass(), "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr,
                           nullptr, nullptr);
  RECT before;
  GetClientRect(w, &before);
  Log().clear();
  ShowWindow(w, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(w));
  ShowWindow(w, SW_RESTORE);
  EXPECT_FALSE(IsIconic(w));
  auto sizes = Messages(WM_SIZE, w);
  // Further WM_SIZE messages in between are allowed; only the first and the last are checked.
  ASSERT_GE(sizes.size(), 2u);
  EXPECT_EQ(sizes.front().wParam, static_cast<WPARAM>(SIZE_MINIMIZED));
  EXPECT_EQ(sizes.back().wParam, static_cast<WPARAM>(SIZE_RESTORED));
  // Restoring must report the client size from before the minimise.
  EXPECT_EQ(LOWORD(sizes.back().lParam), before.right);
  EXPECT_EQ(HIWORD(sizes.back().lParam), before.bottom);
  DestroyWindow(w);
}

TEST_F(UserGeometry, ChildCoordinatesConvertThroughTheParentsClientArea) {
  HWND top = CreateWindowExA(0, LoggingClass(), "", WS_OVERLAPPEDWINDOW, 100, 100, 400, 400, nullptr, nullptr, nullptr,
                             nullptr);
  HWND child = CreateWindowExA(0, LoggingClass(), "", WS_CHILD | WS_VISIBLE, 30, 40, 100, 100, top, nullptr, nullptr,
                               nullptr);
  POINT p{5, 6};
  ClientToScreen(child, &p);
  POINT topOrigin{0, 0};
  ClientToScreen(top, &topOrigin);
  // The child sits at 30,40 in the parent's client area and has no frame, so its point 5,6 lies at
  // 30 + 5 = 35 and 40 + 6 = 46 from the parent's origin.
  EXPECT_EQ(p.x, topOrigin.x + 35);
  EXPECT_EQ(p.y, topOrigin.y + 46);
  ScreenToClient(child, &p);
  EXPECT_EQ(p.x, 5);
  EXPECT_EQ(p.y, 6);
  RECT cr;
  GetClientRect(child, &cr);
  EXPECT_EQ(cr.right, 100);
  EXPECT_EQ(GetParent(child), top);
  // Destroys the child along with its parent.
  DestroyWindow(top);
}

}  // namespace
