/*
 * Draws a small texture through ID3DXSprite on a 64x64 device and checks where its texels land,
 * how they blend, which device states remain, and how calls out of order are refused. SetUp clears
 * the target and opens the scene, so tests that look at pixels end the sprite batch first, then
 * the scene, and then read back. Every texel has its own colour, so a shift by one pixel or a
 * swapped axis changes the result.
 */
#include <gtest/gtest.h>

#include "device_fixture.h"

namespace {

// A 4x4 texture whose texel (x, y) is an opaque colour made of its coordinates.
IDirect3DTexture9* MakeTexture(IDirect3DDevice9* device) {
  // The caller owns the texture and gets null when it cannot be created. The managed pool allows
  // the direct lock used to fill it.
  IDirect3DTexture9* t = nullptr;
  if (FAILED(device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t, nullptr))) return nullptr;
  D3DLOCKED_RECT locked{};
  t->LockRect(0, &locked, nullptr, 0);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch)[x] =
          0xFF000000u | uint32_t(0x40 * (x + 1) - 1) << 16 | uint32_t(0x40 * (y + 1) - 1) << 8 | 0x20;
  t->UnlockRect(0);
  return t;
}

// Must stay in step with the formula in MakeTexture, less the alpha that Pixel masks off.
// Coordinates 0 to 3 give 0x3F, 0x7F, 0xBF and 0xFF, so Texel(1, 2) is 0x7FBF20.
uint32_t Texel(int x, int y) { return uint32_t(0x40 * (x + 1) - 1) << 16 | uint32_t(0x40 * (y + 1) - 1) << 8 | 0x20; }

class SpriteTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(f_.device());
    texture_ = MakeTexture(f_.device());
    ASSERT_TRUE(texture_);
    ASSERT_EQ(D3DXCreateSprite(f_.device(), &sprite_), D3D_OK);
    f_.device()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    f_.device()->BeginScene();
  }
  // Runs before the fixture's members are destroyed, so sprite and texture are released while the
  // device still exists. The null checks matter because it also runs after SetUp has stopped at a
  // failed assertion.
  void TearDown() override {
    if (sprite_) sprite_->Release();
    if (texture_) texture_->Release();
  }
  DeviceFixture f_{64, 64};
  IDirect3DTexture9* texture_ = nullptr;
  ID3DXSprite* sprite_ = nullptr;
};

TEST_F(SpriteTest, QuadLandsTexelForPixel) {
  D3DXVECTOR3 at(10, 20, 0);
  ASSERT_EQ(sprite_->Begin(0), D3D_OK);
  ASSERT_EQ(sprite_->Draw(texture_, nullptr, nullptr, &at, 0xFFFFFFFF), D3D_OK);
  // Source rectangle, centre and a colour that halves every channel.
  RECT src = {1, 1, 3, 3};
  // The centre is the point of the source rectangle placed at the position, so the 2x2 piece
  // starts at 41 - 1 = 40 on both axes.
  D3DXVECTOR3 centre(1, 1, 0), at2(41, 41, 0);
  ASSERT_EQ(sprite_->Draw(texture_, &src, &centre, &at2, 0xFF808080), D3D_OK);
  ASSERT_EQ(sprite_->End(), D3D_OK);
  f_.device()->EndScene();
  std::vector<uint32_t> img = f_.ReadBack();
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(f_.Pixel(img, 10 + x, 20 + y), Texel(x, y)) << x << "," << y;
  // Samples the columns and rows just outside the 4x4 quad, x = 9 and 14, y = 19 and 24, which
  // must still be black. The index is folded back into 0 to 3, so -1 and 4 repeat the first
  // position.
  for (int i = -1; i <= 4; ++i) {
    EXPECT_EQ(f_.Pixel(img, 9, 20 + (i < 0 ? 0 : i % 4)), 0u);
    EXPECT_EQ(f_.Pixel(img, 14, 20 + (i < 0 ? 0 : i % 4)), 0u);
    EXPECT_EQ(f_.Pixel(img, 10 + (i < 0 ? 0 : i % 4), 19), 0u);
    EXPECT_EQ(f_.Pixel(img, 10 + (i < 0 ? 0 : i % 4), 24), 0u);
  }
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) {
      uint32_t t = Texel(1 + x, 1 + y), p = f_.Pixel(img, 40 + x, 40 + y);
      // Each channel is scaled by 0x80 / 0xFF: 0x7F becomes 63. One level either way is allowed
      // for rounding.
      for (int s = 0; s < 24; s += 8) EXPECT_NEAR(int((p >> s) & 0xFF), int(((t >> s) & 0xFF) * 0x80 / 0xFF), 1);
    }
  EXPECT_EQ(f_.Pixel(img, 42, 40), 0u);
  EXPECT_EQ(f_.Pixel(img, 39, 40), 0u);
}

