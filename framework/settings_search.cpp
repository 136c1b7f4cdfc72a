// Finding the device settings that best fit a request: filter, rank, complete.
#include "framework/settings_search.h"

#include <cstring>

#include "framework/framework_errors.h"
#include "framework/framework_state.h"

namespace {

bool Ignored(MatchType type) { return type == MATCH_IGNORE; }

// Without a Direct3D object the result stays all zero, so its format is D3DFMT_UNKNOWN and its
// size is 0 by 0. Callers use it both as the source of default values and as the test for windowed
// combinations.
D3DDISPLAYMODE DesktopMode(UINT adapter) {
  D3DDISPLAYMODE desktop{};
  IDirect3D9* d3d = FwGetState()->GetD3D();
  if (d3d != nullptr) d3d->GetAdapterDisplayMode(adapter, &desktop);
  return desktop;
}

bool HasHardwareTnL(const DeviceCombo* combo) {
  return (combo->pDeviceInfo->Caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) != 0;
}

// Modes of another pixel format are skipped even when their size fits, because a combination can
// only use modes listed under its own adapter format. An empty mode list gives false.
bool AdapterHasModeSize(const DeviceCombo* combo, UINT width, UINT height) {
  const CGrowArray<D3DDISPLAYMODE>& modes = combo->pAdapterInfo->displayModeList;
  for (int i = 0; i < modes.GetSize(); i++) {
    if (modes[i].Format == combo->AdapterFormat && modes[i].Width == width &&
        modes[i].Height == height)
      return true;
  }
  return false;
}

// Looks at the rate alone, whatever the size of the mode. With 1024x768 at 60 Hz and 800x600 at 75
// Hz in the list, both 60 and 75 are found.
bool AdapterHasModeRate(const DeviceCombo* combo, UINT refreshRate) {
  const CGrowArray<D3DDISPLAYMODE>& modes = combo->pAdapterInfo->displayModeList;
  for (int i = 0; i < modes.GetSize(); i++) {
    if (modes[i].Format == combo->AdapterFormat && modes[i].RefreshRate == refreshRate) return true;
  }
  return false;
}

// A listed multisample type whose quality-level count exceeds quality.
bool CombosMultisampleFits(const DeviceCombo* combo, D3DMULTISAMPLE_TYPE type, DWORD quality) {
  // The two lists run in parallel: entry i of the quality list belongs to type i. Quality is a
  // zero-based level, so a type with 4 levels accepts 0 to 3 and refuses 4.
  for (int i = 0; i < combo->multiSampleTypeList.GetSize(); i++) {
    if (combo->multiSampleTypeList[i] == type && combo->multiSampleQualityList[i] > quality)
      return true;
  }
  return false;
}

// The caller passes FwDepthBits or FwStencilBits, so one loop serves both halves of a
// depth-stencil format. Only the bit count has to agree; the listed format itself may differ from
// the wanted one.
bool ListsDepthBits(const DeviceCombo* combo, UINT (*bits)(D3DFORMAT), D3DFORMAT wanted) {
  for (int i = 0; i < combo->depthStencilFormatList.GetSize(); i++) {
    if (bits(combo->depthStencilFormatList[i]) == bits(wanted)) return true;
  }
  return false;
}

// A closeness rather than a distance: higher is better. Equal channel bits give 0.9, 8 against 5
// bits give 0.9 - 0.6 = 0.3, and a gap of 5 or more is held at 0. The 0.9 ceiling keeps a merely
// similar format below the 1.0 that callers add for an identical one.
float FormatDistance(D3DFORMAT a, D3DFORMAT b) {
  const int bitsA = static_cast<int>(FwColorChannelBits(a));
  const int bitsB = static_cast<int>(FwColorChannelBits(b));
  const int d = bitsA > bitsB ? bitsA - bitsB : bitsB - bitsA;
  const float distance = 0.9f - 0.2f * static_cast<float>(d);
  return distance > 0.0f ? distance : 0.0f;
}

}  // namespace

