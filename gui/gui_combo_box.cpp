/*
 * Keeps the items, the selection and the geometry of a drop-down list with an embedded scroll bar.
 * The items are owned here: AddItem copies the text into a new one and RemoveAllItems deletes
 * them. Both pass the new range to the scroll bar, while UpdateLayout places it and sets its page
 * size from the list font.
 */
#include "gui/gui_combo_box.h"

#include <cstring>
#include <new>
#include <strsafe.h>

#include "gui/gui_dialog.h"

CGuiComboBox::CGuiComboBox(CGuiDialog* dialog)
    : CGuiButton(dialog),
      m_iSelected(-1),
      m_iFocused(-1),
      m_nDropHeight(100),
      m_ScrollBar(dialog),
      m_nSBWidth(16),
      m_bOpened(false),
      m_rcText{0, 0, 0, 0},
      m_rcButton{0, 0, 0, 0},
      m_rcDropdown{0, 0, 0, 0},
      m_rcDropdownText{0, 0, 0, 0} {
  m_Type = GUI_CONTROL_COMBOBOX;
}

CGuiComboBox::~CGuiComboBox() {
  RemoveAllItems();
  m_Items.RemoveAll();
}

HRESULT CGuiComboBox::OnAttach() {
  if (m_pDialog == nullptr) return E_FAIL;
  return m_pDialog->AttachControl(&m_ScrollBar);
}

// Element 0 is the closed field and element 2 the list. Only the normal state changes; the other
// states keep their colours.
void CGuiComboBox::SetTextColor(D3DCOLOR color) {
  GuiElement* field = GetElement(0);
  if (field != nullptr) field->FontColor.States[GUI_STATE_NORMAL] = color;
  GuiElement* list = GetElement(2);
  if (list != nullptr) list->FontColor.States[GUI_STATE_NORMAL] = color;
}

// Returns 0 when the element, the dialog or the font is missing; UpdateLayout tests for that
// before dividing by the height.
int CGuiComboBox::ListFontHeight() {
  GuiElement* list = GetElement(2);
  if (list == nullptr || m_pDialog == nullptr) return 0;
  GuiFontEntry* font = m_pDialog->GetFontEntry(list->iFont);
  return font != nullptr ? font->nHeight : 0;
}

void CGuiComboBox::UpdateLayout() {
  CGuiControl::UpdateLayout();
  m_rcButton = m_rcBoundingBox;
  m_rcButton.left = m_rcButton.right - (m_rcButton.bottom - m_rcButton.top);
  m_rcText = m_rcBoundingBox;
  m_rcText.right = m_rcButton.left;

  // The list hangs from the field, slightly overlapping it. For a 120 x 20 control at left 0 with
  // the default sizes, the text ends at 100, the list spans 0 to 84 with a height of 120, and the
  // scroll bar fills 84 to 100.
  m_rcDropdown = m_rcText;
  OffsetRect(&m_rcDropdown, 0, static_cast<int>((m_rcText.bottom - m_rcText.top) * 0.9f));
  m_rcDropdown.bottom += m_nDropHeight;
  m_rcDropdown.right -= m_nSBWidth;

  m_rcDropdownText = m_rcDropdown;
  int width = m_rcDropdown.right - m_rcDropdown.left;
  int height = m_rcDropdown.bottom - m_rcDropdown.top;
  m_rcDropdownText.left += static_cast<int>(width * 0.1f);
  m_rcDropdownText.right -= static_cast<int>(width * 0.1f);
  m_rcDropdownText.top += static_cast<int>(height * 0.1f);
  m_rcDropdownText.bottom -= static_cast<int>(height * 0.1f);

  m_ScrollBar.m_x = m_rcDropdown.right;
  m_ScrollBar.m_y = m_rcDropdown.top + 2;
  m_ScrollBar.UpdateLayout();
  m_ScrollBar.m_width = m_nSBWidth;
  m_ScrollBar.m_height = height - 2;
  m_ScrollBar.UpdateLayout();

  int fontHeight = ListFontHeight();
  if (fontHeight != 0) {
    // Counts whole lines only: 96 pixels of text area and a 12-pixel font give a page of 8.
    m_ScrollBar.SetPageSize((m_rcDropdownText.bottom - m_rcDropdownText.top) / fontHeight);
    m_ScrollBar.ScrollIntoView(m_iSelected);
  }
}

HRESULT CGuiComboBox::AddItem(const char* text, intptr_t data) {
  if (text == nullptr) return E_INVALIDARG;
  GuiComboItem* item = new (std::nothrow) GuiComboItem();
  if (item == nullptr) return E_OUTOFMEMORY;
  // Text too long for the item is cut off and still terminated.
  StringCchCopyA(item->strText, GUI_MAX_ITEM_TEXT, text);
  item->pData = data;
  if (FAILED(m_Items.Add(item))) {
    delete item;
    return E_OUTOFMEMORY;
  }
  m_ScrollBar.SetRange(0, m_Items.GetSize());
  // The first item becomes the selection at once, which gives the hotkey a place to start from.
  if (m_Items.GetSize() == 1) {
    m_iSelected = 0;
    m_iFocused = 0;
    SendEvent(GUI_EVENT_COMBO_SELECTION_CHANGED, false);
  }
  return S_OK;
}

// The comparison is case-sensitive. Passing the last result plus one finds the next match.
int CGuiComboBox::FindItem(const char* text, int start) {
  if (text == nullptr) return -1;
  if (start < 0) start = 0;
  for (int i = start; i < m_Items.GetSize(); i++) {
    if (std::strcmp(m_Items[i]->strText, text) == 0) return i;
  }
  return -1;
}

bool CGuiComboBox::ContainsItem(const char* text, int start) { return FindItem(text, start) != -1; }

// A result of 0 can mean no selection or an item whose data is 0.
intptr_t CGuiComboBox::GetSelectedData() {
  GuiComboItem* item = GetItem(m_iSelected);
  return item != nullptr ? item->pData : 0;
}

// Takes the first match and sends the event even if that item was already selected; without a
// match the selection stays.
HRESULT CGuiComboBox::SelectByData(intptr_t data) {
  for (int i = 0; i < m_Items.GetSize(); i++) {
    if (m_Items[i]->pData == data) {
      m_iSelected = m_iFocused = i;
      SendEvent(GUI_EVENT_COMBO_SELECTION_CHANGED, false);
      return S_OK;
    }
  }
  return E_FAIL;
}

void CGuiComboBox::RemoveAllItems() {
  for (int i = 0; i < m_Items.GetSize(); i++) delete m_Items[i];
  m_Items.RemoveAll();
  m_ScrollBar.SetRange(0, 1);
  // Resets the indexes without an event, so none points at a deleted item.
  m_iSelected = m_iFocused = -1;
}

GuiComboItem* CGuiComboBox::GetItem(int index) {
  if (index < 0 || index >= m_Items.GetSize()) return nullptr;
  return m_Items[index];
}

void CGuiComboBox::OnFocusLost() {
  CGuiButton::OnFocusLost();
  m_bOpened = false;
}

// Steps to the next item and wraps: with three items, index 2 is followed by 0. An open list or a
// missing selection makes it do nothing.
void CGuiComboBox::OnHotkeyPressed() {
  if (m_bOpened || m_iSelected == -1) return;
  m_iSelected++;
  if (m_iSelected >= m_Items.GetSize()) m_iSelected = 0;
  m_iFocused = m_iSelected;
  SendEvent(GUI_EVENT_COMBO_SELECTION_CHANGED, true);
}
