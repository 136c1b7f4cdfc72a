/*
 * Supplies the behaviour that controls share: state flags, a bounding box worked out from position
 * and size, and a list of elements that the control owns. The input and drawing hooks do nothing
 * and report messages as unhandled, so a derived class overrides just the ones it needs. SendEvent
 * is the way from a control to the dialog's callback. The two free functions at the end turn the
 * flags into one drawing state, and that state into an offset and a blend rate.
 */
#include "gui/gui_control.h"

#include <new>

#include "gui/gui_dialog.h"

CGuiControl::CGuiControl(CGuiDialog* dialog)
    : m_bVisible(true),
      m_bMouseOver(false),
      m_bHasFocus(false),
      m_bIsDefault(false),
      m_x(0),
      m_y(0),
      m_width(0),
      m_height(0),
      m_pDialog(dialog),
      m_Index(0),
      m_ID(0),
      m_Type(GUI_CONTROL_BUTTON),
      m_nHotkey(0),
      m_pUserData(nullptr),
      m_bEnabled(true),
      m_rcBoundingBox{0, 0, 0, 0} {}

// The elements are this control's own copies, made by SetElement, so they are freed here. The
// dialog is only pointed to and is left alone.
CGuiControl::~CGuiControl() {
  for (int i = 0; i < m_Elements.GetSize(); i++) delete m_Elements[i];
  m_Elements.RemoveAll();
}

HRESULT CGuiControl::OnAttach() { return S_OK; }

// Clears the pointer and focus flags of this control only. The process-wide focus pointer is not
// touched, nor are the enabled and visible flags.
void CGuiControl::ResetVisualState() {
  m_bMouseOver = false;
  m_bHasFocus = false;
  for (int i = 0; i < m_Elements.GetSize(); i++) {
    if (m_Elements[i] != nullptr) m_Elements[i]->ResetColors();
  }
}

void CGuiControl::Render(IDirect3DDevice9*, float) {}
bool CGuiControl::OnMessage(UINT, WPARAM, LPARAM) { return false; }
bool CGuiControl::OnKeyboard(UINT, WPARAM, LPARAM) { return false; }
bool CGuiControl::OnMouse(UINT, POINT, WPARAM, LPARAM) { return false; }
// CGuiDialog::SetFocusControl turns down a control that answers false, so a control that wants the
// focus must override this.
bool CGuiControl::IsFocusable() { return false; }
void CGuiControl::OnFocusGained() { m_bHasFocus = true; }
void CGuiControl::OnFocusLost() { m_bHasFocus = false; }
void CGuiControl::OnPointerEnter() { m_bMouseOver = true; }
void CGuiControl::OnPointerLeave() { m_bMouseOver = false; }
void CGuiControl::OnHotkeyPressed() {}
BOOL CGuiControl::HitTest(POINT point) { return PtInRect(&m_rcBoundingBox, point); }
void CGuiControl::SetEnabled(bool enabled) { m_bEnabled = enabled; }
bool CGuiControl::IsEnabled() { return m_bEnabled; }
void CGuiControl::SetVisible(bool visible) { m_bVisible = visible; }
bool CGuiControl::IsVisible() { return m_bVisible; }

// Changes the normal state of element 0 alone; the colours of its other states stay as they are.
void CGuiControl::SetTextColor(D3DCOLOR color) {
  GuiElement* element = GetElement(0);
  if (element != nullptr) element->FontColor.States[GUI_STATE_NORMAL] = color;
}

// Has to run after each change of position or size, since HitTest reads only the stored rectangle.
// PtInRect leaves out the right and bottom edges: x 10 with width 50 covers 10 to 59.
void CGuiControl::UpdateLayout() {
  SetRect(&m_rcBoundingBox, m_x, m_y, m_x + m_width, m_y + m_height);
}

// Index 2 on an empty list adds entries 0, 1 and 2 and then fills the last. If an entry cannot be
// made, those added before it stay in the list.
HRESULT CGuiControl::SetElement(UINT index, const GuiElement* element) {
  if (element == nullptr) return E_INVALIDARG;
  // Filler entries below index start zeroed; the dialog stores every index in order anyway.
  while (static_cast<UINT>(m_Elements.GetSize()) <= index) {
    GuiElement* entry = new (std::nothrow) GuiElement();
    if (entry == nullptr) return E_OUTOFMEMORY;
    HRESULT hr = m_Elements.Add(entry);
    if (FAILED(hr)) {
      // The list did not take the entry, so nothing else would free it.
      delete entry;
      return hr;
    }
  }
  *m_Elements[static_cast<int>(index)] = *element;
  return S_OK;
}

GuiElement* CGuiControl::GetElement(int index) {
  if (index < 0 || index >= m_Elements.GetSize()) return nullptr;
  return m_Elements[index];
}

// The callback runs before this returns, so a caller must store the values it reports before
// calling.
void CGuiControl::SendEvent(UINT eventCode, bool fromInput) {
  if (m_pDialog == nullptr || m_pDialog->m_pCallbackEvent == nullptr) return;
  if (!fromInput && !m_pDialog->m_bNonUserEvents) return;
  m_pDialog->m_pCallbackEvent(eventCode, m_ID, this);
}

GuiFaceShift GuiButtonFaceShift(int state) {
  GuiFaceShift shift = {0, 0, state == GUI_STATE_PRESSED ? 0.0f : GUI_RATE_CONTROL};
  if (state == GUI_STATE_PRESSED) {
    shift.dx = 1;
    shift.dy = 2;
  } else if (state == GUI_STATE_MOUSEOVER) {
    shift.dx = -1;
    shift.dy = -2;
  }
  return shift;
}

// The order of the tests is the priority: a focused control under the mouse gives mouse over, and
// a disabled one stays disabled even while pressed is true.
int GuiVisualState(const CGuiControl& control, bool pressed) {
  if (!control.m_bVisible) return GUI_STATE_HIDDEN;
  if (!control.m_bEnabled) return GUI_STATE_DISABLED;
  if (pressed) return GUI_STATE_PRESSED;
  if (control.m_bMouseOver) return GUI_STATE_MOUSEOVER;
  if (control.m_bHasFocus) return GUI_STATE_FOCUS;
  return GUI_STATE_NORMAL;
}
