// The first two levels of the cascade: the adapter decides the device types, the device type
// decides which window modes can be chosen.
#include "settings_dialog/device_settings_dialog.h"

// Starts the cascade: the chosen adapter refills the device types, and the chosen device type
// enables or disables the two window-mode buttons. Each level stores its selection in
// g_dialogDeviceSettings, then calls the next one directly, ending here with ApplyWindowMode. A
// failure further down is passed back up, and levels already applied are not undone.
HRESULT CDeviceSettingsDialog::ApplyAdapter() {
  DeviceSettings& copy = g_dialogDeviceSettings;
  copy.AdapterOrdinal = (UINT)SelectedData(ID_SETTINGS_ADAPTER);
  EmptyList(ID_SETTINGS_DEVICE_TYPE);
  AdapterInfo* adapter = FwGetEnumeration()->GetAdapterInfo(copy.AdapterOrdinal);
  if (adapter == nullptr) return E_FAIL;
  for (int i = 0; i < adapter->deviceInfoList.GetSize(); i++) {
    AddDeviceTypeItem(adapter->deviceInfoList[i]->DeviceType);
  }
  SelectData(ID_SETTINGS_DEVICE_TYPE, (intptr_t)copy.DeviceType);
  HRESULT hr = ApplyDeviceType();
  return FAILED(hr) ? hr : S_OK;
}

HRESULT CDeviceSettingsDialog::ApplyDeviceType() {
  DeviceSettings& copy = g_dialogDeviceSettings;
  // Taken from the list and not from the copy, because the new adapter may lack the earlier device
  // type.
  copy.DeviceType = (D3DDEVTYPE)SelectedData(ID_SETTINGS_DEVICE_TYPE);
  DeviceTypeInfo* deviceInfo =
      FwGetEnumeration()->GetDeviceTypeInfo(copy.AdapterOrdinal, copy.DeviceType);
  if (deviceInfo == nullptr) return E_FAIL;

  bool windowedPossible = false;
  bool fullScreenPossible = false;
  for (int i = 0; i < deviceInfo->deviceSettingsComboList.GetSize(); i++) {
    if (deviceInfo->deviceSettingsComboList[i]->Windowed) {
      windowedPossible = true;
    } else {
      fullScreenPossible = true;
    }
  }
  EnableControl(ID_SETTINGS_WINDOWED, windowedPossible);
  EnableControl(ID_SETTINGS_FULLSCREEN, fullScreenPossible);
  // Windowed is kept only if the copy asks for it and a combination supports it. With Windowed 1
  // and only full-screen combinations, the argument is false.
  SetWindowedRadios(copy.pp.Windowed != 0 && windowedPossible);
  HRESULT hr = ApplyWindowMode();
  return FAILED(hr) ? hr : S_OK;
}
