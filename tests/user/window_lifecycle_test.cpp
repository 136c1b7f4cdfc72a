// Creating, subclassing and destroying windows: message order and bad handles.
#include <gtest/gtest.h>

#include "message_log.h"
#include "testing/input_control.h"

using namespace usertest;

namespace {

// The procedure that Subclass forwards to; it must be set before the subclassed window gets a
// message that is to be handled.
WNDPROC g_previous = nullptr;
int g_subclassed = 0;

// Counts one chosen message and passes every message on, so LoggingProc still records it and
// default processing still happens.
LRESULT CALLBACK Subclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER + 7) ++g_subclassed;
  return CallWindowProcA(g_previous, hwnd, msg, wParam, lParam);
}

// The log and the hooks are static and shared by all tests, so both are cleared before each one; a
// hook left in place would still answer messages in the next test.
class UserWindowLifecycle : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
};

TEST_F(UserWindowLifecycle, CreationSendsCreateStructThenSizeAndMove) {
  int cx = 0, cy = 0;
  // The hook copies the requested size out while the CREATESTRUCT is valid, during the message.
  // Returning false lets LoggingProc go on to default processing, so creation succeeds.
  Hooks()[WM_CREATE] = [&](HWND, WPARAM, LPARAM lp, LRESULT*) {
    auto* cs = reinterpret_cast<CREATESTRUCTA*>(lp);
    cx = cs->cx;
    cy = cs->cy;
    return false;
  };
  HWND w = CreateWindowExA(0, LoggingClass(), "frame", WS_OVERLAPPEDWINDOW, 10, 20, 300, 200, nullptr, nullptr,
                           nullptr, nullptr);
  ASSERT_TRUE(w);
  EXPECT_EQ(cx, 300);
  EXPECT_EQ(cy, 200);
  std::vector<UINT> order;
  // Creation may log other messages too; only the five whose relative order matters are kept.
  // WM_GETMINMAXINFO comes even before WM_NCCREATE.
  for (const Logged& l : Log())
    if (l.msg == WM_GETMINMAXINFO || l.msg == WM_NCCREATE || l.msg == WM_CREATE || l.msg == WM_SIZE || l.msg == WM_MOVE)
      order.push_back(l.msg);
  EXPECT_EQ(order, (std::vector<UINT>{WM_GETMINMAXINFO, WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE}));
  EXPECT_FALSE(IsWindowVisible(w));  // created hidden without WS_VISIBLE
  char title[16];
  // The returned length leaves out the terminator, so "frame" gives 5.
  EXPECT_EQ(GetWindowTextA(w, title, sizeof(title)), 5);
  EXPECT_STREQ(title, "frame");
  DestroyWindow(w);
}

TEST_F(UserWindowLifecycle, CreateRefusedByHandlerFails) {
  // A result of -1 from WM_CREATE refuses the window. The hook must return true, or LoggingProc
  // would drop the -1 and return the default result.
  Hooks()[WM_CREATE] = [](HWND, WPARAM, LPARAM, LRESULT* r) {
    *r = -1;
    return true;
  };
  HWND w = CreateWindowExA(0, LoggingClass(), "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(w, nullptr);
  // The caller gets no handle from a refused creation, so it is taken from the last logged
  // WM_NCDESTROY, which also shows that the half-made window was torn down.
  ASSERT_FALSE(Messages(WM_NCDESTROY).empty());
  EXPECT_FALSE(IsWindow(Messages(WM_NCDESTROY).back().hwnd));
}

// WM_DESTROY runs down the tree while the children still exist, and WM_NCDESTROY runs back up, so
// a parent's last message comes after those of its descendants.
TEST_F(UserWindowLifecycle, DestroyOrderParentFirstThenChildrenForNcDestroy) {
  HWND top = CreateWindowExA(0, LoggingClass(), "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
  HWND child = CreateWindowExA(0, LoggingClass(), "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top, nullptr, nullptr, nullptr);
  HWND grandchild = CreateWindowExA(0, LoggingClass(), "", WS_CHILD, 0, 0, 10, 10, child, nullptr, nullptr, nullptr);
  // Creation messages are dropped so that the log holds only the teardown.
  Log().clear();
  ASSERT_TRUE(DestroyWindow(top));
  std::vector<std::pair<UINT, HWND>> seen;
  for (const Logged& l : Log())
    if (l.msg == WM_DESTROY || l.msg == WM_NCDESTROY) seen.push_back({l.msg, l.hwnd});
  std::vector<std::pair<UINT, HWND>> expected = {{WM_DESTROY, top},          {WM_DESTROY, child},
                                                 {WM_DESTROY, grandchild},   {WM_NCDESTROY, grandchild},
                                                 {WM_NCDESTROY, child},      {WM_NCDESTROY, top}};
  EXPECT_EQ(seen, expected);
  for (HWND h : {top, child, grandchild}) EXPECT_FALSE(IsWindow(h));
}

TEST_F(UserWindowLifecycle, SubclassingThroughTheWindowLongChainsProcedures) {
  HWND w = CreateWindowExA(0, LoggingClass(), "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  // The call returns the procedure it replaces, which Subclass needs for chaining. No message is
  // sent between the swap and this assignment by the test itself.
  g_previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(w, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&Subclass)));
  EXPECT_EQ(g_previous, &LoggingProc);
  g_subclassed = 0;
  SendMessageA(w, WM_USER + 7, 0, 0);
  EXPECT_EQ(g_subclassed, 1);
  EXPECT_EQ(Messages(WM_USER + 7).size(), 1u);  // the original still ran
  // A procedure does not fit the 32-bit form: it is refused and the subclass stays.
  SetLastError(0);
  // The Ptr form above takes a full pointer; this one takes a LONG, too narrow for a 64-bit
  // address.
  EXPECT_EQ(SetWindowLongA(w, GWL_WNDPROC, 1234), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(w, GWL_WNDPROC)), &Subclass);
  // An ordinary 32-bit value is still accepted by the same function, so the refusal concerns the
  // index and not the call.
  SetWindowLongA(w, GWL_USERDATA, 1234);
  EXPECT_EQ(GetWindowLongA(w, GWL_USERDATA), 1234);
  DestroyWindow(w);
}

TEST_F(UserWindowLifecycle, StyleChangeIsAppliedToTheFrame) {
  HWND w = CreateWindowExA(0, LoggingClass(), "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 300, nullptr, nullptr, nullptr, nullptr);
  RECT before, after;
  GetClientRect(w, &before);
  // The new style drops the caption and the sizing border but leaves the window size at 300 by
  // 300.
  SetWindowLongA(w, GWL_STYLE, static_cast<LONG>(WS_POPUP | WS_SYSMENU));
  GetClientRect(w, &after);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(w, GWL_STYLE)), WS_POPUP | WS_SYSMENU);
  // No frame left: the whole window is client area.
  EXPECT_EQ(after.right, 300);
  EXPECT_EQ(after.bottom, 300);
  // The client area was smaller at first, which proves that a frame was there to lose.
  EXPECT_LT(before.bottom, 300);
  DestroyWindow(w);
}