TEST_F(SpriteTest, TransformScalesAndAlphaBlendMixes) {
  D3DXMATRIX scale;
  D3DXMatrixScaling(&scale, 2, 2, 1);
  ASSERT_EQ(sprite_->SetTransform(&scale), D3D_OK);
  // The transform scales the position as well as the quad, so (5, 5) lands at (10, 10) and four
  // texels cover eight pixels.
  D3DXVECTOR3 at(5, 5, 0);
  ASSERT_EQ(sprite_->Begin(D3DXSPRITE_ALPHABLEND), D3D_OK);
  ASSERT_EQ(sprite_->Draw(texture_, nullptr, nullptr, &at, 0x80FFFFFF), D3D_OK);
  ASSERT_EQ(sprite_->End(), D3D_OK);
  f_.device()->EndScene();
  std::vector<uint32_t> img = f_.ReadBack();
  // Covers (10,10)-(17,17); half the texture's colour over black.
  uint32_t p = f_.Pixel(img, 10, 10);
  EXPECT_NEAR(int(p >> 16), 0x3F * 0x80 / 0xFF, 2);
  EXPECT_NE(f_.Pixel(img, 17, 17), 0u);
  EXPECT_EQ(f_.Pixel(img, 18, 17), 0u);
  EXPECT_EQ(f_.Pixel(img, 9, 10), 0u);
}

TEST_F(SpriteTest, StateIsRestoredUnlessToldNotToSave) {
  IDirect3DDevice9* d = f_.device();
  // Both values are the opposite of what the sprite sets for itself, so a state that was not put
  // back is noticed.
  d->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
  d->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  D3DXVECTOR3 at(0, 0, 0);
  ASSERT_EQ(sprite_->Begin(D3DXSPRITE_ALPHABLEND), D3D_OK);
  sprite_->Draw(texture_, nullptr, nullptr, &at, 0xFFFFFFFF);
  ASSERT_EQ(sprite_->End(), D3D_OK);
  // Each variable starts with a value other than the one expected, so a read that stores nothing
  // cannot pass.
  DWORD cull = 0, blend = 1;
  d->GetRenderState(D3DRS_CULLMODE, &cull);
  d->GetRenderState(D3DRS_ALPHABLENDENABLE, &blend);
  EXPECT_EQ(cull, DWORD(D3DCULL_CW));
  EXPECT_EQ(blend, DWORD(FALSE));

  // An empty batch is enough here, as the states are set without any draw; with saving turned off,
  // End leaves them on the device.
  ASSERT_EQ(sprite_->Begin(D3DXSPRITE_DONOTSAVESTATE | D3DXSPRITE_ALPHABLEND), D3D_OK);
  ASSERT_EQ(sprite_->End(), D3D_OK);
  d->GetRenderState(D3DRS_CULLMODE, &cull);
  d->GetRenderState(D3DRS_ALPHABLENDENABLE, &blend);
  EXPECT_EQ(cull, DWORD(D3DCULL_NONE));
  EXPECT_EQ(blend, DWORD(TRUE));
}

TEST_F(SpriteTest, MisuseIsRefusedAndTheDeviceIsHeld) {
  D3DXVECTOR3 at(0, 0, 0);
  EXPECT_EQ(sprite_->Draw(texture_, nullptr, nullptr, &at, 0xFFFFFFFF), D3DERR_INVALIDCALL);  // outside a batch
  EXPECT_EQ(sprite_->End(), D3DERR_INVALIDCALL);
  EXPECT_EQ(sprite_->Flush(), D3DERR_INVALIDCALL);
  ASSERT_EQ(sprite_->Begin(0), D3D_OK);
  EXPECT_EQ(sprite_->Begin(0), D3DERR_INVALIDCALL);
  EXPECT_EQ(sprite_->Draw(nullptr, nullptr, nullptr, &at, 0xFFFFFFFF), D3DERR_INVALIDCALL);
  EXPECT_EQ(sprite_->End(), D3D_OK);
  // A device loss ends an open batch and drops what it held; the sprite works again after.
  ASSERT_EQ(sprite_->Begin(0), D3D_OK);
  // This queued draw must give up its hold on the texture when the device is lost; the reference
  // count further down depends on it.
  ASSERT_EQ(sprite_->Draw(texture_, nullptr, nullptr, &at, 0xFFFFFFFF), D3D_OK);
  EXPECT_EQ(sprite_->OnLostDevice(), D3D_OK);
  EXPECT_EQ(sprite_->End(), D3DERR_INVALIDCALL);
  EXPECT_EQ(sprite_->OnResetDevice(), D3D_OK);
  EXPECT_EQ(sprite_->Begin(0), D3D_OK);
  EXPECT_EQ(sprite_->End(), D3D_OK);
  EXPECT_EQ(texture_->AddRef(), 2u);  // only this test's own reference is left
  texture_->Release();
  // A non-null dummy, so the null check shows that the failed creation cleared the pointer.
  ID3DXSprite* other = reinterpret_cast<ID3DXSprite*>(1);
  EXPECT_EQ(D3DXCreateSprite(nullptr, &other), D3DERR_INVALIDCALL);
  EXPECT_EQ(other, nullptr);
  // A sprite holds its device until it is released.
  ULONG before = f_.device()->AddRef();
  // AddRef returns the new count, so pairing it with Release reads the count without changing it.
  // The same pair is used after the sprite is created and after it is released.
  f_.device()->Release();
  ASSERT_EQ(D3DXCreateSprite(f_.device(), &other), D3D_OK);
  EXPECT_EQ(f_.device()->AddRef(), before + 1);
  f_.device()->Release();
  other->Release();
  EXPECT_EQ(f_.device()->AddRef(), before);
  f_.device()->Release();
}

}  // namespace
