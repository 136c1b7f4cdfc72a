// One play-screen frame, rendered and presented: run under callgrind for a stable instruction
// count (valgrind --tool=callgrind ./bench_d3d9_frame_once). Prints how many pixels the frame
// changed, to relate the count to the work.
#include <cstdio>

#include "frame_scene.h"

int main() {
  bench::FrameScene scene;
  if (!scene.Open()) return 1;
  scene.Render();  // warm: textures decoded, buffers touched
  scene.Present();
  scene.Render();
  scene.Present();
  IDirect3DSurface9 *back = nullptr, *copy = nullptr;
  scene.device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back);
  scene.device->CreateOffscreenPlainSurface(bench::kFrameSize, bench::kFrameSize, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM,
                                            &copy, nullptr);
  long drawn = 0;
  if (back && copy && SUCCEEDED(scene.device->GetRenderTargetData(back, copy))) {
    D3DLOCKED_RECT lr;
    copy->LockRect(&lr, nullptr, D3DLOCK_READONLY);
    for (int y = 0; y < bench::kFrameSize; ++y)
      for (int x = 0; x < bench::kFrameSize; ++x)
        drawn += (static_cast<const uint32_t*>(lr.pBits)[y * (lr.Pitch / 4) + x] & 0xFFFFFF) != 0x101830;
    copy->UnlockRect();
  }
  if (copy) copy->Release();
  if (back) back->Release();
  scene.Close();
  std::printf("frame done, %ld pixels drawn over the clear colour\n", drawn);
  return 0;
}
