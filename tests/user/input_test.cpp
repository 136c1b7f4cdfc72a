// Keys and mouse from the toolkit: asynchronous state first, then the messages.
#include <gtest/gtest.h>

#include "message_log.h"
#include "testing/input_control.h"

using namespace usertest;
namespace t = platform::testing;

namespace {

// Simulated keys and mouse actions are sent to one focused window, then checked in two places: the
// asynchronous key state, which changes at once, and the message log, which fills when Pump runs
// the queue. The fixture empties both after creating the window, so that a test sees only its own
// input. Key state outlives a test's window, so a test that holds a key down also lets it go.
class UserInput : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    w_ = CreateWindowExA(0, LoggingClass(), "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr,
                         nullptr, nullptr);
    SetFocus(w_);
    Pump();
    for (int vk = 0; vk < 256; ++vk) GetAsyncKeyState(vk);  // clear "pressed since"
    Log().clear();
  }
  void TearDown() override { DestroyWindow(w_); }
  HWND w_ = nullptr;
};

TEST_F(UserInput, KeysReachTheAsyncStateBeforeTheirMessages) {
  struct Case {
    int vk;
    unsigned modifiers;
    UINT down, up;
  };
  // Holding Alt turns a key into a system key, so the Alt+Enter row expects the WM_SYSKEY pair.
  const Case cases[] = {
      {VK_SPACE, 0, WM_KEYDOWN, WM_KEYUP},   {VK_LEFT, 0, WM_KEYDOWN, WM_KEYUP},
      {VK_RIGHT, 0, WM_KEYDOWN, WM_KEYUP},   {VK_ESCAPE, 0, WM_KEYDOWN, WM_KEYUP},
      {VK_PAUSE, 0, WM_KEYDOWN, WM_KEYUP},   {VK_F12, 0, WM_KEYDOWN, WM_KEYUP},
      {'Q', 0, WM_KEYDOWN, WM_KEYUP},        {'7', 0, WM_KEYDOWN, WM_KEYUP},
      {VK_RETURN, t::kModAlt, WM_SYSKEYDOWN, WM_SYSKEYUP},
  };
  for (const Case& c : cases) {
    Log().clear();
    // Nothing is pumped before the state is queried, so the press itself has to update it.
    t::PressKey(c.vk, c.modifiers);
    // Released already, but pressed since the last query: bit 0 only, then nothing.
    EXPECT_EQ(GetAsyncKeyState(c.vk), 1) << c.vk;
    // The first query used up the "pressed since" bit.
    EXPECT_EQ(GetAsyncKeyState(c.vk), 0) << c.vk;
    Pump();
    auto downs = Messages(c.down, w_), ups = Messages(c.up, w_);
    // Picks out the message for this key, since a modifier can log messages of its own. If there
    // is none it returns a record with msg 0, and the ASSERT below fails with the key's code.
    auto find = [&](const std::vector<Logged>& v) {
      for (const Logged& l : v)
        if (l.wParam == static_cast<WPARAM>(c.vk)) return l;
      return Logged{nullptr, 0, 0, 0};
    };
    Logged d = find(downs), u = find(ups);
    ASSERT_EQ(d.msg, c.down) << c.vk;
    ASSERT_EQ(u.msg, c.up) << c.vk;
    EXPECT_EQ(d.lParam & 0xFFFF, 1) << "repeat count";
    // Bit 29 is the context code, set while Alt is held.
    EXPECT_EQ((d.lParam >> 29) & 1, c.modifiers & t::kModAlt ? 1 : 0) << c.vk;
    // A key-up message always has bit 31 (being released) and bit 30 (was down before) set.
    EXPECT_EQ((u.lParam >> 31) & 1, 1) << c.vk;
    EXPECT_EQ((u.lParam >> 30) & 1, 1) << c.vk;
  }
}

TEST_F(UserInput, HeldKeyStaysDownThroughAutoRepeat) {
  t::KeyDown(VK_LEFT);
  t::AutoRepeatKey(VK_LEFT, 3);
  EXPECT_NE(GetAsyncKeyState(VK_LEFT) & 0x8000, 0);
  Pump();
  auto downs = Messages(WM_KEYDOWN, w_);
  // One press and three repeats make four WM_KEYDOWN messages.
  EXPECT_EQ(downs.size(), 4u);
  EXPECT_TRUE(Messages(WM_KEYUP, w_).empty());
  // Stops the test here if the count is wrong, as downs[3] is read below.
  ASSERT_EQ(downs.size(), 4u);
  EXPECT_EQ((downs[0].lParam >> 30) & 1, 0);  // first press: was up
  EXPECT_EQ((downs[3].lParam >> 30) & 1, 1);  // repeats: already down
  t::KeyUp(VK_LEFT);
  EXPECT_EQ(GetAsyncKeyState(VK_LEFT) & 0x8000, 0);
}

