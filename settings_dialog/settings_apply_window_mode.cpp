// The window-mode level of the cascade. A windowed device runs in the desktop's mode, so then
// the adapter format, resolution and refresh rate each offer only the desktop's value.
#include "settings_dialog/device_settings_dialog.h"

#include "framework/framework_state.h"

namespace {

const int kFullScreenOnly[] = {ID_SETTINGS_ADAPTER_FORMAT_LABEL, ID_SETTINGS_RESOLUTION_LABEL,
                               ID_SETTINGS_REFRESH_RATE_LABEL,   ID_SETTINGS_ADAPTER_FORMAT,
                               ID_SETTINGS_RESOLUTION,           ID_SETTINGS_REFRESH_RATE};

}  // namespace

HRESULT CDeviceSettingsDialog::TakeDesktopMode() {
  IDirect3D9* d3d = FwGetD3D();
  if (d3d == nullptr) return E_FAIL;
  DeviceSettings& copy = g_dialogDeviceSettings;
  D3DDISPLAYMODE desktop = {};
  HRESULT hr = d3d->GetAdapterDisplayMode(copy.AdapterOrdinal, &desktop);
  if (FAILED(hr)) return hr;
  copy.AdapterFormat = desktop.Format;
  copy.pp.BackBufferWidth = desktop.Width;
  copy.pp.BackBufferHeight = desktop.Height;
  copy.pp.FullScreen_RefreshRateInHz = desktop.RefreshRate;
  return S_OK;
}

HRESULT CDeviceSettingsDialog::ApplyWindowMode() {
  DeviceSettings& copy = g_dialogDeviceSettings;
  CGuiRadioButton* windowedButton = Radio(ID_SETTINGS_WINDOWED);
  bool windowed = windowedButton != nullptr && windowedButton->m_bChecked;
  copy.pp.Windowed = windowed ? TRUE : FALSE;
  for (int id : kFullScreenOnly) EnableControl(id, !windowed);
  EnableControl(ID_SETTINGS_DEVICE_CLIP, windowed);

  if (windowed) {
    HRESULT hr = TakeDesktopMode();
    if (FAILED(hr)) return hr;
  }
  const D3DFORMAT format = copy.AdapterFormat;
  const UINT width = copy.pp.BackBufferWidth;
  const UINT height = copy.pp.BackBufferHeight;
  const UINT rate = copy.pp.FullScreen_RefreshRateInHz;
  CGuiCheckBox* clip = CheckBox(ID_SETTINGS_DEVICE_CLIP);
  if (clip != nullptr) clip->ApplyChecked((copy.pp.Flags & D3DPRESENTFLAG_DEVICECLIP) != 0, false);

  EmptyList(ID_SETTINGS_ADAPTER_FORMAT);
  DeviceTypeInfo* deviceInfo =
      FwGetEnumeration()->GetDeviceTypeInfo(copy.AdapterOrdinal, copy.DeviceType);
  if (deviceInfo == nullptr) return E_FAIL;
  if (windowed) {
    AddAdapterFormatItem(format);
  } else {
    for (int i = 0; i < deviceInfo->deviceSettingsComboList.GetSize(); i++) {
      AddAdapterFormatItem(deviceInfo->deviceSettingsComboList[i]->AdapterFormat);
    }
  }
  SelectData(ID_SETTINGS_ADAPTER_FORMAT, (intptr_t)format);
  HRESULT hr = ApplyAdapterFormat();
  if (FAILED(hr)) return hr;
  // The desktop format had no windowed combination: the adapter-format step has switched to
  // full screen and refilled every list for it, which the desktop values must not overwrite.
  if (windowed && !copy.pp.Windowed) return S_OK;

  if (windowed) {
    EmptyList(ID_SETTINGS_RESOLUTION);
    AddResolutionItem(width, height);
  }
  SelectData(ID_SETTINGS_RESOLUTION, (intptr_t)(DWORD)MAKELONG((WORD)width, (WORD)height));
  hr = ApplyResolution();
  if (FAILED(hr)) return hr;

  if (windowed) {
    EmptyList(ID_SETTINGS_REFRESH_RATE);
    AddRefreshRateItem(rate);
  }
  SelectData(ID_SETTINGS_REFRESH_RATE, (intptr_t)rate);
  copy.pp.FullScreen_RefreshRateInHz = (UINT)SelectedData(ID_SETTINGS_REFRESH_RATE);
  return S_OK;
}
