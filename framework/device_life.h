// Creating the device and every later change of it.
// Depends on: <d3d9.h>, framework_callbacks.h, device_settings.h.
#pragma once

#include <windows.h>
#include <d3d9.h>

#include "framework/framework_callbacks.h"

struct DeviceSettings;

HRESULT FwCreateDevice(UINT adapter, bool windowed, int width, int height,
                       DeviceAcceptableCallback acceptable, ModifyDeviceSettingsCallback modify);
HRESULT FwCreateDeviceFromSettings(DeviceSettings* settings, bool preserveInput);
HRESULT FwChangeDevice(const DeviceSettings* newSettings, IDirect3DDevice9* hostDevice,
                       bool forceRecreate);

// After a reset that failed for another reason than a lost device: a failure of the host's
// objects or media ends the framework with its message; anything else recreates the device with
// the current settings. False when the framework shut down.
bool FwRecreateAfterFailedReset(HRESULT hr);
