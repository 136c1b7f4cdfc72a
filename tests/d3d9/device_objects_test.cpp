// The device's objects: reference counts, reset refused while resources live, loss and recovery,
// state blocks, defaults after reset, render-target switching, presenting into the window.
#include "device_fixture.h"
#include "user/window_surface.h"

using namespace d3d9test;

namespace {

// Checks the lifetime and state rules of a Direct3D 9 device through the counts and result codes
// its calls return. The fixture supplies a windowed 16 x 16 device, except in the last test, which
// builds a full-screen one on a simulated machine. TearDown expects the device's last Release to
// return 0, so a test must drop the references it took. Tests that reset the device successfully
// release back_ first and fetch it again afterwards, because a held back buffer makes Reset fail.
class DeviceObjects : public DeviceTest {
 protected:
  // Release returns the count that remains, so adding a reference and dropping it reads the
  // current count without changing it.
  ULONG Count() {
    device_->AddRef();
    return device_->Release();
  }
  D3DPRESENT_PARAMETERS Params() { return WindowedParams(window_, kSize, kSize); }
};

TEST_F(DeviceObjects, ObjectsHoldTheDeviceUntilReleased) {
  ULONG base = Count();
  IDirect3DTexture9* t = nullptr;
  ASSERT_EQ(device_->CreateTexture(4, 4, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t, nullptr), D3D_OK);
  // Asking for 0 levels gives the full mipmap chain: 4 x 4, 2 x 2 and 1 x 1.
  EXPECT_EQ(t->GetLevelCount(), 3u);
  EXPECT_EQ(Count(), base + 1);
  IDirect3DSurface9* level = nullptr;
  ASSERT_EQ(t->GetSurfaceLevel(1, &level), D3D_OK);
  // The three are the creation reference, the one held through the level and the one this call
  // adds.
  EXPECT_EQ(t->AddRef(), 3u) << "the level's reference counts on its texture";
  EXPECT_EQ(t->Release(), 2u);
  device_->SetTexture(0, t);
  // A level shares its texture's count, so the 1 left is the texture's own creation reference.
  EXPECT_EQ(level->Release(), 1u);
  EXPECT_EQ(t->Release(), 0u) << "binding does not show in the count";
  EXPECT_EQ(Count(), base);
  // GetTexture adds a reference, which the Release below gives back. Clearing the stage then ends
  // the texture's last hold, so t must not be used after that.
  IDirect3DBaseTexture9* bound = nullptr;
  device_->GetTexture(0, &bound);
  EXPECT_EQ(bound, static_cast<IDirect3DBaseTexture9*>(t)) << "still alive while bound";
  bound->Release();
  device_->SetTexture(0, nullptr);
  IDirect3DStateBlock9* block = nullptr;
  ASSERT_EQ(device_->CreateStateBlock(D3DSBT_ALL, &block), D3D_OK);
  // A state block counts on the device as a texture does, one reference until it is released.
  EXPECT_EQ(Count(), base + 1);
  EXPECT_EQ(block->Release(), 0u);
  EXPECT_EQ(Count(), base);
}

TEST_F(DeviceObjects, ResetRefusedWhileDefaultPoolResourcesLive) {
  // The fixture's own reference would make Reset fail and hide the causes tested here. The pointer
  // is cleared so that TearDown does not release it again if an assertion ends the test early.
  back_->Release();
  back_ = nullptr;
  IDirect3DTexture9* managed = nullptr;
  IDirect3DTexture9* pooled = nullptr;
  IDirect3DSwapChain9* chain = nullptr;
  ASSERT_EQ(device_->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &managed, nullptr), D3D_OK);
  ASSERT_EQ(device_->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &pooled, nullptr), D3D_OK);
  D3DPRESENT_PARAMETERS pp = Params();
  // The default-pool texture is the cause. The managed one is alive too, but the successful Reset
  // below shows that it does not matter.
  EXPECT_EQ(device_->Reset(&pp), D3DERR_INVALIDCALL);
  pooled->Release();
  // The parameters are built afresh because Reset can write to the structure it is given.
  pp = Params();
  pp.SwapEffect = D3DSWAPEFFECT_COPY;
  ASSERT_EQ(device_->CreateAdditionalSwapChain(&pp, &chain), D3D_OK);
  pp = Params();
  EXPECT_EQ(device_->Reset(&pp), D3DERR_INVALIDCALL);
  // With the chain gone, the back buffer reference taken next is the only thing left to block
  // Reset.
  chain->Release();
  IDirect3DSurface9* held = nullptr;
  device_->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &held);
  EXPECT_EQ(device_->Reset(&pp), D3DERR_INVALIDCALL) << "the back buffer is still referenced";
  held->Release();
  EXPECT_EQ(device_->Reset(&pp), D3D_OK) << "managed textures may stay";
  managed->Release();
  ASSERT_EQ(device_->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back_), D3D_OK);
}