TEST_F(UserInput, LosingActivationReleasesHeldKeys) {
  t::KeyDown(VK_SPACE);
  // The key is never released by the test before the state is checked, so the release has to come
  // from losing activation.
  t::UserActivateApp(false);
  Pump();
  auto app = Messages(WM_ACTIVATEAPP, w_);
  ASSERT_FALSE(app.empty());
  EXPECT_EQ(app.back().wParam, static_cast<WPARAM>(FALSE));
  EXPECT_EQ(GetAsyncKeyState(VK_SPACE) & 0x8000, 0);
  t::UserActivateApp(true);
  Pump();
  app = Messages(WM_ACTIVATEAPP, w_);
  EXPECT_EQ(app.back().wParam, static_cast<WPARAM>(TRUE));
  // Pairs with the KeyDown above, so that no held key is carried into the next test.
  t::KeyUp(VK_SPACE);
}

TEST_F(UserInput, TranslateMessageMakesCharacters) {
  t::PressKey('A');
  t::PressKey('A', t::kModShift);
  t::PressKey('B', t::kModControl);
  Pump();
  std::vector<WPARAM> chars;
  for (const Logged& l : Messages(WM_CHAR, w_)) chars.push_back(l.wParam);
  // Ctrl with a letter gives its control character: 'B' is 66, less 64 is 2. The Shift and Ctrl
  // keys themselves produce no WM_CHAR.
  EXPECT_EQ(chars, (std::vector<WPARAM>{'a', 'A', 2}));
}

TEST_F(UserInput, MouseMessagesCarryButtonsAndClientCoordinates) {
  t::MouseDown(w_, t::kLeft, 10, 20);
  t::MouseMove(w_, 15, 25);
  t::MouseUp(w_, t::kLeft, 15, 25);
  // Stands for the second press of a double click, so it needs a button-up of its own.
  t::MouseDoubleClick(w_, t::kLeft, 15, 25);
  t::MouseUp(w_, t::kLeft, 15, 25);
  t::MouseWheel(w_, -120, 5, 5);
  Pump();
  auto down = Messages(WM_LBUTTONDOWN, w_);
  ASSERT_EQ(down.size(), 1u);
  EXPECT_EQ(down[0].wParam & MK_LBUTTON, static_cast<WPARAM>(MK_LBUTTON));
  EXPECT_EQ(GET_X_LPARAM(down[0].lParam), 10);
  EXPECT_EQ(GET_Y_LPARAM(down[0].lParam), 20);
  auto move = Messages(WM_MOUSEMOVE, w_);
  ASSERT_FALSE(move.empty());
  EXPECT_EQ(move.back().wParam & MK_LBUTTON, static_cast<WPARAM>(MK_LBUTTON));
  EXPECT_EQ(Messages(WM_LBUTTONDBLCLK, w_).size(), 1u);  // the class has CS_DBLCLKS
  auto wheel = Messages(WM_MOUSEWHEEL, w_);
  ASSERT_EQ(wheel.size(), 1u);
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheel[0].wParam), -120);
  // WM_MOUSEWHEEL carries screen coordinates, unlike the other mouse messages here, so the client
  // point is converted before comparing.
  POINT screen{5, 5};
  ClientToScreen(w_, &screen);
  EXPECT_EQ(GET_X_LPARAM(wheel[0].lParam), screen.x);
  EXPECT_EQ(GET_Y_LPARAM(wheel[0].lParam), screen.y);
}

TEST_F(UserInput, CaptureSendsMouseToTheCapturingWindow) {
  HWND child = CreateWindowExA(0, LoggingClass(), "", WS_CHILD | WS_VISIBLE, 100, 100, 50, 50, w_, nullptr, nullptr,
                               nullptr);
  // SetCapture returns the previous holder, and there was none.
  EXPECT_EQ(SetCapture(child), nullptr);
  EXPECT_EQ(GetCapture(), child);
  // The point is relative to w_; the child starts at 100,100 there, so it receives 10,20.
  t::MouseMove(w_, 110, 120);
  Pump();
  auto moves = Messages(WM_MOUSEMOVE, child);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(GET_X_LPARAM(moves[0].lParam), 10);
  EXPECT_EQ(GET_Y_LPARAM(moves[0].lParam), 20);
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), nullptr);
  // No Pump is needed, as ReleaseCapture sends WM_CAPTURECHANGED directly.
  EXPECT_EQ(Messages(WM_CAPTURECHANGED, child).size(), 1u);
}

}  // namespace
