// What a window shows after presents: painted from the back buffer itself where the whole buffer
// stays put, copied otherwise, and still the last frame once the buffers are gone (run under ASan,
// a window left pointing at freed buffers fails here).
#include "device_fixture.h"
#include "testing/window_capture.h"
#include "user/window_surface.h"

using namespace d3d9test;

namespace {

constexpr uint32_t kRed = 0xC02020, kGreen = 0x20C040, kBlue = 0x2040C0;

class WindowPresent : public DeviceTest {
 protected:
  IDirect3DSwapChain9* MakeChain(HWND window, D3DSWAPEFFECT effect = D3DSWAPEFFECT_DISCARD, UINT buffers = 1) {
    D3DPRESENT_PARAMETERS pp = WindowedParams(window, kSize, kSize);
    pp.SwapEffect = effect;
    pp.BackBufferCount = buffers;
    IDirect3DSwapChain9* chain = nullptr;
    EXPECT_EQ(device_->CreateAdditionalSwapChain(&pp, &chain), D3D_OK);
    return chain;
  }

  // Writes the colour straight into the chain's first back buffer.
  static void Fill(IDirect3DSwapChain9* chain, uint32_t rgb) {
    IDirect3DSurface9* back = nullptr;
    ASSERT_EQ(chain->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
    D3DLOCKED_RECT lr;
    ASSERT_EQ(back->LockRect(&lr, nullptr, 0), D3D_OK);
    for (UINT y = 0; y < kSize; ++y)
      for (UINT x = 0; x < kSize; ++x)
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(lr.pBits) + (size_t)y * lr.Pitch)[x] = 0xFF000000 | rgb;
    back->UnlockRect();
    back->Release();
  }

  // The colour at the middle of the client area, as the window's last present shows it.
  static uint32_t Shown(HWND window) {
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    if (!platform::ReadWindowPixels(window, px, w, h) || w <= 0 || h <= 0) return 0xDEAD;
    return px[(size_t)(h / 2) * w + w / 2] & 0xFFFFFF;
  }

  // The same through the window's own painting.
  static uint32_t Painted(HWND window) {
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    if (!platform::testing::CaptureWindow(window, px, w, h)) return 0xDEAD;
    return px[(size_t)(h / 2) * w + w / 2] & 0xFFFFFF;
  }
};

TEST_F(WindowPresent, InPlaceOnlyWhereTheWholeBufferStaysPut) {
  ShowWindow(window_, SW_SHOW);
  struct Case {
    const char* name;
    D3DSWAPEFFECT effect;
    UINT buffers;
    bool sourceRect;
    bool inPlace;
  } cases[] = {
      {"discard", D3DSWAPEFFECT_DISCARD, 1, false, true},
      {"discard, two buffers", D3DSWAPEFFECT_DISCARD, 2, false, true},
      {"copy", D3DSWAPEFFECT_COPY, 1, false, true},
      {"flip", D3DSWAPEFFECT_FLIP, 2, false, false},
      {"source rectangle", D3DSWAPEFFECT_DISCARD, 1, true, false},
  };
  RECT quarter = {0, 0, (LONG)kSize / 2, (LONG)kSize / 2};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IDirect3DSwapChain9* chain = MakeChain(window_, c.effect, c.buffers);
    ASSERT_TRUE(chain);
    Fill(chain, kRed);
    ASSERT_EQ(chain->Present(c.sourceRect ? &quarter : nullptr, nullptr, nullptr, nullptr, 0), D3D_OK);
    EXPECT_EQ(Shown(window_), kRed);
    EXPECT_EQ(Painted(window_), kRed);
    // Drawing on without presenting shows only where the window paints from the buffer itself.
    Fill(chain, kBlue);
    uint32_t live = c.inPlace ? kBlue : kRed;
    EXPECT_EQ(Shown(window_), live);
    EXPECT_EQ(chain->Release(), 0u);
    EXPECT_EQ(Shown(window_), live) << "the window keeps what it showed when the chain went";
    EXPECT_EQ(Painted(window_), live);
  }
}

TEST_F(WindowPresent, LastFrameOutlivesResetAndTheDevice) {
  ShowWindow(window_, SW_SHOW);
  ClearTo(0xFF000000 | kGreen);
  ASSERT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  back_->Release();
  back_ = nullptr;
  D3DPRESENT_PARAMETERS pp = WindowedParams(window_, kSize, kSize);
  ASSERT_EQ(device_->Reset(&pp), D3D_OK);
  EXPECT_EQ(Shown(window_), kGreen) << "after Reset";
  EXPECT_EQ(Painted(window_), kGreen);

  ClearTo(0xFF000000 | kBlue);
  ASSERT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  EXPECT_EQ(device_->Release(), 0u);
  device_ = nullptr;
  EXPECT_EQ(Shown(window_), kBlue) << "after the device is released";
  EXPECT_EQ(Painted(window_), kBlue);
}

TEST_F(WindowPresent, TwoChainsTakingTurnsInOneWindow) {
  ShowWindow(window_, SW_SHOW);
  for (bool lastPresenterFirst : {false, true}) {
    SCOPED_TRACE(lastPresenterFirst ? "last presenter released first" : "other chain released first");
    IDirect3DSwapChain9* a = MakeChain(window_);
    IDirect3DSwapChain9* b = MakeChain(window_);
    ASSERT_TRUE(a && b);
    Fill(a, kRed);
    Fill(b, kGreen);
    for (int round = 0; round < 2; ++round) {
      ASSERT_EQ(a->Present(nullptr, nullptr, nullptr, nullptr, 0), D3D_OK);
      EXPECT_EQ(Shown(window_), kRed);
      ASSERT_EQ(b->Present(nullptr, nullptr, nullptr, nullptr, 0), D3D_OK);
      EXPECT_EQ(Shown(window_), kGreen);
    }
    IDirect3DSwapChain9* first = lastPresenterFirst ? b : a;
    IDirect3DSwapChain9* second = lastPresenterFirst ? a : b;
    EXPECT_EQ(first->Release(), 0u);
    EXPECT_EQ(Shown(window_), kGreen);
    EXPECT_EQ(second->Release(), 0u);
    EXPECT_EQ(Shown(window_), kGreen);
    EXPECT_EQ(Painted(window_), kGreen);
  }
}

TEST_F(WindowPresent, OtherWindowsAndDestroyedWindows) {
  HWND other = MakeWindow(kSize, kSize);
  ASSERT_TRUE(other);
  ShowWindow(window_, SW_SHOW);
  ShowWindow(other, SW_SHOW);
  IDirect3DSwapChain9* chain = MakeChain(window_);
  ASSERT_TRUE(chain);
  Fill(chain, kRed);
  ASSERT_EQ(chain->Present(nullptr, nullptr, nullptr, nullptr, 0), D3D_OK);
  // Moving on to another window leaves the first one its own copy of the frame.
  Fill(chain, kGreen);
  ASSERT_EQ(chain->Present(nullptr, nullptr, other, nullptr, 0), D3D_OK);
  Fill(chain, kBlue);
  EXPECT_EQ(Shown(window_), kGreen);
  EXPECT_EQ(Shown(other), kBlue);
  // A window destroyed while it shows the buffer in place simply lets go of it.
  ASSERT_TRUE(DestroyWindow(other));
  EXPECT_EQ(chain->Release(), 0u);
  EXPECT_EQ(Shown(window_), kGreen);
  EXPECT_EQ(Painted(window_), kGreen);
}

}  // namespace
