// Texture sampling on tiny textures: addressing modes, point and bilinear filters, the mip level
// chosen from the texture-coordinate derivatives, perspective-correct coordinates.
#include <cstdlib>

#include "device_fixture.h"

using namespace d3d9test;

namespace {

constexpr uint32_t R = 0xFFFF0000, G = 0xFF00FF00, B = 0xFF0000FF, W = 0xFFFFFFFF;

class Sampling : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    device_->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device_->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  }
  void Sampler(DWORD type, DWORD value) { device_->SetSamplerState(0, (D3DSAMPLERSTATETYPE)type, value); }
};

bool Near(uint32_t a, uint32_t b, int tolerance) {
  for (int s = 0; s < 24; s += 8)
    if (std::abs((int)((a >> s) & 0xFF) - (int)((b >> s) & 0xFF)) > tolerance) return false;
  return true;
}

TEST_F(Sampling, AddressModesOutsideTheUnitSquare) {
  // A 2x1 texture: red, green. One texel per pixel across 8 pixels, u from -2 to 2.
  IDirect3DTexture9* t = MakeTexture(2, 1, {{R, G}});
  device_->SetTexture(0, t);
  struct Case { DWORD mode; uint32_t expected[8]; } cases[] = {
      {D3DTADDRESS_WRAP, {R, G, R, G, R, G, R, G}},
      {D3DTADDRESS_CLAMP, {R, R, R, R, R, G, G, G}},
      {D3DTADDRESS_MIRROR, {R, G, G, R, R, G, G, R}},
      {D3DTADDRESS_BORDER, {B, B, B, B, R, G, B, B}},
  };
  Sampler(D3DSAMP_BORDERCOLOR, B);
  for (const Case& c : cases) {
    Sampler(D3DSAMP_ADDRESSU, c.mode);
    ClearTo(0);
    Draw(D3DPT_TRIANGLESTRIP, Quad(0, 0, 8, 1, 0xFFFFFFFF, -2.0f, 0.0f, 2.0f, 1.0f));
    for (int x = 0; x < 8; ++x) EXPECT_EQ(Pixel(x, 0), c.expected[x] & 0xFFFFFF) << "mode " << c.mode << " x " << x;
  }
  device_->SetTexture(0, nullptr);
  t->Release();
}

TEST_F(Sampling, BilinearBlendsNeighbouringTexels) {
  IDirect3DTexture9* t = MakeTexture(2, 1, {{0xFF000000, 0xFFFFFFFF}});
  device_->SetTexture(0, t);
  Sampler(D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
  Sampler(D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
  // 8 pixels over the 2 texels: pixel x samples u = x/8; the texel centres are at 0.25 and 0.75.
  Draw(D3DPT_TRIANGLESTRIP, Quad(0, 0, 8, 1, 0xFFFFFFFF));
  EXPECT_EQ(Pixel(0, 0), 0u);
  EXPECT_EQ(Pixel(2, 0), 0u);                        // on the first centre
  EXPECT_TRUE(Near(Pixel(4, 0), 0x7F7F7F, 1)) << std::hex << Pixel(4, 0);  // half way
  EXPECT_TRUE(Near(Pixel(6, 0), 0xFFFFFF, 1));       // on the second centre
  Sampler(D3DSAMP_MAGFILTER, D3DTEXF_POINT);
  Draw(D3DPT_TRIANGLESTRIP, Quad(0, 0, 8, 1, 0xFFFFFFFF));
  EXPECT_EQ(Pixel(3, 0), 0u);
  EXPECT_EQ(Pixel(4, 0), 0xFFFFFFu);
  device_->SetTexture(0, nullptr);
  t->Release();
}

TEST_F(Sampling, MipLevelFollowsTheScreenSizeOfTheTexture) {
  // 4x4 red, 2x2 green, 1x1 blue.
  IDirect3DTexture9* t = MakeTexture(4, 4, {std::vector<uint32_t>(16, R), std::vector<uint32_t>(4, G), {B}});
  device_->SetTexture(0, t);
  Sampler(D3DSAMP_MIPFILTER, D3DTEXF_POINT);
  struct Case { float size; uint32_t expected; } cases[] = {{8, R}, {4, R}, {2, G}, {1, B}};
  for (const Case& c : cases) {
    ClearTo(0);
    Draw(D3DPT_TRIANGLESTRIP, Quad(0, 0, c.size, c.size, 0xFFFFFFFF));
    EXPECT_EQ(Pixel(0, 0), c.expected & 0xFFFFFF) << "size " << c.size;
  }
  // Linear between levels: 3 pixels for 4 texels is lod log2(4/3), between red and green.
  Sampler(D3DSAMP_MIPFILTER, D3DTEXF_LINEAR);
  ClearTo(0);
  Draw(D3DPT_TRIANGLESTRIP, Quad(0, 0, 3, 3, 0xFFFFFFFF));
  uint32_t p = Pixel(0, 0);
  EXPECT_GT(p >> 16, 0x80u);
  EXPECT_GT((p >> 8) & 0xFF, 0x30u);
  EXPECT_EQ(p & 0xFF, 0u);
  // Without a mip filter, level 0 is used however small.
  Sampler(D3DSAMP_MIPFILTER, D3DTEXF_NONE);
  ClearTo(0);
  Draw(D3DPT_TRIANGLESTRIP, Quad(0, 0, 1, 1, 0xFFFFFFFF));
  EXPECT_EQ(Pixel(0, 0), R & 0xFFFFFF);
  device_->SetTexture(0, nullptr);
  t->Release();
}

TEST_F(Sampling, NullTextureReadsAsOpaqueWhite) {
  device_->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  device_->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  device_->SetTexture(0, nullptr);
  ClearTo(0);
  Draw(D3DPT_TRIANGLESTRIP, Quad(0, 0, kSize, kSize, 0xFF336699));
  EXPECT_EQ(Pixel(7, 7), 0x336699u);
}

TEST_F(Sampling, TextureCoordinatesArePerspectiveCorrect) {
  // A quad whose right edge is twice as far (rhw halved): u = 0.5 lies at 2/3 of the width
  // (x = 8), where an affine interpolation would put it at x = 6.
  IDirect3DTexture9* t = MakeTexture(2, 1, {{R, G}});
  device_->SetTexture(0, t);
  std::vector<TlVertex> q = {{0, 0, 0.5f, 1.0f, W, 0, 0}, {12, 0, 0.5f, 0.5f, W, 1, 0},
                             {0, 4, 0.5f, 1.0f, W, 0, 1}, {12, 4, 0.5f, 0.5f, W, 1, 1}};
  ClearTo(0);
  Draw(D3DPT_TRIANGLESTRIP, q);
  EXPECT_EQ(Pixel(7, 1), R & 0xFFFFFF);  // u = 0.41
  EXPECT_EQ(Pixel(9, 1), G & 0xFFFFFF);  // u = 0.6
  device_->SetTexture(0, nullptr);
  t->Release();
}

}  // namespace
