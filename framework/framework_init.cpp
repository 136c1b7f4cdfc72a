/*
 * Starts the framework and binds the system libraries it needs at run time. FwInit records the
 * caller's choices, reads the command line, checks the Direct3D version and creates the Direct3D
 * object through FwCreateD3D9, which loads d3d9.dll on demand. The command line only fills
 * override fields in the state; FwApplyCommandLineToSettings later writes them into a settings
 * record.
 */
#include "framework/framework_init.h"

#include <d3dx9.h>
#include <commctrl.h>
#include <shellapi.h>
#include <strsafe.h>

#include <cstdlib>
#include <cstring>

#include "framework/device_settings.h"
#include "framework/frame_timer.h"
#include "framework/framework_errors.h"
#include "framework/framework_state.h"
#include "framework/window_proc.h"

namespace {

typedef IDirect3D9* (*Direct3DCreate9Proc)(UINT);
typedef MMRESULT (*TimeBeginPeriodProc)(UINT);

// d3d9.dll stays loaded for the life of the process; only Direct3DCreate9 is ever called, the
// performance-marker entry points are kept for a host that wants them.
struct D3D9Binding {
  // Non-null marks the library as loaded; after a failed load it stays null, so the next call
  // tries again.
  HMODULE module;
  FARPROC entries[8];
};
D3D9Binding g_d3d9 = {};

// The order fixes the indexes in D3D9Binding::entries, and FwCreateD3D9 relies on Direct3DCreate9
// being at 0.
const char* const kD3D9EntryNames[8] = {
    "Direct3DCreate9",   "D3DPERF_BeginEvent",       "D3DPERF_EndEvent",
    "D3DPERF_SetMarker", "D3DPERF_SetRegion",        "D3DPERF_QueryRepeatFrame",
    "D3DPERF_SetOptions", "D3DPERF_GetStatus"};

// The system folder with a library name appended; false when the folder cannot be read or the
// joined path does not fit.
bool SystemLibraryPath(char* path, size_t room, const char* name) {
  // The path buffer must hold at least 261 bytes whatever room says; the callers pass 276.
  const UINT kSystemRoom = 261;
  UINT length = GetSystemDirectoryA(path, kSystemRoom);
  // GetSystemDirectoryA returns 0 on failure and the size it needs when the buffer is too small,
  // so both cases are refused.
  if (length == 0 || length >= kSystemRoom) return false;
  return SUCCEEDED(StringCchCatA(path, room, name));
}

// Asks for a 1 ms system timer period. This is best effort: if the library or the function is
// missing, start-up goes on without it.
void RequestTimerResolution() {
  char path[MAX_PATH + 16] = {};
  if (!SystemLibraryPath(path, sizeof(path), "\\winmm.dll")) return;
  HMODULE winmm = LoadLibraryA(path);
  if (winmm == nullptr) return;
  FARPROC proc = GetProcAddress(winmm, "timeBeginPeriod");
  if (proc != nullptr) reinterpret_cast<TimeBeginPeriodProc>(reinterpret_cast<void (*)()>(proc))(1);
  FreeLibrary(winmm);
}

}  // namespace

HRESULT FwInit(bool parseCommandLine, bool handleDefaultHotkeys, bool showMsgBoxOnError) {
  CFrameworkState* state = FwGetState();
  // Set before the first step that can fail, while SetInitDone comes last; the pair tells an
  // attempted start from a completed one.
  state->SetInitCalled(true);
  InitCommonControls();
  char systemFolder[MAX_PATH + 16] = {};
  if (GetSystemDirectoryA(systemFolder, 261) == 0) return E_FAIL;
  RequestTimerResolution();
  // Must come before the command line is read, because noerrormsgboxes turns the boxes off again.
  // Both come before the checks below, so their reports already follow the option.
  state->SetShowMsgBoxOnError(showMsgBoxOnError);
  state->SetHandleDefaultHotkeys(handleDefaultHotkeys);
  if (parseCommandLine) FwParseCommandLine();
  if (!D3DXCheckVersion(D3D_SDK_VERSION, D3DX_SDK_VERSION)) {
    FwReportError(FW_E_INCORRECT_VERSION);
    return FW_E_INCORRECT_VERSION;
  }
  // A repeated call keeps the existing Direct3D object.
  if (state->GetD3D() == nullptr) {
    state->SetD3D(FwCreateD3D9(D3D_SDK_VERSION));
    if (state->GetD3D() == nullptr) {
      FwReportError(FW_E_NO_DIRECT3D);
      return FW_E_NO_DIRECT3D;
    }
  }
  FwGetTimer()->Reset();
  state->SetInitDone(true);
  return S_OK;
}