TEST_F(UserWindowLifecycle, BadHandlesFailWithTheWindowHandleError) {
  HWND w = CreateWindowExA(0, LoggingClass(), "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  DestroyWindow(w);
  // The loop covers two kinds of bad handle: one that was valid and is destroyed, and one that
  // never named a window.
  HWND bogus = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x12345));
  for (HWND h : {w, bogus}) {
    RECT r;
    SetLastError(0);
    EXPECT_FALSE(GetClientRect(h, &r));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    // The error is cleared before each call so that a code left by the previous one cannot pass
    // the check.
    SetLastError(0);
    // ShowWindow returns the earlier visibility, so FALSE alone could mean a hidden window; the
    // last error settles it.
    EXPECT_FALSE(ShowWindow(h, SW_SHOW));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_EQ(SendMessageA(h, WM_CLOSE, 0, 0), 0);  // harmless on a dead handle
    EXPECT_FALSE(PostMessageA(h, WM_USER, 0, 0));
    EXPECT_FALSE(DestroyWindow(h));
  }
}

TEST_F(UserWindowLifecycle, PostedMessagesForADestroyedWindowAreDropped) {
  HWND w = CreateWindowExA(0, LoggingClass(), "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  // Posting only queues the message, so it is still waiting when the window is destroyed.
  PostMessageA(w, WM_USER + 1, 0, 0);
  DestroyWindow(w);
  Log().clear();
  Pump();
  EXPECT_TRUE(Messages(WM_USER + 1).empty());
}

TEST_F(UserWindowLifecycle, WindowDestroyedInsideItsOwnSendIsSafe) {
  // The window is gone before its procedure returns. Returning true keeps LoggingProc from passing
  // the dead handle to DefWindowProcA, and the result 42 must still reach the sender.
  Hooks()[WM_USER + 2] = [](HWND h, WPARAM, LPARAM, LRESULT* r) {
    DestroyWindow(h);
    *r = 42;
    return true;
  };
  HWND w = CreateWindowExA(0, LoggingClass(), "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(SendMessageA(w, WM_USER + 2, 0, 0), 42);
  EXPECT_FALSE(IsWindow(w));
}

TEST_F(UserWindowLifecycle, CloseBoxClosesThroughDefaultProcessing) {
  HWND w = CreateWindowExA(0, LoggingClass(), "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                           nullptr, nullptr);
  // Messages from creation and showing are drained and cleared, so the counts below belong to the
  // close alone.
  Pump();
  Log().clear();
  // The close goes through two default steps: WM_SYSCOMMAND makes DefWindowProcA send WM_CLOSE,
  // and WM_CLOSE makes it destroy the window.
  platform::testing::UserClose(w);
  Pump();
  EXPECT_EQ(Messages(WM_SYSCOMMAND).size(), 1u);
  EXPECT_EQ(Messages(WM_CLOSE).size(), 1u);
  EXPECT_FALSE(IsWindow(w));
}

TEST_F(UserWindowLifecycle, ClassRegistrationErrors) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = &LoggingProc;
  // LoggingClass registers the class on its first call, so the name is already taken when
  // RegisterClassA runs.
  wc.lpszClassName = LoggingClass();
  SetLastError(0);
  EXPECT_EQ(RegisterClassA(&wc), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
  SetLastError(0);
  EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
  HWND w = CreateWindowExA(0, LoggingClass(), "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  // Loading a system cursor again gives the same shared handle, so the class value can be compared
  // directly.
  EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrA(w, GCL_HCURSOR)), LoadCursorA(nullptr, IDC_ARROW));
  DestroyWindow(w);
}

}  // namespace
