// Completing the winning combination into valid settings, and fitting a size to it.
#include "framework/settings_search.h"

#include <cstring>

#include "framework/framework_state.h"

namespace {

// Device creation takes exactly one of these three flags, so ChooseBehavior uses the mask to see
// whether a request names one at all.
constexpr DWORD kVertexProcessingBits = D3DCREATE_SOFTWARE_VERTEXPROCESSING |
                                        D3DCREATE_HARDWARE_VERTEXPROCESSING |
                                        D3DCREATE_MIXED_VERTEXPROCESSING;

// Subtracts the smaller from the larger, since an unsigned difference below zero would wrap to a
// huge value.
UINT Distance(UINT a, UINT b) { return a > b ? a - b : b - a; }

bool HasHardwareTnL(const DeviceCombo* combo) {
  return (combo->pDeviceInfo->Caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) != 0;
}

// Preserve returns the request's flags as they are, and ignore returns the preferred kind alone,
// dropping every other flag. Otherwise the flags are kept and just the vertex processing kind is
// adapted: a hardware request on a device without hardware transform and lighting becomes
// software, while a flag such as D3DCREATE_MULTITHREADED stays.
DWORD ChooseBehavior(const DeviceCombo* combo, const DeviceSettings* request, MatchType option) {
  const DWORD preferredKind = HasHardwareTnL(combo) ? D3DCREATE_HARDWARE_VERTEXPROCESSING
                                                    : D3DCREATE_SOFTWARE_VERTEXPROCESSING;
  if (option == MATCH_PRESERVE) return request->BehaviorFlags;
  if (option == MATCH_IGNORE) return preferredKind;
  DWORD flags = request->BehaviorFlags;
  const DWORD hardwareKinds = D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_MIXED_VERTEXPROCESSING;
  if (!HasHardwareTnL(combo) && (flags & hardwareKinds)) {
    flags = (flags & ~hardwareKinds) | D3DCREATE_SOFTWARE_VERTEXPROCESSING;
  }
  // A request that names no kind gets the best one the device offers.
  if ((flags & kVertexProcessingBits) == 0) flags |= preferredKind;
  return flags;
}

// Preserve skips the fitting, as the filter has already found a mode of that size. Other choices
// set a target and let FwFitResolution move it to something usable.
void ChooseSize(const DeviceCombo* combo, const DeviceSettings* request, MatchType option,
                const D3DDISPLAYMODE& desktop, UINT* width, UINT* height) {
  if (option == MATCH_PRESERVE) {
    *width = request->pp.BackBufferWidth;
    *height = request->pp.BackBufferHeight;
    return;
  }
  D3DDISPLAYMODE target{};
  // A width of 0 means the request has no size, so it falls through to the same defaults as an
  // ignored option: 640x480 in a window, the desktop size in full screen.
  if (option == MATCH_CLOSEST && request->pp.BackBufferWidth != 0) {
    target.Width = request->pp.BackBufferWidth;
    target.Height = request->pp.BackBufferHeight;
  } else if (combo->Windowed) {
    target.Width = 640;
    target.Height = 480;
  } else {
    target.Width = desktop.Width;
    target.Height = desktop.Height;
  }
  // Fitting compares sizes only, and just width and height are taken from its result. The refresh
  // rate is settled later by ChooseRefreshRate.
  target.RefreshRate = desktop.RefreshRate;
  target.Format = desktop.Format;
  D3DDISPLAYMODE fitted{};
  FwFitResolution(combo, target, &fitted);  // on failure fitted holds the target
  *width = fitted.Width;
  *height = fitted.Height;
}

// A closest match is held to 1 to 3, the range Direct3D 9 accepts: 0 becomes 1 and 5 becomes 3. A
// preserved count is passed on unclamped.
DWORD ChooseBackBufferCount(const DeviceSettings* request, MatchType option) {
  if (option == MATCH_PRESERVE) return request->pp.BackBufferCount;
  if (option == MATCH_IGNORE) return 2;
  DWORD count = request->pp.BackBufferCount;
  if (count == 0) count = 1;
  if (count > 3) count = 3;
  return count;
}

void ChooseMultisample(const DeviceCombo* combo, const DeviceSettings* request, MatchType option,
                       D3DMULTISAMPLE_TYPE* type, DWORD* quality) {
  *type = D3DMULTISAMPLE_NONE;
  *quality = 0;
  // Direct3D 9 allows multisampling only with the discard swap effect. The test reads the
  // requested effect and comes before the preserve case, so a request with D3DSWAPEFFECT_COPY gets
  // no multisampling even when it is preserved.
  if (request->pp.SwapEffect != D3DSWAPEFFECT_DISCARD || option == MATCH_IGNORE) return;
  if (option == MATCH_PRESERVE) {
    *type = request->pp.MultiSampleType;
    *quality = request->pp.MultiSampleQuality;
    return;
  }
  const int listed = combo->multiSampleTypeList.GetSize();
  // Guards the index listed - 1 below.
  if (listed == 0) return;
  // Taking the last entry as the largest relies on the list being in ascending order.
  const D3DMULTISAMPLE_TYPE largest = combo->multiSampleTypeList[listed - 1];
  // A request beyond the largest type drops to that type at quality 0; the requested quality is
  // not carried over, because it was meant for another type.
  if (request->pp.MultiSampleType > largest) {
    *type = largest;
    return;
  }
  *type = request->pp.MultiSampleType;
  for (int i = 0; i < listed; i++) {
    if (combo->multiSampleTypeList[i] != *type) continue;
    // A count of levels, so the highest usable quality is one less: with 4 levels a wanted 2 stays
    // 2 and a wanted 6 becomes 3.
    const DWORD levels = combo->multiSampleQualityList[i];
    const DWORD wanted = request->pp.MultiSampleQuality;
    *quality = wanted < levels ? wanted : (levels > 0 ? levels - 1 : 0);
    break;
  }
}

D3DSWAPEFFECT ChooseSwapEffect(const DeviceSettings* request, MatchType option) {
  const D3DSWAPEFFECT wanted = request->pp.SwapEffect;
  if (option == MATCH_PRESERVE) return wanted;
  if (option == MATCH_CLOSEST && (wanted == D3DSWAPEFFECT_DISCARD || wanted == D3DSWAPEFFECT_FLIP ||
                                  wanted == D3DSWAPEFFECT_COPY))
    return wanted;
  return D3DSWAPEFFECT_DISCARD;
}

// Lower is better, and the depth and stencil parts simply add up. In a closest match for 24 depth
// bits without stencil, a 24-bit format with 8 stencil bits ranks 0 + 8 and a 16-bit one without
// stencil 8 + 0, a tie. A preserved half that differs costs 10000, far more than bit counts can
// add, yet does not exclude the format.
UINT DepthRank(D3DFORMAT format, D3DFORMAT wanted, const DeviceCombo* combo,
               const MatchOptions* options) {
  UINT depthPart;
  if (options->eDepthFormat == MATCH_PRESERVE) {
    depthPart = FwDepthBits(format) == FwDepthBits(wanted) ? 0 : 10000;
  } else if (options->eDepthFormat == MATCH_IGNORE) {
    // With depth ignored the aim is four times the back buffer's channel bits: 8 bits per channel
    // aim at 32, so a 24-bit depth ranks 8 and a 16-bit one 16.
    depthPart = Distance(FwDepthBits(format), 4 * FwColorChannelBits(combo->BackBufferFormat));
  } else {
    depthPart = Distance(FwDepthBits(format), FwDepthBits(wanted));
  }
  UINT stencilPart;
  if (options->eStencilFormat == MATCH_PRESERVE) {
    stencilPart = FwStencilBits(format) == FwStencilBits(wanted) ? 0 : 10000;
  } else if (options->eStencilFormat == MATCH_IGNORE) {
    // Fewer stencil bits are better when nobody asked for any.
    stencilPart = FwStencilBits(format);
  } else {
    stencilPart = Distance(FwStencilBits(format), FwStencilBits(wanted));
  }
  return depthPart + stencilPart;
}

// The starting rank lies above the 20000 of a double preserve mismatch, so a non-empty list yields
// a format and D3DFMT_UNKNOWN means that the list was empty. Ties go to the format listed first.
D3DFORMAT ChooseDepthStencil(const DeviceCombo* combo, const DeviceSettings* request,
                             const MatchOptions* options) {
  D3DFORMAT best = D3DFMT_UNKNOWN;
  UINT bestRank = 100000;
  for (int i = 0; i < combo->depthStencilFormatList.GetSize(); i++) {
    const D3DFORMAT format = combo->depthStencilFormatList[i];
    const UINT rank = DepthRank(format, request->pp.AutoDepthStencilFormat, combo, options);
    if (rank < bestRank) {
      bestRank = rank;
      best = format;
    }
  }
  return best;
}

// The discard flag concerns the automatic depth buffer, so it is added only when there is one. A
// closest match adds it to the requested flags, and preserve leaves them alone.
DWORD ChoosePresentFlags(const DeviceSettings* request, MatchType option, bool autoDepth) {
  if (option == MATCH_PRESERVE) return request->pp.Flags;
  const DWORD discard = autoDepth ? D3DPRESENTFLAG_DISCARD_DEPTHSTENCIL : 0;
  if (option == MATCH_IGNORE) return discard;
  return request->pp.Flags | discard;
}

// Considers just the modes with the combination's format and exactly the chosen size. For a target
// of 70 with 60, 75 and 85 Hz listed, the distances are 10, 5 and 15, and 75 is taken. If no mode
// fits, the result is 0, which leaves the rate to Direct3D.
UINT ChooseRefreshRate(const DeviceCombo* combo, const DeviceSettings* request, MatchType option,
                       const D3DDISPLAYMODE& desktop, UINT width, UINT height) {
  // Direct3D 9 requires a rate of 0 for a windowed device, so this comes even before the preserve
  // case.
  if (combo->Windowed) return 0;
  if (option == MATCH_PRESERVE) return request->pp.FullScreen_RefreshRateInHz;
  const UINT target = option == MATCH_CLOSEST ? request->pp.FullScreen_RefreshRateInHz
                                              : desktop.RefreshRate;
  if (target == 0) return 0;
  UINT rate = 0;
  UINT bestDistance = 100000;
  const CGrowArray<D3DDISPLAYMODE>& modes = combo->pAdapterInfo->displayModeList;
  for (int i = 0; i < modes.GetSize(); i++) {
    const D3DDISPLAYMODE& mode = modes[i];
    if (mode.Format != combo->AdapterFormat || mode.Width != width || mode.Height != height)
      continue;
    const UINT distance = Distance(mode.RefreshRate, target);
    if (distance < bestDistance) {
      bestDistance = distance;
      rate = mode.RefreshRate;
      if (distance == 0) break;
    }
  }
  return rate;
}

DWORD ChoosePresentInterval(const DeviceCombo* combo, const DeviceSettings* request,
                            MatchType option) {
  const DWORD wanted = request->pp.PresentationInterval;
  if (option == MATCH_PRESERVE) return wanted;
  if (option == MATCH_CLOSEST && combo->presentIntervalList.Contains(wanted)) return wanted;
  return D3DPRESENT_INTERVAL_ONE;
}

}  // namespace