// Runs in three steps: turn the request into a full set of preferred values, score each
// combination that passes the preserve filter, then complete the winner. The filter and the
// completion get the original request, while scoring gets the preferred values. On failure out is
// left untouched.
HRESULT FwFindDeviceSettings(DeviceSettings* out, const DeviceSettings* request,
                             const MatchOptions* options) {
  // A missing request is refused like a missing output rather than read through.
  if (out == nullptr || request == nullptr) return E_INVALIDARG;
  CDeviceEnumeration* enumeration = FwEnumerationOnDemand();
  MatchOptions ignoreAll;
  std::memset(&ignoreAll, 0, sizeof(ignoreAll));
  // From here on options is non-null, which the helpers need because they read its fields without
  // a check.
  if (options == nullptr) options = &ignoreAll;

  DeviceSettings preferred;
  FwBuildPreferredSettings(&preferred, request, options);

  // Scores start at 0 and only grow, so the first combination to pass the filter beats -1 whatever
  // it scores.
  float bestScore = -1.0f;
  const DeviceCombo* best = nullptr;
  CGrowArray<AdapterInfo*>* adapters = enumeration->GetAdapterList();
  for (int a = 0; a < adapters->GetSize(); a++) {
    AdapterInfo* adapterInfo = adapters->GetAt(a);
    const D3DDISPLAYMODE desktop = DesktopMode(adapterInfo->AdapterOrdinal);
    for (int t = 0; t < adapterInfo->deviceInfoList.GetSize(); t++) {
      DeviceTypeInfo* deviceInfo = adapterInfo->deviceInfoList[t];
      for (int c = 0; c < deviceInfo->deviceSettingsComboList.GetSize(); c++) {
        const DeviceCombo* combo = deviceInfo->deviceSettingsComboList[c];
        // Direct3D 9 can't change the display format for a windowed device, so a windowed
        // combination is usable only in the format its adapter's desktop has now.
        if (combo->Windowed && combo->AdapterFormat != desktop.Format) continue;
        if (!FwComboMeetsPreserve(combo, request, options)) continue;
        const float score = FwScoreCombo(combo, &preferred, &desktop);
        // Strictly greater, so on a tie the combination enumerated first stays the winner.
        if (score > bestScore) {
          bestScore = score;
          best = combo;
        }
      }
    }
  }
  if (best == nullptr) return FW_E_NO_COMPATIBLE_DEVICES;
  // Built in a local and copied at the end, so out may point to the same structure as request.
  DeviceSettings result;
  FwBuildValidSettings(&result, best, request, options);
  *out = result;
  return S_OK;
}

