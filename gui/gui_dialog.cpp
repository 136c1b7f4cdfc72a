/*
 * Creates a dialog's controls, owns them until they are deleted, finds them by id and moves the
 * process-wide focus. Each Add operation goes through MakeControl, which allocates the control and
 * has ListControl attach it and append it to m_Controls; only then does the Add operation set
 * text, place and options. Attaching copies the default elements of the control's type, so those
 * must exist first, and the constructor builds them. The focus and pressed pointers are shared by
 * all dialogs and own nothing, so deleting controls has to clear them.
 */
#include "gui/gui_dialog.h"

#include <new>
#include <strsafe.h>

CGuiControl* g_pGuiFocusControl = nullptr;
CGuiControl* g_pGuiPressedControl = nullptr;

CGuiDialog::CGuiDialog()
    : m_bNonUserEvents(false),
      m_bKeyboardInput(false),
      m_pControlMouseOver(nullptr),
      m_bCaption(false),
      m_bMinimized(false),
      m_strCaption{},
      m_x(0),
      m_y(0),
      m_width(0),
      m_height(0),
      m_nCaptionHeight(18),
      m_colorTopLeft(0),
      m_colorTopRight(0),
      m_colorBottomLeft(0),
      m_colorBottomRight(0),
      m_pCallbackEvent(nullptr),
      m_CapElement{} {
  // Runs in the body, once the member lists that it fills have been constructed.
  BuildDefaultElements();
}

// The controls go first, while the rest of the dialog is still intact. The texture and font lists
// hold plain numbers, so clearing them frees no resource; the default elements are owned and
// deleted one by one.
CGuiDialog::~CGuiDialog() {
  DeleteAllControls();
  m_Textures.RemoveAll();
  m_Fonts.RemoveAll();
  for (int i = 0; i < m_DefaultElements.GetSize(); i++) delete m_DefaultElements[i];
  m_DefaultElements.RemoveAll();
}

// Attaching comes before adding because AttachControl takes the list's current size as m_Index,
// which is then the position Add gives the control. The id is set last, so OnAttach runs before
// the control has it. On failure the control is not in the list and still belongs to the caller.
HRESULT CGuiDialog::ListControl(CGuiControl* control, int id) {
  HRESULT hr = AttachControl(control);
  if (SUCCEEDED(hr)) hr = m_Controls.Add(control);
  if (FAILED(hr)) return hr;
  control->m_ID = id;
  return S_OK;
}

namespace {

// Steps 9 and 10 of the Add operations: position first, then size, each followed by a layout.
void PlaceControl(CGuiControl* control, int x, int y, int width, int height) {
  // The first layout runs with the new position and the size the control had before, the second
  // with both new. Derived classes override UpdateLayout, so they must cope with being called
  // twice.
  control->m_x = x;
  control->m_y = y;
  control->UpdateLayout();
  control->m_width = width;
  control->m_height = height;
  control->UpdateLayout();
}

// A control that could not be listed belongs to no one: free it and clear the caller's pointer.
template <typename T>
HRESULT Abandon(T* control, T** out, HRESULT hr) {
  delete control;
  if (out != nullptr) *out = nullptr;
  return hr;
}

}  // namespace

template <typename T>
HRESULT CGuiDialog::MakeControl(int id, T** out, T*& control) {
  // The caller's pointer is filled before the control is attached, and is null if the allocation
  // fails. If attaching or listing fails, Abandon frees the control, and the local pointer in the
  // Add operation must not be used after that.
  control = new (std::nothrow) T(this);
  if (out != nullptr) *out = control;
  if (control == nullptr) return E_OUTOFMEMORY;
  HRESULT hr = ListControl(control, id);
  if (FAILED(hr)) return Abandon(control, out, hr);
  return S_OK;
}

HRESULT CGuiDialog::AddStatic(int id, const char* text, int x, int y, int width, int height,
                              bool isDefault, CGuiStatic** out) {
  CGuiStatic* control;
  HRESULT hr = MakeControl(id, out, control);
  if (FAILED(hr)) return hr;
  control->SetText(text);
  PlaceControl(control, x, y, width, height);
  control->m_bIsDefault = isDefault;
  return S_OK;
}

HRESULT CGuiDialog::AddButton(int id, const char* text, int x, int y, int width, int height,
                              UINT hotkey, bool isDefault, CGuiButton** out) {
  CGuiButton* control;
  HRESULT hr = MakeControl(id, out, control);
  if (FAILED(hr)) return hr;
  control->SetText(text);
  PlaceControl(control, x, y, width, height);
  control->m_nHotkey = hotkey;
  control->m_bIsDefault = isDefault;
  return S_OK;
}

HRESULT CGuiDialog::AddCheckBox(int id, const char* text, int x, int y, int width, int height,
                                bool checked, UINT hotkey, bool isDefault, CGuiCheckBox** out) {
  CGuiCheckBox* control;
  HRESULT hr = MakeControl(id, out, control);
  if (FAILED(hr)) return hr;
  control->SetText(text);
  PlaceControl(control, x, y, width, height);
  control->m_nHotkey = hotkey;
  control->m_bIsDefault = isDefault;
  control->ApplyChecked(checked, false);
  return S_OK;
}

