// Menus from templates and code, shown as the native menu bar and used as a user would.
#include <gtest/gtest.h>

#include "kernel/resource_table.h"
#include "message_log.h"
#include "resource_bytes.h"
#include "testing/input_control.h"

using namespace usertest;

namespace {

// The game's menu: popup "파일(&F)" with a separator and "끝내기(&X)" = ID_APP_EXIT.
Bytes GameMenu() {
  Bytes b;
  b.Word(0);
  b.Word(0);
  b.Word(MF_POPUP | MF_END);
  b.Str(u"\uD30C\uC77C(&F)");
  b.Word(0);  // separator: no flags, id 0, empty text
  b.Word(0);
  b.Str(u"");
  b.Word(MF_END);
  b.Word(57665);
  b.Str(u"\uB05D\uB0B4\uAE30(&X)");
  return b;
}

TEST(UserMenus, TemplateLoadsWithItsKoreanTextAndIds) {
  static Bytes bytes = GameMenu();
  static const platform::ResourceEntry entry{4, 902, 0x0412, bytes.data.data(), bytes.data.size()};
  platform::RegisterResourceTable(&entry, 1);
  HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(902));
  ASSERT_TRUE(menu);
  ASSERT_EQ(GetMenuItemCount(menu), 1);
  char text[32];
  GetMenuStringA(menu, 0, text, sizeof(text), MF_BYPOSITION);
  EXPECT_STREQ(text, "파일(&F)");  // code page 949 bytes, as the system compares them
  HMENU file = GetSubMenu(menu, 0);
  ASSERT_EQ(GetMenuItemCount(file), 2);
  EXPECT_TRUE(GetMenuState(file, 0, MF_BYPOSITION) & MF_SEPARATOR);
  EXPECT_EQ(GetMenuItemID(file, 1), 57665u);
  DestroyMenu(menu);
  EXPECT_FALSE(IsMenu(file));
}

TEST(UserMenus, ChoosingAnItemRunsTheMenuLoopThenTheCommand) {
  Reset();
  HMENU bar = CreateMenu(), file = CreatePopupMenu();
  AppendMenuA(file, MF_STRING, 40001, "&Open");
  AppendMenuA(file, MF_STRING | MF_GRAYED, 40002, "&Gray");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
  HWND w = CreateWindowExA(0, LoggingClass(), "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                           nullptr, nullptr);
  RECT clientBefore;
  GetClientRect(w, &clientBefore);
  ASSERT_TRUE(SetMenu(w, bar));
  EXPECT_EQ(GetMenu(w), bar);
  RECT clientAfter;
  GetClientRect(w, &clientAfter);
  EXPECT_EQ(clientAfter.bottom, clientBefore.bottom);  // the window grew by the bar
  Pump();
  Log().clear();
  EXPECT_FALSE(platform::testing::UserChooseMenuItem(w, 40002));  // grayed
  Log().clear();
  ASSERT_TRUE(platform::testing::UserChooseMenuItem(w, 40001));
  Pump();
  std::vector<UINT> order;
  for (const Logged& l : Log())
    if (l.msg == WM_ENTERMENULOOP || l.msg == WM_INITMENUPOPUP || l.msg == WM_EXITMENULOOP || l.msg == WM_COMMAND)
      order.push_back(l.msg);
  EXPECT_EQ(order, (std::vector<UINT>{WM_ENTERMENULOOP, WM_INITMENUPOPUP, WM_EXITMENULOOP, WM_COMMAND}));
  auto commands = Messages(WM_COMMAND, w);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].wParam, static_cast<WPARAM>(40001));
  EXPECT_EQ(commands[0].lParam, 0);
  DestroyWindow(w);
  EXPECT_FALSE(IsMenu(bar));  // went with its window
}

}  // namespace
