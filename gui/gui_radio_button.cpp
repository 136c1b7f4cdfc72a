/*
 * Clears the button's group through the dialog before setting its own state, then sends the change
 * event. Hotkeys go through ApplyChecked, while Activate performs the steps itself.
 */
#include "gui/gui_radio_button.h"

#include "gui/gui_dialog.h"

CGuiRadioButton::CGuiRadioButton(CGuiDialog* dialog) : CGuiCheckBox(dialog), m_nButtonGroup(0) {
  m_Type = GUI_CONTROL_RADIOBUTTON;
}

void CGuiRadioButton::OnHotkeyPressed() { ApplyChecked(true, true, true); }

void CGuiRadioButton::ApplyChecked(bool checked, bool clearGroup, bool fromInput) {
  if (checked && clearGroup && m_pDialog != nullptr) m_pDialog->UncheckRadioGroup(m_nButtonGroup);
  m_bChecked = checked;
  SendEvent(GUI_EVENT_RADIO_CHANGED, fromInput);
}

void CGuiRadioButton::Activate() {
  // Clearing first means it cannot undo the state set below.
  if (m_pDialog != nullptr) m_pDialog->UncheckRadioGroup(m_nButtonGroup);
  m_bChecked = !m_bChecked;
  SendEvent(GUI_EVENT_RADIO_CHANGED, true);
}
