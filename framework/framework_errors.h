// The framework's own result codes and the one place that shows a failure to the user.
#pragma once

#include <windows.h>

constexpr HRESULT FW_E_NO_DIRECT3D = static_cast<HRESULT>(0x80040901);
constexpr HRESULT FW_E_NO_COMPATIBLE_DEVICES = static_cast<HRESULT>(0x80040902);
constexpr HRESULT FW_E_MEDIA_NOT_FOUND = static_cast<HRESULT>(0x80040903);
constexpr HRESULT FW_E_NONZERO_REFCOUNT = static_cast<HRESULT>(0x80040904);
constexpr HRESULT FW_E_CREATING_DEVICE = static_cast<HRESULT>(0x80040905);
constexpr HRESULT FW_E_RESETTING_DEVICE = static_cast<HRESULT>(0x80040906);
constexpr HRESULT FW_E_CREATING_DEVICE_OBJECTS = static_cast<HRESULT>(0x80040907);
constexpr HRESULT FW_E_RESETTING_DEVICE_OBJECTS = static_cast<HRESULT>(0x80040908);
constexpr HRESULT FW_E_INCORRECT_VERSION = static_cast<HRESULT>(0x80040909);
constexpr HRESULT FW_E_SWITCHED_TO_REF = static_cast<HRESULT>(0x80041001);

// Stores the code's exit code in the state (1 for a code of none of the above) and, for a listed
// code while error boxes are on, shows its text in a modal error box owned by the device window.
void FwReportError(HRESULT code);
