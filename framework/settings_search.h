// The steps of the device settings search; only FwFindDeviceSettings is called from outside.
#pragma once

#include <windows.h>
#include <d3d9.h>

#include "framework/device_enumeration.h"
#include "framework/device_settings.h"

void FwBuildPreferredSettings(DeviceSettings* preferred, const DeviceSettings* request,
                              const MatchOptions* options);
bool FwComboMeetsPreserve(const DeviceCombo* combo, const DeviceSettings* request,
                          const MatchOptions* options);
float FwScoreCombo(const DeviceCombo* combo, const DeviceSettings* preferred,
                   const D3DDISPLAYMODE* desktop);
void FwBuildValidSettings(DeviceSettings* out, const DeviceCombo* combo,
                          const DeviceSettings* request, const MatchOptions* options);
// A size (for full screen a whole display mode) the combination can use; E_FAIL with out =
// wanted when a full-screen combination has no mode of its adapter format.
HRESULT FwFitResolution(const DeviceCombo* combo, D3DDISPLAYMODE wanted, D3DDISPLAYMODE* out);
