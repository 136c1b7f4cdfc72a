// Where the framework meets the device settings dialog: whether it exists, its four device
// hooks and its drawing. The framework calls the dialog only through these.
// Depends on: <d3d9.h>.
#pragma once

#include <windows.h>
#include <d3d9.h>

bool FwSettingsDialogExists();
HRESULT FwSettingsDialogOnCreateDevice(IDirect3DDevice9* device);
HRESULT FwSettingsDialogOnResetDevice();
void FwSettingsDialogOnLostDevice();
void FwSettingsDialogOnDestroyDevice();
HRESULT FwSettingsDialogRender(float elapsedTime);
// Presents the frame the dialog was drawn into, after EndScene: while the dialog is shown the
// host's render callback, which otherwise presents, does not run. A lost device is flagged.
void FwSettingsDialogPresent(IDirect3DDevice9* device);
