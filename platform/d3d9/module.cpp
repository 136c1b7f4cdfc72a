// The built-in module "d3d9.dll" and its exports.
#include <atomic>

#include "d3d9.h"
#include "d3d9/device.h"
#include "d3d9/direct3d9.h"
#include "kernel/module_table.h"
#include "testing/machine_control.h"

namespace {
// Number of events currently open, shared by all threads of the process.
std::atomic<int> g_perfDepth{0};
}

extern "C" IDirect3D9* WINAPI Direct3DCreate9(UINT SDKVersion) {
  if (SDKVersion != D3D_SDK_VERSION) return nullptr;
  // The caller owns the initial reference and gives it up through Release.
  return new d3d9::Direct3D9();
}

// Returns the zero-based level of the event just opened: 0 for the outermost, 1 for one nested in
// it.
extern "C" int WINAPI D3DPERF_BeginEvent(D3DCOLOR, LPCWSTR) { return ++g_perfDepth - 1; }
extern "C" int WINAPI D3DPERF_EndEvent() {
  int depth = g_perfDepth.load();
  // A failed exchange reloads depth, so the zero test is repeated on the fresh value and the
  // counter cannot go negative. A plain decrement could, if two threads closed the last event
  // together.
  while (depth > 0 && !g_perfDepth.compare_exchange_weak(depth, depth - 1)) {}
  // On success depth still holds the old count: after two begins, the ends return 1, then 0, and a
  // further one returns -1.
  return depth > 0 ? depth - 1 : -1;
}
extern "C" void WINAPI D3DPERF_SetMarker(D3DCOLOR, LPCWSTR) {}
extern "C" void WINAPI D3DPERF_SetRegion(D3DCOLOR, LPCWSTR) {}
extern "C" BOOL WINAPI D3DPERF_QueryRepeatFrame() { return FALSE; }
extern "C" void WINAPI D3DPERF_SetOptions(DWORD) {}
extern "C" DWORD WINAPI D3DPERF_GetStatus() { return 0; }

namespace platform {

void RegisterD3D9Module() {
  RegisterBuiltinModule("d3d9.dll", {
      {"Direct3DCreate9", reinterpret_cast<void*>(&Direct3DCreate9)},
      {"D3DPERF_BeginEvent", reinterpret_cast<void*>(&D3DPERF_BeginEvent)},
      {"D3DPERF_EndEvent", reinterpret_cast<void*>(&D3DPERF_EndEvent)},
      {"D3DPERF_SetMarker", reinterpret_cast<void*>(&D3DPERF_SetMarker)},
      {"D3DPERF_SetRegion", reinterpret_cast<void*>(&D3DPERF_SetRegion)},
      {"D3DPERF_QueryRepeatFrame", reinterpret_cast<void*>(&D3DPERF_QueryRepeatFrame)},
      {"D3DPERF_SetOptions", reinterpret_cast<void*>(&D3DPERF_SetOptions)},
      {"D3DPERF_GetStatus", reinterpret_cast<void*>(&D3DPERF_GetStatus)},
  });
}

namespace testing {
void ForceDeviceLoss(IDirect3DDevice9* device) {
  // The cast is unchecked, so the pointer must come from this module's own Device class; null is
  // ignored.
  if (device) static_cast<d3d9::Device*>(device)->ForceLoss();
}
}  // namespace testing

}  // namespace platform