TEST_F(DeviceObjects, DefaultsComeBackAfterReset) {
  back_->Release();
  back_ = nullptr;
  // Both values differ from the defaults expected below, so the checks would fail if Reset left
  // the states alone.
  device_->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
  device_->SetRenderState(D3DRS_LIGHTING, FALSE);
  D3DPRESENT_PARAMETERS pp = Params();
  pp.BackBufferWidth = 0;  // the client size is written back
  pp.BackBufferHeight = 0;
  pp.BackBufferCount = 0;
  ASSERT_EQ(device_->Reset(&pp), D3D_OK);
  EXPECT_EQ(pp.BackBufferWidth, kSize);
  EXPECT_EQ(pp.BackBufferHeight, kSize);
  EXPECT_EQ(pp.BackBufferCount, 1u);
  DWORD v = 0;
  device_->GetSamplerState(0, D3DSAMP_ADDRESSU, &v);
  EXPECT_EQ(v, (DWORD)D3DTADDRESS_WRAP);
  device_->GetRenderState(D3DRS_LIGHTING, &v);
  EXPECT_EQ(v, (DWORD)TRUE);
  // SetUp chose SELECTARG1 for stage 0, so MODULATE here is the restored default. Later stages
  // default to DISABLE.
  device_->GetTextureStageState(0, D3DTSS_COLOROP, &v);
  EXPECT_EQ(v, (DWORD)D3DTOP_MODULATE);
  device_->GetTextureStageState(1, D3DTSS_COLOROP, &v);
  EXPECT_EQ(v, (DWORD)D3DTOP_DISABLE);
  ASSERT_EQ(device_->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back_), D3D_OK);
}

TEST_F(DeviceObjects, LossIsReportedThenRecoveredByReset) {
  EXPECT_EQ(device_->TestCooperativeLevel(), D3D_OK);
  platform::testing::ForceDeviceLoss(device_);
  EXPECT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
  // The first query after the loss still reports it as lost and the second says a reset is
  // possible, so the number and order of these calls matter.
  EXPECT_EQ(device_->TestCooperativeLevel(), D3DERR_DEVICELOST);
  EXPECT_EQ(device_->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
  // Being ready for a reset is not enough to present; Present keeps failing until Reset succeeds.
  EXPECT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
  back_->Release();
  back_ = nullptr;
  D3DPRESENT_PARAMETERS pp = Params();
  ASSERT_EQ(device_->Reset(&pp), D3D_OK);
  EXPECT_EQ(device_->TestCooperativeLevel(), D3D_OK);
  EXPECT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  ASSERT_EQ(device_->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back_), D3D_OK);
}

TEST_F(DeviceObjects, StateBlockCapturesAndApplies) {
  IDirect3DTexture9* t = MakeTexture(1, 1, {{0xFFFFFFFF}});
  device_->SetTexture(0, t);
  device_->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device_->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
  IDirect3DStateBlock9* block = nullptr;
  // Creating the block already records the current states and the bound texture, so Apply works
  // below without a Capture.
  ASSERT_EQ(device_->CreateStateBlock(D3DSBT_ALL, &block), D3D_OK);
  device_->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  device_->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
  device_->SetTexture(0, nullptr);
  EXPECT_EQ(t->Release(), 0u);  // alive only through the block now
  ASSERT_EQ(block->Apply(), D3D_OK);
  DWORD v = 0;
  device_->GetRenderState(D3DRS_ALPHABLENDENABLE, &v);
  EXPECT_EQ(v, (DWORD)TRUE);
  device_->GetSamplerState(0, D3DSAMP_MINFILTER, &v);
  EXPECT_EQ(v, (DWORD)D3DTEXF_LINEAR);
  IDirect3DBaseTexture9* bound = nullptr;
  device_->GetTexture(0, &bound);
  EXPECT_EQ(bound, static_cast<IDirect3DBaseTexture9*>(t));
  bound->Release();
  device_->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  // Capture records the same set of states again with their present values. Blending is off now,
  // so the next Apply turns it off although it was switched on in between.
  ASSERT_EQ(block->Capture(), D3D_OK);
  device_->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  block->Apply();
  device_->GetRenderState(D3DRS_ALPHABLENDENABLE, &v);
  EXPECT_EQ(v, (DWORD)FALSE);
  // Apply bound the texture again, so both the stage and the block hold it; clearing one and
  // releasing the other frees it.
  device_->SetTexture(0, nullptr);
  block->Release();
}

