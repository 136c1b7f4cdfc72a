/*
 * Feeds mouse and keyboard messages straight to single controls and checks three things: whether
 * the control took the message, its state fields, and the events it sent. The events arrive
 * through the dialog's callback, which appends to one process-wide list, so the tests empty that
 * list between steps. The focus pointer is shared in the same way. No message routing takes part:
 * the tests call the handlers themselves, hotkeys included, and so decide the order of press and
 * release.
 */
#include "toolkit_fixture.h"

namespace {

class ControlsTest : public ToolkitTest {
 protected:
  // The base goes first, since it resets the shared state and sets the callback these controls
  // report through. The dialog owns both controls, so the two pointers are valid only until the
  // base TearDown deletes them.
  void SetUp() override {
    ToolkitTest::SetUp();
    dialog_.AddButton(10, "OK", 100, 100, 80, 30, 'O', false, &button_);
    dialog_.AddCheckBox(20, "Check", 100, 150, 100, 16, false, 'C', false, &check_);
  }
  CGuiButton* button_ = nullptr;
  CGuiCheckBox* check_ = nullptr;
};

TEST_F(ControlsTest, ButtonClickCountsOnlyWhenReleasedInside) {
  const RecordedEvent click = {GUI_EVENT_BUTTON_CLICKED, 10, button_};
  // A double click is a press like any other.
  for (UINT press : {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}) {
    events().clear();
    EXPECT_TRUE(button_->OnMouse(press, Pt(110, 110), MK_LBUTTON, 0));
    EXPECT_TRUE(button_->m_bPressed);
    EXPECT_EQ(g_pGuiFocusControl, button_);
    EXPECT_TRUE(Release(button_, Pt(120, 120)));
    EXPECT_FALSE(button_->m_bPressed);
    EXPECT_EQ(events(), std::vector<RecordedEvent>{click});
    // Keyboard input off: the release gives the focus up.
    EXPECT_EQ(g_pGuiFocusControl, nullptr);
  }

  events().clear();
  EXPECT_FALSE(Press(button_, Pt(99, 110)));  // the right and bottom edges are outside, left inside
  // 180 is 100 + 80, the first column past the button.
  EXPECT_FALSE(Press(button_, Pt(180, 110)));
  EXPECT_TRUE(Press(button_, Pt(100, 100)));
  EXPECT_TRUE(Release(button_, Pt(300, 300)));  // outside: the press ends without a click
  EXPECT_FALSE(button_->m_bPressed);
  EXPECT_TRUE(events().empty());
  EXPECT_EQ(g_pGuiFocusControl, nullptr);
  EXPECT_FALSE(Release(button_, Pt(110, 110)));  // no press to end

  // With keyboard input on the button keeps the focus after the click.
  dialog_.m_bKeyboardInput = true;
  Press(button_, Pt(110, 110));
  Release(button_, Pt(110, 110));
  EXPECT_EQ(g_pGuiFocusControl, button_);
  EXPECT_EQ(events().size(), 1u);
  // A plain move is left untaken even with the focus on the button and the pointer over it.
  EXPECT_FALSE(button_->OnMouse(WM_MOUSEMOVE, Pt(110, 110), 0, 0));
}

TEST_F(ControlsTest, SpaceKeyPressesAndReleaseActs) {
  EXPECT_TRUE(Key(button_, WM_KEYUP, VK_SPACE));  // a key-up without a key-down
  EXPECT_TRUE(events().empty());
  EXPECT_TRUE(Key(button_, WM_KEYDOWN, VK_SPACE));
  // Bit 30 of lParam says the key was already down, which is how Windows marks auto-repeat. The
  // repeat is taken but must not count as a second press: one event follows in the end.
  EXPECT_TRUE(Key(button_, WM_KEYDOWN, VK_SPACE, 0x40000001));  // a repeat
  EXPECT_TRUE(button_->m_bPressed);
  // Return and the character message are refused while Space is held, and they do not end the
  // press, because the Space release still clicks.
  EXPECT_FALSE(Key(button_, WM_KEYDOWN, VK_RETURN));
  EXPECT_FALSE(Key(button_, WM_KEYUP, VK_RETURN));
  EXPECT_FALSE(Key(button_, WM_CHAR, VK_SPACE));
  EXPECT_TRUE(Key(button_, WM_KEYUP, VK_SPACE));
  EXPECT_EQ(events(), (std::vector<RecordedEvent>{{GUI_EVENT_BUTTON_CLICKED, 10, button_}}));

  EXPECT_TRUE(Key(check_, WM_KEYDOWN, VK_SPACE));
  EXPECT_TRUE(Key(check_, WM_KEYUP, VK_SPACE));
  EXPECT_TRUE(check_->m_bChecked);
}

TEST_F(ControlsTest, DisabledOrHiddenControlsTakeNoInputButAnswerHotkeys) {
  for (bool hide : {false, true}) {
    events().clear();
    // With hide false the controls are visible but disabled; with hide true they are enabled but
    // hidden.
    button_->m_bEnabled = hide;
    button_->m_bVisible = !hide;
    check_->m_bEnabled = hide;
    check_->m_bVisible = !hide;
    EXPECT_FALSE(Key(button_, WM_KEYDOWN, VK_SPACE));
    EXPECT_FALSE(Press(button_, Pt(110, 110)));
    EXPECT_FALSE(button_->m_bPressed);
    EXPECT_FALSE(Press(check_, Pt(105, 155)));
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(g_pGuiFocusControl, nullptr);
    button_->OnHotkeyPressed();
    bool checkedBefore = check_->m_bChecked;
    check_->OnHotkeyPressed();
    // The first pass checks the box and the second clears it again, so the expected value is the
    // opposite of the earlier one, not a constant.
    EXPECT_EQ(check_->m_bChecked, !checkedBefore);
    EXPECT_EQ(events(), (std::vector<RecordedEvent>{{GUI_EVENT_BUTTON_CLICKED, 10, button_},
                                                     {GUI_EVENT_CHECKBOX_CHANGED, 20, check_}}));
  }
}

TEST_F(ControlsTest, CheckBoxLayoutHitAndEvents) {
  // The box is a square as wide as the control is high: 100 + 16 = 116.
  EXPECT_EQ(check_->m_rcButton.right, 116);
  EXPECT_EQ(check_->m_rcText.left, 120);  // 16 * 1.25
  CGuiCheckBox* tall = nullptr;
  dialog_.AddCheckBox(21, "tall", 0, 300, 10, 15, false, 0, false, &tall);
  EXPECT_EQ(tall->m_rcText.left, 18);  // 15 * 1.25 truncated
  // Taller than wide: the box reaches past the bounding rectangle and still hits.
  EXPECT_EQ(tall->m_rcButton.right, 15);
  EXPECT_TRUE(Press(tall, Pt(13, 305)));
  Release(tall, Pt(13, 305));
  EXPECT_TRUE(tall->m_bChecked);
  // Keyboard input off: the check box takes no focus on a click.
  EXPECT_EQ(g_pGuiFocusControl, nullptr);
  dialog_.m_bKeyboardInput = true;
  // x 150 lies in the text, right of the box that ends at 116, so a click on the text works like
  // one on the box.
  Press(check_, Pt(150, 155));
  EXPECT_EQ(g_pGuiFocusControl, check_);
  Release(check_, Pt(150, 155));
  EXPECT_EQ(g_pGuiFocusControl, check_);  // only the button gives it up
  EXPECT_TRUE(check_->m_bChecked);
  EXPECT_EQ(events().back(), (RecordedEvent{GUI_EVENT_CHECKBOX_CHANGED, 20, check_}));

  // A program's change is reported only with the non-user-events flag, even when unchanged.
  events().clear();
  // The click above left the box checked, so this call does change it, silently. The second call
  // finds it already clear and still reports.
  check_->ApplyChecked(false, false);
  EXPECT_TRUE(events().empty());
  dialog_.m_bNonUserEvents = true;
  check_->ApplyChecked(false, false);
  EXPECT_EQ(events().size(), 1u);
  dialog_.m_pCallbackEvent = nullptr;
  check_->ApplyChecked(true, true);  // no callback: nothing to call
  EXPECT_TRUE(check_->m_bChecked);
}

TEST_F(ControlsTest, RadioClickOnCheckedButtonStaysCheckedAndReportsAgain) {
  CGuiRadioButton *a = nullptr, *b = nullptr;
  dialog_.AddRadioButton(31, 1, "a", 0, 200, 60, 16, true, 0, false, &a);
  dialog_.AddRadioButton(32, 1, "b", 0, 220, 60, 16, false, 'B', false, &b);
  const RecordedEvent aChanged = {GUI_EVENT_RADIO_CHANGED, 31, a};
  // Unlike a check box, a radio button does not toggle: a is checked before both clicks and stays
  // so.
  for (int click = 0; click < 2; click++) {
    events().clear();
    EXPECT_TRUE(Press(a, Pt(5, 205)));
    EXPECT_TRUE(Release(a, Pt(5, 205)));
    EXPECT_TRUE(a->m_bChecked);
    EXPECT_FALSE(b->m_bChecked);
    EXPECT_EQ(events(), std::vector<RecordedEvent>{aChanged});
  }
  events().clear();
  b->OnHotkeyPressed();
  EXPECT_TRUE(b->m_bChecked);
  EXPECT_FALSE(a->m_bChecked);
  // Only b is reported although a lost its check too, because m_bNonUserEvents is not turned on
  // here.
  EXPECT_EQ(events(), (std::vector<RecordedEvent>{{GUI_EVENT_RADIO_CHANGED, 32, b}}));
  Key(a, WM_KEYDOWN, VK_SPACE);
  Key(a, WM_KEYUP, VK_SPACE);
  EXPECT_TRUE(a->m_bChecked);
  EXPECT_FALSE(b->m_bChecked);
}

TEST_F(ControlsTest, BaseSlotsAndTextColor) {
  CGuiStatic* label = nullptr;
  dialog_.AddStatic(40, "label", 0, 0, 50, 20, false, &label);
  // The point is inside the label's rectangle, so a label takes no hits anywhere a click could
  // land on it.
  EXPECT_FALSE(label->HitTest(Pt(10, 10)));
  EXPECT_FALSE(label->IsFocusable());
  EXPECT_TRUE(button_->IsFocusable());
  label->SetTextColor(0xFF123456);
  EXPECT_EQ(label->GetElement(0)->FontColor.States[GUI_STATE_NORMAL], 0xFF123456u);
  // Built directly instead of through AddStatic, so it has no copies of the default elements and
  // its table starts empty.
  CGuiStatic bare(&dialog_);
  bare.SetTextColor(0xFF123456);  // no element 0: nothing
  EXPECT_EQ(bare.m_Elements.GetSize(), 0);
  EXPECT_EQ(bare.SetElement(0, nullptr), E_INVALIDARG);
  GuiElement element = *label->GetElement(0);
  EXPECT_EQ(bare.SetElement(2, &element), S_OK);
  EXPECT_EQ(bare.m_Elements.GetSize(), 3);
  EXPECT_EQ(bare.GetElement(1)->dwTextFormat, 0u);  // filler stays zeroed

  // Pointer, focus and colour are all disturbed first, so that the reset has something to undo.
  button_->OnPointerEnter();
  CGuiDialog::SetFocusControl(button_);
  button_->GetElement(0)->TextureColor.Advance(GUI_STATE_NORMAL, 1.0f, 0.0f);
  button_->ResetVisualState();
  EXPECT_FALSE(button_->m_bMouseOver);
  EXPECT_FALSE(button_->m_bHasFocus);
  EXPECT_EQ(g_pGuiFocusControl, button_);  // the process-wide pointer is left alone
  EXPECT_EQ(button_->GetElement(0)->TextureColor.Current.a, 0.0f);
}

}  // namespace
