// A modal dialog from an extended template (the name-entry kind): typing, Enter, Esc, close box.
#include <gtest/gtest.h>

#include <string>

#include "kernel/resource_table.h"
#include "message_log.h"
#include "resource_bytes.h"
#include "testing/dialog_control.h"

using namespace usertest;
namespace t = platform::testing;

namespace {

// A name-entry template is built word by word in memory and run in two ways: by the system's modal
// call in Run, and by a hand-written loop over a modeless dialog. A DialogAnswer plays the user
// and has to be queued before the dialog starts, because Run returns only once the dialog has
// ended. The dialog procedures leave their outcome in globals, which the tests read afterwards
// together with the record in ShownDialogs.
Bytes NameDialog() {
  Bytes b;
  // Version 1 followed by 0xFFFF is how a reader tells an extended template from a plain one.
  b.Word(1);
  b.Word(0xFFFF);
  b.Dword(0);           // help id
  b.Dword(0);           // extended style
  b.Dword(0x80C800C8);  // WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS
  // Number of items; it must match the list written by the loop below.
  b.Word(2);
  for (int v : {0, 0, 186, 28}) b.Word(static_cast<uint16_t>(v));
  b.Word(0);  // no menu
  b.Word(0);  // dialog class
  b.Str(u"\uC774\uB984\uC744 \uC785\uB825\uD558\uC138\uC694");
  // Point size, weight, italic, charset and face name are present only because the style includes
  // DS_SETFONT; without it a reader would take these bytes for the first item.
  b.Word(8);
  b.Word(400);
  b.data.push_back(0);  // italic
  b.data.push_back(1);  // charset
  b.Str(u"MS Shell Dlg");
  struct Item {
    DWORD style;
    int x, y, cx, cy;
    DWORD id;
    WORD atom;
    std::u16string text;
  };
  for (const Item& it : {Item{0x50810080, 7, 7, 107, 14, 1000, 0x81, u""},
                         Item{0x50010001, 129, 7, 50, 14, IDOK, 0x80, u"\uD655\uC778"}}) {
    // Every item starts on a 4-byte boundary, and the strings before it can end on an odd word.
    b.Align4();
    b.Dword(0);
    b.Dword(0);
    b.Dword(it.style);
    for (int v : {it.x, it.y, it.cx, it.cy}) b.Word(static_cast<uint16_t>(v));
    b.Dword(it.id);
    // 0xFFFF announces that the class follows as a one-word atom, not as a string: 0x81 is the
    // edit box, 0x80 the button.
    b.Word(0xFFFF);
    b.Word(it.atom);
    b.Str(it.text);
    // No creation data follows the item.
    b.Word(0);
  }
  return b;
}

std::string g_name;
bool g_otherSeenBeforeOk = false;
bool g_okRan = false;

// Returning TRUE for WM_INITDIALOG leaves the initial focus to the dialog manager, which gives it
// to the edit box. OK copies the text out before EndDialog, while the control still exists; cancel
// leaves g_name and g_okRan untouched, so a test can tell the two paths apart.
INT_PTR CALLBACK NameProc(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg != WM_COMMAND) return FALSE;
  if (LOWORD(wp) == IDOK) {
    // Holds the 3000 characters of the longest name tested plus the terminator; GetDlgItemTextA
    // would cut anything longer than the buffer.
    char buf[4096];
    GetDlgItemTextA(dlg, 1000, buf, sizeof(buf));
    g_name = buf;
    g_okRan = true;
    // Sampled while the dialog is still up: the posted message can be in the log by now only if
    // the modal loop also serves other windows.
    g_otherSeenBeforeOk = !Messages(WM_USER + 9).empty();
    EndDialog(dlg, IDOK);
    return TRUE;
  }
  if (LOWORD(wp) == IDCANCEL) {
    EndDialog(dlg, IDCANCEL);
    return TRUE;
  }
  return FALSE;
}

class UserDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    g_name.clear();
    g_okRan = false;
    // The tests expect exactly one record per run, so those of earlier tests have to go.
    t::ClearShownDialogs();
    owner_ = CreateWindowExA(0, LoggingClass(), "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 600, 600, nullptr,
                             nullptr, nullptr, nullptr);
    Pump();
  }
  void TearDown() override { DestroyWindow(owner_); }
  INT_PTR Run() {
    static Bytes bytes = NameDialog();
    return DialogBoxIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(bytes.data.data()), owner_, &NameProc, 0);
  }
  HWND owner_ = nullptr;
};