// Fills each ignored option with a default and copies the others from the request. The order
// matters: the windowed flag decides the default adapter format and size, the adapter format is
// the default back buffer format, and that in turn picks the default depth format.
void FwBuildPreferredSettings(DeviceSettings* preferred, const DeviceSettings* request,
                              const MatchOptions* options) {
  DeviceSettings p;
  // hDeviceWindow and EnableAutoDepthStencil are not set below and stay zero; scoring does not
  // read them.
  std::memset(&p, 0, sizeof(p));
  D3DPRESENT_PARAMETERS& pp = p.pp;
  const D3DPRESENT_PARAMETERS& rp = request->pp;

  p.AdapterOrdinal = Ignored(options->eAdapterOrdinal) ? 0 : request->AdapterOrdinal;
  p.DeviceType = Ignored(options->eDeviceType) ? D3DDEVTYPE_HAL : request->DeviceType;
  pp.Windowed = Ignored(options->eWindowed) ? TRUE : rp.Windowed;
  if (Ignored(options->eAdapterFormat)) {
    const D3DFORMAT desktopFormat = DesktopMode(p.AdapterOrdinal).Format;
    // A windowed device has to follow the desktop format. Full screen can switch modes, so a
    // desktop with fewer than 8 bits per channel is passed over for D3DFMT_X8R8G8B8.
    p.AdapterFormat = (pp.Windowed || FwColorChannelBits(desktopFormat) >= 8) ? desktopFormat
                                                                               : D3DFMT_X8R8G8B8;
  } else {
    p.AdapterFormat = request->AdapterFormat;
  }
  p.BehaviorFlags = Ignored(options->eVertexProcessing) ? D3DCREATE_HARDWARE_VERTEXPROCESSING
                                                         : request->BehaviorFlags;
  if (Ignored(options->eResolution)) {
    if (pp.Windowed) {
      pp.BackBufferWidth = 640;
      pp.BackBufferHeight = 480;
    } else {
      const D3DDISPLAYMODE desktop = DesktopMode(p.AdapterOrdinal);
      pp.BackBufferWidth = desktop.Width;
      pp.BackBufferHeight = desktop.Height;
    }
  } else {
    pp.BackBufferWidth = rp.BackBufferWidth;
    pp.BackBufferHeight = rp.BackBufferHeight;
  }
  pp.BackBufferFormat = Ignored(options->eBackBufferFormat) ? p.AdapterFormat : rp.BackBufferFormat;
  pp.BackBufferCount = Ignored(options->eBackBufferCount) ? 2 : rp.BackBufferCount;
  if (Ignored(options->eMultiSample)) {
    pp.MultiSampleType = D3DMULTISAMPLE_NONE;
    pp.MultiSampleQuality = 0;
  } else {
    pp.MultiSampleType = rp.MultiSampleType;
    pp.MultiSampleQuality = rp.MultiSampleQuality;
  }
  pp.SwapEffect = Ignored(options->eSwapEffect) ? D3DSWAPEFFECT_DISCARD : rp.SwapEffect;
  // Depth and stencil share one format field, so the default applies only when both are ignored.
  // If either one counts, the requested format is taken whole.
  if (Ignored(options->eDepthFormat) && Ignored(options->eStencilFormat)) {
    pp.AutoDepthStencilFormat =
        FwColorChannelBits(pp.BackBufferFormat) >= 8 ? D3DFMT_D32 : D3DFMT_D16;
  } else {
    pp.AutoDepthStencilFormat = rp.AutoDepthStencilFormat;
  }
  pp.Flags = Ignored(options->ePresentFlags) ? D3DPRESENTFLAG_DISCARD_DEPTHSTENCIL : rp.Flags;
  pp.FullScreen_RefreshRateInHz =
      Ignored(options->eRefreshRate) ? 0 : rp.FullScreen_RefreshRateInHz;
  pp.PresentationInterval =
      Ignored(options->ePresentInterval) ? D3DPRESENT_INTERVAL_ONE : rp.PresentationInterval;
  *preferred = p;
}

// Rejects a combination that can't deliver a value marked MATCH_PRESERVE; other match types never
// reject. Back buffer count, swap effect and present flags have no test here, as a combination
// isn't compared on them.
bool FwComboMeetsPreserve(const DeviceCombo* combo, const DeviceSettings* request,
                          const MatchOptions* options) {
  const D3DPRESENT_PARAMETERS& rp = request->pp;
  if (options->eAdapterOrdinal == MATCH_PRESERVE && combo->AdapterOrdinal != request->AdapterOrdinal)
    return false;
  if (options->eDeviceType == MATCH_PRESERVE && combo->DeviceType != request->DeviceType)
    return false;
  if (options->eWindowed == MATCH_PRESERVE && combo->Windowed != rp.Windowed) return false;
  if (options->eAdapterFormat == MATCH_PRESERVE && combo->AdapterFormat != request->AdapterFormat)
    return false;
  // Only a request for hardware vertex processing can fail here; one for software processing
  // passes on any device.
  if (options->eVertexProcessing == MATCH_PRESERVE &&
      (request->BehaviorFlags & D3DCREATE_HARDWARE_VERTEXPROCESSING) && !HasHardwareTnL(combo))
    return false;
  if (options->eResolution == MATCH_PRESERVE &&
      !AdapterHasModeSize(combo, rp.BackBufferWidth, rp.BackBufferHeight))
    return false;
  if (options->eBackBufferFormat == MATCH_PRESERVE && combo->BackBufferFormat != rp.BackBufferFormat)
    return false;
  if (options->eMultiSample == MATCH_PRESERVE &&
      !CombosMultisampleFits(combo, rp.MultiSampleType, rp.MultiSampleQuality))
    return false;
  const D3DFORMAT depth = rp.AutoDepthStencilFormat;
  const bool depthPreserved = options->eDepthFormat == MATCH_PRESERVE;
  const bool stencilPreserved = options->eStencilFormat == MATCH_PRESERVE;
  // With both halves preserved the exact format must be listed. With one preserved, a format that
  // agrees in that half's bit count is enough, as the next two tests show. A request of
  // D3DFMT_UNKNOWN names no format and skips all three.
  if (depthPreserved && stencilPreserved && depth != D3DFMT_UNKNOWN &&
      !combo->depthStencilFormatList.Contains(depth))
    return false;
  if (depthPreserved && depth != D3DFMT_UNKNOWN && !ListsDepthBits(combo, FwDepthBits, depth))
    return false;
  if (stencilPreserved && depth != D3DFMT_UNKNOWN && !ListsDepthBits(combo, FwStencilBits, depth))
    return false;
  if (options->eRefreshRate == MATCH_PRESERVE &&
      !AdapterHasModeRate(combo, rp.FullScreen_RefreshRateInHz))
    return false;
  if (options->ePresentInterval == MATCH_PRESERVE &&
      !combo->presentIntervalList.Contains(rp.PresentationInterval))
    return false;
  return true;
}

