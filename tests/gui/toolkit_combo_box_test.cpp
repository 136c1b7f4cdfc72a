/*
 * Drives a combo box in a dialog by calls, keys, wheel and mouse, and checks its selection, its
 * highlight and the events the dialog records. The selected index and the highlighted index are
 * separate: hovering in the open list moves only the highlight, and a pick or a key moves both.
 * Whether a change is reported depends on its source, so many tests clear the event list between
 * steps. Item rectangles exist only after a render, so mouse tests draw a frame before they point
 * at an item.
 */
#include <string>

#include "toolkit_fixture.h"

namespace {

class ComboBoxTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    // A 15-pixel list font, as the settings dialog maps it.
    dialog_.SetFont(0, "Arial", 15, 400);
    dialog_.AddComboBox(50, 200, 205, 300, 23, 'M', false, &combo_);
    combo_->m_nDropHeight = 106;
    // The drop height was changed after the control was added, so the rectangles have to be worked
    // out again.
    combo_->UpdateLayout();
  }
  // Item i carries 100 + i, so SelectByData(105) picks index 5.
  void Fill(int count) {
    for (int i = 0; i < count; i++) combo_->AddItem(("item " + std::to_string(i)).c_str(), 100 + i);
  }
  // Lays the items out as a frame does.
  void Frame() { combo_->Render(nullptr, 0.016f); }
  void ExpectRect(const RECT& r, int l, int t, int rr, int b) {
    EXPECT_EQ(r.left, l);
    EXPECT_EQ(r.top, t);
    EXPECT_EQ(r.right, rr);
    EXPECT_EQ(r.bottom, b);
  }
  RecordedEvent Changed() const { return {GUI_EVENT_COMBO_SELECTION_CHANGED, 50, combo_}; }
  CGuiComboBox* combo_ = nullptr;
};

TEST_F(ComboBoxTest, LayoutOfFieldListAndScrollBar) {
  // The button is a square as high as the field, 23 pixels, at its right end: 500 - 23 = 477.
  ExpectRect(combo_->m_rcButton, 477, 205, 500, 228);
  ExpectRect(combo_->m_rcText, 200, 205, 477, 228);
  ExpectRect(combo_->m_rcDropdown, 200, 225, 461, 354);
  // The list is 261 by 129 pixels, and its text area is set in by a tenth on each side, rounded
  // down: 26 across and 12 down.
  ExpectRect(combo_->m_rcDropdownText, 226, 237, 435, 342);
  CGuiScrollBar& bar = combo_->m_ScrollBar;
  ExpectRect(bar.m_rcBoundingBox, 461, 227, 477, 354);
  ExpectRect(bar.m_rcUpButton, 461, 227, 477, 243);
  ExpectRect(bar.m_rcDownButton, 461, 338, 477, 354);
  ExpectRect(bar.m_rcTrack, 461, 243, 477, 338);
  // The text area is 105 pixels high and a line takes 15, which makes 7 rows.
  EXPECT_EQ(bar.m_nPageSize, 7);

  CGuiComboBox* second = nullptr;
  dialog_.AddComboBox(51, 200, 50, 300, 23, 0, false, &second);
  EXPECT_EQ(second->m_rcDropdownText.bottom - second->m_rcDropdownText.top, 99);
  // Only whole rows count: 99 / 15 is 6.6, so the page is 6.
  EXPECT_EQ(second->m_ScrollBar.m_nPageSize, 6);
}

TEST_F(ComboBoxTest, ItemsSelectionAndFinding) {
  EXPECT_EQ(combo_->AddItem(nullptr, 1), E_INVALIDARG);
  EXPECT_EQ(combo_->GetSelectedData(), 0);
  combo_->AddItem("Alpha", 11);
  EXPECT_TRUE(events().empty());  // the first item is selected quietly...
  EXPECT_EQ(combo_->m_iSelected, 0);
  EXPECT_EQ(combo_->m_iFocused, 0);
  combo_->AddItem("Beta", 22);
  EXPECT_EQ(combo_->m_iSelected, 0);
  EXPECT_EQ(combo_->m_ScrollBar.m_nEnd, 2);
  std::string longText(300, 'q');
  combo_->AddItem(longText.c_str(), 33);
  // Item text is cut to 255 characters when stored, but the text to find is not, so the full 300
  // characters match nothing.
  EXPECT_EQ(std::string(combo_->GetItem(2)->strText), std::string(255, 'q'));
  EXPECT_EQ(combo_->FindItem(longText.c_str(), 0), -1);
  EXPECT_EQ(combo_->FindItem(std::string(255, 'q').c_str(), 0), 2);
  EXPECT_EQ(combo_->FindItem("beta", 0), -1);
  EXPECT_EQ(combo_->FindItem("Beta", 0), 1);
  // The second argument is where the search starts; index 2 is already past "Beta", and a start
  // beyond the end finds nothing.
  EXPECT_EQ(combo_->FindItem("Beta", 2), -1);
  EXPECT_EQ(combo_->FindItem("Alpha", 5), -1);
  EXPECT_FALSE(combo_->ContainsItem(nullptr, 0));
  EXPECT_TRUE(combo_->ContainsItem("Alpha", 0));

  EXPECT_EQ(combo_->SelectByData(99), E_FAIL);
  EXPECT_EQ(combo_->m_iSelected, 0);
  EXPECT_EQ(combo_->SelectByData(22), S_OK);
  EXPECT_EQ(combo_->GetSelectedData(), 22);
  EXPECT_TRUE(events().empty());
  // From here on, changes made by the program are reported as well.
  dialog_.m_bNonUserEvents = true;
  combo_->SelectByData(11);
  EXPECT_EQ(events(), std::vector<RecordedEvent>{Changed()});

  combo_->RemoveAllItems();
  EXPECT_EQ(combo_->GetSelectedData(), 0);
  EXPECT_EQ(combo_->m_iSelected, -1);
  // An empty list leaves the scroll bar's end at 1, not 0.
  EXPECT_EQ(combo_->m_ScrollBar.m_nEnd, 1);
  combo_->AddItem("Gamma", 44);  // ...unless program changes are reported
  EXPECT_EQ(events().size(), 2u);
  EXPECT_EQ(combo_->m_iSelected, 0);
}

