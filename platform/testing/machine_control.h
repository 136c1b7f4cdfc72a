// The machine the Direct3D device reports, set by a test instead of the screens: adapters with
// their descriptions, device names, monitors, modes and desktop modes, capabilities, checks that
// fail, and device loss on demand.
#pragma once

#include <string>
#include <vector>

#include "d3d9.h"

namespace platform::testing {

// A multisample type an adapter reports for a surface format, with its number of quality levels.
struct TestMultiSample {
  D3DFORMAT format = D3DFMT_UNKNOWN;  // UNKNOWN = every format the device keeps
  D3DMULTISAMPLE_TYPE type = D3DMULTISAMPLE_2_SAMPLES;
  DWORD qualityLevels = 1;
};

struct TestAdapter {
  std::string description = "Software Rasterizer";
  std::string deviceName = "\\\\.\\DISPLAY1";
  HMONITOR monitor = nullptr;          // null = a handle of the adapter's own
  D3DDISPLAYMODE desktopMode = {800, 600, 60, D3DFMT_X8R8G8B8};
  std::vector<D3DDISPLAYMODE> modes;   // any formats mixed; empty = the common sizes up to the desktop's
  bool replaceCaps = false;            // true: `caps` is reported for every device type as given
  D3DCAPS9 caps = {};
  // Multisample types reported besides D3DMULTISAMPLE_NONE (which is always reported, with one
  // quality level, unless listed here with another count). The device still renders none of
  // them: creating a device or surface with one fails as on the default machine.
  std::vector<TestMultiSample> multiSamples;
};

// Which enumeration or creation call a FailingCheck makes fail.
enum class D3DCall { CheckDeviceType, CheckDeviceFormat, CheckDepthStencilMatch,
                     CheckDeviceMultiSampleType, GetDeviceCaps, CreateDevice };

struct FailingCheck {
  D3DCall call;
  UINT adapter = ~0u;                        // ~0u = every adapter
  D3DDEVTYPE deviceType = (D3DDEVTYPE)0;     // 0 = every type
  D3DFORMAT format = D3DFMT_UNKNOWN;         // the format checked (back buffer, checked, depth or
                                             // surface format); UNKNOWN = every format
  HRESULT result = D3DERR_NOTAVAILABLE;
};

struct TestMachine {
  std::vector<TestAdapter> adapters;
  std::vector<FailingCheck> failingChecks;
};

// Replaces the machine for every IDirect3D9 created afterwards (and those alive: they read it on
// each call).
void SetMachine(const TestMachine& machine);
// Back to the screens the window system reports.
void ResetMachine();
// The device's next Present returns D3DERR_DEVICELOST, as if it had lost its display.
void ForceDeviceLoss(IDirect3DDevice9* device);

}  // namespace platform::testing
