// Start-up of the framework: initialisation, the command-line overrides, binding or creating the
// window, and the run-time binding of d3d9.dll.
// Depends on: <windows.h>, <d3d9.h>, device_settings.h.
#pragma once

#include <windows.h>
#include <d3d9.h>

struct DeviceSettings;

// Initialises the framework; may be called again (it then redoes every step).
HRESULT FwInit(bool parseCommandLine, bool handleDefaultHotkeys, bool showMsgBoxOnError);

// Reads GetCommandLineA into the override fields of the state.
void FwParseCommandLine();

// Reads ":value" behind a matched word of wordLength characters into value (256 characters).
// Returns false, with an empty value, when no colon follows the word.
bool FwReadOptionValue(char** cursor, char* value, int wordLength);

// Applies the command-line overrides to the settings of the first device, in place.
void FwApplyCommandLineToSettings(DeviceSettings* settings);
// The vertex processing the command line forces (pure hardware, hardware or software), or 0.
DWORD FwForcedVertexProcessing();

HRESULT FwSetWindow(HWND focus, HWND fullScreenDeviceWindow, HWND windowedDeviceWindow,
                    bool handleMessages);
HRESULT FwCreateWindow(const char* title, HINSTANCE instance, HICON icon, HMENU menu, int x, int y);

// Loads d3d9.dll from the system folder once and keeps its entry points.
bool FwLoadD3D9();
// The new Direct3D object, or null when d3d9.dll or Direct3DCreate9 is missing.
IDirect3D9* FwCreateD3D9(UINT sdkVersion);
