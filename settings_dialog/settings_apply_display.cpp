// The display levels of the cascade: the adapter format decides the resolutions and the
// back-buffer formats, the resolution decides the refresh rates.
#include "settings_dialog/device_settings_dialog.h"

// Applies the adapter format, then refills what depends on it: resolutions first, with their
// refresh rates through ApplyResolution, then back-buffer formats, whose own lists follow through
// ApplyBackBufferFormat. Each list is emptied, filled and given the old value before the selection
// is read back into g_dialogDeviceSettings. A failure returns at once, leaving the later lists as
// they were.
HRESULT CDeviceSettingsDialog::ApplyAdapterFormat() {
  DeviceSettings& copy = g_dialogDeviceSettings;
  copy.AdapterFormat = (D3DFORMAT)SelectedData(ID_SETTINGS_ADAPTER_FORMAT);
  const D3DFORMAT format = copy.AdapterFormat;

  EmptyList(ID_SETTINGS_RESOLUTION);
  CDeviceEnumeration* enumeration = FwGetEnumeration();
  AdapterInfo* adapter = enumeration->GetAdapterInfo(copy.AdapterOrdinal);
  if (adapter == nullptr) return E_FAIL;
  for (int i = 0; i < adapter->displayModeList.GetSize(); i++) {
    const D3DDISPLAYMODE& mode = adapter->displayModeList[i];
    if (mode.Format == format) AddResolutionItem(mode.Width, mode.Height);
  }
  // Width goes in the low word and height in the high word, the layout ApplyResolution unpacks:
  // 800 x 600 becomes 0x02580320. Each size must fit in 16 bits.
  SelectData(ID_SETTINGS_RESOLUTION,
             (intptr_t)(DWORD)MAKELONG((WORD)copy.pp.BackBufferWidth, (WORD)copy.pp.BackBufferHeight));
  HRESULT hr = ApplyResolution();
  if (FAILED(hr)) return hr;

  EmptyList(ID_SETTINGS_BACK_BUFFER_FORMAT);
  DeviceTypeInfo* deviceInfo = enumeration->GetDeviceTypeInfo(copy.AdapterOrdinal, copy.DeviceType);
  if (deviceInfo == nullptr) return E_FAIL;
  CGuiRadioButton* windowedButton = Radio(ID_SETTINGS_WINDOWED);
  // The mode comes from the radio button here, while ApplyBackBufferFormat compares with
  // pp.Windowed, so the two have to agree before this runs.
  const bool windowedChecked = windowedButton != nullptr && windowedButton->m_bChecked;
  bool found = false;
  for (int i = 0; i < deviceInfo->deviceSettingsComboList.GetSize(); i++) {
    const DeviceCombo* combo = deviceInfo->deviceSettingsComboList[i];
    if ((combo->Windowed != 0) == windowedChecked && combo->AdapterFormat == copy.AdapterFormat) {
      AddBackBufferFormatItem(combo->BackBufferFormat);
      found = true;
    }
  }
  SelectData(ID_SETTINGS_BACK_BUFFER_FORMAT, (intptr_t)copy.pp.BackBufferFormat);
  // Runs after the list is filled and selected, because it takes the format from the selection.
  hr = ApplyBackBufferFormat();
  if (FAILED(hr)) return hr;

  if (!found) {
    // This format cannot run in a window: fall back to full screen, which ends the retry.
    EnableControl(ID_SETTINGS_WINDOWED, false);
    if (copy.pp.Windowed) {
      SetWindowedRadios(false);
      hr = ApplyWindowMode();
      if (FAILED(hr)) return hr;
    }
  }
  return S_OK;
}

HRESULT CDeviceSettingsDialog::ApplyResolution() {
  DeviceSettings& copy = g_dialogDeviceSettings;
  AdapterInfo* adapter = FwGetEnumeration()->GetAdapterInfo(copy.AdapterOrdinal);
  if (adapter == nullptr) return E_FAIL;
  // A missing combo box gives 0, which makes both width and height 0, and then no ordinary display
  // mode matches below.
  DWORD packed = (DWORD)SelectedData(ID_SETTINGS_RESOLUTION);
  copy.pp.BackBufferWidth = LOWORD(packed);
  copy.pp.BackBufferHeight = HIWORD(packed);
  const UINT rate = copy.pp.FullScreen_RefreshRateInHz;

  EmptyList(ID_SETTINGS_REFRESH_RATE);
  for (int i = 0; i < adapter->displayModeList.GetSize(); i++) {
    const D3DDISPLAYMODE& mode = adapter->displayModeList[i];
    if (mode.Format == copy.AdapterFormat && mode.Width == copy.pp.BackBufferWidth &&
        mode.Height == copy.pp.BackBufferHeight) {
      AddRefreshRateItem(mode.RefreshRate);
    }
  }
  SelectData(ID_SETTINGS_REFRESH_RATE, (intptr_t)rate);
  // The old rate may not exist at this size. If 75 was kept and the list has only 60, the
  // selection stays at 60 and 60 is stored.
  copy.pp.FullScreen_RefreshRateInHz = (UINT)SelectedData(ID_SETTINGS_REFRESH_RATE);
  return S_OK;
}