// Adapter, device type, formats and windowed state come straight from the combination; the rest is
// chosen field by field from the request and its options. Two orders matter: the size must be
// final before the refresh rate is looked up for it, and the depth format must be known before the
// present flags.
void FwBuildValidSettings(DeviceSettings* out, const DeviceCombo* combo,
                          const DeviceSettings* request, const MatchOptions* options) {
  D3DDISPLAYMODE desktop{};
  IDirect3D9* d3d = FwGetState()->GetD3D();
  if (d3d != nullptr) d3d->GetAdapterDisplayMode(combo->AdapterOrdinal, &desktop);

  DeviceSettings result;
  std::memset(&result, 0, sizeof(result));
  D3DPRESENT_PARAMETERS& pp = result.pp;
  result.AdapterOrdinal = combo->AdapterOrdinal;
  result.DeviceType = combo->DeviceType;
  result.AdapterFormat = combo->AdapterFormat;
  result.BehaviorFlags = ChooseBehavior(combo, request, options->eVertexProcessing);
  ChooseSize(combo, request, options->eResolution, desktop, &pp.BackBufferWidth,
             &pp.BackBufferHeight);
  pp.BackBufferFormat = combo->BackBufferFormat;
  pp.BackBufferCount = ChooseBackBufferCount(request, options->eBackBufferCount);
  ChooseMultisample(combo, request, options->eMultiSample, &pp.MultiSampleType,
                    &pp.MultiSampleQuality);
  pp.SwapEffect = ChooseSwapEffect(request, options->eSwapEffect);
  CFrameworkState* state = FwGetState();
  // The framework keeps separate handles for the two states, so the settings must carry the one
  // that matches the combination.
  pp.hDeviceWindow = combo->Windowed ? state->GetHWNDDeviceWindowed()
                                     : state->GetHWNDDeviceFullScreen();
  pp.Windowed = combo->Windowed;
  const D3DFORMAT depth = ChooseDepthStencil(combo, request, options);
  // No usable depth format means no automatic depth buffer, and ChoosePresentFlags then leaves out
  // its discard flag.
  pp.EnableAutoDepthStencil = depth != D3DFMT_UNKNOWN;
  pp.AutoDepthStencilFormat = depth;
  pp.Flags = ChoosePresentFlags(request, options->ePresentFlags, pp.EnableAutoDepthStencil != 0);
  pp.FullScreen_RefreshRateInHz = ChooseRefreshRate(combo, request, options->eRefreshRate, desktop,
                                                    pp.BackBufferWidth, pp.BackBufferHeight);
  pp.PresentationInterval = ChoosePresentInterval(combo, request, options->ePresentInterval);
  *out = result;
}

