#include "d3d9/direct3d9.h"

#include "d3d9/com_ids.h"
#include "d3d9/device.h"
#include "d3d9/formats.h"
#include "strsafe.h"

namespace d3d9 {

using platform::testing::D3DCall;

namespace {

bool KnownType(D3DDEVTYPE t) { return t == D3DDEVTYPE_HAL || t == D3DDEVTYPE_REF; }

}  // namespace

bool IsSupportedDepthFormat(D3DFORMAT f) {
  return f == D3DFMT_D16 || f == D3DFMT_D24X8 || f == D3DFMT_D24S8;
}

HRESULT Direct3D9::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (riid == IID_IDirect3D9 || riid == kIidUnknown) {
    *ppv = static_cast<IDirect3D9*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

ULONG Direct3D9::Release() {
  ULONG left = --ref_;
  if (left == 0) delete this;
  return left;
}

bool Direct3D9::AdapterAt(UINT index, Adapter& out) {
  std::vector<Adapter> all = CurrentAdapters();
  if (index >= all.size()) return false;
  out = all[index];
  return true;
}

UINT Direct3D9::GetAdapterCount() { return (UINT)CurrentAdapters().size(); }

// GetAdapterIdentifier: D3DERR_INVALIDCALL for an adapter that does not exist or a null pointer.
HRESULT Direct3D9::GetAdapterIdentifier(UINT Adapter, DWORD, D3DADAPTER_IDENTIFIER9* id) {
  d3d9::Adapter a;
  if (!id || !AdapterAt(Adapter, a)) return D3DERR_INVALIDCALL;
  *id = D3DADAPTER_IDENTIFIER9{};
  StringCchCopyA(id->Driver, sizeof id->Driver, "swrast.dll");
  StringCchCopyA(id->Description, sizeof id->Description, a.description.c_str());
  StringCchCopyA(id->DeviceName, sizeof id->DeviceName, a.deviceName.c_str());
  id->DriverVersion.QuadPart = 0x0009000000000001LL;
  id->DeviceIdentifier = {0x5f0d1e90, 0x3a1b, 0x4c2d, {0x9e, 0x8f, 0, 0, 0, 0, 0, (uint8_t)Adapter}};
  return D3D_OK;
}

// GetAdapterModeCount: 0 for an adapter that does not exist or a format without modes.
UINT Direct3D9::GetAdapterModeCount(UINT Adapter, D3DFORMAT Format) {
  d3d9::Adapter a;
  if (!AdapterAt(Adapter, a)) return 0;
  UINT n = 0;
  for (const D3DDISPLAYMODE& m : a.modes) n += m.Format == Format;
  return n;
}

// EnumAdapterModes: D3DERR_INVALIDCALL for an adapter or index that does not exist.
HRESULT Direct3D9::EnumAdapterModes(UINT Adapter, D3DFORMAT Format, UINT Mode, D3DDISPLAYMODE* pMode) {
  d3d9::Adapter a;
  if (!pMode || !AdapterAt(Adapter, a)) return D3DERR_INVALIDCALL;
  for (const D3DDISPLAYMODE& m : a.modes)
    if (m.Format == Format && Mode-- == 0) {
      *pMode = m;
      return D3D_OK;
    }
  return D3DERR_INVALIDCALL;
}

HRESULT Direct3D9::GetAdapterDisplayMode(UINT Adapter, D3DDISPLAYMODE* pMode) {
  d3d9::Adapter a;
  if (!pMode || !AdapterAt(Adapter, a)) return D3DERR_INVALIDCALL;
  *pMode = a.desktop;
  return D3D_OK;
}

// CheckDeviceType: D3DERR_INVALIDCALL for a missing adapter; D3DERR_NOTAVAILABLE for the software
// device type or formats the rasteriser does not render (it renders 32-bit targets only; windowed
// needs the desktop's format, full screen a format with modes).
HRESULT Direct3D9::CheckDeviceType(UINT Adapter, D3DDEVTYPE DevType, D3DFORMAT AdapterFormat,
                                   D3DFORMAT BackBufferFormat, BOOL bWindowed) {
  d3d9::Adapter a;
  if (!AdapterAt(Adapter, a)) return D3DERR_INVALIDCALL;
  if (!KnownType(DevType)) return D3DERR_NOTAVAILABLE;
  HRESULT forced = ForcedCheckResult(D3DCall::CheckDeviceType, Adapter, DevType, BackBufferFormat);
  if (FAILED(forced)) return forced;
  if (AdapterFormat != D3DFMT_X8R8G8B8) return D3DERR_NOTAVAILABLE;
  if (bWindowed && AdapterFormat != a.desktop.Format) return D3DERR_NOTAVAILABLE;
  if (!bWindowed && GetAdapterModeCount(Adapter, AdapterFormat) == 0) return D3DERR_NOTAVAILABLE;
  if (BackBufferFormat == D3DFMT_UNKNOWN && bWindowed) return D3D_OK;
  return IsRenderTargetFormat(BackBufferFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
}

// CheckDeviceFormat: D3DERR_INVALIDCALL for a missing adapter; D3DERR_NOTAVAILABLE for a resource
// or usage the device cannot create or does not render.
HRESULT Direct3D9::CheckDeviceFormat(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT AdapterFormat, DWORD Usage,
                                     D3DRESOURCETYPE RType, D3DFORMAT CheckFormat) {
  d3d9::Adapter a;
  if (!AdapterAt(Adapter, a)) return D3DERR_INVALIDCALL;
  if (!KnownType(DeviceType)) return D3DERR_NOTAVAILABLE;
  HRESULT forced = ForcedCheckResult(D3DCall::CheckDeviceFormat, Adapter, DeviceType, CheckFormat);
  if (FAILED(forced)) return forced;
  if (AdapterFormat != D3DFMT_X8R8G8B8) return D3DERR_NOTAVAILABLE;
  const DWORD unsupported = D3DUSAGE_AUTOGENMIPMAP | D3DUSAGE_DMAP | D3DUSAGE_QUERY_LEGACYBUMPMAP |
                            D3DUSAGE_QUERY_SRGBREAD | D3DUSAGE_QUERY_SRGBWRITE | D3DUSAGE_QUERY_VERTEXTEXTURE;
  if (Usage & unsupported) return D3DERR_NOTAVAILABLE;
  bool ok;
  if (Usage & D3DUSAGE_DEPTHSTENCIL)
    ok = RType == D3DRTYPE_SURFACE && IsSupportedDepthFormat(CheckFormat);
  else if (Usage & (D3DUSAGE_RENDERTARGET | D3DUSAGE_QUERY_POSTPIXELSHADER_BLENDING))
    ok = (RType == D3DRTYPE_SURFACE || RType == D3DRTYPE_TEXTURE) && IsRenderTargetFormat(CheckFormat);
  else
    ok = (RType == D3DRTYPE_SURFACE || RType == D3DRTYPE_TEXTURE) && IsTextureFormat(CheckFormat);
  return ok ? D3D_OK : D3DERR_NOTAVAILABLE;
}

// CheckDeviceMultiSampleType: D3DERR_INVALIDCALL for a missing adapter; D3DERR_NOTAVAILABLE for a
// type the adapter does not report (the screens' adapters report only D3DMULTISAMPLE_NONE, the one
// the device renders; a test machine may list more) and *pQualityLevels is then 0.
HRESULT Direct3D9::CheckDeviceMultiSampleType(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT SurfaceFormat,
                                              BOOL, D3DMULTISAMPLE_TYPE MultiSampleType, DWORD* pQualityLevels) {
  d3d9::Adapter a;
  if (pQualityLevels) *pQualityLevels = 0;
  if (!AdapterAt(Adapter, a)) return D3DERR_INVALIDCALL;
  if (!KnownType(DeviceType)) return D3DERR_NOTAVAILABLE;
  HRESULT forced = ForcedCheckResult(D3DCall::CheckDeviceMultiSampleType, Adapter, DeviceType, SurfaceFormat);
  if (FAILED(forced)) return forced;
  if (!IsRenderTargetFormat(SurfaceFormat) && !IsSupportedDepthFormat(SurfaceFormat)) return D3DERR_NOTAVAILABLE;
  DWORD levels = MultiSampleQualityLevels(a, SurfaceFormat, MultiSampleType);
  if (levels == 0) return D3DERR_NOTAVAILABLE;
  if (pQualityLevels) *pQualityLevels = levels;
  return D3D_OK;
}

// CheckDepthStencilMatch: D3DERR_NOTAVAILABLE unless both formats are ones the device keeps.
HRESULT Direct3D9::CheckDepthStencilMatch(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT AdapterFormat,
                                          D3DFORMAT RenderTargetFormat, D3DFORMAT DepthStencilFormat) {
  d3d9::Adapter a;
  if (!AdapterAt(Adapter, a)) return D3DERR_INVALIDCALL;
  if (!KnownType(DeviceType)) return D3DERR_NOTAVAILABLE;
  HRESULT forced = ForcedCheckResult(D3DCall::CheckDepthStencilMatch, Adapter, DeviceType, DepthStencilFormat);
  if (FAILED(forced)) return forced;
  bool ok = AdapterFormat == D3DFMT_X8R8G8B8 && IsRenderTargetFormat(RenderTargetFormat) &&
            IsSupportedDepthFormat(DepthStencilFormat);
  return ok ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT Direct3D9::CheckDeviceFormatConversion(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT SourceFormat,
                                               D3DFORMAT TargetFormat) {
  d3d9::Adapter a;
  if (!AdapterAt(Adapter, a)) return D3DERR_INVALIDCALL;
  if (!KnownType(DeviceType)) return D3DERR_NOTAVAILABLE;
  return IsRenderTargetFormat(SourceFormat) && SourceFormat == TargetFormat ? D3D_OK : D3DERR_NOTAVAILABLE;
}

// GetDeviceCaps: D3DERR_INVALIDCALL for a missing adapter or null pointer; D3DERR_NOTAVAILABLE
// for the software device type.
HRESULT Direct3D9::GetDeviceCaps(UINT Adapter, D3DDEVTYPE DeviceType, D3DCAPS9* pCaps) {
  d3d9::Adapter a;
  if (!pCaps || !AdapterAt(Adapter, a)) return D3DERR_INVALIDCALL;
  if (!KnownType(DeviceType)) return D3DERR_NOTAVAILABLE;
  HRESULT forced = ForcedCheckResult(D3DCall::GetDeviceCaps, Adapter, DeviceType, D3DFMT_UNKNOWN);
  if (FAILED(forced)) return forced;
  *pCaps = a.replaceCaps ? a.caps : SoftwareCaps(Adapter, DeviceType);
  return D3D_OK;
}

HMONITOR Direct3D9::GetAdapterMonitor(UINT Adapter) {
  d3d9::Adapter a;
  return AdapterAt(Adapter, a) ? a.monitor : nullptr;
}

// CreateDevice: D3DERR_INVALIDCALL for a missing adapter, no window, not exactly one kind of
// vertex processing, a pure device without hardware vertex processing, or parameters the device
// cannot honour; D3DERR_NOTAVAILABLE for the software type.
HRESULT Direct3D9::CreateDevice(UINT Adapter, D3DDEVTYPE DeviceType, HWND hFocusWindow, DWORD BehaviorFlags,
                                D3DPRESENT_PARAMETERS* pp, IDirect3DDevice9** ppDevice) {
  if (ppDevice) *ppDevice = nullptr;
  d3d9::Adapter a;
  if (!ppDevice || !pp || !AdapterAt(Adapter, a)) return D3DERR_INVALIDCALL;
  if (!KnownType(DeviceType)) return D3DERR_NOTAVAILABLE;
  HRESULT forced = ForcedCheckResult(D3DCall::CreateDevice, Adapter, DeviceType, pp->BackBufferFormat);
  if (FAILED(forced)) return forced;
  DWORD vp = BehaviorFlags & (D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_HARDWARE_VERTEXPROCESSING |
                              D3DCREATE_MIXED_VERTEXPROCESSING);
  if (vp != D3DCREATE_SOFTWARE_VERTEXPROCESSING && vp != D3DCREATE_HARDWARE_VERTEXPROCESSING &&
      vp != D3DCREATE_MIXED_VERTEXPROCESSING)
    return D3DERR_INVALIDCALL;
  if ((BehaviorFlags & D3DCREATE_PUREDEVICE) && vp != D3DCREATE_HARDWARE_VERTEXPROCESSING)
    return D3DERR_INVALIDCALL;
  if (!hFocusWindow && !pp->hDeviceWindow) return D3DERR_INVALIDCALL;
  Device* device = new Device(this, Adapter, DeviceType, hFocusWindow ? hFocusWindow : pp->hDeviceWindow,
                              BehaviorFlags);
  HRESULT hr = device->Init(pp);
  if (FAILED(hr)) {
    device->Release();
    return hr;
  }
  *ppDevice = device;
  return D3D_OK;
}

}  // namespace d3d9
