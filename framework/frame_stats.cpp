/*
 * Keeps a frame line and a device line as text in buffers of the framework state.
 * FwBuildStatsFormat bakes the current resolution, formats and multisampling into a printf format
 * that leaves one slot open for the frame rate. FwTickFrameStats counts frames and fills that slot
 * once more than a second has passed, so the format has to be rebuilt when the device settings
 * change. FwBuildDeviceStats writes the device line on its own.
 */
#include "framework/frame_stats.h"

#include <strsafe.h>

#include "framework/device_enumeration.h"
#include "framework/device_settings.h"
#include "framework/format_names.h"
#include "framework/frame_timer.h"
#include "framework/framework_state.h"

namespace {

const size_t kPartRoom = 100;   // each part of the format holds at most 99 characters
const size_t kTextRoom = 256;

// The pure test comes first because a pure device also has the hardware bit set and would
// otherwise be reported as plain "hw vp".
const char* VertexProcessingText(DWORD flags, bool hal) {
  if ((flags & D3DCREATE_HARDWARE_VERTEXPROCESSING) && (flags & D3DCREATE_PUREDEVICE)) {
    return hal ? " (pure hw vp)" : " (simulated pure hw vp)";
  }
  if (flags & D3DCREATE_HARDWARE_VERTEXPROCESSING) return hal ? " (hw vp)" : " (simulated hw vp)";
  if (flags & D3DCREATE_MIXED_VERTEXPROCESSING) return hal ? " (mixed vp)" : " (simulated mixed vp)";
  if (flags & D3DCREATE_SOFTWARE_VERTEXPROCESSING) return " (sw vp)";
  return "";
}

const char* DeviceTypeText(D3DDEVTYPE type) {
  switch (type) {
    case D3DDEVTYPE_HAL: return "HAL";
    case D3DDEVTYPE_REF: return "REF";
    case D3DDEVTYPE_SW: return "SW";
    default: return "";
  }
}

}  // namespace

void FwTickFrameStats() {
  CFrameworkState* state = FwGetState();
  UINT frames = state->GetLastStatsUpdateFrames() + 1;
  state->SetLastStatsUpdateFrames(frames);
  double now = FwGetTimer()->GetAbsoluteTime();
  double since = now - state->GetLastStatsUpdateTime();
  // The count goes on until more than one second has passed: 61 frames in 1.02 s give 59.80. A
  // stopped timer freezes the absolute time, so the interval stays open and its frames keep adding
  // up.
  if (since <= 1.0) return;
  float fps = (float)((double)frames / since);
  state->SetFPS(fps);
  state->SetLastStatsUpdateTime(now);
  state->SetLastStatsUpdateFrames(0);
  // The static text is itself the format string, so the rate's conversion must be the only percent
  // sign in it.
  StringCchPrintfA(state->GetFrameStats(), kTextRoom, state->GetStaticFrameStats(), fps);
}

void FwBuildStatsFormat() {
  CFrameworkState* state = FwGetState();
  DeviceSettings* settings = state->GetCurrentDeviceSettings();
  if (settings == nullptr) return;
  CDeviceEnumeration* enumeration = state->GetD3DEnumeration();
  // The enumeration is built on first need and stored in the state, so later calls reuse it.
  if (enumeration == nullptr) {
    enumeration = FwGetEnumeration();
    state->SetD3DEnumeration(enumeration);
    enumeration->Enumerate(state->GetD3D(), state->GetIsDeviceAcceptableFunc());
  }
  DeviceCombo* combo = enumeration->GetDeviceCombo(settings->AdapterOrdinal, settings->DeviceType,
                                                   settings->AdapterFormat,
                                                   settings->pp.BackBufferFormat,
                                                   settings->pp.Windowed);
  if (combo == nullptr) return;

  char formatPart[kPartRoom] = {};
  // Equal formats are named once, as "X8R8G8B8"; different ones give "backbuf A8R8G8B8, adapter
  // X8R8G8B8".
  if (combo->AdapterFormat == combo->BackBufferFormat) {
    StringCchCopyA(formatPart, kPartRoom, FwFormatName(combo->AdapterFormat, false));
  } else {
    StringCchPrintfA(formatPart, kPartRoom, "backbuf %s, adapter %s",
                     FwFormatName(combo->BackBufferFormat, false),
                     FwFormatName(combo->AdapterFormat, false));
  }
  char depthPart[kPartRoom] = {};
  if (settings->pp.EnableAutoDepthStencil) {
    StringCchPrintfA(depthPart, kPartRoom, " (%s)",
                     FwFormatName(settings->pp.AutoDepthStencilFormat, false));
  }
  char multisamplePart[kPartRoom] = {};
  D3DMULTISAMPLE_TYPE multisample = settings->pp.MultiSampleType;
  // D3DMULTISAMPLE_NONMASKABLE has the value 1 and would print as "1x"; the values from 2 up equal
  // their sample count.
  if (multisample == D3DMULTISAMPLE_NONMASKABLE) {
    StringCchCopyA(multisamplePart, kPartRoom, " (Nonmaskable Multisample)");
  } else if (multisample != D3DMULTISAMPLE_NONE) {
    StringCchPrintfA(multisamplePart, kPartRoom, " (%dx Multisample)", (int)multisample);
  }
  // The doubled percent sign survives this call as a single one: the result "%.02f fps (640x480),
  // X8R8G8B8 (D16)" is completed by FwTickFrameStats.
  StringCchPrintfA(state->GetStaticFrameStats(), kTextRoom, "%%.02f fps (%dx%d), %s%s%s",
                   (int)settings->pp.BackBufferWidth, (int)settings->pp.BackBufferHeight,
                   formatPart, depthPart, multisamplePart);
}

void FwBuildDeviceStats(D3DDEVTYPE deviceType, DWORD behaviorFlags,
                        const D3DADAPTER_IDENTIFIER9* adapterIdentifier) {
  CFrameworkState* state = FwGetState();
  char* text = state->GetDeviceStats();
  bool hal = deviceType == D3DDEVTYPE_HAL;
  StringCchCopyA(text, kTextRoom, DeviceTypeText(deviceType));
  StringCchCatA(text, kTextRoom, VertexProcessingText(behaviorFlags, hal));
  if (hal && adapterIdentifier != nullptr) {
    // The whole text holds at most 254 characters.
    StringCchCatA(text, kTextRoom - 1, ": ");
    StringCchCatA(text, kTextRoom - 1, adapterIdentifier->Description);
  }
}