HRESULT CGuiDialog::AddRadioButton(int id, UINT group, const char* text, int x, int y, int width,
                                   int height, bool checked, UINT hotkey, bool isDefault,
                                   CGuiRadioButton** out) {
  CGuiRadioButton* control;
  HRESULT hr = MakeControl(id, out, control);
  if (FAILED(hr)) return hr;
  control->SetText(text);
  // UncheckRadioGroup matches on this number, so it has to be set before the button is checked.
  control->m_nButtonGroup = group;
  PlaceControl(control, x, y, width, height);
  control->m_nHotkey = hotkey;
  control->ApplyChecked(checked, true, false);
  control->m_bIsDefault = isDefault;
  control->ApplyChecked(checked, true, false);
  return S_OK;
}

HRESULT CGuiDialog::AddComboBox(int id, int x, int y, int width, int height, UINT hotkey,
                                bool isDefault, CGuiComboBox** out) {
  CGuiComboBox* control;
  HRESULT hr = MakeControl(id, out, control);
  if (FAILED(hr)) return hr;
  PlaceControl(control, x, y, width, height);
  control->m_nHotkey = hotkey;
  control->m_bIsDefault = isDefault;
  return S_OK;
}

// Relies on the constructor having set m_Type, since that picks the default elements to copy. They
// are copies, so a default stored later does not change a control already attached. OnAttach runs
// last and finds the elements in place, and its result is the result of the whole call.
HRESULT CGuiDialog::AttachControl(CGuiControl* control) {
  if (control == nullptr) return E_INVALIDARG;
  control->m_Index = m_Controls.GetSize();
  for (int i = 0; i < m_DefaultElements.GetSize(); i++) {
    GuiDefaultElement* record = m_DefaultElements[i];
    if (record->nControlType == control->m_Type) {
      control->SetElement(record->iElement, &record->Element);
    }
  }
  return control->OnAttach();
}

// Both id and type must match: an id that belongs to a control of another type is passed over.
// With duplicates the one added first is returned.
CGuiControl* CGuiDialog::FindControl(int id, UINT controlType) {
  for (int i = 0; i < m_Controls.GetSize(); i++) {
    CGuiControl* control = m_Controls[i];
    if (control->m_ID == id && static_cast<UINT>(control->m_Type) == controlType) return control;
  }
  return nullptr;
}

// Goes by id alone, whatever the type, and stops at the first match, so a second control with the
// same id stays as it was.
void CGuiDialog::EnableControl(int id, bool enabled) {
  for (int i = 0; i < m_Controls.GetSize(); i++) {
    if (m_Controls[i]->m_ID == id) {
      m_Controls[i]->SetEnabled(enabled);
      return;
    }
  }
}

void CGuiDialog::UncheckRadioGroup(UINT group) {
  for (int i = 0; i < m_Controls.GetSize(); i++) {
    CGuiControl* control = m_Controls[i];
    // The cast below is valid only for this type, so other controls have to be skipped first.
    if (control->m_Type != GUI_CONTROL_RADIOBUTTON) continue;
    CGuiRadioButton* radio = static_cast<CGuiRadioButton*>(control);
    if (radio->m_nButtonGroup == group) radio->ApplyChecked(false, false, false);
  }
}

// The shared pointers are cleared before the controls are deleted so that none is left pointing at
// freed memory. They are cleared only if they name a control of this dialog; another dialog keeps
// its focus. OnFocusLost is not called on this path.
void CGuiDialog::DeleteAllControls() {
  if (g_pGuiFocusControl != nullptr && g_pGuiFocusControl->m_pDialog == this) {
    g_pGuiFocusControl = nullptr;
  }
  if (g_pGuiPressedControl != nullptr && g_pGuiPressedControl->m_pDialog == this) {
    g_pGuiPressedControl = nullptr;
  }
  m_pControlMouseOver = nullptr;
  for (int i = 0; i < m_Controls.GetSize(); i++) delete m_Controls[i];
  m_Controls.RemoveAll();
}

void CGuiDialog::SetCornerColors(D3DCOLOR topLeft, D3DCOLOR topRight, D3DCOLOR bottomLeft,
                                 D3DCOLOR bottomRight) {
  m_colorTopLeft = topLeft;
  m_colorTopRight = topRight;
  m_colorBottomLeft = bottomLeft;
  m_colorBottomRight = bottomRight;
}

// A null or unfocusable target changes nothing, so the present control keeps the focus. Otherwise
// the old control is told first, then the new one, and the pointer moves last: during both calls
// it still names the old control. Giving the focus to its present holder calls neither.
void CGuiDialog::SetFocusControl(CGuiControl* control) {
  if (control == g_pGuiFocusControl) return;
  if (control == nullptr || !control->IsFocusable()) return;
  if (g_pGuiFocusControl != nullptr) g_pGuiFocusControl->OnFocusLost();
  control->OnFocusGained();
  g_pGuiFocusControl = control;
}

// The control hears of the loss while the pointer still names it. With no focus set this does
// nothing, so repeated calls are harmless.
void CGuiDialog::ClearFocusControl() {
  if (g_pGuiFocusControl == nullptr) return;
  g_pGuiFocusControl->OnFocusLost();
  g_pGuiFocusControl = nullptr;
}