// A window may have any size, so it is only cut down to fit the desktop. Full screen must use a
// listed mode, so there the nearest one is returned whole, with its own rate and format.
HRESULT FwFitResolution(const DeviceCombo* combo, D3DDISPLAYMODE wanted, D3DDISPLAYMODE* out) {
  if (combo->Windowed) {
    *out = wanted;
    DEVMODEA registry;
    std::memset(&registry, 0, sizeof(registry));
    // EnumDisplaySettingsA needs dmSize filled in before the call.
    registry.dmSize = 156;
    // Asks for the mode stored in the registry, not the current one, which a full-screen program
    // may have changed. If the call fails, the wanted size is returned uncut.
    if (EnumDisplaySettingsA(combo->pAdapterInfo->AdapterIdentifier.DeviceName,
                             ENUM_REGISTRY_SETTINGS, &registry)) {
      // Leaves room for the window frame and the task bar.
      const UINT maxWidth = registry.dmPelsWidth - 20;
      // Width and height are limited separately, so the proportions can change: 1280x1024 wanted
      // on a 1024x768 desktop becomes 1004x668.
      const UINT maxHeight = registry.dmPelsHeight - 100;
      if (maxWidth < out->Width) out->Width = maxWidth;
      if (maxHeight < out->Height) out->Height = maxHeight;
    }
    return S_OK;
  }
  const CGrowArray<D3DDISPLAYMODE>& modes = combo->pAdapterInfo->displayModeList;
  int bestIndex = -1;
  int bestDistance = 100000;
  for (int i = 0; i < modes.GetSize(); i++) {
    const D3DDISPLAYMODE& mode = modes[i];
    if (mode.Format != combo->AdapterFormat) continue;
    // Converted to int first, because the unsigned difference would wrap when the mode is smaller
    // than wanted.
    int dx = static_cast<int>(mode.Width) - static_cast<int>(wanted.Width);
    int dy = static_cast<int>(mode.Height) - static_cast<int>(wanted.Height);
    // The sum of both differences: for a wanted 1000x700, 1024x768 gives 24 + 68 = 92 and beats
    // 800x600 with 200 + 100 = 300. Among modes of equal distance the first listed wins.
    const int distance = (dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy);
    if (distance < bestDistance) {
      bestDistance = distance;
      bestIndex = i;
      if (distance == 0) break;
    }
  }
  if (bestIndex < 0) {
    *out = wanted;
    return E_FAIL;
  }
  *out = modes[bestIndex];
  return S_OK;
}
