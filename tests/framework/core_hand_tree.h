// A device enumeration filled by hand, for ranking and completing settings over combinations
// that the software device cannot report.
#pragma once

#include <initializer_list>
#include <utility>

#include "framework/device_enumeration.h"

namespace core_test {

// Build it from the top down: each call needs the pointers that the earlier ones returned. A
// search handed the enumeration works on these same objects, so the tree has to stay alive while
// it runs.
class HandTree {
public:
  AdapterInfo* AddAdapter(UINT ordinal, std::initializer_list<D3DDISPLAYMODE> modes = {}) {
    AdapterInfo* adapter = new AdapterInfo;
    adapter->AdapterOrdinal = ordinal;
    for (const D3DDISPLAYMODE& mode : modes) adapter->displayModeList.Add(mode);
    enumeration.GetAdapterList()->Add(adapter);
    return adapter;
  }

  DeviceTypeInfo* AddType(AdapterInfo* adapter, D3DDEVTYPE type, bool hardwareTnL = true) {
    DeviceTypeInfo* info = new DeviceTypeInfo;
    info->DeviceType = type;
    // DevCaps becomes this one bit or zero; without the bit, a combination fails a preserved
    // request for hardware vertex processing.
    info->Caps.DevCaps = hardwareTnL ? D3DDEVCAPS_HWTRANSFORMANDLIGHT : 0;
    adapter->deviceInfoList.Add(info);
    return info;
  }

  DeviceCombo* AddCombo(AdapterInfo* adapter, DeviceTypeInfo* type, D3DFORMAT adapterFormat,
                        D3DFORMAT backBuffer, BOOL windowed,
                        std::initializer_list<D3DFORMAT> depths = {D3DFMT_D16, D3DFMT_D24S8},
                        std::initializer_list<std::pair<D3DMULTISAMPLE_TYPE, DWORD>> samples =
                            {{D3DMULTISAMPLE_NONE, 1}},
                        std::initializer_list<DWORD> intervals = {1, 1, 1}) {
    DeviceCombo* combo = new DeviceCombo;
    combo->AdapterOrdinal = adapter->AdapterOrdinal;
    combo->DeviceType = type->DeviceType;
    combo->AdapterFormat = adapterFormat;
    combo->BackBufferFormat = backBuffer;
    combo->Windowed = windowed;
    for (D3DFORMAT depth : depths) combo->depthStencilFormatList.Add(depth);
    // The two lists run in parallel, entry i of one belonging to entry i of the other. The second
    // number counts quality levels, so {D3DMULTISAMPLE_4_SAMPLES, 2} allows qualities 0 and 1.
    for (const auto& sample : samples) {
      combo->multiSampleTypeList.Add(sample.first);
      combo->multiSampleQualityList.Add(sample.second);
    }
    for (DWORD interval : intervals) combo->presentIntervalList.Add(interval);
    // The links let code that receives only a combination reach the adapter's display modes and
    // the device's capabilities.
    combo->pAdapterInfo = adapter;
    combo->pDeviceInfo = type;
    type->deviceSettingsComboList.Add(combo);
    return combo;
  }

  CDeviceEnumeration enumeration;
};

}  // namespace core_test
