// Choices that no other list depends on: each takes one value into the working copy.
#include "settings_dialog/device_settings_dialog.h"

// Copies a single selection from its control into g_dialogDeviceSettings and calls no further
// Apply step. The handlers here return S_OK in every case. Where the value comes from a combo box,
// a missing control reads as 0 through SelectedData, and that 0 is stored.
HRESULT CDeviceSettingsDialog::ApplyRefreshRate() {
  g_dialogDeviceSettings.pp.FullScreen_RefreshRateInHz = (UINT)SelectedData(ID_SETTINGS_REFRESH_RATE);
  return S_OK;
}

HRESULT CDeviceSettingsDialog::ApplyMultisampleQuality() {
  g_dialogDeviceSettings.pp.MultiSampleQuality = (DWORD)SelectedData(ID_SETTINGS_MULTISAMPLE_QUALITY);
  return S_OK;
}

HRESULT CDeviceSettingsDialog::ApplyPresentInterval() {
  g_dialogDeviceSettings.pp.PresentationInterval = (UINT)SelectedData(ID_SETTINGS_PRESENT_INTERVAL);
  return S_OK;
}

HRESULT CDeviceSettingsDialog::ApplyVertexProcessing() {
  DWORD bit = (DWORD)SelectedData(ID_SETTINGS_VERTEX_PROCESSING);
  // Only the vertex-processing bits change, so the other behaviour flags survive the choice.
  g_dialogDeviceSettings.BehaviorFlags = SettingsWithVertexBit(g_dialogDeviceSettings.BehaviorFlags, bit);
  return S_OK;
}

HRESULT CDeviceSettingsDialog::ApplyDeviceClip() {
  CGuiCheckBox* clip = CheckBox(ID_SETTINGS_DEVICE_CLIP);
  DWORD& flags = g_dialogDeviceSettings.pp.Flags;
  // A missing check box counts as unchecked and clears the flag.
  if (clip != nullptr && clip->m_bChecked) {
    flags |= D3DPRESENTFLAG_DEVICECLIP;
  } else {
    flags &= ~(DWORD)D3DPRESENTFLAG_DEVICECLIP;
  }
  return S_OK;
}
