// The machine the device reports: adapters (from the screens, or a test's machine), their modes,
// the capabilities of the software rasteriser, and the checks a test makes fail.
#pragma once

#include <string>
#include <vector>

#include "d3d9.h"
#include "testing/machine_control.h"

namespace d3d9 {

struct Adapter {
  std::string description;
  std::string deviceName;
  HMONITOR monitor;
  D3DDISPLAYMODE desktop;
  std::vector<D3DDISPLAYMODE> modes;  // every format, sorted
  bool replaceCaps;
  D3DCAPS9 caps;
  std::vector<platform::testing::TestMultiSample> multiSamples;  // empty = what the device renders
};

std::vector<Adapter> CurrentAdapters();
// The result a test machine forces for this call, or S_OK when none is set.
HRESULT ForcedCheckResult(platform::testing::D3DCall call, UINT adapter, D3DDEVTYPE type, D3DFORMAT format);
// The quality levels the adapter reports for a multisample type on a format (0 = not reported).
DWORD MultiSampleQualityLevels(const Adapter& adapter, D3DFORMAT format, D3DMULTISAMPLE_TYPE type);
// What the rasteriser really does, as D3DCAPS9.
D3DCAPS9 SoftwareCaps(UINT adapter, D3DDEVTYPE type);

}  // namespace d3d9
