// A plain window and a Direct3D device on it for tests that need real device objects.
#pragma once

#include <cstring>

#include <windows.h>
#include <d3d9.h>

namespace core_test {

inline HWND MakeWindow(int width, int height, DWORD style = WS_OVERLAPPEDWINDOW) {
  static bool registered = false;
  // The class name is registered once per process, since a second registration of the same name
  // would fail.
  if (!registered) {
    WNDCLASSA windowClass;
    std::memset(&windowClass, 0, sizeof(windowClass));
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "CoreTestWindow";
    RegisterClassA(&windowClass);
    registered = true;
  }
  return CreateWindowA("CoreTestWindow", "core", style, 0, 0, width, height,
                       nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

// The caller owns the returned device and must release it. The result of CreateDevice is not
// passed on, so null is the only sign of failure and callers have to check for it.
inline IDirect3DDevice9* MakeDevice(IDirect3D9* d3d, HWND window, UINT width, UINT height,
                                    BOOL windowed) {
  D3DPRESENT_PARAMETERS pp;
  // Fields not set below stay zero, which means no multisampling and no automatic depth buffer.
  std::memset(&pp, 0, sizeof(pp));
  pp.BackBufferWidth = width;
  pp.BackBufferHeight = height;
  pp.BackBufferFormat = D3DFMT_X8R8G8B8;
  pp.BackBufferCount = 1;
  pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
  pp.hDeviceWindow = window;
  pp.Windowed = windowed;
  IDirect3DDevice9* device = nullptr;
  d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &device);
  return device;
}

}  // namespace core_test
