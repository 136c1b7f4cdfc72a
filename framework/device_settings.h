// The settings record of a device and how a request for settings is matched against the
// machine's device combinations.
#pragma once

#include <windows.h>
#include <d3d9.h>

struct DeviceSettings {
  UINT AdapterOrdinal;
  D3DDEVTYPE DeviceType;
  D3DFORMAT AdapterFormat;
  DWORD BehaviorFlags;
  D3DPRESENT_PARAMETERS pp;
};

// How the search treats one aspect of a request.
enum MatchType : int {
  MATCH_IGNORE = 0,    // the request's value does not matter; a fixed default is preferred
  MATCH_PRESERVE = 1,  // only combinations that keep the value qualify, and the result keeps it
  MATCH_CLOSEST = 2,   // the value is preferred, and the result is the nearest valid value
};

struct MatchOptions {
  MatchType eAdapterOrdinal;
  MatchType eDeviceType;
  MatchType eWindowed;
  MatchType eAdapterFormat;
  MatchType eVertexProcessing;
  MatchType eResolution;
  MatchType eBackBufferFormat;
  MatchType eBackBufferCount;
  MatchType eMultiSample;
  MatchType eSwapEffect;
  MatchType eDepthFormat;
  MatchType eStencilFormat;
  MatchType ePresentFlags;
  MatchType eRefreshRate;
  MatchType ePresentInterval;
};

// Fills out with complete settings for the best combination for request (options null =
// everything ignored). E_INVALIDARG for a null out or request; FW_E_NO_COMPATIBLE_DEVICES with out untouched
// when no combination qualifies. out may be request.
HRESULT FwFindDeviceSettings(DeviceSettings* out, const DeviceSettings* request,
                             const MatchOptions* options);
