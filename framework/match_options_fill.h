// A MatchOptions record with every aspect set to one match type, the start of each request that
// then names its exceptions.
// Depends on: device_settings.h.
#pragma once

#include "framework/device_settings.h"

inline MatchOptions FwMatchAll(MatchType type) {
  MatchOptions options;
  options.eAdapterOrdinal = type;
  options.eDeviceType = type;
  options.eWindowed = type;
  options.eAdapterFormat = type;
  options.eVertexProcessing = type;
  options.eResolution = type;
  options.eBackBufferFormat = type;
  options.eBackBufferCount = type;
  options.eMultiSample = type;
  options.eSwapEffect = type;
  options.eDepthFormat = type;
  options.eStencilFormat = type;
  options.ePresentFlags = type;
  options.eRefreshRate = type;
  options.ePresentInterval = type;
  return options;
}
