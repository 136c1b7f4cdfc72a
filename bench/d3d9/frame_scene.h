// The game's play-screen frame at 600 x 600, drawn through the device: the scene both the
// benchmark and the single-frame instruction count use.
#pragma once

#include "d3d9.h"
#include "windows.h"

namespace bench {

constexpr int kFrameSize = 600;

struct FrameScene {
  HWND window = nullptr;
  IDirect3D9* d3d = nullptr;
  IDirect3DDevice9* device = nullptr;
  IDirect3DTexture9* brick = nullptr;  // 32x32 with mips
  IDirect3DTexture9* ball = nullptr;   // 16x16 with mips
  IDirect3DTexture9* bar = nullptr;    // 32x32 with mips, wrapped
  IDirect3DTexture9* font = nullptr;   // 128x128 glyph sheet
  bool Open();
  void Close();
  // Clear and every draw of one frame (states set as the game sets them).
  void Render();
  void Present();
  int drawCalls = 0;
};

}  // namespace bench
