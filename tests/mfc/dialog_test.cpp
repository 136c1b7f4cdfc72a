// Modal dialogs from a template with data exchange, answered through the test control:
// opening shows the member, OK takes the control's text back, Escape leaves it alone.
#include <gtest/gtest.h>

#include "sample_classes.h"
#include "testing/dialog_control.h"

namespace {

namespace pt = platform::testing;

class NameDialog : public CDialog {
 public:
  explicit NameDialog(CWnd* parent = nullptr) : CDialog(IDD_NAME, parent) {}
  CString m_strName;

 protected:
  // One method serves both directions: pDX carries the direction, and DDX_Text copies to or from
  // the control accordingly.
  void DoDataExchange(CDataExchange* pDX) override {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NAME_EDIT, m_strName);
  }
};

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The record of shown dialogs outlives a test, and the tests count its entries, so it starts
    // out empty.
    pt::ClearShownDialogs();
    owner_.CreateEx(0, NULL, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 500, 400,
                    NULL, NULL);
  }
  void TearDown() override { owner_.DestroyWindow(); }
  CWnd owner_;
};

TEST_F(DialogTest, OkTransfersTheControlToTheMember) {
  NameDialog dlg(&owner_);
  dlg.m_strName = "old";
  pt::DialogAnswer answer;
  answer.setTexts = {{IDC_NAME_EDIT, "꾸몽"}};
  answer.action = pt::DialogAnswer::kPressEnter;
  // The answer has to be queued before DoModal, which does not return until the dialog has closed.
  pt::AnswerNextDialog(answer);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_STREQ(dlg.m_strName, "꾸몽");
  ASSERT_EQ(pt::ShownDialogs().size(), 1u);
  const pt::ShownDialog& shown = pt::ShownDialogs()[0];
  EXPECT_EQ(shown.caption, "이름을 입력하세요");
  EXPECT_EQ(shown.owner, owner_.m_hWnd);
  EXPECT_TRUE(shown.ownerDisabled);
  EXPECT_EQ(shown.focusId, IDC_NAME_EDIT) << "the first tab stop";
  // The record holds the controls as they were on opening, before the answer's text went in, so it
  // still shows "old".
  bool sawOld = false;
  for (const auto& c : shown.controls)
    if (c.id == IDC_NAME_EDIT) sawOld = c.text == "old";
  EXPECT_TRUE(sawOld) << "opening transferred the member to the control";
  // Centred over the owner.
  const int dialogMid = (shown.windowRect.left + shown.windowRect.right) / 2;
  const int ownerMid = (shown.ownerRect.left + shown.ownerRect.right) / 2;
  // Halving whole numbers can move each middle by half a pixel, hence the tolerance of one.
  EXPECT_LE(std::abs(dialogMid - ownerMid), 1);
  EXPECT_TRUE(IsWindowEnabled(owner_.m_hWnd)) << "the owner is enabled again";
}

TEST_F(DialogTest, EscapeAndCloseBoxCancelWithoutTransfer) {
  // Each round builds its own dialog and queues its own answer, as one answer serves one dialog.
  for (auto action : {pt::DialogAnswer::kPressEscape, pt::DialogAnswer::kCloseBox}) {
    NameDialog dlg(&owner_);
    dlg.m_strName = "kept";
    pt::DialogAnswer answer;
    answer.setTexts = {{IDC_NAME_EDIT, "typed"}};
    answer.action = action;
    pt::AnswerNextDialog(answer);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_STREQ(dlg.m_strName, "kept");
  }
}

TEST_F(DialogTest, EmptyTextGivesAnEmptyMember) {
  NameDialog dlg(&owner_);
  // The member starts filled, so that an empty result can come only from the transfer.
  dlg.m_strName = "x";
  pt::DialogAnswer answer;
  answer.setTexts = {{IDC_NAME_EDIT, ""}};
  // OK is pressed here as a button by its id, a different route from the Enter key used above.
  answer.action = pt::DialogAnswer::kPressButton;
  answer.button = IDOK;
  pt::AnswerNextDialog(answer);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(dlg.m_strName.IsEmpty());
}

TEST_F(DialogTest, MissingTemplateIsMinusOne) {
  // No template has the number 777. The u suffix picks the constructor that takes a numeric id.
  CDialog dlg(777u, &owner_);
  EXPECT_EQ(dlg.DoModal(), -1);
  EXPECT_TRUE(pt::ShownDialogs().empty());
}

}  // namespace
