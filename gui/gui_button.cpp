/*
 * Turns the space key and the left mouse button into clicks and draws the button in two layers. A
 * press sets m_bPressed; the release clears it and calls Activate. Activate and the two focus
 * rules are virtual, so a derived control can reuse this handling with its own action.
 */
#include "gui/gui_button.h"

#include "framework/framework.h"
#include "gui/gui_dialog.h"

CGuiButton::CGuiButton(CGuiDialog* dialog) : CGuiStatic(nullptr), m_bPressed(false) {
  m_Type = GUI_CONTROL_BUTTON;
  m_pDialog = dialog;
  m_nHotkey = 0;
}

void CGuiButton::Render(IDirect3DDevice9*, float elapsedSeconds) {
  if (m_pDialog == nullptr) return;
  int state = GuiVisualState(*this, m_bPressed);
  GuiFaceShift shift = GuiButtonFaceShift(state);
  // Shifting a copy moves only the drawing; the area that HitTest checks stays put.
  RECT rect = m_rcBoundingBox;
  OffsetRect(&rect, shift.dx, shift.dy);
  for (int i = 0; i < 2; i++) {
    GuiElement* element = GetElement(i);
    if (element == nullptr) continue;
    element->TextureColor.Advance(state, elapsedSeconds, shift.rate);
    element->FontColor.Advance(state, elapsedSeconds, shift.rate);
    m_pDialog->DrawElementSprite(element, &rect);
    m_pDialog->DrawElementText(m_strText, element, &rect, false, -1);
  }
}

bool CGuiButton::OnKeyboard(UINT message, WPARAM wParam, LPARAM) {
  if (!m_bEnabled || !m_bVisible) return false;
  if (wParam != VK_SPACE) return false;
  if (message == WM_KEYDOWN) {
    m_bPressed = true;
    return true;
  }
  if (message == WM_KEYUP) {
    // A key-up without an earlier key-down here, as when the focus arrived with the key held, is
    // consumed without a click.
    if (m_bPressed) {
      m_bPressed = false;
      Activate();
    }
    return true;
  }
  return false;
}

bool CGuiButton::OnMouse(UINT message, POINT point, WPARAM, LPARAM) {
  if (!m_bEnabled || !m_bVisible) return false;
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
    if (!HitTest(point)) return false;
    m_bPressed = true;
    // Capture brings the release back even when the pointer has left the window, so the button
    // does not stay pressed.
    SetCapture(FwGetDeviceWindow());
    if (!m_bHasFocus && TakesFocusOnPress()) CGuiDialog::SetFocusControl(this);
    return true;
  }
  if (message == WM_LBUTTONUP) {
    if (!m_bPressed) return false;
    m_bPressed = false;
    ReleaseCapture();
    if (DropsFocusOnRelease() && m_pDialog != nullptr && !m_pDialog->m_bKeyboardInput) {
      CGuiDialog::ClearFocusControl();
    }
    // Dragging off the button before letting go cancels the click, though the message still counts
    // as handled.
    if (HitTest(point)) Activate();
    return true;
  }
  return false;
}

BOOL CGuiButton::HitTest(POINT point) { return CGuiControl::HitTest(point); }

bool CGuiButton::IsFocusable() { return m_bVisible && m_bEnabled; }

void CGuiButton::OnHotkeyPressed() { SendEvent(GUI_EVENT_BUTTON_CLICKED, true); }

void CGuiButton::Activate() { SendEvent(GUI_EVENT_BUTTON_CLICKED, true); }

bool CGuiButton::TakesFocusOnPress() { return true; }

bool CGuiButton::DropsFocusOnRelease() { return true; }
