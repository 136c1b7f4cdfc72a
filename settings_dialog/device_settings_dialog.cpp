// The dialog's lifetime, its device hooks, its drawing and the dispatch of its controls' events.
#include "settings_dialog/device_settings_dialog.h"

#include "framework/device_hooks.h"
#include "framework/device_life.h"
#include "framework/framework_state.h"

CDeviceSettingsDialog* g_pDeviceSettingsDialog = nullptr;
DeviceSettings g_dialogDeviceSettings = {};

CDeviceSettingsDialog* CDeviceSettingsDialog::Instance() {
  // A local static: built on the first call, its destructor registered for exit right then.
  static CDeviceSettingsDialog dialog;
  return &dialog;
}

CDeviceSettingsDialog::CDeviceSettingsDialog() : m_windowedWidth(640), m_windowedHeight(480) {
  g_pDeviceSettingsDialog = this;
  BuildLayout();
}

CDeviceSettingsDialog::~CDeviceSettingsDialog() {
  // The process-wide focus may point at one of the controls about to be freed.
  ClearFocusControl();
  if (g_pDeviceSettingsDialog == this) g_pDeviceSettingsDialog = nullptr;
}

HRESULT CDeviceSettingsDialog::OnCreateDevice(IDirect3DDevice9* device) {
  if (device == nullptr) return E_INVALIDARG;
  m_pCallbackEvent = ControlEventThunk;
  return S_OK;
}

HRESULT CDeviceSettingsDialog::OnResetDevice() {
  const D3DSURFACE_DESC* desc = FwGetBackBufferDesc();
  m_x = 0;
  m_y = 0;
  m_width = (int)desc->Width;
  m_height = (int)desc->Height;
  SetCornerColors(0xFF628ACE, 0xFF3669C0, 0xFF3669C0, 0xFF0A49B3);
  return S_OK;
}

HRESULT CDeviceSettingsDialog::OnLostDevice() { return S_OK; }

HRESULT CDeviceSettingsDialog::OnDestroyDevice() {
  ClearFocusControl();
  return S_OK;
}

HRESULT CDeviceSettingsDialog::Render(float elapsedTime) {
  CGuiDialog::Render(elapsedTime);
  return S_OK;
}

void CDeviceSettingsDialog::ControlEventThunk(UINT event, int controlId, CGuiControl* control) {
  if (g_pDeviceSettingsDialog != nullptr) {
    g_pDeviceSettingsDialog->OnControlEvent(event, controlId, control);
  }
}

void CDeviceSettingsDialog::OnControlEvent(UINT, int controlId, CGuiControl*) {
  // A handler's failure leaves the lists as far as it got; the user simply picks again.
  switch (controlId) {
    case ID_SETTINGS_OK: OnOk(); break;
    case ID_SETTINGS_CANCEL: FwShowSettingsDialog(false); break;
    case ID_SETTINGS_ADAPTER: ApplyAdapter(); break;
    case ID_SETTINGS_DEVICE_TYPE: ApplyDeviceType(); break;
    case ID_SETTINGS_WINDOWED:
    case ID_SETTINGS_FULLSCREEN: ApplyWindowMode(); break;
    case ID_SETTINGS_ADAPTER_FORMAT: ApplyAdapterFormat(); break;
    case ID_SETTINGS_RESOLUTION: ApplyResolution(); break;
    case ID_SETTINGS_REFRESH_RATE: ApplyRefreshRate(); break;
    case ID_SETTINGS_BACK_BUFFER_FORMAT: ApplyBackBufferFormat(); break;
    case ID_SETTINGS_DEPTH_STENCIL: ApplyDepthStencilFormat(); break;
    case ID_SETTINGS_MULTISAMPLE_TYPE: ApplyMultisampleType(); break;
    case ID_SETTINGS_MULTISAMPLE_QUALITY: ApplyMultisampleQuality(); break;
    case ID_SETTINGS_VERTEX_PROCESSING: ApplyVertexProcessing(); break;
    case ID_SETTINGS_PRESENT_INTERVAL: ApplyPresentInterval(); break;
    case ID_SETTINGS_DEVICE_CLIP: ApplyDeviceClip(); break;
    default: break;
  }
}

void CDeviceSettingsDialog::OnOk() {
  D3DPRESENT_PARAMETERS& pp = g_dialogDeviceSettings.pp;
  if (pp.Windowed) {
    pp.FullScreen_RefreshRateInHz = 0;
    pp.BackBufferWidth = (UINT)m_windowedWidth;
    pp.BackBufferHeight = (UINT)m_windowedHeight;
  }
  // A multisampled back buffer cannot be locked.
  if (pp.MultiSampleType != D3DMULTISAMPLE_NONE) pp.Flags &= ~(DWORD)D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
  // The framework reports its own failures; the dialog closes either way.
  FwCreateDeviceFromSettings(&g_dialogDeviceSettings, false);
  FwShowSettingsDialog(false);
}

CGuiComboBox* CDeviceSettingsDialog::Combo(int id) {
  return static_cast<CGuiComboBox*>(FindControl(id, GUI_CONTROL_COMBOBOX));
}

CGuiRadioButton* CDeviceSettingsDialog::Radio(int id) {
  return static_cast<CGuiRadioButton*>(FindControl(id, GUI_CONTROL_RADIOBUTTON));
}

CGuiCheckBox* CDeviceSettingsDialog::CheckBox(int id) {
  return static_cast<CGuiCheckBox*>(FindControl(id, GUI_CONTROL_CHECKBOX));
}

intptr_t CDeviceSettingsDialog::SelectedData(int comboId) {
  CGuiComboBox* combo = Combo(comboId);
  return combo != nullptr ? combo->GetSelectedData() : 0;
}

void CDeviceSettingsDialog::SelectData(int comboId, intptr_t data) {
  // A value the list does not offer leaves the current (first) item selected.
  CGuiComboBox* combo = Combo(comboId);
  if (combo != nullptr) combo->SelectByData(data);
}

void CDeviceSettingsDialog::EmptyList(int comboId) {
  CGuiComboBox* combo = Combo(comboId);
  if (combo != nullptr) combo->RemoveAllItems();
}
