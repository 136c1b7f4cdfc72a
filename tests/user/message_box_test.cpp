// Message boxes: answered by the test control, recorded with owner, caption, text and style.
#include <gtest/gtest.h>

#include "message_log.h"
#include "testing/message_box_control.h"

using namespace usertest;
namespace t = platform::testing;

TEST(UserMessageBoxes, AnswersAndRecordsEachBox) {
  // The record of shown boxes outlives a single test, so it is emptied first; the count of three
  // and the indexes below depend on that.
  t::ClearMessageBoxesShown();
  HWND owner = CreateWindowExA(0, LoggingClass(), "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                               nullptr);
  // The answer is queued before the call, because the box returns its result at once.
  t::AnswerNextMessageBox(IDCANCEL);
  EXPECT_EQ(MessageBoxA(owner, "Windows 소켓을 초기화하지 못했습니다.", "quorbent", MB_OKCANCEL | MB_ICONEXCLAMATION),
            IDCANCEL);
  // Unanswered under the headless platform: the default button.
  EXPECT_EQ(MessageBoxA(nullptr, "text", nullptr, MB_OK | MB_ICONERROR), IDOK);
  // MB_DEFBUTTON2 makes the second of Yes and No the default, so an unanswered box gives IDNO.
  EXPECT_EQ(MessageBoxA(nullptr, "q", "c", MB_YESNO | MB_DEFBUTTON2), IDNO);
  const auto& shown = t::MessageBoxesShown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].owner, owner);
  EXPECT_EQ(shown[0].caption, "quorbent");
  EXPECT_EQ(shown[0].text, "Windows 소켓을 초기화하지 못했습니다.");
  EXPECT_EQ(shown[0].style, static_cast<UINT>(MB_OKCANCEL | MB_ICONEXCLAMATION));
  EXPECT_EQ(shown[0].result, IDCANCEL);
  EXPECT_EQ(shown[1].owner, nullptr);
  // The second box passed a null caption, which is recorded as the title "Error".
  EXPECT_EQ(shown[1].caption, "Error");
  // The mask keeps just the icon bits of the style.
  EXPECT_EQ(shown[1].style & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  DestroyWindow(owner);
}
