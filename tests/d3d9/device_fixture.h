// A window and a windowed device rendering into a lockable render target, with helpers to draw
// pre-transformed quads and triangles and read pixels back.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "d3d9.h"
#include "testing/machine_control.h"
#include "windows.h"

namespace d3d9test {

struct TlVertex {  // D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1
  float x, y, z, rhw;
  D3DCOLOR color;
  float u, v;
};
constexpr DWORD kTlFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

struct LitVertex {  // D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1
  float x, y, z;
  D3DCOLOR color;
  float u, v;
};
constexpr DWORD kLitFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

inline HWND MakeWindow(int width, int height) {
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "D3D9TestWindow";
    RegisterClassA(&wc);
    registered = true;
  }
  // A popup has no frame and no minimum size: its client area is exactly the size asked for.
  return CreateWindowExA(0, "D3D9TestWindow", "d3d9", WS_POPUP, 0, 0, width, height, nullptr, nullptr, nullptr,
                         nullptr);
}

inline D3DPRESENT_PARAMETERS WindowedParams(HWND window, UINT w, UINT h) {
  D3DPRESENT_PARAMETERS pp = {};
  pp.BackBufferWidth = w;
  pp.BackBufferHeight = h;
  pp.BackBufferFormat = D3DFMT_X8R8G8B8;
  pp.BackBufferCount = 1;
  pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
  pp.hDeviceWindow = window;
  pp.Windowed = TRUE;
  pp.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
  pp.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
  return pp;
}

class DeviceTest : public ::testing::Test {
 protected:
  static constexpr UINT kSize = 16;

  void SetUp() override {
    platform::testing::ResetMachine();
    window_ = MakeWindow(kSize, kSize);
    ASSERT_TRUE(window_);
    d3d_ = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_TRUE(d3d_);
    D3DPRESENT_PARAMETERS pp = WindowedParams(window_, kSize, kSize);
    ASSERT_EQ(d3d_->CreateDevice(0, D3DDEVTYPE_HAL, window_, D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, &device_),
              D3D_OK);
    ASSERT_EQ(device_->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back_), D3D_OK);
    // Plain states: no lighting, no culling, no texture, diffuse colour through.
    device_->SetRenderState(D3DRS_LIGHTING, FALSE);
    device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device_->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device_->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    device_->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    device_->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
    device_->SetFVF(kTlFvf);
  }

  void TearDown() override {
    if (back_) back_->Release();
    if (device_) {
      EXPECT_EQ(device_->Release(), 0u);
    }
    if (d3d_) d3d_->Release();
    if (window_) DestroyWindow(window_);
    platform::testing::ResetMachine();
  }

  void ClearTo(D3DCOLOR c) { ASSERT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET, c, 1.0f, 0), D3D_OK); }

  // The game's pixel: texture times diffuse in colour and alpha, bilinear with linear mipmaps,
  // source alpha over the target; an alpha test, once enabled, that always passes (it sends the
  // same pixels down the general path).
  void UseGamePixel() {
    device_->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device_->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device_->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    device_->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device_->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device_->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    for (D3DSAMPLERSTATETYPE st : {D3DSAMP_MINFILTER, D3DSAMP_MAGFILTER, D3DSAMP_MIPFILTER})
      device_->SetSamplerState(0, st, D3DTEXF_LINEAR);
    device_->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device_->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device_->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device_->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_ALWAYS);
  }

  // Additive blending of 1 per channel: each pixel then counts how often it was covered.
  void CountCoverage() {
    device_->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device_->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    device_->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    device_->SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD);
  }

  HRESULT Draw(D3DPRIMITIVETYPE type, const std::vector<TlVertex>& v) {
    UINT prims = type == D3DPT_TRIANGLELIST ? (UINT)v.size() / 3 : (UINT)v.size() - 2;
    device_->BeginScene();
    HRESULT hr = device_->DrawPrimitiveUP(type, prims, v.data(), sizeof(TlVertex));
    device_->EndScene();
    return hr;
  }

  // Two triangles (a strip) covering [x0, x1) x [y0, y1) in screen space.
  static std::vector<TlVertex> Quad(float x0, float y0, float x1, float y1, D3DCOLOR c, float u0 = 0, float v0 = 0,
                                    float u1 = 1, float v1 = 1) {
    return {{x0, y0, 0.5f, 1.0f, c, u0, v0}, {x1, y0, 0.5f, 1.0f, c, u1, v0},
            {x0, y1, 0.5f, 1.0f, c, u0, v1}, {x1, y1, 0.5f, 1.0f, c, u1, v1}};
  }

  std::vector<uint32_t> Pixels(IDirect3DSurface9* surface = nullptr) {
    IDirect3DSurface9* s = surface ? surface : back_;
    D3DSURFACE_DESC d;
    s->GetDesc(&d);
    D3DLOCKED_RECT lr;
    std::vector<uint32_t> out;
    if (s->LockRect(&lr, nullptr, D3DLOCK_READONLY) != D3D_OK) {
      ADD_FAILURE() << "LockRect failed";
      return out;
    }
    out.resize((size_t)d.Width * d.Height);
    for (UINT y = 0; y < d.Height; ++y)
      std::memcpy(&out[(size_t)y * d.Width], static_cast<uint8_t*>(lr.pBits) + (size_t)y * lr.Pitch, d.Width * 4);
    s->UnlockRect();
    return out;
  }

  uint32_t Pixel(int x, int y) { return Pixels()[(size_t)y * kSize + x] & 0x00FFFFFFu; }

  IDirect3DTexture9* MakeTexture(UINT w, UINT h, const std::vector<std::vector<uint32_t>>& levels) {
    IDirect3DTexture9* t = nullptr;
    EXPECT_EQ(device_->CreateTexture(w, h, (UINT)levels.size(), 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t, nullptr),
              D3D_OK);
    for (UINT l = 0; l < levels.size(); ++l) {
      D3DLOCKED_RECT lr;
      EXPECT_EQ(t->LockRect(l, &lr, nullptr, 0), D3D_OK);
      UINT lw = w >> l ? w >> l : 1, lh = h >> l ? h >> l : 1;
      for (UINT y = 0; y < lh; ++y)
        std::memcpy(static_cast<uint8_t*>(lr.pBits) + (size_t)y * lr.Pitch, &levels[l][(size_t)y * lw], lw * 4);
      t->UnlockRect(l);
    }
    return t;
  }

  HWND window_ = nullptr;
  IDirect3D9* d3d_ = nullptr;
  IDirect3DDevice9* device_ = nullptr;
  IDirect3DSurface9* back_ = nullptr;
};

}  // namespace d3d9test
