// The game's pixel (bilinear mipmapped texture times vertex colour, source alpha over) on quads
// aligned with the screen, where v is constant along each row: every address mode, wrapped rows
// spanning several periods, magnified and minified levels, odd widths, one colour or several. An always-passing alpha
// test sends the same pixels down the general path, which the result must match.
#include <cstdlib>

#include "device_fixture.h"

using namespace d3d9test;

namespace {

bool Near(uint32_t a, uint32_t b, int tolerance) {
  for (int s = 0; s < 32; s += 8)
    if (std::abs((int)((a >> s) & 0xFF) - (int)((b >> s) & 0xFF)) > tolerance) return false;
  return true;
}

class GamePixel : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    std::vector<uint32_t> l0(64), l1(16), l2(4), l3(1, 0x80808080);
    for (size_t i = 0; i < l0.size(); ++i) l0[i] = (uint32_t)(i * 0x04030201u * 37u) | 0x60000000u;
    for (size_t i = 0; i < l1.size(); ++i) l1[i] = (uint32_t)(i * 0x01020304u * 53u) | 0xA0000000u;
    for (size_t i = 0; i < l2.size(); ++i) l2[i] = 0xC0102030u * (uint32_t)(i + 1);
    texture_ = MakeTexture(8, 8, {l0, l1, l2, l3});
    device_->SetTexture(0, texture_);
    UseGamePixel();
    device_->SetSamplerState(0, D3DSAMP_BORDERCOLOR, 0xFF20C040);
  }
  void TearDown() override {
    device_->SetTexture(0, nullptr);
    texture_->Release();
    DeviceTest::TearDown();
  }

  // A gradient background, then the quad with colours differing per vertex, or all of one colour.
  std::vector<uint32_t> Scene(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                              bool oneColor) {
    std::vector<TlVertex> q = Quad(x0, y0, x1, y1, 0, u0, v0, u1, v1);
    q[0].color = 0xFFFF8040, q[1].color = 0xC080FF20, q[2].color = 0x80FFFFFF, q[3].color = 0xFF2080FF;
    if (oneColor) q[0].color = q[1].color = q[2].color = q[3].color = 0xC0FF8040;
    return Scene(q);
  }
  std::vector<uint32_t> Scene(const std::vector<TlVertex>& q) {
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    std::vector<TlVertex> bg = {{0, 0, 0.5f, 1, 0xFF0000FF, 0, 0}, {16, 0, 0.5f, 1, 0xFF00FF00, 0, 0},
                                {0, 16, 0.5f, 1, 0xFFFF0000, 0, 0}, {16, 16, 0.5f, 1, 0xFFFFFFFF, 0, 0}};
    device_->SetTexture(0, nullptr);
    device_->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    Draw(D3DPT_TRIANGLESTRIP, bg);
    device_->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device_->SetTexture(0, texture_);
    Draw(D3DPT_TRIANGLESTRIP, q);
    return Pixels();
  }

  IDirect3DTexture9* texture_ = nullptr;
};

TEST_F(GamePixel, ScreenAlignedQuadsMatchTheGeneralPath) {
  struct Case { const char* what; float x0, y0, x1, y1, u0, v0, u1, v1; };
  const Case cases[] = {
      {"magnified, one level", 1, 1, 15, 14, 0.1f, 0.2f, 0.7f, 0.9f},
      {"slightly minified, two levels", 0.5f, 0.5f, 7.5f, 7.5f, 0, 0, 1.05f, 1.1f},
      {"minified across several levels", 2, 3, 13, 12, -0.3f, -0.2f, 3.1f, 2.7f},
      {"several periods of the texture", 0, 0, 15, 16, -1.3f, 0.4f, 4.7f, 1.6f},
      {"mirrored backwards", 3.3f, 2, 12.7f, 9, 2.2f, 1.4f, -0.9f, -0.3f},
      {"odd width", 5, 5, 6, 11, 0.5f, 0, 0.6f, 1}};
  const D3DTEXTUREADDRESS modes[] = {D3DTADDRESS_WRAP, D3DTADDRESS_CLAMP, D3DTADDRESS_MIRROR, D3DTADDRESS_BORDER};
  for (D3DTEXTUREADDRESS mode : modes) {
    device_->SetSamplerState(0, D3DSAMP_ADDRESSU, mode);
    device_->SetSamplerState(0, D3DSAMP_ADDRESSV, mode);
    for (const Case& c : cases)
      for (bool oneColor : {false, true}) {
        device_->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
        std::vector<uint32_t> fast = Scene(c.x0, c.y0, c.x1, c.y1, c.u0, c.v0, c.u1, c.v1, oneColor);
        device_->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
        std::vector<uint32_t> general = Scene(c.x0, c.y0, c.x1, c.y1, c.u0, c.v0, c.u1, c.v1, oneColor);
        // The row filter rounds each of its two passes within a step: up to two on a full colour.
        for (size_t i = 0; i < fast.size(); ++i)
          ASSERT_TRUE(Near(fast[i] & 0xFFFFFF, general[i] & 0xFFFFFF, oneColor ? 2 : 1))
              << c.what << (oneColor ? ", one colour" : "") << ", address mode " << mode << ", pixel " << i << ": "
              << std::hex << fast[i] << " vs " << general[i];
      }
  }
}

// Slanted quads take the per-pixel lanes variant, whose reads near clamped edges stay direct.
TEST_F(GamePixel, SlantedQuadsMatchTheGeneralPath) {
  struct Case { const char* what; float u0, v0, u1, v1; };
  const Case cases[] = {{"magnified past every edge", -0.4f, -0.3f, 1.3f, 1.4f},
                        {"minified past every edge", -1.2f, -0.9f, 2.6f, 2.3f},
                        {"inside the level", 0.2f, 0.1f, 0.8f, 0.9f}};
  const D3DTEXTUREADDRESS modes[] = {D3DTADDRESS_WRAP, D3DTADDRESS_CLAMP, D3DTADDRESS_MIRROR, D3DTADDRESS_BORDER};
  for (D3DTEXTUREADDRESS mode : modes) {
    device_->SetSamplerState(0, D3DSAMP_ADDRESSU, mode);
    device_->SetSamplerState(0, D3DSAMP_ADDRESSV, mode);
    for (const Case& c : cases) {
      std::vector<TlVertex> q = {{8, 0.5f, 0.5f, 1, 0xFFFF8040, c.u0, c.v0}, {15.5f, 8, 0.5f, 1, 0xC080FF20, c.u1, c.v0},
                                 {0.5f, 8, 0.5f, 1, 0x80FFFFFF, c.u0, c.v1}, {8, 15.5f, 0.5f, 1, 0xFF2080FF, c.u1, c.v1}};
      device_->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
      std::vector<uint32_t> fast = Scene(q);
      device_->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
      std::vector<uint32_t> general = Scene(q);
      for (size_t i = 0; i < fast.size(); ++i)
        ASSERT_TRUE(Near(fast[i] & 0xFFFFFF, general[i] & 0xFFFFFF, 1))
            << c.what << ", address mode " << mode << ", pixel " << i << ": " << std::hex << fast[i] << " vs "
            << general[i];
    }
  }
}

}  // namespace
