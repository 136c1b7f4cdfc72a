// Monitors, display settings and metrics from the screens a test sets.
#include <gtest/gtest.h>

#include "message_log.h"
#include "testing/screen_control.h"

using namespace usertest;
namespace t = platform::testing;

TEST(UserScreens, MonitorsAndModesFollowTheScreens) {
  t::TestScreen a;
  a.rect = RECT{0, 0, 1280, 1024};
  a.workArea = RECT{0, 0, 1280, 984};
  a.registryWidth = 1024;
  a.registryHeight = 768;
  t::TestScreen b;
  b.rect = RECT{1280, 0, 3200, 1080};
  // The first screen, whose corner is at the origin, acts as the primary one, so the SM_CXSCREEN
  // check expects its width.
  t::SetScreens({a, b});
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
  EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
  // The virtual screen spans both rectangles, from 0 to 3200.
  EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 3200);

  // The left edge at 1500 puts the window wholly on the second screen, which starts at 1280.
  HWND w = CreateWindowExA(0, LoggingClass(), "", WS_OVERLAPPEDWINDOW, 1500, 100, 300, 300, nullptr, nullptr, nullptr,
                           nullptr);
  HMONITOR second = MonitorFromWindow(w, MONITOR_DEFAULTTOPRIMARY);
  MONITORINFOEXA mi{};
  mi.cbSize = sizeof(mi);
  ASSERT_TRUE(GetMonitorInfoA(second, reinterpret_cast<MONITORINFO*>(&mi)));
  EXPECT_EQ(mi.rcMonitor.left, 1280);
  EXPECT_EQ(mi.dwFlags, 0u);
  EXPECT_STREQ(mi.szDevice, "\\\\.\\DISPLAY2");
  // Moved clear of both screens, the window matches no monitor, so the default flag decides: the
  // primary one here, null for MONITOR_DEFAULTTONULL below.
  SetWindowPos(w, nullptr, -5000, -5000, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  HMONITOR primary = MonitorFromWindow(w, MONITOR_DEFAULTTOPRIMARY);
  ASSERT_TRUE(GetMonitorInfoA(primary, reinterpret_cast<MONITORINFO*>(&mi)));
  EXPECT_EQ(mi.dwFlags, static_cast<DWORD>(MONITORINFOF_PRIMARY));
  EXPECT_EQ(mi.rcWork.bottom, 984);
  EXPECT_EQ(MonitorFromWindow(w, MONITOR_DEFAULTTONULL), nullptr);

  DEVMODEA dm{};
  dm.dmSize = 156;
  // The registry mode is set apart from the current one, 1024 by 768 against 1280 by 1024, so
  // mixing up the two queries would show.
  ASSERT_TRUE(EnumDisplaySettingsA("\\\\.\\DISPLAY1", ENUM_REGISTRY_SETTINGS, &dm));
  EXPECT_EQ(dm.dmPelsWidth, 1024u);
  EXPECT_EQ(dm.dmPelsHeight, 768u);
  // The caller's structure size must come back unchanged.
  EXPECT_EQ(dm.dmSize, 156);
  ASSERT_TRUE(EnumDisplaySettingsA("\\\\.\\DISPLAY1", ENUM_CURRENT_SETTINGS, &dm));
  EXPECT_EQ(dm.dmPelsWidth, 1280u);
  EXPECT_FALSE(EnumDisplaySettingsA("\\\\.\\DISPLAY9", ENUM_CURRENT_SETTINGS, &dm));

  t::SetRemoteSession(1);
  EXPECT_EQ(GetSystemMetrics(SM_REMOTESESSION), 1);
  t::SetRemoteSession(0);
  EXPECT_EQ(GetSystemMetrics(SM_REMOTESESSION), 0);
  t::SetRemoteSession(-1);
  DestroyWindow(w);
  // The screens are shared state, so they are reset for later tests; the count is then not fixed
  // here and only a lower bound is checked.
  t::ResetScreens();
  EXPECT_GE(GetSystemMetrics(SM_CMONITORS), 1);
}
