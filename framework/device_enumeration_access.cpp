// The process-wide enumeration, its on-demand filling, and the small format and mode helpers.
#include "framework/device_enumeration.h"

#include <cstdlib>
#include <new>

#include "framework/framework_state.h"

CDeviceEnumeration* FwGetEnumeration() {
  // Built in static storage and destroyed through the exit list, so the order against the
  // other process-wide objects follows the order of their first use.
  static bool constructed = false;
  // Raw bytes rather than a static object, so no constructor runs before the first call. The
  // captureless lambda below can still name the array because it has static storage duration.
  alignas(CDeviceEnumeration) static unsigned char storage[sizeof(CDeviceEnumeration)];
  CDeviceEnumeration* enumeration = reinterpret_cast<CDeviceEnumeration*>(storage);
  if (!constructed) {
    // Set ahead of the construction, so a call that came back here from the constructor would get
    // the address and not start a second object in the same bytes.
    constructed = true;
    new (storage) CDeviceEnumeration();
    std::atexit([] { reinterpret_cast<CDeviceEnumeration*>(storage)->~CDeviceEnumeration(); });
  }
  return enumeration;
}

CDeviceEnumeration* FwEnumerationOnDemand() {
  CFrameworkState* state = FwGetState();
  CDeviceEnumeration* enumeration = state->GetD3DEnumeration();
  if (enumeration == nullptr) {
    enumeration = FwGetEnumeration();
    // Stored before the run, so an acceptance callback that asks for the enumeration gets this
    // object and does not start a nested run. Once stored it is not filled again here, even when
    // the run failed.
    state->SetD3DEnumeration(enumeration);
    // A failed run shows as an empty tree to whoever asked.
    enumeration->Enumerate(state->GetD3D(), state->GetIsDeviceAcceptableFunc());
  }
  return enumeration;
}

// Gives the width of the narrowest of red, green and blue, leaving alpha out: R5G6B5 yields 5
// although green has 6, R3G3B2 yields 2 for its blue, and A2R10G10B10 yields 10. Formats not
// listed yield 0.
UINT FwColorChannelBits(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_R8G8B8: case D3DFMT_A8R8G8B8: case D3DFMT_X8R8G8B8: case D3DFMT_A8B8G8R8:
      return 8;
    case D3DFMT_R5G6B5: case D3DFMT_X1R5G5B5: case D3DFMT_A1R5G5B5:
      return 5;
    case D3DFMT_A4R4G4B4: case D3DFMT_X4R4G4B4:
      return 4;
    case D3DFMT_R3G3B2: case D3DFMT_A8R3G3B2:
      return 2;
    case D3DFMT_A2B10G10R10: case D3DFMT_A2R10G10B10:
      return 10;
    case D3DFMT_A16B16G16R16:
      return 16;
    default:
      return 0;
  }
}

UINT FwDepthBits(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_D16_LOCKABLE: case D3DFMT_D16: return 16;
    case D3DFMT_D32: case D3DFMT_D32F_LOCKABLE: return 32;
    case D3DFMT_D15S1: return 15;
    case D3DFMT_D24S8: case D3DFMT_D24FS8: case D3DFMT_D24X8: case D3DFMT_D24X4S4: return 24;
    default: return 0;
  }
}

// D24X8 falls to the default, since its 8 spare bits hold no stencil, while D24X4S4 counts just
// its 4 stencil bits.
UINT FwStencilBits(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_D15S1: return 1;
    case D3DFMT_D24S8: case D3DFMT_D24FS8: return 8;
    case D3DFMT_D24X4S4: return 4;
    default: return 0;
  }
}

int FwCompareDisplayModes(const void* a, const void* b) {
  const D3DDISPLAYMODE* left = static_cast<const D3DDISPLAYMODE*>(a);
  const D3DDISPLAYMODE* right = static_cast<const D3DDISPLAYMODE*>(b);
  // Compares instead of subtracting, because the fields are unsigned and 640 - 800 would wrap to a
  // huge value. 640x480 at 60 against 640x480 at 75 in one format falls through to the refresh
  // rate and gives -1.
  if (left->Width != right->Width) return left->Width < right->Width ? -1 : 1;
  if (left->Height != right->Height) return left->Height < right->Height ? -1 : 1;
  const int32_t leftFormat = static_cast<int32_t>(left->Format);
  const int32_t rightFormat = static_cast<int32_t>(right->Format);
  if (leftFormat != rightFormat) return leftFormat < rightFormat ? -1 : 1;
  if (left->RefreshRate != right->RefreshRate) return left->RefreshRate < right->RefreshRate ? -1 : 1;
  return 0;
}

HRESULT FwAdapterFromMonitor(HMONITOR monitor, UINT* adapter) {
  *adapter = 0;
  CDeviceEnumeration* enumeration = FwEnumerationOnDemand();
  IDirect3D9* d3d = FwGetState()->GetD3D();
  if (d3d == nullptr) return E_FAIL;
  CGrowArray<AdapterInfo*>* adapters = enumeration->GetAdapterList();
  // Walks the enumerated tree, so an adapter that did not make it into the list is not matched.
  for (int i = 0; i < adapters->GetSize(); i++) {
    const UINT ordinal = adapters->GetAt(i)->AdapterOrdinal;
    if (d3d->GetAdapterMonitor(ordinal) == monitor) {
      *adapter = ordinal;
      return S_OK;
    }
  }
  return E_FAIL;
}
