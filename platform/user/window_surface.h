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
// for an invalid window. A top-level or child window alike; the window keeps its own copy.
bool PresentToWindow(HWND hwnd, const uint32_t* pixels, int width, int height, int pitchBytes,
                     const RECT* dest);

// Shows `pixels` themselves rather than a copy, so a frame costs no copying. The window keeps
// pointing at them: the caller must keep them alive and call DetachPresentedPixels before it
// frees or moves them. Returns false for an invalid window.
bool PresentToWindowInPlace(HWND hwnd, const uint32_t* pixels, int width, int height, int pitchBytes,
                            const RECT* dest);

// The window takes its own copy of the image it shows, if it still shows `pixels` in place (a
// later present may have replaced them); nothing for a window that no longer exists.
void DetachPresentedPixels(HWND hwnd, const uint32_t* pixels);

// The last image presented to a window, for tests that look at pixels (X8R8G8B8, client size).
bool ReadWindowPixels(HWND hwnd, std::vector<uint32_t>& pixels, int& width, int& height);

}  // namespace platform