// The weights form ranks. Everything below the windowed test, with the HAL bonus, adds up to at
// most 8.4, less than the 10 for the windowed state; with that it is 18.4, less than the 100 for
// the device type; and 118.4 is less than the 1000 for the adapter. A better lower rank can't
// outweigh a higher one, so a new criterion must keep these sums below the next weight.
float FwScoreCombo(const DeviceCombo* combo, const DeviceSettings* preferred,
                   const D3DDISPLAYMODE* desktop) {
  const D3DPRESENT_PARAMETERS& pp = preferred->pp;
  float score = 0.0f;
  if (combo->AdapterOrdinal == preferred->AdapterOrdinal) score += 1000.0f;
  if (combo->DeviceType == preferred->DeviceType) score += 100.0f;
  // The 0.1 bonuses break ties between combinations that meet the request equally well.
  if (combo->DeviceType == D3DDEVTYPE_HAL) score += 0.1f;
  if (combo->Windowed == pp.Windowed) score += 10.0f;
  if (combo->AdapterFormat == preferred->AdapterFormat) {
    score += 1.0f;
  } else {
    score += FormatDistance(combo->AdapterFormat, preferred->AdapterFormat);
  }
  if (!combo->Windowed) {
    // Mirrors the full-screen default of FwBuildPreferredSettings: the desktop format if it has 8
    // or more bits per channel, otherwise D3DFMT_X8R8G8B8.
    const bool deepDesktop = FwColorChannelBits(desktop->Format) >= 8;
    if ((deepDesktop && combo->AdapterFormat == desktop->Format) ||
        (!deepDesktop && combo->AdapterFormat == D3DFMT_X8R8G8B8))
      score += 0.1f;
  }
  if ((preferred->BehaviorFlags &
       (D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_MIXED_VERTEXPROCESSING)) &&
      HasHardwareTnL(combo))
    score += 1.0f;
  if (HasHardwareTnL(combo)) score += 0.1f;
  if (AdapterHasModeSize(combo, pp.BackBufferWidth, pp.BackBufferHeight)) score += 1.0f;
  if (combo->BackBufferFormat == pp.BackBufferFormat) {
    score += 1.0f;
  } else {
    score += FormatDistance(combo->BackBufferFormat, pp.BackBufferFormat);
  }
  if (combo->BackBufferFormat == combo->AdapterFormat) score += 0.1f;
  if (CombosMultisampleFits(combo, pp.MultiSampleType, pp.MultiSampleQuality)) score += 1.0f;
  if (combo->depthStencilFormatList.Contains(pp.AutoDepthStencilFormat)) score += 1.0f;
  if (AdapterHasModeRate(combo, pp.FullScreen_RefreshRateInHz)) score += 1.0f;
  if (combo->presentIntervalList.Contains(pp.PresentationInterval)) score += 1.0f;
  return score;
}