TEST_F(DeviceObjects, RenderTargetSwapAndClearRectangles) {
  IDirect3DSurface9* target = nullptr;
  ASSERT_EQ(device_->CreateRenderTarget(8, 8, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0, TRUE, &target, nullptr), D3D_OK);
  IDirect3DSurface9* old = nullptr;
  ASSERT_EQ(device_->GetRenderTarget(0, &old), D3D_OK);
  // The same surface object comes back with a reference added, which old->Release() returns at the
  // end.
  EXPECT_EQ(old, back_);
  ASSERT_EQ(device_->SetRenderTarget(0, target), D3D_OK);
  // Columns 2 and 3 by rows 2 to 4 make the 6 pixels counted below, and (3, 3) is one of them.
  D3DRECT rect = {2, 2, 4, 5};
  ASSERT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0), D3D_OK);
  ASSERT_EQ(device_->Clear(1, &rect, D3DCLEAR_TARGET, 0x80112233, 1.0f, 0), D3D_OK);
  // WindowedParams leaves the automatic depth buffer off, so there is nothing for a depth clear to
  // act on.
  EXPECT_EQ(device_->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0), D3DERR_INVALIDCALL) << "no depth buffer";
  std::vector<uint32_t> px = Pixels(target);
  int set = 0;
  for (uint32_t p : px) set += p == 0x80112233;
  EXPECT_EQ(set, 6);
  EXPECT_EQ(px[3 * 8 + 3], 0x80112233u);
  // The target is unbound before its reference is dropped, and its count then reaches 0.
  ASSERT_EQ(device_->SetRenderTarget(0, old), D3D_OK);
  old->Release();
  EXPECT_EQ(target->Release(), 0u);
  EXPECT_EQ(device_->BeginScene(), D3D_OK);
  // Scenes do not nest. The refused call leaves the first scene open, so a single EndScene closes
  // it and a second one fails.
  EXPECT_EQ(device_->BeginScene(), D3DERR_INVALIDCALL);
  EXPECT_EQ(device_->EndScene(), D3D_OK);
  EXPECT_EQ(device_->EndScene(), D3DERR_INVALIDCALL);
}

