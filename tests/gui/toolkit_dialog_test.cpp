/*
 * Checks what a dialog keeps for its controls: font slots, default elements, the control list, the
 * focus and the radio groups. A dialog holds indexes into the process-wide resource manager, while
 * each control added gets its own copy of the default elements, so a later change to the defaults
 * touches new controls only. Focus and mouse capture are process-wide pointers, not dialog
 * members, so several tests use a second dialog to see what crosses over. Controls in a dialog's
 * list are deleted with it, and pointers to them must go at the same moment.
 */
#include <string>

#include "toolkit_fixture.h"

namespace {

using DialogTest = ToolkitTest;

// Serves as a lookup as well: for a font already registered AddFont returns the existing index, so
// the tests can ask which entry a slot should hold.
int ManagerFont(const char* face, int height, int weight) {
  return GuiGetResourceManager()->AddFont(face, height, weight);
}

TEST_F(DialogTest, FontSlotsGrowWithUnmappedFillerAndShareManagerEntries) {
  int arial14 = ManagerFont("Arial", 14, 400);
  ASSERT_EQ(dialog_.m_Fonts.GetSize(), 1);
  EXPECT_EQ(dialog_.m_Fonts[0], arial14);
  // Slot 0 was mapped when the dialog was built. Asking for slot 3 grows the table to 4, and -1
  // marks slots 1 and 2 as unmapped.
  EXPECT_EQ(dialog_.SetFont(3, "Courier New", 13, 700), S_OK);
  // The lower-case name finds the same entry, so face names are matched without regard to case.
  int courier = ManagerFont("courier new", 13, 700);
  ASSERT_EQ(dialog_.m_Fonts.GetSize(), 4);
  EXPECT_EQ(dialog_.m_Fonts[0], arial14);
  EXPECT_EQ(dialog_.m_Fonts[1], -1);
  EXPECT_EQ(dialog_.m_Fonts[2], -1);
  EXPECT_EQ(dialog_.m_Fonts[3], courier);
  EXPECT_EQ(dialog_.GetFontEntry(1), nullptr);
  EXPECT_EQ(dialog_.GetFontEntry(3)->nHeight, 13);

  // A second dialog maps the same face to the same manager entry in its own table.
  CGuiDialog other;
  // Counted after Courier New is registered, so an unchanged size shows that the second dialog
  // reused the entry.
  int before = GuiGetResourceManager()->m_FontCache.GetSize();
  other.SetFont(1, "Courier New", 13, 700);
  EXPECT_EQ(GuiGetResourceManager()->m_FontCache.GetSize(), before);
  ASSERT_EQ(other.m_Fonts.GetSize(), 2);
  EXPECT_EQ(other.m_Fonts[1], courier);

  // Mapping slot 0 again replaces the index; the old font stays registered.
  dialog_.SetFont(0, "Arial", 15, 400);
  EXPECT_EQ(dialog_.m_Fonts[0], ManagerFont("Arial", 15, 400));
  EXPECT_EQ(ManagerFont("Arial", 14, 400), arial14);
  EXPECT_EQ(dialog_.m_Textures[0], GuiGetResourceManager()->AddTexture("UI\\GuiControls.dds"));
}

TEST_F(DialogTest, DefaultElementsFollowTheTableAndChangesReachLaterControls) {
  // Every type and element of the table, in its stored order.
  const struct {
    UINT type, count;
  } types[] = {{1, 1}, {0, 2}, {2, 2}, {3, 2}, {4, 4}, {5, 2}, {9, 4}, {6, 9}, {7, 10}, {8, 2}};
  // Runs on across the types instead of restarting. The counts add up to 38, so the final
  // comparison also catches records beyond the expected ones.
  int row = 0;
  for (const auto& t : types) {
    for (UINT i = 0; i < t.count; i++, row++) {
      // Fatal on purpose: the next lines read the record at this row.
      ASSERT_LT(row, dialog_.m_DefaultElements.GetSize());
      EXPECT_EQ(static_cast<UINT>(dialog_.m_DefaultElements[row]->nControlType), t.type);
      EXPECT_EQ(dialog_.m_DefaultElements[row]->iElement, i);
    }
  }
  EXPECT_EQ(dialog_.m_DefaultElements.GetSize(), row);

  GuiElement* fill = dialog_.FindDefaultElement(GUI_CONTROL_BUTTON, 1);
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(fill->rcTexture.left, 136);
  EXPECT_EQ(fill->rcTexture.right, 272);
  EXPECT_EQ(fill->TextureColor.States[GUI_STATE_NORMAL], 0x00FFFFFFu);
  EXPECT_EQ(fill->TextureColor.States[GUI_STATE_DISABLED], 0xC8808080u);
  EXPECT_EQ(fill->TextureColor.States[GUI_STATE_HIDDEN], 0u);
  EXPECT_EQ(fill->TextureColor.States[GUI_STATE_FOCUS], 0x1EFFFFFFu);
  EXPECT_EQ(fill->TextureColor.States[GUI_STATE_MOUSEOVER], 0xA0FFFFFFu);
  EXPECT_EQ(fill->TextureColor.States[GUI_STATE_PRESSED], 0x3C000000u);
  EXPECT_EQ(fill->TextureColor.States[9], 0x00FFFFFFu);
  EXPECT_EQ(fill->FontColor.States[GUI_STATE_MOUSEOVER], 0xFF000000u);
  EXPECT_EQ(fill->TextureColor.Current.a, 0.0f);
  GuiElement* comboButton = dialog_.FindDefaultElement(GUI_CONTROL_COMBOBOX, 1);
  EXPECT_EQ(comboButton->TextureColor.States[GUI_STATE_PRESSED], 0xFF969696u);
  EXPECT_EQ(comboButton->dwTextFormat, static_cast<DWORD>(DT_CENTER | DT_VCENTER));
  // A scroll bar has elements 0 to 3, so 4 is the first index without a record.
  EXPECT_EQ(dialog_.FindDefaultElement(GUI_CONTROL_SCROLLBAR, 4), nullptr);
  // The caption starts opaque white, unlike the controls' elements.
  EXPECT_EQ(dialog_.m_CapElement.FontColor.Current.a, 1.0f);
  EXPECT_EQ(dialog_.m_CapElement.TextureColor.Current.r, 1.0f);

  CGuiStatic* before = nullptr;
  dialog_.AddStatic(1, "a", 0, 0, 10, 10, false, &before);
  // Changed through the returned pointer, between the two additions: the first label was copied
  // before the change and the second after it.
  dialog_.FindDefaultElement(GUI_CONTROL_STATIC, 0)->dwTextFormat = DT_RIGHT | DT_VCENTER;
  CGuiStatic* after = nullptr;
  dialog_.AddStatic(2, "b", 0, 0, 10, 10, false, &after);
  EXPECT_EQ(before->GetElement(0)->dwTextFormat, static_cast<DWORD>(DT_CENTER | DT_VCENTER));
  EXPECT_EQ(after->GetElement(0)->dwTextFormat, static_cast<DWORD>(DT_RIGHT | DT_VCENTER));
  // Each control holds its own copy.
  EXPECT_NE(after->GetElement(0), dialog_.FindDefaultElement(GUI_CONTROL_STATIC, 0));

  // Storing an existing pair replaces the record instead of adding one.
  int count = dialog_.m_DefaultElements.GetSize();
  // Works on a copy, so the stored record keeps its old top of its rectangle until
  // StoreDefaultElement is called.
  GuiElement replacement = *fill;
  replacement.rcTexture.top = 7;
  EXPECT_EQ(dialog_.StoreDefaultElement(GUI_CONTROL_BUTTON, 1, &replacement), S_OK);
  EXPECT_EQ(dialog_.m_DefaultElements.GetSize(), count);
  EXPECT_EQ(dialog_.FindDefaultElement(GUI_CONTROL_BUTTON, 1)->rcTexture.top, 7);
}

TEST_F(DialogTest, AddOperationsCopyTextLayOutAndIndexControls) {
  CGuiStatic* empty = nullptr;
  CGuiButton* button = nullptr;
  CGuiComboBox* combo = nullptr;
  ASSERT_EQ(dialog_.AddStatic(5, nullptr, 1, 2, 30, 40, true, &empty), S_OK);
  // Longer than a control can hold: 300 characters are cut to 259 and the call still succeeds.
  std::string longText(300, 'x');
  ASSERT_EQ(dialog_.AddButton(6, longText.c_str(), 10, 20, 100, 30, 'B', false, &button), S_OK);
  ASSERT_EQ(dialog_.AddComboBox(7, 0, 50, 200, 23, 'C', true, &combo), S_OK);
  EXPECT_STREQ(empty->m_strText, "");
  EXPECT_TRUE(empty->m_bIsDefault);
  EXPECT_EQ(std::string(button->m_strText), std::string(259, 'x'));
  EXPECT_EQ(button->m_rcBoundingBox.left, 10);
  // The arguments are position and size, the stored rectangle has edges: 20 + 30 = 50.
  EXPECT_EQ(button->m_rcBoundingBox.bottom, 50);
  EXPECT_EQ(button->m_nHotkey, static_cast<UINT>('B'));
  EXPECT_EQ(button->m_Elements.GetSize(), 2);
  EXPECT_EQ(combo->m_Elements.GetSize(), 4);
  EXPECT_EQ(combo->m_ScrollBar.m_Elements.GetSize(), 4);
  for (int i = 0; i < dialog_.m_Controls.GetSize(); i++) EXPECT_EQ(dialog_.m_Controls[i]->m_Index, i);
  // The embedded scroll bar is attached, not listed: it shares its combo box's index.
  EXPECT_EQ(combo->m_ScrollBar.m_Index, combo->m_Index);
  EXPECT_EQ(dialog_.m_Controls.GetSize(), 3);
  EXPECT_EQ(dialog_.AttachControl(nullptr), E_INVALIDARG);

  EXPECT_EQ(dialog_.FindControl(6, GUI_CONTROL_BUTTON), button);
  // Id and type must both match; the right id with another type finds nothing.
  EXPECT_EQ(dialog_.FindControl(6, GUI_CONTROL_STATIC), nullptr);
  dialog_.EnableControl(6, false);
  EXPECT_FALSE(button->m_bEnabled);
  dialog_.EnableControl(99, false);  // no such control: nothing
  EXPECT_TRUE(empty->m_bEnabled);
  EXPECT_TRUE(combo->m_bEnabled);
}

// Counts the focus calls a control receives.
class CountingButton : public CGuiButton {
 public:
  using CGuiButton::CGuiButton;
  // Counts, then passes the call on, so that the button's own focus handling still runs.
  void OnFocusGained() override {
    gained++;
    CGuiButton::OnFocusGained();
  }
  void OnFocusLost() override {
    lost++;
    CGuiButton::OnFocusLost();
  }
  int gained = 0, lost = 0;
};

TEST_F(DialogTest, FocusMovesOnlyToFocusableControlsAndTellsBothSides) {
  // These live on the stack and are in no dialog's list, so no dialog deletes them. The focus has
  // to be off them before the test returns, which the last step sees to.
  CountingButton first(&dialog_), second(&dialog_);
  CGuiStatic* label = nullptr;
  dialog_.AddStatic(1, "label", 0, 0, 10, 10, false, &label);
  CGuiDialog::SetFocusControl(&first);
  EXPECT_EQ(g_pGuiFocusControl, &first);
  EXPECT_TRUE(first.m_bHasFocus);
  CGuiDialog::SetFocusControl(&first);
  EXPECT_EQ(first.gained, 1);

  // Three refusals follow, each for a single reason: hidden, then visible but disabled, then a
  // label, which cannot take the focus. Each leaves first focused and uninformed.
  second.m_bVisible = false;
  CGuiDialog::SetFocusControl(&second);
  second.m_bVisible = true;
  second.m_bEnabled = false;
  CGuiDialog::SetFocusControl(&second);
  CGuiDialog::SetFocusControl(label);
  EXPECT_EQ(g_pGuiFocusControl, &first);
  EXPECT_EQ(first.lost, 0);
  EXPECT_EQ(second.gained, 0);

  second.m_bEnabled = true;
  CGuiDialog::SetFocusControl(&second);
  EXPECT_EQ(first.lost, 1);
  EXPECT_EQ(second.gained, 1);
  // Hiding the focused control leaves it focused.
  second.SetVisible(false);
  EXPECT_EQ(g_pGuiFocusControl, &second);
  CGuiDialog::ClearFocusControl();
  EXPECT_EQ(second.lost, 1);
  EXPECT_EQ(g_pGuiFocusControl, nullptr);
}

TEST_F(DialogTest, DeletingControlsDropsTheirFocusWithoutTellingThem) {
  CGuiButton* button = nullptr;
  dialog_.AddButton(1, "b", 0, 0, 10, 10, 0, false, &button);
  CGuiDialog::SetFocusControl(button);
  g_pGuiPressedControl = button;
  {
    CGuiDialog doomed;
    CountingButton* inside = new CountingButton(&doomed);
    // Attaching does not put the control in the list, so it is added separately. From then on
    // doomed owns it and deletes it.
    ASSERT_EQ(doomed.AttachControl(inside), S_OK);
    ASSERT_EQ(doomed.m_Controls.Add(inside), S_OK);
    CGuiDialog::SetFocusControl(inside);
    // The two controls belong to different dialogs, yet the button loses its focus flag, because
    // there is only one focus.
    EXPECT_EQ(button->m_bHasFocus, false);
  }  // destroyed with the focus on one of its controls
  EXPECT_EQ(g_pGuiFocusControl, nullptr);
  // A focus and capture elsewhere survive another dialog's deletion.
  CGuiDialog::SetFocusControl(button);
  {
    CGuiDialog other;
    other.DeleteAllControls();
  }
  EXPECT_EQ(g_pGuiFocusControl, button);
  EXPECT_EQ(g_pGuiPressedControl, button);
  dialog_.DeleteAllControls();
  EXPECT_EQ(g_pGuiFocusControl, nullptr);
  EXPECT_EQ(g_pGuiPressedControl, nullptr);
  EXPECT_EQ(dialog_.m_Controls.GetSize(), 0);
  // The list gives its storage back as well, not just its entries.
  EXPECT_EQ(dialog_.m_Controls.GetCapacity(), 0);
}

TEST_F(DialogTest, RadioGroupsKeepOneCheckedAndReportProgramChangesOnlyWhenAsked) {
  CGuiRadioButton *a = nullptr, *b = nullptr, *c = nullptr, *other = nullptr;
  dialog_.AddRadioButton(1, 7, "a", 0, 0, 50, 16, true, 0, false, &a);
  dialog_.AddRadioButton(2, 7, "b", 0, 20, 50, 16, false, 0, false, &b);
  dialog_.AddRadioButton(9, 8, "other", 0, 60, 50, 16, true, 0, false, &other);
  EXPECT_TRUE(events().empty());

  // Turned on only now: a and other were added checked with the flag off and sent nothing.
  dialog_.m_bNonUserEvents = true;
  dialog_.AddRadioButton(3, 7, "c", 0, 40, 50, 16, true, 0, false, &c);
  EXPECT_TRUE(c->m_bChecked);
  EXPECT_FALSE(a->m_bChecked);
  EXPECT_FALSE(b->m_bChecked);
  EXPECT_TRUE(other->m_bChecked);
  // Each of the two applications reports the group's unchecking in control order, then c.
  const RecordedEvent expectedRound[] = {
      {GUI_EVENT_RADIO_CHANGED, 1, a}, {GUI_EVENT_RADIO_CHANGED, 2, b},
      {GUI_EVENT_RADIO_CHANGED, 3, c}, {GUI_EVENT_RADIO_CHANGED, 3, c}};
  std::vector<RecordedEvent> expected;
  // Adding c checked applies the check twice, giving 2 * 4 = 8 events. In each round c appears
  // twice, once when its group is cleared and once when it is checked; b is reported although it
  // was clear already. The button with id 9 is in group 8 and stays out of it.
  for (int round = 0; round < 2; round++) {
    expected.insert(expected.end(), expectedRound, expectedRound + 4);
  }
  EXPECT_EQ(events(), expected);
}

}  // namespace
