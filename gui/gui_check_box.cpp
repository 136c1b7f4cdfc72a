/*
 * Adds a checked state to the button's press handling. Mouse, space key and hotkey all end in
 * ApplyChecked, which stores the state before it sends the event, so a handler reads the new
 * value. UpdateLayout derives the square and the text area that drawing uses.
 */
#include "gui/gui_check_box.h"

#include "gui/gui_dialog.h"

CGuiCheckBox::CGuiCheckBox(CGuiDialog* dialog)
    : CGuiButton(dialog), m_bChecked(false), m_rcButton{0, 0, 0, 0}, m_rcText{0, 0, 0, 0} {
  m_Type = GUI_CONTROL_CHECKBOX;
}

void CGuiCheckBox::Render(IDirect3DDevice9*, float elapsedSeconds) {
  if (m_pDialog == nullptr) return;
  int state = GuiVisualState(*this, m_bPressed);
  float rate = state == GUI_STATE_PRESSED ? 0.0f : GUI_RATE_CONTROL;
  GuiElement* box = GetElement(0);
  if (box != nullptr) {
    box->TextureColor.Advance(state, elapsedSeconds, rate);
    box->FontColor.Advance(state, elapsedSeconds, rate);
    m_pDialog->DrawElementSprite(box, &m_rcButton);
    m_pDialog->DrawElementText(m_strText, box, &m_rcText, true, -1);
  }
  // The mark fades toward hidden while unchecked, so clearing and setting it are animated.
  if (!m_bChecked) state = GUI_STATE_HIDDEN;
  GuiElement* mark = GetElement(1);
  if (mark != nullptr) {
    mark->TextureColor.Advance(state, elapsedSeconds, rate);
    m_pDialog->DrawElementSprite(mark, &m_rcButton);
  }
}

void CGuiCheckBox::OnHotkeyPressed() { ApplyChecked(!m_bChecked, true); }

BOOL CGuiCheckBox::HitTest(POINT point) {
  // The square is tested as well because in a control taller than wide it reaches beyond the
  // bounding box.
  return PtInRect(&m_rcBoundingBox, point) || PtInRect(&m_rcButton, point);
}

void CGuiCheckBox::UpdateLayout() {
  CGuiControl::UpdateLayout();
  m_rcButton = m_rcBoundingBox;
  // The box is as wide as the control is high. At left 0 and height 20 it spans 0 to 20, and the
  // text starts at 25.
  m_rcButton.right = m_rcButton.left + (m_rcButton.bottom - m_rcButton.top);
  m_rcText = m_rcBoundingBox;
  m_rcText.left += static_cast<int>((m_rcButton.right - m_rcButton.left) * 1.25);
}

void CGuiCheckBox::ApplyChecked(bool checked, bool fromInput) {
  m_bChecked = checked;
  SendEvent(GUI_EVENT_CHECKBOX_CHANGED, fromInput);
}

void CGuiCheckBox::Activate() { ApplyChecked(!m_bChecked, true); }

// A mouse press moves the focus only while the dialog takes keyboard input.
bool CGuiCheckBox::TakesFocusOnPress() {
  return m_pDialog != nullptr && m_pDialog->m_bKeyboardInput;
}

bool CGuiCheckBox::DropsFocusOnRelease() { return false; }