TEST_F(DeviceObjects, PresentShowsTheBackBufferInTheWindow) {
  ShowWindow(window_, SW_SHOW);
  ClearTo(0xFF204060);
  D3DRECT half = {0, 0, 8, 16};  // the left half of the 16 x 16 back buffer
  device_->Clear(1, &half, D3DCLEAR_TARGET, 0xFFA0B0C0, 1.0f, 0);
  // Whatever the client size, the image covers it: left quarter light, right quarter dark.
  for (int width : {0, 48}) {
    // Width 0 keeps the original 16 x 16 window; the second pass stretches the same image to 48 x
    // 24.
    if (width) SetWindowPos(window_, nullptr, 0, 0, width, 24, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    std::vector<uint32_t> shown;
    int w = 0, h = 0;
    ASSERT_TRUE(platform::ReadWindowPixels(window_, shown, w, h));
    RECT client;
    GetClientRect(window_, &client);
    // The returned image may be larger than the client area, so rows are stepped by w while the
    // sample points come from the client size.
    ASSERT_GE(w, client.right);
    ASSERT_GE(h, client.bottom);
    int cw = client.right, ch = client.bottom;
    // At 48 x 24 the samples are at x = 12 and x = 36 on row 12, well away from the colour edge at
    // x = 24, where stretching could blend the two.
    EXPECT_EQ(shown[(ch / 2) * w + cw / 4] & 0xFFFFFF, 0xA0B0C0u) << cw << "x" << ch;
    EXPECT_EQ(shown[(ch / 2) * w + 3 * cw / 4] & 0xFFFFFF, 0x204060u) << cw << "x" << ch;
  }
}

TEST_F(DeviceObjects, LockingFollowsThePoolRules) {
  IDirect3DTexture9* t = nullptr;
  D3DLOCKED_RECT lr;
  ASSERT_EQ(device_->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &t, nullptr), D3D_OK);
  // A default-pool texture created without dynamic usage cannot be locked.
  EXPECT_EQ(t->LockRect(0, &lr, nullptr, 0), D3DERR_INVALIDCALL);
  t->Release();
  ASSERT_EQ(device_->CreateTexture(4, 4, 1, 0, D3DFMT_R5G6B5, D3DPOOL_SYSTEMMEM, &t, nullptr), D3D_OK);
  ASSERT_EQ(t->LockRect(0, &lr, nullptr, 0), D3D_OK);
  EXPECT_EQ(t->LockRect(0, &lr, nullptr, 0), D3DERR_INVALIDCALL) << "already locked";
  // Four pixels of 2 bytes need 8 bytes a row; the pitch may be larger because of padding.
  EXPECT_GE(lr.Pitch, 8);
  t->UnlockRect(0);
  // The right edge of 5 lies beyond the width of 4. The lock fails, so no unlock follows.
  RECT outside = {2, 2, 5, 3};
  EXPECT_EQ(t->LockRect(0, &lr, &outside, 0), D3DERR_INVALIDCALL);
  D3DSURFACE_DESC d;
  ASSERT_EQ(t->GetLevelDesc(0, &d), D3D_OK);
  EXPECT_EQ(d.Format, D3DFMT_R5G6B5);
  EXPECT_EQ(d.Pool, D3DPOOL_SYSTEMMEM);
  // The texture was created with one level, so level 0 is the only valid index.
  EXPECT_EQ(t->GetLevelDesc(1, &d), D3DERR_INVALIDCALL);
  t->Release();
  IDirect3DSurface9* scratch = nullptr;
  ASSERT_EQ(device_->CreateOffscreenPlainSurface(32, 32, D3DFMT_A8R8G8B8, D3DPOOL_SCRATCH, &scratch, nullptr), D3D_OK);
  ASSERT_EQ(scratch->LockRect(&lr, nullptr, 0), D3D_OK);
  static_cast<uint32_t*>(lr.pBits)[0] = 0xFFFFFFFF;
  scratch->UnlockRect();
  EXPECT_EQ(device_->SetCursorProperties(0, 0, scratch), D3D_OK);
  EXPECT_EQ(scratch->Release(), 0u) << "the device keeps its own copy";
}

}  // namespace

namespace {

// Follows a full-screen device through creation, minimising, a refused reset and recovery. It does
// not use the fixture, so it sets up and restores the simulated machine itself.
TEST(FullScreenDevice, CoversTheScreenAndIsLostWhileMinimised) {
  platform::testing::TestMachine m;
  platform::testing::TestAdapter a;
  // The desktop mode matches the 640 x 480 X8R8G8B8 back buffer requested below.
  a.desktopMode = {640, 480, 60, D3DFMT_X8R8G8B8};
  m.adapters = {a};
  platform::testing::SetMachine(m);
  HWND window = MakeWindow(100, 100);
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
  D3DPRESENT_PARAMETERS pp = WindowedParams(window, 640, 480);
  // Overrides the windowed defaults of the helper; the flag for a lockable back buffer is dropped
  // as well.
  pp.Windowed = FALSE;
  pp.Flags = 0;
  IDirect3DDevice9* device = nullptr;
  ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, &device), D3D_OK);
  RECT r;
  // The window was created at 100 x 100, so a size of 640 x 480 shows that creating the device
  // resized it.
  GetWindowRect(window, &r);
  EXPECT_EQ(r.right - r.left, 640);
  EXPECT_EQ(r.bottom - r.top, 480);
  EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  ShowWindow(window, SW_MINIMIZE);
  EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
  EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
  // Each attempt gets its own copy, so anything Reset writes does not reach the next one.
  D3DPRESENT_PARAMETERS again = pp;
  EXPECT_EQ(device->Reset(&again), D3DERR_DEVICELOST) << "cannot reset while minimised";
  ShowWindow(window, SW_RESTORE);
  SetForegroundWindow(window);
  // Only once the window is restored does the answer move from lost to ready for a reset.
  EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
  again = pp;
  EXPECT_EQ(device->Reset(&again), D3D_OK);
  EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
  EXPECT_EQ(device->Release(), 0u);
  d3d->Release();
  DestroyWindow(window);
  platform::testing::ResetMachine();
}

}  // namespace
