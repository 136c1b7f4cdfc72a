// The multisampling levels of the cascade: the depth/stencil format rules out the multisample
// types it conflicts with, and the multisample type decides its quality levels.
#include "settings_dialog/device_settings_dialog.h"

namespace {

// Finds the device combination for the current settings and narrows the multisample choices to
// what it allows. ApplyDepthStencilFormat lists the types that don't conflict with the chosen
// depth format, then calls ApplyMultisampleType, which lists that type's quality levels. Both look
// the combination up again from g_dialogDeviceSettings, so the adapter, formats and window mode
// must be stored there first.
DeviceCombo* CurrentCombo(const DeviceSettings& copy) {
  return FwGetEnumeration()->GetDeviceCombo(copy.AdapterOrdinal, copy.DeviceType,
                                            copy.AdapterFormat, copy.pp.BackBufferFormat,
                                            copy.pp.Windowed == 1);
}

bool Conflicts(const DeviceCombo* combo, D3DFORMAT depth, D3DMULTISAMPLE_TYPE type) {
  DepthMultisampleConflict pair = {depth, type};
  return combo->DSMSConflictList.Contains(pair);
}

}  // namespace

HRESULT CDeviceSettingsDialog::ApplyDepthStencilFormat() {
  DeviceSettings& copy = g_dialogDeviceSettings;
  const D3DFORMAT depth = (D3DFORMAT)SelectedData(ID_SETTINGS_DEPTH_STENCIL);
  // Without automatic depth/stencil the list holds a "(not used)" item with data 0, so the stored
  // format is left alone.
  if (copy.pp.EnableAutoDepthStencil) copy.pp.AutoDepthStencilFormat = depth;
  DeviceCombo* combo = CurrentCombo(copy);
  if (combo == nullptr) return E_FAIL;

  EmptyList(ID_SETTINGS_MULTISAMPLE_TYPE);
  for (int i = 0; i < combo->multiSampleTypeList.GetSize(); i++) {
    D3DMULTISAMPLE_TYPE type = combo->multiSampleTypeList[i];
    if (!Conflicts(combo, depth, type)) AddMultisampleTypeItem(type);
  }
  SelectData(ID_SETTINGS_MULTISAMPLE_TYPE, (intptr_t)copy.pp.MultiSampleType);
  HRESULT hr = ApplyMultisampleType();
  return FAILED(hr) ? hr : S_OK;
}

HRESULT CDeviceSettingsDialog::ApplyMultisampleType() {
  DeviceSettings& copy = g_dialogDeviceSettings;
  copy.pp.MultiSampleType = (D3DMULTISAMPLE_TYPE)SelectedData(ID_SETTINGS_MULTISAMPLE_TYPE);
  DeviceCombo* combo = CurrentCombo(copy);
  if (combo == nullptr) return E_FAIL;

  DWORD count = 0;
  // The type and quality lists run in parallel: the type's index finds its number of levels. A
  // type that isn't found, or has no entry there, leaves the count at 0 and the quality list
  // empty.
  int position = combo->multiSampleTypeList.IndexOf(copy.pp.MultiSampleType);
  if (position >= 0 && position < combo->multiSampleQualityList.GetSize()) {
    count = combo->multiSampleQualityList[position];
  }
  EmptyList(ID_SETTINGS_MULTISAMPLE_QUALITY);
  // Levels count from zero, so a count of 4 lists 0, 1, 2 and 3.
  for (DWORD quality = 0; quality < count; quality++) AddMultisampleQualityItem(quality);
  SelectData(ID_SETTINGS_MULTISAMPLE_QUALITY, (intptr_t)copy.pp.MultiSampleQuality);
  // Read back because the former quality may be beyond the new type's range.
  copy.pp.MultiSampleQuality = (DWORD)SelectedData(ID_SETTINGS_MULTISAMPLE_QUALITY);
  return S_OK;
}
