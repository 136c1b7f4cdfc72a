// The framework's side of the device settings dialog: its hooks while it exists, building it on
// first use in step with the device, and showing it.
#include "framework/settings_dialog_hooks.h"

#include "framework/device_hooks.h"
#include "framework/framework_state.h"
#include "settings_dialog/device_settings_dialog.h"

bool FwSettingsDialogExists() { return FwGetState()->GetSettingsDialog() != nullptr; }

HRESULT FwSettingsDialogOnCreateDevice(IDirect3DDevice9* device) {
  return FwGetState()->GetSettingsDialog()->OnCreateDevice(device);
}

HRESULT FwSettingsDialogOnResetDevice() { return FwGetState()->GetSettingsDialog()->OnResetDevice(); }

void FwSettingsDialogOnLostDevice() { FwGetState()->GetSettingsDialog()->OnLostDevice(); }

void FwSettingsDialogOnDestroyDevice() { FwGetState()->GetSettingsDialog()->OnDestroyDevice(); }

HRESULT FwSettingsDialogRender(float elapsedTime) {
  return FwGetState()->GetSettingsDialog()->Render(elapsedTime);
}

void FwSettingsDialogPresent(IDirect3DDevice9* device) {
  HRESULT hr = device->Present(nullptr, nullptr, nullptr, nullptr);
  if (hr == D3DERR_DEVICELOST || hr == D3DERR_DRIVERINTERNALERROR) FwGetState()->SetDeviceLost(true);
}

CDeviceSettingsDialog* FwGetSettingsDialog() {
  CFrameworkState* state = FwGetState();
  CDeviceSettingsDialog* dialog = state->GetSettingsDialog();
  if (dialog != nullptr) return dialog;
  dialog = CDeviceSettingsDialog::Instance();
  state->SetSettingsDialog(dialog);
  // A dialog built while a device exists has missed that device's hooks.
  if (state->GetDeviceObjectsCreated() && FAILED(dialog->OnCreateDevice(state->GetD3DDevice()))) {
    return dialog;
  }
  if (state->GetDeviceObjectsReset()) dialog->OnResetDevice();
  return dialog;
}

void FwShowSettingsDialog(bool show) {
  FwGetState()->SetSettingsDialogShown(show);
  if (show) FwGetSettingsDialog()->ReloadSettings();
}