TEST_F(UserDialogs, EnterReturnsOkWithTheTypedKoreanText) {
  HWND other = CreateWindowExA(0, LoggingClass(), "", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  PostMessageA(other, WM_USER + 9, 0, 0);  // another window's message, due while the dialog is up
  t::DialogAnswer a;
  a.typeIntoFocus = "꾸몽1";
  a.action = t::DialogAnswer::kPressEnter;
  t::AnswerNextDialog(a);
  EXPECT_EQ(Run(), IDOK);
  EXPECT_EQ(g_name, "꾸몽1");
  // Two Hangul syllables of 2 bytes each and one digit: 2 * 2 + 1 = 5.
  EXPECT_EQ(g_name.size(), 5u);  // code page 949 bytes
  EXPECT_TRUE(g_otherSeenBeforeOk);
  EXPECT_TRUE(IsWindowEnabled(owner_));
  ASSERT_EQ(t::ShownDialogs().size(), 1u);
  const t::ShownDialog& shown = t::ShownDialogs()[0];
  EXPECT_EQ(shown.caption, "이름을 입력하세요");
  EXPECT_EQ(shown.owner, owner_);
  EXPECT_TRUE(shown.ownerDisabled);
  EXPECT_EQ(shown.focusId, 1000);
  EXPECT_EQ(shown.result, IDOK);
  ASSERT_EQ(shown.controls.size(), 2u);
  EXPECT_EQ(shown.controls[0].className, "Edit");
  EXPECT_EQ(shown.controls[1].text, "확인");
  // Dialog units follow the font: the edit box is as wide as 107 of them, and the dialog is
  // centred over its owner.
  EXPECT_GT(shown.controls[0].rect.right - shown.controls[0].rect.left, 107);
  // The sum of two opposite edges is twice the centre, which avoids halving. With an owner from
  // 100 to 700 (800) and a dialog from 301 to 501 (802), dx is 2, so the limit of 2 allows the
  // centres to differ by one pixel.
  int dx = (shown.windowRect.left + shown.windowRect.right) - (shown.ownerRect.left + shown.ownerRect.right);
  int dy = (shown.windowRect.top + shown.windowRect.bottom) - (shown.ownerRect.top + shown.ownerRect.bottom);
  EXPECT_LE(std::abs(dx), 2);
  EXPECT_LE(std::abs(dy), 2);
  DestroyWindow(other);
}

TEST_F(UserDialogs, EscapeAndTheCloseBoxCancel) {
  for (auto action : {t::DialogAnswer::kPressEscape, t::DialogAnswer::kCloseBox}) {
    t::DialogAnswer a;
    a.typeIntoFocus = "abc";
    a.action = action;
    t::AnswerNextDialog(a);
    EXPECT_EQ(Run(), IDCANCEL);
    // Checks that the typed text did not go through the OK path on its way out.
    EXPECT_FALSE(g_okRan);
    EXPECT_TRUE(IsWindowEnabled(owner_));
  }
}

// The class library runs its own modal loop over a modeless dialog; answers reach it too.
bool g_ended = false;
// Ends the dialog by setting g_ended, which the test's loop checks before it waits for another
// message. OK borrows NameProc to read the text; cancel skips it, so g_name stays empty.
INT_PTR CALLBACK OwnLoopProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_COMMAND && (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL)) {
    if (LOWORD(wp) == IDOK) NameProc(dlg, msg, wp, lp);
    g_ended = true;
    return TRUE;
  }
  return msg == WM_INITDIALOG;
}

TEST_F(UserDialogs, AnswersReachADialogRunByItsOwnLoop) {
  static Bytes bytes = NameDialog();
  for (bool answered : {true, false}) {
    g_ended = false;
    g_name.clear();
    if (answered) {
      // No action is set, so this relies on the default one leading to IDOK; otherwise g_name
      // would not become "kim".
      t::DialogAnswer a;
      a.typeIntoFocus = "kim";
      t::AnswerNextDialog(a);
    }
    // DialogBox disables the owner by itself, but a modeless dialog does not, so the loop's caller
    // does it.
    EnableWindow(owner_, FALSE);
    HWND dlg = CreateDialogIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(bytes.data.data()), owner_,
                                          &OwnLoopProc, 0);
    ASSERT_TRUE(dlg);
    // The template's style has no WS_VISIBLE, so a modeless dialog stays hidden until shown.
    ShowWindow(dlg, SW_SHOW);
    MSG m;
    while (!g_ended && GetMessageA(&m, nullptr, 0, 0)) {
      // Gives the dialog its keyboard handling, such as Enter and Esc; a message it has processed
      // must not be dispatched again.
      if (IsDialogMessageA(dlg, &m)) continue;
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
    // The owner is enabled before the dialog goes, so that it can take the activation back.
    EnableWindow(owner_, TRUE);
    DestroyWindow(dlg);
    EXPECT_EQ(g_name, answered ? "kim" : "");  // unanswered: cancelled
  }
}

TEST_F(UserDialogs, EditTakesAnyLength) {
  std::string longName(3000, 'x');
  t::DialogAnswer a;
  a.typeIntoFocus = longName;
  t::AnswerNextDialog(a);
  EXPECT_EQ(Run(), IDOK);
  EXPECT_EQ(g_name, longName);
}

TEST_F(UserDialogs, ClickingTheButtonAndSettingTextWork) {
  t::DialogAnswer a;
  // Sets the text by control id, without going through the keyboard focus.
  a.setTexts = {{1000, "홍길동"}};
  a.action = t::DialogAnswer::kPressButton;
  a.button = IDOK;
  t::AnswerNextDialog(a);
  EXPECT_EQ(Run(), IDOK);
  EXPECT_EQ(g_name, "홍길동");
}

TEST_F(UserDialogs, UnansweredDialogIsCancelledWhenHeadless) {
  EXPECT_EQ(Run(), IDCANCEL);
  ASSERT_EQ(t::ShownDialogs().size(), 1u);
  EXPECT_EQ(t::ShownDialogs()[0].result, IDCANCEL);
}

TEST_F(UserDialogs, TruncatedTemplateOrMissingResourceGivesMinusOne) {
  static Bytes whole = NameDialog();
  // Half of a valid template: the header still looks right, but the data ends before the items it
  // promises.
  static std::vector<unsigned char> cut(whole.data.begin(), whole.data.begin() + whole.data.size() / 2);
  static const platform::ResourceEntry entry{5, 903, 0x0412, cut.data(), cut.size()};
  platform::RegisterResourceTable(&entry, 1);
  EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(903), owner_, &NameProc, 0), static_cast<INT_PTR>(-1));
  EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(904), owner_, &NameProc, 0), static_cast<INT_PTR>(-1));
  // A dialog that never came up must not leave its owner disabled.
  EXPECT_TRUE(IsWindowEnabled(owner_));
}

}  // namespace
