/*
 * Gives the tests a Direct3D 9 device on its own popup window and copies what was drawn back into
 * memory or into a PNG. The constructor builds window, interface and device in that order, and a
 * failure at any step leaves device_ null, which callers must check through device(). Screenshot
 * goes through ReadBack, so both see the same pixels.
 */
#include "device_fixture.h"

#include <gtest/gtest.h>

#include "png_writer.h"

namespace {

LRESULT CALLBACK FixtureWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcA(hwnd, msg, wp, lp); }

const char* RegisteredClass() {
  static bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = FixtureWindowProc;
    wc.lpszClassName = "D3dxFixtureWindow";
    return RegisterClassA(&wc) != 0;
  }();
  return registered ? "D3dxFixtureWindow" : nullptr;
}

}  // namespace

DeviceFixture::DeviceFixture(int width, int height) : width_(width), height_(height) {
  const char* cls = RegisteredClass();
  if (!cls) return;
  window_ = CreateWindowExA(0, cls, "d3dx", WS_POPUP, 0, 0, width, height, nullptr, nullptr, nullptr, nullptr);
  d3d_ = Direct3DCreate9(D3D_SDK_VERSION);
  if (!window_ || !d3d_) return;
  D3DPRESENT_PARAMETERS pp{};
  pp.BackBufferWidth = UINT(width);
  pp.BackBufferHeight = UINT(height);
  pp.BackBufferFormat = D3DFMT_X8R8G8B8;
  pp.BackBufferCount = 1;
  pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
  pp.hDeviceWindow = window_;
  pp.Windowed = TRUE;
  // Direct3D 9 refuses LockRect on a back buffer created without this flag, and ReadBack depends
  // on that lock.
  pp.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
  d3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window_, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &device_);
}

DeviceFixture::~DeviceFixture() {
  if (device_) device_->Release();
  if (d3d_) d3d_->Release();
  if (window_) DestroyWindow(window_);
}

std::vector<uint32_t> DeviceFixture::ReadBack() const {
  std::vector<uint32_t> out(size_t(width_) * height_);
  IDirect3DSurface9* back = nullptr;
  // On failure the caller still gets width * height zero pixels, so indexing with Pixel stays in
  // range.
  if (!device_ || FAILED(device_->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back))) return out;
  D3DLOCKED_RECT locked{};
  if (SUCCEEDED(back->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
    for (int y = 0; y < height_; ++y) {
      // Pitch is in bytes and may exceed width * 4, so rows are stepped through a byte pointer and
      // copied one at a time.
      const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(locked.pBits) + ptrdiff_t(y) * locked.Pitch);
      std::copy(row, row + width_, out.begin() + ptrdiff_t(y) * width_);
    }
    back->UnlockRect();
  }
  back->Release();
  return out;
}

std::string DeviceFixture::Screenshot(const std::string& name) const {
  std::vector<uint32_t> pixels = ReadBack();
  std::string path = ScreenshotDir() + "/" + name + ".png";
  return WritePng(path, pixels.data(), width_, height_, width_ * 4) ? path : std::string();
}
