// Refreshing the dialog from the framework's current settings when it is shown.
#include "settings_dialog/device_settings_dialog.h"

#include "framework/framework_errors.h"
#include "framework/framework_state.h"

namespace {
// Pure hardware first: a pure device also carries the hardware bit.
const DWORD kSeedVertexOrder[4] = {D3DCREATE_PUREDEVICE, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                   D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                   D3DCREATE_MIXED_VERTEXPROCESSING};
}  // namespace

// Sets the two buttons to opposite states, skipping one that is missing. ApplyWindowMode later
// reads the mode back from the Windowed button, so this has to run before the cascade starts.
void CDeviceSettingsDialog::SetWindowedRadios(bool windowed) {
  CGuiRadioButton* windowedButton = Radio(ID_SETTINGS_WINDOWED);
  CGuiRadioButton* fullScreenButton = Radio(ID_SETTINGS_FULLSCREEN);
  if (windowedButton != nullptr) windowedButton->ApplyChecked(windowed, true, false);
  if (fullScreenButton != nullptr) fullScreenButton->ApplyChecked(!windowed, true, false);
}

// Overwrites the dialog's working copy, seeds the lists from it, then fills the adapter list and
// starts the cascade with ApplyAdapter. An early error return leaves the new copy and the seeded
// items in place.
HRESULT CDeviceSettingsDialog::ReloadSettings() {
  DeviceSettings& copy = g_dialogDeviceSettings;
  // The name is a reference to the global, so this assignment discards any edits left in the
  // working copy.
  copy = FwGetDeviceSettings();
  const RECT* client = FwGetWindowClientRect();
  m_windowedWidth = client->right - client->left;
  m_windowedHeight = client->bottom - client->top;

  // Seeding keeps the current value listed even before the chain below rebuilds the lists.
  const D3DPRESENT_PARAMETERS& pp = copy.pp;
  AddDeviceTypeItem(copy.DeviceType);
  SetWindowedRadios(pp.Windowed != 0);
  CGuiCheckBox* clip = CheckBox(ID_SETTINGS_DEVICE_CLIP);
  if (clip != nullptr) clip->ApplyChecked((pp.Flags & D3DPRESENTFLAG_DEVICECLIP) != 0, false);
  AddAdapterFormatItem(copy.AdapterFormat);
  AddResolutionItem(pp.BackBufferWidth, pp.BackBufferHeight);
  AddRefreshRateItem(pp.FullScreen_RefreshRateInHz);
  AddBackBufferFormatItem(pp.BackBufferFormat);
  AddDepthStencilItem(pp.AutoDepthStencilFormat);
  AddMultisampleTypeItem(pp.MultiSampleType);
  AddMultisampleQualityItem(pp.MultiSampleQuality);
  // BehaviorFlags combines several bits while the list takes one kind, so a single bit is picked
  // by the order above; 0 seeds nothing.
  DWORD vertexBit = SettingsFirstVertexBit(copy.BehaviorFlags, kSeedVertexOrder);
  if (vertexBit != 0) AddVertexProcessingItem(vertexBit);
  AddPresentIntervalItem(pp.PresentationInterval);

  CDeviceEnumeration* enumeration = FwGetEnumeration();
  // Both checks come before the adapter list is emptied, so a failure here leaves that list as it
  // was.
  if (enumeration->GetDeviceCombo(copy.AdapterOrdinal, copy.DeviceType, copy.AdapterFormat,
                                  pp.BackBufferFormat, pp.Windowed) == nullptr) {
    return E_INVALIDARG;
  }
  CGrowArray<AdapterInfo*>* adapters = enumeration->GetAdapterList();
  if (adapters->GetSize() == 0) return FW_E_NO_COMPATIBLE_DEVICES;

  EmptyList(ID_SETTINGS_ADAPTER);
  for (int i = 0; i < adapters->GetSize(); i++) {
    AdapterInfo* adapter = (*adapters)[i];
    AddAdapterItem(adapter->AdapterOrdinal, adapter->szUniqueDescription);
  }
  // The item must exist before it can be selected, so this follows the loop; ApplyAdapter then
  // carries on from the selected adapter.
  SelectData(ID_SETTINGS_ADAPTER, (intptr_t)copy.AdapterOrdinal);
  HRESULT hr = ApplyAdapter();
  return FAILED(hr) ? hr : S_OK;
}
