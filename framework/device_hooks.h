// The fixed sequences of hooks and host callbacks around a new, reset or destroyed device, the
// state refresh after each of them, and the end of the framework.
// Depends on: <windows.h>, <d3d9.h>.
#pragma once

#include <windows.h>
#include <d3d9.h>

class CDeviceSettingsDialog;

HRESULT FwCreateDeviceObjects();
HRESULT FwResetDeviceObjects();
void FwTeardownDevice(bool releaseSettings);
void FwShutdown();
void FwSetupDeviceState(IDirect3DDevice9* device);
void FwApplyWindowStyle(HWND window, bool windowed);

// The process-wide settings dialog, its hooks brought in step with the device on first use.
CDeviceSettingsDialog* FwGetSettingsDialog();
void FwShowSettingsDialog(bool show);
