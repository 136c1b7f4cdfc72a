// A 600 by 600 frame presented into a window of the same client size (a plain copy) and into one
// of twice the size (stretched), each followed by the repaint the message loop runs.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "user/window_surface.h"
#include "windows.h"

namespace {

LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

HWND Window(int clientSize) {
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &Proc;
    wc.lpszClassName = "BenchPresent";
    registered = RegisterClassA(&wc) != 0;
  }
  RECT r{0, 0, clientSize, clientSize};
  AdjustWindowRect(&r, WS_POPUP, FALSE);
  HWND h = CreateWindowExA(0, "BenchPresent", "", WS_POPUP | WS_VISIBLE, 0, 0, r.right - r.left, r.bottom - r.top,
                           nullptr, nullptr, nullptr, nullptr);
  return h;
}

using PresentCall = bool (*)(HWND, const uint32_t*, int, int, int, const RECT*);

void PresentWith(benchmark::State& state, PresentCall present) {
  int clientSize = static_cast<int>(state.range(0));
  HWND h = Window(clientSize);
  std::vector<uint32_t> frame(600 * 600);
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint32_t>(i * 2654435761u);
  MSG m;
  for (auto _ : state) {
    present(h, frame.data(), 600, 600, 600 * 4, nullptr);
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  }
  state.SetItemsProcessed(state.iterations());
  platform::DetachPresentedPixels(h, frame.data());
  DestroyWindow(h);
}

// The window keeps a copy of the frame.
void Present(benchmark::State& state) { PresentWith(state, &platform::PresentToWindow); }
BENCHMARK(Present)->Arg(600)->Arg(1200)->Unit(benchmark::kMicrosecond);

// The window paints from the frame itself (a swap chain's whole back buffer).
void PresentInPlace(benchmark::State& state) { PresentWith(state, &platform::PresentToWindowInPlace); }
BENCHMARK(PresentInPlace)->Arg(600)->Arg(1200)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
