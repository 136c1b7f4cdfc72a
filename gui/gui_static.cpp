/*
 * Draws the control's own copy of a text inside its bounding box, advancing the font colour by the
 * enabled state on each visible frame.
 */
#include "gui/gui_static.h"

#include <strsafe.h>

#include "gui/gui_dialog.h"

CGuiStatic::CGuiStatic(CGuiDialog* dialog) : CGuiControl(dialog), m_strText{} {
  m_Type = GUI_CONTROL_STATIC;
}

void CGuiStatic::Render(IDirect3DDevice9*, float elapsedSeconds) {
  if (!m_bVisible) return;
  GuiElement* element = GetElement(0);
  if (element == nullptr || m_pDialog == nullptr) return;
  int state = m_bEnabled ? GUI_STATE_NORMAL : GUI_STATE_DISABLED;
  element->FontColor.Advance(state, elapsedSeconds, GUI_RATE_STATIC);
  m_pDialog->DrawElementText(m_strText, element, &m_rcBoundingBox, true, -1);
}

// No point counts as a hit, whatever the label's box or state.
BOOL CGuiStatic::HitTest(POINT) { return FALSE; }

void CGuiStatic::SetText(const char* text) {
  m_strText[0] = '\0';
  if (text != nullptr) StringCchCopyA(m_strText, GUI_MAX_TEXT, text);
}
