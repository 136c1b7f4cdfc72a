// Drawing of the combo box: the open list with its scroll bar, the button and the field.
#include "gui/gui_combo_box.h"
#include "gui/gui_dialog.h"

bool g_bGuiComboBoxDrawn = false;

// Runs for a closed list too, so that its colours go on blending towards the hidden state and the
// items keep current rectangles. Mouse handling relies on the rcActive and bVisible set here.
void CGuiComboBox::RenderList(float elapsedSeconds) {
  int listState = m_bOpened ? GUI_STATE_NORMAL : GUI_STATE_HIDDEN;
  GuiElement* list = GetElement(2);
  GuiElement* highlight = GetElement(3);
  if (list == nullptr || highlight == nullptr) return;
  list->TextureColor.Advance(listState, elapsedSeconds, GUI_RATE_STATIC);
  list->FontColor.Advance(listState, elapsedSeconds, GUI_RATE_STATIC);
  m_pDialog->DrawElementSprite(list, &m_rcDropdown);
  // The highlight borrows the list's current colour so that both fade together, while its text
  // takes its normal colour at once.
  highlight->TextureColor.Current = list->TextureColor.Current;
  highlight->FontColor.Current = GuiColorFromD3DColor(highlight->FontColor.States[GUI_STATE_NORMAL]);

  // Without a list font there is nothing to lay the items out by.
  int fontHeight = ListFontHeight();
  if (fontHeight == 0) return;
  int y = m_rcDropdownText.top;
  int remaining = m_rcDropdownText.bottom - m_rcDropdownText.top;
  for (int i = m_ScrollBar.m_nPosition; i < m_Items.GetSize(); i++) {
    GuiComboItem* item = m_Items[i];
    // With 50 pixels of height and a 16-pixel font, remaining runs 34, 18, 2, -14, so three items
    // fit. The loop goes on past the fourth because each later item must be marked invisible as
    // well.
    remaining -= fontHeight;
    if (remaining < 0) {
      item->bVisible = false;
      continue;
    }
    SetRect(&item->rcActive, m_rcDropdownText.left, y, m_rcDropdownText.right, y + fontHeight);
    item->bVisible = true;
    y += fontHeight;
    // A closed list stops here for each item: laid out, but no text drawn.
    if (!m_bOpened) continue;
    GuiElement* textElement = list;
    if (i == m_iFocused) {
      // The bar spans the whole drop-down, not just its text area, and reaches 2 pixels above and
      // below the row.
      RECT bar = {m_rcDropdown.left, item->rcActive.top - 2, m_rcDropdown.right,
                  item->rcActive.bottom + 2};
      m_pDialog->DrawElementSprite(highlight, &bar);
      textElement = highlight;
    }
    m_pDialog->DrawElementText(item->strText, textElement, &item->rcActive, false, -1);
  }
}

// The list is drawn first, then the button, then the field. RenderList uses m_pDialog unchecked,
// so the null test here has to come before it.
void CGuiComboBox::Render(IDirect3DDevice9* device, float elapsedSeconds) {
  if (m_pDialog == nullptr) return;
  if (!g_bGuiComboBoxDrawn) {
    int fontHeight = ListFontHeight();
    GuiElement* list = GetElement(2);
    // The flag stays false until the list's font slot leads to an entry, so the page size is tried
    // again at the next drawing.
    if (list != nullptr && m_pDialog->GetFontEntry(list->iFont) != nullptr) {
      int textHeight = m_rcDropdownText.bottom - m_rcDropdownText.top;
      // The page is counted in items, as the scroll position is: 100 pixels of text height with a
      // 16-pixel font give 6.
      m_ScrollBar.SetPageSize(fontHeight != 0 ? textHeight / fontHeight : textHeight);
      g_bGuiComboBoxDrawn = true;
    }
  }
  if (m_bOpened) m_ScrollBar.Render(device, elapsedSeconds);
  RenderList(elapsedSeconds);

  int state = GuiVisualState(*this, m_bPressed);
  GuiFaceShift shift = GuiButtonFaceShift(state);
  GuiElement* button = GetElement(1);
  if (button != nullptr) {
    button->TextureColor.Advance(state, elapsedSeconds, shift.rate);
    RECT rect = m_rcButton;
    OffsetRect(&rect, shift.dx, shift.dy);
    m_pDialog->DrawElementSprite(button, &rect);
  }
  // The button is already drawn with its own state by now. Only the field looks pressed while the
  // list is open, and it still blends at the rate chosen for the earlier state.
  if (m_bOpened) state = GUI_STATE_PRESSED;
  GuiElement* field = GetElement(0);
  if (field == nullptr) return;
  field->TextureColor.Advance(state, elapsedSeconds, shift.rate);
  field->FontColor.Advance(state, elapsedSeconds, shift.rate);
  m_pDialog->DrawElementSprite(field, &m_rcText);
  GuiComboItem* selected = GetItem(m_iSelected);
  if (selected != nullptr) m_pDialog->DrawElementText(selected->strText, field, &m_rcText, false, -1);
}
