/*
 * Builds the list of adapters from either the real screens or a test's machine, and answers the
 * test overrides for checks and multisampling. SetMachine and ResetMachine swap the shared test
 * state under one mutex, and CurrentAdapters and ForcedCheckResult read it under the same mutex.
 * Adapters are rebuilt and returned by value on each call, so a result already handed out does not
 * follow later changes. Both sources pass their modes through SortModes, so the lists have one
 * order and no duplicates.
 */
#include "d3d9/machine.h"

#include <algorithm>
#include <mutex>

#include "d3d9/config.h"
#include "user/window_surface.h"

namespace d3d9 {
namespace {

// Guards g_testMachineSet and g_testMachine together, so a reader cannot see the flag set with a
// half-copied machine.
std::mutex g_mutex;
bool g_testMachineSet = false;
platform::testing::TestMachine g_testMachine;
// Stand-in monitor handles for test adapters that name none.
int g_ownMonitors[16];

const D3DFORMAT kModeFormats[] = {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5};

// Format is compared first, so all modes of one format are contiguous and run from narrow to wide
// within it.
bool ModeLess(const D3DDISPLAYMODE& a, const D3DDISPLAYMODE& b) {
  if (a.Format != b.Format) return a.Format < b.Format;
  if (a.Width != b.Width) return a.Width < b.Width;
  if (a.Height != b.Height) return a.Height < b.Height;
  return a.RefreshRate < b.RefreshRate;
}

// Compares the same four fields as ModeLess; std::unique removes only neighbours, so equal modes
// must sort next to each other.
bool ModeEqual(const D3DDISPLAYMODE& a, const D3DDISPLAYMODE& b) {
  return a.Format == b.Format && a.Width == b.Width && a.Height == b.Height &&
         a.RefreshRate == b.RefreshRate;
}

// The common sizes that fit the desktop, and the desktop's own, at its refresh rate.
std::vector<D3DDISPLAYMODE> CommonModes(const D3DDISPLAYMODE& desktop) {
  std::vector<D3DDISPLAYMODE> modes;
  for (D3DFORMAT format : kModeFormats) {
    for (const ModeSize& size : kCommonModeSizes)
      if (size.width <= desktop.Width && size.height <= desktop.Height)
        modes.push_back({size.width, size.height, desktop.RefreshRate, format});
    // Added unconditionally, so each format has at least one mode even if no common size fits.
    // When the desktop size is also a common size, the pair is a duplicate that SortModes drops.
    modes.push_back({desktop.Width, desktop.Height, desktop.RefreshRate, format});
  }
  return modes;
}

void SortModes(std::vector<D3DDISPLAYMODE>& modes) {
  std::sort(modes.begin(), modes.end(), ModeLess);
  modes.erase(std::unique(modes.begin(), modes.end(), ModeEqual), modes.end());
}

Adapter FromScreen(const platform::ScreenInfo& screen) {
  Adapter a{};
  a.description = "Software Rasterizer";
  a.deviceName = screen.deviceName;
  a.monitor = screen.monitor;
  a.desktop.Width = (UINT)(screen.rect.right - screen.rect.left);
  a.desktop.Height = (UINT)(screen.rect.bottom - screen.rect.top);
  a.desktop.RefreshRate = (UINT)screen.refreshHz;
  a.desktop.Format = screen.bitsPerPixel == 16 ? D3DFMT_R5G6B5 : D3DFMT_X8R8G8B8;
  a.modes = CommonModes(a.desktop);
  SortModes(a.modes);
  return a;
}

Adapter FromTest(const platform::testing::TestAdapter& t, size_t index) {
  Adapter a{};
  a.description = t.description;
  a.deviceName = t.deviceName;
  // The address of an array slot serves as a distinct non-null value, not as a monitor the system
  // knows. The index wraps at 16, so adapters 0 and 16 would share one.
  a.monitor = t.monitor ? t.monitor
                        : reinterpret_cast<HMONITOR>(&g_ownMonitors[index % std::size(g_ownMonitors)]);
  a.desktop = t.desktopMode;
  a.modes = t.modes.empty() ? CommonModes(t.desktopMode) : t.modes;
  SortModes(a.modes);
  a.replaceCaps = t.replaceCaps;
  a.caps = t.caps;
  a.multiSamples = t.multiSamples;
  return a;
}

// An adapter of ~0u, a device type of 0 and D3DFMT_UNKNOWN act as wildcards; the call itself must
// match exactly.
bool Matches(const platform::testing::FailingCheck& f, platform::testing::D3DCall call, UINT adapter,
             D3DDEVTYPE type, D3DFORMAT format) {
  return f.call == call && (f.adapter == ~0u || f.adapter == adapter) &&
         (f.deviceType == 0 || f.deviceType == type) &&
         (f.format == D3DFMT_UNKNOWN || f.format == format);
}

}  // namespace

std::vector<Adapter> CurrentAdapters() {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    // The flag decides, not the adapter count: a test machine with no adapters yields an empty
    // list rather than the real screens. The inner scope releases the mutex before the screens are
    // queried.
    if (g_testMachineSet) {
      std::vector<Adapter> adapters;
      for (size_t i = 0; i < g_testMachine.adapters.size(); ++i)
        adapters.push_back(FromTest(g_testMachine.adapters[i], i));
      return adapters;
    }
  }
  std::vector<Adapter> adapters;
  for (const platform::ScreenInfo& screen : platform::GetScreens()) adapters.push_back(FromScreen(screen));
  return adapters;
}

HRESULT ForcedCheckResult(platform::testing::D3DCall call, UINT adapter, D3DDEVTYPE type, D3DFORMAT format) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (!g_testMachineSet) return S_OK;
  // The first matching entry wins, so a specific entry must precede a wildcard one to take effect.
  for (const auto& f : g_testMachine.failingChecks)
    if (Matches(f, call, adapter, type, format)) return f.result;
  return S_OK;
}

DWORD MultiSampleQualityLevels(const Adapter& adapter, D3DFORMAT format, D3DMULTISAMPLE_TYPE type) {
  for (const auto& m : adapter.multiSamples)
    if (m.type == type && (m.format == D3DFMT_UNKNOWN || m.format == format)) return m.qualityLevels;
  // Reached when no entry matches, as for adapters built from screens, whose list is empty: plain
  // rendering has one level and other types none.
  return type == D3DMULTISAMPLE_NONE ? 1 : 0;
}

}  // namespace d3d9

namespace platform::testing {

void SetMachine(const TestMachine& machine) {
  std::lock_guard<std::mutex> lock(d3d9::g_mutex);
  d3d9::g_testMachine = machine;
  d3d9::g_testMachineSet = true;
}

void ResetMachine() {
  std::lock_guard<std::mutex> lock(d3d9::g_mutex);
  // Emptying the stored copy also frees its adapters and failing checks, not just the flag's
  // effect.
  d3d9::g_testMachine = TestMachine{};
  d3d9::g_testMachineSet = false;
}

}  // namespace platform::testing
