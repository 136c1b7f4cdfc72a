// What the Direct3D device needs of the window system: the screens it reports as adapters, and
// a way to show a finished image in a window's client area.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win_base.h"

namespace platform {

struct ScreenInfo {
  std::string deviceName;  // "\\.\DISPLAY1", as EnumDisplaySettingsA takes it
  RECT rect;               // in virtual-desktop coordinates
  RECT workArea;
  int bitsPerPixel;
  int refreshHz;
  bool primary;
  HMONITOR monitor;        // the same handle MonitorFromWindow returns for this screen
};

// The screens, primary first.
std::vector<ScreenInfo> GetScreens();

// Shows `pixels` (X8R8G8B8, rows `pitchBytes` apart, `width` x `height`) in the client area of
// `hwnd`, stretched to `dest` (client coordinates; null = the whole client area). Returns false
// for an invalid window. A top-level or child window alike.
bool PresentToWindow(HWND hwnd, const uint32_t* pixels, int width, int height, int pitchBytes,
                     const RECT* dest);

// The last image presented to a window, for tests that look at pixels (X8R8G8B8, client size).
bool ReadWindowPixels(HWND hwnd, std::vector<uint32_t>& pixels, int& width, int& height);

}  // namespace platform
