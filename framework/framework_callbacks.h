// The plain functions a host registers with the framework; a null slot means no callback.
#pragma once

#include <windows.h>
#include <d3d9.h>

// Named only through pointers here, so the declaration is enough and the header does not pull in
// device_settings.h.
struct DeviceSettings;

// FwBuildStatsFormat hands the registered function to the device enumeration when it has to build
// one.
typedef bool (*DeviceAcceptableCallback)(const D3DCAPS9* caps, D3DFORMAT adapterFormat,
                                         D3DFORMAT backBufferFormat, bool windowed);
typedef void (*ModifyDeviceSettingsCallback)(DeviceSettings* settings, const D3DCAPS9* caps);
typedef HRESULT (*DeviceCreatedCallback)(IDirect3DDevice9* device,
                                         const D3DSURFACE_DESC* backBufferDesc);
typedef HRESULT (*DeviceResetCallback)(IDirect3DDevice9* device,
                                       const D3DSURFACE_DESC* backBufferDesc);
typedef void (*DeviceLostCallback)();
typedef void (*DeviceDestroyedCallback)();
// FwRenderFrame calls it after the per-frame timers, also while rendering is paused, but not while
// the settings dialog is shown. Both times are in seconds. The callback may shut the framework
// down; the pass then ends without rendering.
typedef void (*FrameMoveCallback)(IDirect3DDevice9* device, double time, float elapsedTime);
// In FwRenderFrame it receives the same times as the frame-move callback before it and is skipped
// while rendering is paused.
typedef void (*FrameRenderCallback)(IDirect3DDevice9* device, double time, float elapsedTime);
typedef void (*KeyboardCallback)(UINT virtualKey, bool keyDown, bool altDown);
typedef void (*MouseCallback)(bool left, bool right, bool middle, bool x1, bool x2,
                              int wheelDelta, int x, int y);
typedef LRESULT (*WindowMessageCallback)(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         bool* noFurtherProcessing);

// Each stores its argument (null empties the slot).
void FwSetDeviceCreatedCallback(DeviceCreatedCallback callback);
void FwSetDeviceResetCallback(DeviceResetCallback callback);
void FwSetDeviceLostCallback(DeviceLostCallback callback);
void FwSetDeviceDestroyedCallback(DeviceDestroyedCallback callback);
void FwSetFrameMoveCallback(FrameMoveCallback callback);
void FwSetFrameRenderCallback(FrameRenderCallback callback);
