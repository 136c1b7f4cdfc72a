// Keyboard and mouse of the combo box; every message reaches its scroll bar first.
#include "framework/framework.h"
#include "gui/gui_combo_box.h"
#include "gui/gui_dialog.h"

namespace {

// Windows reports one wheel notch as 120 in the high word of wParam, so dividing by this gives
// whole notches.
const int kWheelDelta = 120;

}  // namespace

// Callers that change the choice set m_iSelected first, because the event goes out before anything
// else here and its handler reads the new value. Outside keyboard input mode a closed list also
// gives up the focus, which calls OnFocusLost on the control that holds it.
void CGuiComboBox::CloseList(bool sendEvent) {
  if (sendEvent) SendEvent(GUI_EVENT_COMBO_SELECTION_CHANGED, true);
  m_bOpened = false;
  if (m_pDialog != nullptr && !m_pDialog->m_bKeyboardInput) CGuiDialog::ClearFocusControl();
}

bool CGuiComboBox::OnKeyboard(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!m_bEnabled || !m_bVisible) return false;
  // The scroll bar's answer is ignored, so a key it handled still reaches the combo box. OnMouse
  // differs: there a handled message stops at the bar.
  m_ScrollBar.OnKeyboard(message, wParam, lParam);
  if (message != WM_KEYDOWN) return false;
  int count = m_Items.GetSize();
  switch (wParam) {
    case VK_RETURN:
      if (!m_bOpened) return false;
      // Hovering moves m_iFocused alone, so the two can differ here, and Return turns the hovered
      // item into the selection.
      if (m_iSelected != m_iFocused) {
        m_iSelected = m_iFocused;
        SendEvent(GUI_EVENT_COMBO_SELECTION_CHANGED, true);
      }
      CloseList(false);
      return true;
    case VK_LEFT:
    case VK_UP:
      if (m_iFocused > 0) {
        m_iSelected = --m_iFocused;
        if (!m_bOpened) SendEvent(GUI_EVENT_COMBO_SELECTION_CHANGED, true);
      }
      return true;
    case VK_RIGHT:
    case VK_DOWN:
      // With 3 items and m_iFocused at 2, 3 < 3 fails and nothing moves, yet the key still counts
      // as handled. From -1 the step goes to item 0.
      if (m_iFocused + 1 < count) {
        m_iSelected = ++m_iFocused;
        if (!m_bOpened) SendEvent(GUI_EVENT_COMBO_SELECTION_CHANGED, true);
      }
      return true;
    case VK_F4:
      if ((lParam & (1 << 30)) != 0) return true;  // auto-repeat of a key already down
      m_bOpened = !m_bOpened;
      if (!m_bOpened) CloseList(true);
      return true;
    default:
      return false;
  }
}

// Three areas are tried in order: the control itself toggles the list, the open list picks an
// item, and a press elsewhere closes the list and returns false so that the caller can offer it to
// others.
bool CGuiComboBox::OnLeftButtonDown(POINT point) {
  if (HitTest(point)) {
    m_bPressed = true;
    // Capture brings the button-up message here even when the pointer has left the window by then.
    SetCapture(FwGetDeviceWindow());
    if (!m_bHasFocus) {
      CGuiDialog::SetFocusControl(this);
      // SetFocusControl may refuse, and without the focus the press is consumed but the list does
      // not open.
      if (!m_bHasFocus) return true;
    }
    m_bOpened = !m_bOpened;
    if (!m_bOpened && m_pDialog != nullptr && !m_pDialog->m_bKeyboardInput) {
      CGuiDialog::ClearFocusControl();
    }
    return true;
  }
  if (m_bOpened && PtInRect(&m_rcDropdown, point)) {
    // The search starts at the first item shown, since RenderList refreshes rectangles only from
    // there on and items above it may hold old ones.
    for (int i = m_ScrollBar.m_nPosition; i < m_Items.GetSize(); i++) {
      GuiComboItem* item = m_Items[i];
      if (item->bVisible && PtInRect(&item->rcActive, point)) {
        m_iSelected = m_iFocused = i;
        CloseList(true);
        break;
      }
    }
    return true;
  }
  if (m_bOpened) {
    // Dismissing the list drops the hovered item and returns to the selected one.
    m_iFocused = m_iSelected;
    SendEvent(GUI_EVENT_COMBO_SELECTION_CHANGED, true);
    m_bOpened = false;
  }
  m_bPressed = false;
  if (m_pDialog != nullptr && !m_pDialog->m_bKeyboardInput) CGuiDialog::ClearFocusControl();
  return false;
}

// The high word is signed: 0xFF88 is -120, one notch towards the user. An open list scrolls and
// leaves the selection alone, while a closed one changes the selection by one item per message.
bool CGuiComboBox::OnWheel(WPARAM wParam) {
  int notches = static_cast<short>(HIWORD(wParam)) / kWheelDelta;
  if (m_bOpened) {
    UINT lines = 0;
    SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    // Turning the wheel away must lower the scroll position, hence the minus sign: 1 notch at 3
    // lines scrolls by -3.
    m_ScrollBar.ScrollBy(-(notches * static_cast<int>(lines)));
    return true;
  }
  if (notches > 0) {
    if (m_iFocused > 0) {
      m_iSelected = --m_iFocused;
      SendEvent(GUI_EVENT_COMBO_SELECTION_CHANGED, true);
    }
  } else if (m_iFocused + 1 < m_Items.GetSize()) {
    m_iSelected = ++m_iFocused;
    SendEvent(GUI_EVENT_COMBO_SELECTION_CHANGED, true);
  }
  return true;
}

bool CGuiComboBox::OnMouse(UINT message, POINT point, WPARAM wParam, LPARAM lParam) {
  if (!m_bEnabled || !m_bVisible) return false;
  if (m_ScrollBar.OnMouse(message, point, wParam, lParam)) return true;
  switch (message) {
    case WM_MOUSEMOVE:
      if (!m_bOpened || !PtInRect(&m_rcDropdown, point)) return false;
      for (int i = 0; i < m_Items.GetSize(); i++) {
        GuiComboItem* item = m_Items[i];
        if (item->bVisible && PtInRect(&item->rcActive, point)) m_iFocused = i;
      }
      return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      return OnLeftButtonDown(point);
    case WM_LBUTTONUP:
      if (m_bPressed && HitTest(point)) {
        m_bPressed = false;
        ReleaseCapture();
        return true;
      }
      return false;
    case WM_MOUSEWHEEL:
      return OnWheel(wParam);
    default:
      return false;
  }
}
