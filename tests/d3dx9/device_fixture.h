// A software device on a small hidden window, and a way to read its back buffer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "d3dx9.h"
#include "windows.h"

class DeviceFixture {
 public:
  DeviceFixture(int width, int height);
  ~DeviceFixture();
  DeviceFixture(const DeviceFixture&) = delete;
  DeviceFixture& operator=(const DeviceFixture&) = delete;

  IDirect3DDevice9* device() const { return device_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The back buffer as XRGB, rows top to bottom.
  std::vector<uint32_t> ReadBack() const;
  uint32_t Pixel(const std::vector<uint32_t>& image, int x, int y) const { return image[size_t(y) * width_ + x] & 0xFFFFFF; }
  // Saves the back buffer under the screenshot folder; returns the path written, empty on failure.
  std::string Screenshot(const std::string& name) const;

 private:
  int width_, height_;
  HWND window_ = nullptr;
  IDirect3D9* d3d_ = nullptr;
  IDirect3DDevice9* device_ = nullptr;
};