TEST_F(ComboBoxTest, HotkeyCyclesWhileClosedAndSelected) {
  combo_->OnHotkeyPressed();  // nothing selected
  EXPECT_TRUE(events().empty());
  Fill(3);
  // Starts on the last item, so the hotkey has to wrap round to the first.
  combo_->SelectByData(102);
  combo_->OnHotkeyPressed();
  EXPECT_EQ(combo_->m_iSelected, 0);
  EXPECT_EQ(combo_->m_iFocused, 0);
  EXPECT_EQ(events(), std::vector<RecordedEvent>{Changed()});
  // An open list ignores the hotkey.
  combo_->m_bOpened = true;
  combo_->OnHotkeyPressed();
  EXPECT_EQ(combo_->m_iSelected, 0);
}

TEST_F(ComboBoxTest, KeyboardMovesSelectionAndClosesTheList) {
  Fill(4);
  EXPECT_FALSE(Key(combo_, WM_KEYDOWN, VK_RETURN));  // closed: not consumed
  EXPECT_TRUE(Key(combo_, WM_KEYDOWN, VK_DOWN));
  EXPECT_TRUE(Key(combo_, WM_KEYDOWN, VK_RIGHT));
  EXPECT_EQ(combo_->m_iSelected, 2);
  EXPECT_EQ(events().size(), 2u);
  EXPECT_TRUE(Key(combo_, WM_KEYDOWN, VK_DOWN));
  EXPECT_TRUE(Key(combo_, WM_KEYDOWN, VK_DOWN));  // at the end: consumed, nothing
  EXPECT_EQ(combo_->m_iSelected, 3);
  EXPECT_EQ(events().size(), 3u);
  EXPECT_FALSE(Key(combo_, WM_KEYUP, VK_DOWN));
  EXPECT_FALSE(Key(combo_, WM_KEYDOWN, 'A'));

  // F4 held down toggles once.
  events().clear();
  EXPECT_TRUE(Key(combo_, WM_KEYDOWN, VK_F4));
  // Bit 30 of the last argument says the key was already down, as in auto-repeat. The message is
  // consumed, but the list stays open.
  EXPECT_TRUE(Key(combo_, WM_KEYDOWN, VK_F4, 0x40000001));
  EXPECT_TRUE(combo_->m_bOpened);
  // Open: arrows move highlight and selection without an event; Return then closes silently.
  EXPECT_TRUE(Key(combo_, WM_KEYDOWN, VK_UP));
  EXPECT_TRUE(Key(combo_, WM_KEYDOWN, VK_LEFT));
  // Two steps up from index 3, with the highlight following.
  EXPECT_EQ(combo_->m_iSelected, 1);
  EXPECT_EQ(combo_->m_iFocused, 1);
  EXPECT_TRUE(Key(combo_, WM_KEYDOWN, VK_RETURN));
  EXPECT_FALSE(combo_->m_bOpened);
  EXPECT_TRUE(events().empty());
  // F4 closing reports even an unchanged selection.
  Key(combo_, WM_KEYDOWN, VK_F4);
  Key(combo_, WM_KEYDOWN, VK_F4);
  EXPECT_EQ(events(), std::vector<RecordedEvent>{Changed()});

  combo_->m_bEnabled = false;
  EXPECT_FALSE(Key(combo_, WM_KEYDOWN, VK_DOWN));
  EXPECT_EQ(combo_->m_iSelected, 1);
}

