// A drop-down list: a field showing the selected item, a button at its right end and, while open,
// a list of items with a scroll bar.
// Depends on: gui/gui_button.h, gui/gui_scroll_bar.h.
#pragma once

#include <cstdint>

#include "gui/gui_button.h"
#include "gui/gui_scroll_bar.h"

const int GUI_MAX_ITEM_TEXT = 256;  // 255 characters and a terminator

struct GuiComboItem {
  char strText[GUI_MAX_ITEM_TEXT];
  intptr_t pData;
  RECT rcActive;
  bool bVisible;
};

class CGuiComboBox : public CGuiButton {
 public:
  explicit CGuiComboBox(CGuiDialog* dialog);
  ~CGuiComboBox() override;

  HRESULT OnAttach() override;
  void Render(IDirect3DDevice9* device, float elapsedSeconds) override;
  bool OnKeyboard(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool OnMouse(UINT message, POINT point, WPARAM wParam, LPARAM lParam) override;
  void OnFocusLost() override;
  void OnHotkeyPressed() override;
  void SetTextColor(D3DCOLOR color) override;
  void UpdateLayout() override;

  // E_INVALIDARG for a null text, E_OUTOFMEMORY with nothing added.
  HRESULT AddItem(const char* text, intptr_t data);
  // Index of the first item from start whose text is exactly text, or -1.
  int FindItem(const char* text, int start);
  bool ContainsItem(const char* text, int start);
  // Null when nothing is selected.
  intptr_t GetSelectedData();
  // E_FAIL with nothing changed when no item has the value.
  HRESULT SelectByData(intptr_t data);
  void RemoveAllItems();
  GuiComboItem* GetItem(int index);

  int m_iSelected;
  int m_iFocused;
  int m_nDropHeight;
  CGuiScrollBar m_ScrollBar;
  int m_nSBWidth;
  bool m_bOpened;
  RECT m_rcText;
  RECT m_rcButton;
  RECT m_rcDropdown;
  RECT m_rcDropdownText;
  CGrowArray<GuiComboItem*> m_Items;

 private:
  bool OnLeftButtonDown(POINT point);
  bool OnWheel(WPARAM wParam);
  void CloseList(bool sendEvent);
  void RenderList(float elapsedSeconds);
  // Height of the list font (element 2), or 0 when it is unknown.
  int ListFontHeight();
};

// Set by the first drawing of any combo box of the process.
extern bool g_bGuiComboBoxDrawn;