bool FwLoadD3D9() {
  if (g_d3d9.module != nullptr) return true;
  char path[MAX_PATH + 16] = {};
  if (!SystemLibraryPath(path, sizeof(path), "\\d3d9.dll")) return false;
  g_d3d9.module = LoadLibraryA(path);
  if (g_d3d9.module == nullptr) return false;
  for (int i = 0; i < 8; i++) g_d3d9.entries[i] = GetProcAddress(g_d3d9.module, kD3D9EntryNames[i]);
  return true;
}

IDirect3D9* FwCreateD3D9(UINT sdkVersion) {
  if (!FwLoadD3D9() || g_d3d9.entries[0] == nullptr) return nullptr;
  return reinterpret_cast<Direct3DCreate9Proc>(reinterpret_cast<void (*)()>(g_d3d9.entries[0]))(
      sdkVersion);
}

// The strongest kind wins when several are forced: forcehwvp together with forceswvp gives
// hardware. The pure bit is paired with the hardware bit, which a pure device requires.
DWORD FwForcedVertexProcessing() {
  CFrameworkState* state = FwGetState();
  if (state->GetOverrideForcePureHWVP()) return D3DCREATE_PUREDEVICE | D3DCREATE_HARDWARE_VERTEXPROCESSING;
  if (state->GetOverrideForceHWVP()) return D3DCREATE_HARDWARE_VERTEXPROCESSING;
  if (state->GetOverrideForceSWVP()) return D3DCREATE_SOFTWARE_VERTEXPROCESSING;
  return 0;
}

void FwApplyCommandLineToSettings(DeviceSettings* settings) {
  CFrameworkState* state = FwGetState();
  // -1 stands for "not given" because 0 is a real adapter; for width and height 0 plays that part.
  if (state->GetOverrideAdapterOrdinal() != -1) {
    settings->AdapterOrdinal = (UINT)state->GetOverrideAdapterOrdinal();
  }
  if (state->GetOverrideFullScreen()) settings->pp.Windowed = FALSE;
  // Applied after the full-screen override, so windowed wins when both are given.
  if (state->GetOverrideWindowed()) settings->pp.Windowed = TRUE;
  if (state->GetOverrideForceREF()) {
    settings->DeviceType = D3DDEVTYPE_REF;
  } else if (state->GetOverrideForceHAL()) {
    settings->DeviceType = D3DDEVTYPE_HAL;
  }
  if (state->GetOverrideWidth() != 0) settings->pp.BackBufferWidth = (UINT)state->GetOverrideWidth();
  if (state->GetOverrideHeight() != 0) {
    settings->pp.BackBufferHeight = (UINT)state->GetOverrideHeight();
  }
  const DWORD kVertexProcessingBits = D3DCREATE_PUREDEVICE | D3DCREATE_SOFTWARE_VERTEXPROCESSING |
                                      D3DCREATE_HARDWARE_VERTEXPROCESSING |
                                      D3DCREATE_MIXED_VERTEXPROCESSING;
  DWORD kind = FwForcedVertexProcessing();
  // The old kind is cleared first because the processing kinds exclude each other. Other bits
  // survive: D3DCREATE_MULTITHREADED with software processing becomes D3DCREATE_MULTITHREADED with
  // hardware processing under forcehwvp.
  if (kind != 0) settings->BehaviorFlags = (settings->BehaviorFlags & ~kVertexProcessingBits) | kind;
}
