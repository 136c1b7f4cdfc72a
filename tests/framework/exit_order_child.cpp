// Run by the framework core tests. "order": builds the process-wide objects as the program does
// and prints, while the process exits, the moments each is destroyed. "defaults": prints what a
// fresh state reports.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include <windows.h>
#include <d3d9.h>

#include "framework/device_enumeration.h"
#include "framework/device_settings.h"
#include "framework/framework_state.h"
#include "core_test_doors.h"

namespace {

std::vector<std::string> g_log;
IDirect3D9* g_d3d = nullptr;
void* g_watchedAdapter = nullptr;

ULONG D3DRefs() {
  g_d3d->AddRef();
  return g_d3d->Release();
}

// The cache's list storage stays allocated while the cache lives and is freed by its destructor.
int CacheCapacity() { return CResourceCacheTestDoor::Effects(FwGetResourceCache()).GetCapacity(); }

void Print(const char* what) {
  std::printf("%s d3d=%u cache=%s\n", what, static_cast<unsigned>(D3DRefs()),
              CacheCapacity() > 0 ? "alive" : "gone");
  std::fflush(stdout);
}

class ExitEffect : public RecordingEffect {
public:
  ExitEffect() : RecordingEffect(&g_log, "cache") {}
  ULONG STDMETHODCALLTYPE Release() override {
    Print("cache-entry-released");
    return 0;
  }
};

ExitEffect g_effect;

void AfterEnumerationBuilt() { Print("mark-after-enumeration"); }
void AfterStateBuilt() { Print("mark-after-state"); }
// By now the cache is destroyed too; its storage is dead, so only the Direct3D count is read.
void BeforeEverything() {
  std::printf("mark-before-all d3d=%u\n", static_cast<unsigned>(D3DRefs()));
  std::fflush(stdout);
}

int RunOrder() {
  std::atexit(BeforeEverything);
  CFrameworkState* state = FwGetState();
  CacheEffect entry{};
  entry.pEffect = &g_effect;
  CResourceCacheTestDoor::Effects(FwGetResourceCache()).Add(entry);
  g_d3d = Direct3DCreate9(D3D_SDK_VERSION);
  g_d3d->AddRef();  // the child's own reference, so the object outlives the state's
  state->SetD3D(g_d3d);
  std::atexit(AfterStateBuilt);
  CDeviceEnumeration* enumeration = FwGetEnumeration();
  enumeration->Enumerate(g_d3d, nullptr);
  if (enumeration->GetAdapterList()->GetSize() > 0) {
    g_watchedAdapter = enumeration->GetAdapterList()->GetAt(0);
  }
  std::atexit(AfterEnumerationBuilt);
  return 0;
}

int RunDefaults() {
  IDirect3DDevice9* device = FwGetDevice();
  CFrameworkState* state = FwGetState();
  DeviceSettings settings = FwGetDeviceSettings();
  DeviceSettings zero;
  std::memset(&zero, 0, sizeof(zero));
  std::printf("device=%d\n", device == nullptr ? 0 : 1);
  std::printf("windowed=%d\n", FwIsWindowed() ? 1 : 0);
  std::printf("window=%d\n", FwGetDeviceWindow() == nullptr ? 0 : 1);
  std::printf("time=%g\n", FwGetTime());
  std::printf("renderingPaused=%d timePaused=%d\n", FwIsRenderingPaused() ? 1 : 0,
              FwIsTimePaused() ? 1 : 0);
  std::printf("overrideAdapter=%d startX=%d startY=%d\n", state->GetOverrideAdapterOrdinal(),
              state->GetOverrideStartX(), state->GetOverrideStartY());
  std::printf("settingsZero=%d\n", std::memcmp(&settings, &zero, sizeof(zero)) == 0 ? 1 : 0);
  std::printf("showBoxes=%d autoChangeAdapter=%d active=%d lock=%d\n",
              state->GetShowMsgBoxOnError() ? 1 : 0, state->GetAutoChangeAdapter() ? 1 : 0,
              state->GetActive() ? 1 : 0, CFrameworkState::GetLockEnabled() ? 1 : 0);
  return 0;
}

}  // namespace

// Sees the enumeration's adapter records go, whichever exit routine frees them. Allocation is
// replaced with it, so that both ends use the C heap.
void* operator new(std::size_t size) {
  void* pointer = std::malloc(size != 0 ? size : 1);
  if (pointer == nullptr) throw std::bad_alloc();
  return pointer;
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return std::malloc(size != 0 ? size : 1);
}
void operator delete(void* pointer) noexcept {
  if (pointer != nullptr && pointer == g_watchedAdapter) {
    g_watchedAdapter = nullptr;
    Print("enumeration-destroyed");
  }
  std::free(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept { operator delete(pointer); }
void operator delete(void* pointer, const std::nothrow_t&) noexcept { operator delete(pointer); }

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "defaults") == 0) return RunDefaults();
  return RunOrder();
}
