// The framework's picture of what the machine's display adapters can do: adapters, their
// display modes and device types, and per device type the device combinations with their
// depth/stencil formats, multisample types, conflicts and present intervals.
#pragma once

#include <windows.h>
#include <d3d9.h>

#include "framework/framework_callbacks.h"
#include "framework/grow_array.h"

struct DeviceTypeInfo;
struct DeviceCombo;

constexpr int kFwUniqueDescriptionSize = 256;

struct AdapterInfo {
  AdapterInfo() = default;
  ~AdapterInfo();
  AdapterInfo(const AdapterInfo&) = delete;
  AdapterInfo& operator=(const AdapterInfo&) = delete;

  UINT AdapterOrdinal = 0;
  D3DADAPTER_IDENTIFIER9 AdapterIdentifier{};
  char szUniqueDescription[kFwUniqueDescriptionSize] = {};
  CGrowArray<D3DDISPLAYMODE> displayModeList;
  CGrowArray<DeviceTypeInfo*> deviceInfoList;  // owned; HAL, SW, REF as accepted
};

struct DeviceTypeInfo {
  DeviceTypeInfo() = default;
  ~DeviceTypeInfo();
  DeviceTypeInfo(const DeviceTypeInfo&) = delete;
  DeviceTypeInfo& operator=(const DeviceTypeInfo&) = delete;

  D3DDEVTYPE DeviceType = D3DDEVTYPE_HAL;
  D3DCAPS9 Caps{};
  CGrowArray<DeviceCombo*> deviceSettingsComboList;  // owned
};

struct DepthMultisampleConflict {
  D3DFORMAT DSFormat;
  D3DMULTISAMPLE_TYPE MSType;
  bool operator==(const DepthMultisampleConflict& other) const {
    return DSFormat == other.DSFormat && MSType == other.MSType;
  }
};

struct DeviceCombo {
  UINT AdapterOrdinal = 0;
  D3DDEVTYPE DeviceType = D3DDEVTYPE_HAL;
  D3DFORMAT AdapterFormat = D3DFMT_UNKNOWN;
  D3DFORMAT BackBufferFormat = D3DFMT_UNKNOWN;
  BOOL Windowed = 0;  // exactly 0 or 1
  CGrowArray<D3DFORMAT> depthStencilFormatList;
  CGrowArray<D3DMULTISAMPLE_TYPE> multiSampleTypeList;
  CGrowArray<DWORD> multiSampleQualityList;  // parallel to the types: quality-level counts
  CGrowArray<DWORD> presentIntervalList;
  CGrowArray<DepthMultisampleConflict> DSMSConflictList;
  AdapterInfo* pAdapterInfo = nullptr;        // not owned
  DeviceTypeInfo* pDeviceInfo = nullptr;      // not owned
};

class CDeviceEnumeration {
public:
  CDeviceEnumeration();
  ~CDeviceEnumeration();
  CDeviceEnumeration(const CDeviceEnumeration&) = delete;
  CDeviceEnumeration& operator=(const CDeviceEnumeration&) = delete;

  // Rebuilds the whole tree. d3d null takes the framework's object; FW_E_NO_DIRECT3D with the
  // old tree kept when there is none. E_OUTOFMEMORY leaves a consistent partial tree.
  HRESULT Enumerate(IDirect3D9* d3d = nullptr, DeviceAcceptableCallback acceptable = nullptr);

  CGrowArray<AdapterInfo*>* GetAdapterList() { return &m_adapterInfoList; }
  AdapterInfo* GetAdapterInfo(UINT adapterOrdinal);
  DeviceTypeInfo* GetDeviceTypeInfo(UINT adapterOrdinal, D3DDEVTYPE deviceType);
  DeviceCombo* GetDeviceCombo(UINT adapterOrdinal, D3DDEVTYPE deviceType, D3DFORMAT adapterFormat,
                              D3DFORMAT backBufferFormat, BOOL windowed);
  void GetPossibleVertexProcessing(bool* software, bool* hardware, bool* pure, bool* mixed);

  void ResetDepthStencilCandidates();
  void ResetMultisampleCandidates();
  void ResetPresentIntervalCandidates();

private:
  HRESULT EnumerateDeviceTypes(AdapterInfo* adapterInfo, const CGrowArray<D3DFORMAT>* adapterFormats);
  HRESULT EnumerateCombos(AdapterInfo* adapterInfo, DeviceTypeInfo* deviceInfo,
                          const CGrowArray<D3DFORMAT>* adapterFormats);
  void BuildDepthStencilList(DeviceCombo* combo);
  void BuildMultisampleList(DeviceCombo* combo);
  void BuildConflictList(DeviceCombo* combo);
  void BuildPresentIntervalList(DeviceTypeInfo* deviceInfo, DeviceCombo* combo);
  void ClearAdapterList();
  void CollectDisplayModes(AdapterInfo* adapterInfo, CGrowArray<D3DFORMAT>* adapterFormats);
  void MakeUniqueDescriptions();

  IDirect3D9* m_d3d = nullptr;  // borrowed; the framework state owns it
  DeviceAcceptableCallback m_acceptable = nullptr;
  bool m_requirePostPixelShaderBlending = true;
  CGrowArray<D3DFORMAT> m_depthStencilCandidates;
  CGrowArray<D3DMULTISAMPLE_TYPE> m_multiSampleCandidates;
  CGrowArray<DWORD> m_presentIntervalCandidates;
  bool m_softwareVP = true;
  bool m_hardwareVP = true;
  bool m_pureHardwareVP = true;
  bool m_mixedVP = false;
  UINT m_minWidth = 0;
  UINT m_maxWidth = 0xFFFFFFFFu;
  UINT m_minHeight = 0;
  UINT m_maxHeight = 0xFFFFFFFFu;
  UINT m_minRefresh = 0;
  UINT m_maxRefresh = 0xFFFFFFFFu;
  UINT m_maxMultisampleQuality = 0xFFFF;
  CGrowArray<AdapterInfo*> m_adapterInfoList;  // owned, ascending ordinal
};

// The process-wide enumeration, built on the first call and destroyed at exit.
CDeviceEnumeration* FwGetEnumeration();

// The state's enumeration, stored and filled (result ignored) on first need.
CDeviceEnumeration* FwEnumerationOnDemand();

UINT FwColorChannelBits(D3DFORMAT format);
UINT FwDepthBits(D3DFORMAT format);
UINT FwStencilBits(D3DFORMAT format);

// qsort order of two D3DDISPLAYMODE: width, height, format, refresh rate, ascending.
int FwCompareDisplayModes(const void* a, const void* b);

// Ordinal of the adapter driving monitor; E_FAIL with *adapter 0 when none does.
HRESULT FwAdapterFromMonitor(HMONITOR monitor, UINT* adapter);
