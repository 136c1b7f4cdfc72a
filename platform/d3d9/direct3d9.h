// IDirect3D9: the adapters of the machine, what they can do, and device creation.
#pragma once

#include <atomic>

#include "d3d9.h"
#include "d3d9/machine.h"

namespace d3d9 {

// Holds no adapter or mode data of its own: the reference count is the only field, and methods
// that take an adapter number have AdapterAt to turn it into an Adapter record, which reports
// false when the index names none. Any device limits or mode lists therefore have to come from
// outside the object, and two instances differ only in how many references they hold.
class Direct3D9 final : public IDirect3D9 {
 public:
  Direct3D9() = default;

  // IUnknown
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  // The atomic pre-increment yields the value this very call produced, so simultaneous callers
  // each get a distinct count. On a new object the first AddRef returns 2.
  ULONG AddRef() override { return ++ref_; }
  ULONG Release() override;
  // IDirect3D9
  HRESULT RegisterSoftwareDevice(void*) override { return D3DERR_INVALIDCALL; }  // not provided
  UINT GetAdapterCount() override;
  HRESULT GetAdapterIdentifier(UINT Adapter, DWORD Flags, D3DADAPTER_IDENTIFIER9* pIdentifier) override;
  UINT GetAdapterModeCount(UINT Adapter, D3DFORMAT Format) override;
  HRESULT EnumAdapterModes(UINT Adapter, D3DFORMAT Format, UINT Mode, D3DDISPLAYMODE* pMode) override;
  HRESULT GetAdapterDisplayMode(UINT Adapter, D3DDISPLAYMODE* pMode) override;
  HRESULT CheckDeviceType(UINT Adapter, D3DDEVTYPE DevType, D3DFORMAT AdapterFormat, D3DFORMAT BackBufferFormat,
                          BOOL bWindowed) override;
  HRESULT CheckDeviceFormat(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT AdapterFormat, DWORD Usage,
                            D3DRESOURCETYPE RType, D3DFORMAT CheckFormat) override;
  HRESULT CheckDeviceMultiSampleType(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT SurfaceFormat, BOOL Windowed,
                                     D3DMULTISAMPLE_TYPE MultiSampleType, DWORD* pQualityLevels) override;
  HRESULT CheckDepthStencilMatch(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT AdapterFormat,
                                 D3DFORMAT RenderTargetFormat, D3DFORMAT DepthStencilFormat) override;
  HRESULT CheckDeviceFormatConversion(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT SourceFormat,
                                      D3DFORMAT TargetFormat) override;
  HRESULT GetDeviceCaps(UINT Adapter, D3DDEVTYPE DeviceType, D3DCAPS9* pCaps) override;
  HMONITOR GetAdapterMonitor(UINT Adapter) override;
  HRESULT CreateDevice(UINT Adapter, D3DDEVTYPE DeviceType, HWND hFocusWindow, DWORD BehaviorFlags,
                       D3DPRESENT_PARAMETERS* pPresentationParameters,
                       IDirect3DDevice9** ppReturnedDeviceInterface) override;

  // The adapter `index`, or false if there is none.
  bool AdapterAt(UINT index, Adapter& out);

 private:
  // Starts at 1 because the pointer that Direct3DCreate9 returns already counts as the caller's
  // reference. Starting at 0 would leave that first pointer uncounted.
  std::atomic<ULONG> ref_{1};
};

// Depth formats the device keeps (16 or 24 bits, 8 of stencil for D24S8).
bool IsSupportedDepthFormat(D3DFORMAT format);

}  // namespace d3d9