TEST_F(ComboBoxTest, WheelStepsTheSelectionOrScrollsTheOpenList) {
  Fill(20);
  combo_->SelectByData(105);
  const struct {
    short delta;
    int selected;
  } wheel[] = {{120, 4}, {-120, 5}, {119, 6}, {-119, 7}, {0, 8}, {240, 7}};
  // Only a full notch of 120 upwards counts as up. 119 divided by 120 gives 0 and steps down like
  // a negative delta, and 240 still moves a single item.
  for (const auto& w : wheel) {
    EXPECT_TRUE(combo_->OnMouse(WM_MOUSEWHEEL, Pt(0, 0), MAKEWPARAM(0, w.delta), 0));
    EXPECT_EQ(combo_->m_iSelected, w.selected) << w.delta;
  }
  EXPECT_EQ(events().size(), 6u);

  UINT lines = 0;
  SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  combo_->m_bOpened = true;
  events().clear();
  EXPECT_TRUE(combo_->OnMouse(WM_MOUSEWHEEL, Pt(0, 0), MAKEWPARAM(0, -120), 0));
  // With the list open the wheel scrolls by the system's lines per notch, starting from position
  // 0, and leaves the selection alone.
  EXPECT_EQ(combo_->m_ScrollBar.m_nPosition, static_cast<int>(lines));
  EXPECT_EQ(combo_->m_iSelected, 7);
  EXPECT_TRUE(events().empty());
}

TEST_F(ComboBoxTest, MouseOpensPicksAndClosesTheList) {
  Fill(10);
  EXPECT_TRUE(Press(combo_, Pt(300, 215)));  // takes the focus and opens
  EXPECT_EQ(g_pGuiFocusControl, combo_);
  EXPECT_TRUE(combo_->m_bOpened);
  EXPECT_TRUE(Release(combo_, Pt(300, 215)));
  EXPECT_FALSE(combo_->m_bPressed);
  // Without a frame the items have no rectangles to be hit.
  Frame();
  GuiComboItem* third = combo_->GetItem(2);
  ASSERT_TRUE(third->bVisible);
  // Index 2 starts two rows of 15 below the text area's top at 237, so it covers 267 to 282, and
  // the point at y = 270 falls on it.
  ExpectRect(third->rcActive, 226, 237 + 30, 435, 237 + 45);
  EXPECT_FALSE(combo_->GetItem(7)->bVisible);  // page of 7

  // Hovering highlights; a press on an item selects it and closes the list.
  POINT onThird = Pt(300, 270);
  EXPECT_TRUE(combo_->OnMouse(WM_MOUSEMOVE, onThird, 0, 0));
  EXPECT_EQ(combo_->m_iFocused, 2);
  EXPECT_EQ(combo_->m_iSelected, 0);
  EXPECT_TRUE(Press(combo_, onThird));
  EXPECT_EQ(combo_->m_iSelected, 2);
  EXPECT_FALSE(combo_->m_bOpened);
  EXPECT_EQ(events(), std::vector<RecordedEvent>{Changed()});
  EXPECT_EQ(g_pGuiFocusControl, nullptr);  // keyboard input off

  // A press outside the open list restores the highlight and reports.
  events().clear();
  Press(combo_, Pt(300, 215));
  Release(combo_, Pt(300, 215));
  // y = 300 lies 63 pixels into the text area, in the row of index 4, so the highlight leaves the
  // selected item.
  combo_->OnMouse(WM_MOUSEMOVE, Pt(300, 300), 0, 0);
  EXPECT_NE(combo_->m_iFocused, 2);
  // The press is not consumed, so whatever lies under it can still have it.
  EXPECT_FALSE(Press(combo_, Pt(10, 10)));
  EXPECT_FALSE(combo_->m_bOpened);
  EXPECT_EQ(combo_->m_iFocused, 2);
  EXPECT_EQ(events(), std::vector<RecordedEvent>{Changed()});

  // Losing the focus closes the list without an event.
  events().clear();
  Press(combo_, Pt(300, 215));
  CGuiDialog::ClearFocusControl();
  EXPECT_FALSE(combo_->m_bOpened);
  EXPECT_TRUE(events().empty());
}

TEST_F(ComboBoxTest, PressReleasedOutsideStaysPressedAndHiddenListStillScrolls) {
  Fill(20);
  // With keyboard input on, closing the list does not take the focus away.
  dialog_.m_bKeyboardInput = true;
  Press(combo_, Pt(300, 215));
  // The release misses the control, so it is not consumed and the pressed flag stays set until a
  // release over the field.
  EXPECT_FALSE(Release(combo_, Pt(600, 400)));
  EXPECT_TRUE(combo_->m_bPressed);
  // The field keeps drawing pressed: no offset rule but the pressed colour at once.
  Frame();
  EXPECT_NEAR(combo_->GetElement(1)->TextureColor.Current.r, 0x96 / 255.0f, 1e-4);
  Press(combo_, Pt(300, 215));  // closes the list
  EXPECT_FALSE(combo_->m_bOpened);
  EXPECT_TRUE(Release(combo_, Pt(300, 215)));
  EXPECT_FALSE(combo_->m_bPressed);
  EXPECT_EQ(g_pGuiFocusControl, combo_);  // keyboard input on: the focus stays

  // The closed list's scroll bar still takes the presses over its arrows first.
  EXPECT_TRUE(Press(combo_, Pt(470, 345)));
  EXPECT_EQ(combo_->m_ScrollBar.m_nPosition, 1);
  Release(combo_, Pt(470, 345));
  EXPECT_FALSE(combo_->m_bOpened);
}

}  // namespace
