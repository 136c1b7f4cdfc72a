// What a covered pixel becomes: texture-stage operations, alpha test, blending, colour write
// mask, depth test. Blended results allow one step of rounding.
#include <cstdlib>

#include "device_fixture.h"

using namespace d3d9test;

namespace {

// Tests set their device state first and then call Shade, which changes only the texture binding.
// It returns the raw 32-bit word from Pixels(), top byte included, so callers mask it with
// 0xFFFFFF.
class Shading : public DeviceTest {
 protected:
  // Draws a quad over the whole target with `diffuse` and stage 0 reading a 1x1 texture `texel`.
  uint32_t Shade(D3DCOLOR diffuse, uint32_t texel) {
    IDirect3DTexture9* t = MakeTexture(1, 1, {{texel}});
    device_->SetTexture(0, t);
    Draw(D3DPT_TRIANGLESTRIP, Quad(0, 0, kSize, kSize, diffuse));
    device_->SetTexture(0, nullptr);
    t->Release();
    return Pixels()[5 * kSize + 5];
  }
};

// All four bytes are compared, the top one too: at tolerance 1, 0x404040 matches 0x3F4140 but not
// 0x424040.
bool Near(uint32_t a, uint32_t b, int tolerance) {
  for (int s = 0; s < 32; s += 8)
    if (std::abs((int)((a >> s) & 0xFF) - (int)((b >> s) & 0xFF)) > tolerance) return false;
  return true;
}

TEST_F(Shading, TextureStageColourOperations) {
  // These results are exact, with no rounding allowance. MODULATE of 0x80 by 0x80 is 128 * 128 /
  // 255 = 0x40; the 2X form gives 0x80, and the 4X form passes 255 and is held at 0xFF. ADD
  // saturates too: 0x10 + 0xFF stays 0xFF.
  struct Case { DWORD op, arg1, arg2; D3DCOLOR diffuse; uint32_t texel; uint32_t expected; } cases[] = {
      {D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0xFF102030, 0xFF405060, 0x405060},
      {D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0xFF102030, 0xFF405060, 0x102030},
      {D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0xFF80FF00, 0xFF8040FF, 0x404000},
      {D3DTOP_MODULATE2X, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0xFF80FF10, 0xFF8040FF, 0x808020},
      {D3DTOP_MODULATE4X, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0xFF80FF10, 0xFF8040FF, 0xFFFF40},
      {D3DTOP_ADD, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0xFF401010, 0xFF9020FF, 0xD030FF},
      {D3DTOP_SELECTARG1, D3DTA_TFACTOR, D3DTA_DIFFUSE, 0xFF000000, 0xFF000000, 0x123456},
      {D3DTOP_SELECTARG1, D3DTA_TEXTURE | D3DTA_COMPLEMENT, D3DTA_DIFFUSE, 0, 0xFF0F00F0, 0xF0FF0F},
      {D3DTOP_SELECTARG1, D3DTA_TEXTURE | D3DTA_ALPHAREPLICATE, D3DTA_DIFFUSE, 0, 0x7F000000, 0x7F7F7F},
      {D3DTOP_DISABLE, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0xFF336699, 0xFF000000, 0x336699},
  };
  device_->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFF123456);
  for (const Case& c : cases) {
    device_->SetTextureStageState(0, D3DTSS_COLOROP, c.op);
    device_->SetTextureStageState(0, D3DTSS_COLORARG1, c.arg1);
    device_->SetTextureStageState(0, D3DTSS_COLORARG2, c.arg2);
    // No row expects black, so a quad that leaves the target untouched fails instead of passing on
    // an earlier row's colour.
    ClearTo(0);
    EXPECT_EQ(Shade(c.diffuse, c.texel) & 0xFFFFFF, c.expected) << "op " << c.op << " arg1 " << c.arg1;
  }
}

TEST_F(Shading, AlphaOperationFeedsBlendingAndAlphaTest) {
  // The texel's colour is black, so the colour is taken from the vertices alone and the texture
  // affects only alpha.
  device_->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
  device_->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  device_->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  device_->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  device_->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  device_->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device_->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  device_->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  ClearTo(0x000000);
  // alpha 0x80 * 0x80 = 0x40: a quarter of white over black.
  EXPECT_TRUE(Near(Shade(0x80FFFFFF, 0x80000000) & 0xFFFFFF, 0x404040, 1));
  device_->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
  // One above the 0x40 that reaches the test, so the pixel is rejected before blending and the
  // black clear remains.
  device_->SetRenderState(D3DRS_ALPHAREF, 0x41);
  device_->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
  ClearTo(0x000000);
  EXPECT_EQ(Shade(0x80FFFFFF, 0x80000000) & 0xFFFFFF, 0u) << "alpha 0x40 fails the test";
  // Equal to the incoming alpha, which GREATEREQUAL lets through; with the run above this pins the
  // comparison to one step.
  device_->SetRenderState(D3DRS_ALPHAREF, 0x40);
  ClearTo(0x000000);
  EXPECT_NE(Shade(0x80FFFFFF, 0x80000000) & 0xFFFFFF, 0u);
}

TEST_F(Shading, BlendFactorsAndOperations) {
  // `target` is the cleared destination colour. Channels are held within 0 to 0xFF: 0xC0 + 0x60
  // ends at 0xFF, and SUBTRACT takes 0x40 - 0x80 to 0. In the INVSRCCOLOR row blue is 0x80 * 0x7F
  // / 255, about 0x40, and red comes from the target alone.
  struct Case { DWORD src, dest, op; D3DCOLOR color, target; uint32_t expected; } cases[] = {
      {D3DBLEND_ONE, D3DBLEND_ZERO, D3DBLENDOP_ADD, 0x80102030, 0x00405060, 0x102030},
      {D3DBLEND_ZERO, D3DBLEND_ONE, D3DBLENDOP_ADD, 0x80102030, 0x00405060, 0x405060},
      {D3DBLEND_ONE, D3DBLEND_ONE, D3DBLENDOP_ADD, 0x80C02030, 0x00605060, 0xFF7090},
      {D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD, 0x80FF0000, 0x000000FF, 0x80007F},
      {D3DBLEND_SRCCOLOR, D3DBLEND_ZERO, D3DBLENDOP_ADD, 0xFF808080, 0, 0x404040},
      {D3DBLEND_DESTCOLOR, D3DBLEND_ZERO, D3DBLENDOP_ADD, 0xFFFF8000, 0x00808080, 0x804000},
      {D3DBLEND_INVSRCCOLOR, D3DBLEND_ONE, D3DBLENDOP_ADD, 0xFF00FF80, 0x00100000, 0x100040},
      {D3DBLEND_ONE, D3DBLEND_ONE, D3DBLENDOP_SUBTRACT, 0xFF806040, 0x00204080, 0x602000},
      {D3DBLEND_ONE, D3DBLEND_ONE, D3DBLENDOP_REVSUBTRACT, 0xFF806040, 0x00204080, 0x000040},
      {D3DBLEND_ONE, D3DBLEND_ONE, D3DBLENDOP_MIN, 0xFF806040, 0x00204080, 0x204040},
      {D3DBLEND_ONE, D3DBLEND_ONE, D3DBLENDOP_MAX, 0xFF806040, 0x00204080, 0x806080},
      {D3DBLEND_DESTALPHA, D3DBLEND_ZERO, D3DBLENDOP_ADD, 0xFF806040, 0x00000000, 0x806040},  // X8: opaque
  };
  device_->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  for (const Case& c : cases) {
    device_->SetRenderState(D3DRS_SRCBLEND, c.src);
    device_->SetRenderState(D3DRS_DESTBLEND, c.dest);
    device_->SetRenderState(D3DRS_BLENDOP, c.op);
    ClearTo(c.target);
    Draw(D3DPT_TRIANGLESTRIP, Quad(0, 0, kSize, kSize, c.color));
    EXPECT_TRUE(Near(Pixel(3, 3), c.expected, 1))
        << std::hex << "src " << c.src << " dest " << c.dest << " op " << c.op << " got " << Pixel(3, 3);
  }
}

// The game's states (bilinear mipmapped texture times vertex colour, source alpha over) have a
// variant of their own; an always-passing alpha test sends the same pixels down the general one.
TEST_F(Shading, GamePixelVariantMatchesTheGeneralPath) {
  std::vector<uint32_t> l0(64), l1(16), l2(4), l3(1, 0x80808080);
  for (size_t i = 0; i < l0.size(); ++i) l0[i] = (uint32_t)(i * 0x04030201u * 37u) | 0x40000000u;
  for (size_t i = 0; i < l1.size(); ++i) l1[i] = (uint32_t)(i * 0x01020304u * 53u) | 0x80000000u;
  // The product wraps in 32 bits, so alpha varies: texel 0 is 0xC0102030 and texel 3 is
  // 0x004080C0, fully transparent.
  for (size_t i = 0; i < l2.size(); ++i) l2[i] = 0xC0102030u * (uint32_t)(i + 1);
  IDirect3DTexture9* t = MakeTexture(8, 8, {l0, l1, l2, l3});
  device_->SetTexture(0, t);
  UseGamePixel();
  // Magnified, slightly minified (two levels) and strongly minified quads over a gradient.
  auto scene = [&] {
    std::vector<TlVertex> bg = {{0, 0, 0.5f, 1, 0xFF0000FF, 0, 0}, {16, 0, 0.5f, 1, 0xFF00FF00, 0, 0},
                                {0, 16, 0.5f, 1, 0xFFFF0000, 0, 0}, {16, 16, 0.5f, 1, 0xFFFFFFFF, 0, 0}};
    // The background is drawn untextured and unblended, so it overwrites the previous run's pixels
    // and both scenes start from the same gradient.
    device_->SetTexture(0, nullptr);
    device_->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    Draw(D3DPT_TRIANGLESTRIP, bg);
    device_->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device_->SetTexture(0, t);
    // Corners off the pixel grid, coordinates past 1 and a different colour at each corner make
    // colour, alpha and both coordinates vary over the quad.
    std::vector<TlVertex> q = {{0.3f, 0.2f, 0.5f, 1, 0xFFFF8040, 0, 0}, {15.7f, 1.0f, 0.5f, 1, 0xC080FF20, 1.3f, 0},
                               {0.5f, 15.5f, 0.5f, 1, 0x80FFFFFF, 0, 0.9f}, {15.0f, 14.0f, 0.5f, 1, 0xFF2080FF, 1.2f, 1.1f}};
    Draw(D3DPT_TRIANGLESTRIP, q);
    // 10.4 texels across 7 pixels gives a level of about log2(1.49) = 0.57, so levels 0 and 1 are
    // mixed. The last quad squeezes 8 texels into 2 pixels, which is level 2.
    Draw(D3DPT_TRIANGLESTRIP, Quad(2, 2, 9, 9, 0xE0FFFFFF, -0.2f, 0.1f, 1.1f, 1.0f));
    Draw(D3DPT_TRIANGLESTRIP, Quad(10, 10, 12, 12, 0xFFFFFFFF));
    return Pixels();
  };
  device_->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
  std::vector<uint32_t> fast = scene();
  // This is the only state that differs between the two runs, so a mismatch comes from the path
  // taken.
  device_->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
  std::vector<uint32_t> general = scene();
  for (size_t i = 0; i < fast.size(); ++i)
    ASSERT_TRUE(Near(fast[i] & 0xFFFFFF, general[i] & 0xFFFFFF, 1))
        << std::hex << "pixel " << std::dec << i << ": " << std::hex << fast[i] << " vs " << general[i];
  device_->SetTexture(0, nullptr);
  t->Release();
}

TEST_F(Shading, ColourWriteMaskKeepsMaskedChannels) {
  ClearTo(0x112233);
  device_->SetRenderState(D3DRS_COLORWRITEENABLE, D3DCOLORWRITEENABLE_RED | D3DCOLORWRITEENABLE_BLUE);
  Draw(D3DPT_TRIANGLESTRIP, Quad(0, 0, kSize, kSize, 0xFFAABBCC));
  EXPECT_EQ(Pixel(0, 0), 0xAA22CCu);
}

TEST_F(Shading, GouraudColourIsInterpolatedAcrossTheQuad) {
  ClearTo(0);
  // Pixel x samples the ramp at x/16: pixel 8 gets 255 * 8 / 16, about 0x80, and pixel 15 gets
  // 239, or 0xEF. Top and bottom corners match, so the row does not matter.
  std::vector<TlVertex> q = {{0, 0, 0.5f, 1, 0xFF000000, 0, 0}, {16, 0, 0.5f, 1, 0xFFFF0000, 0, 0},
                             {0, 16, 0.5f, 1, 0xFF000000, 0, 0}, {16, 16, 0.5f, 1, 0xFFFF0000, 0, 0}};
  Draw(D3DPT_TRIANGLESTRIP, q);
  EXPECT_EQ(Pixel(0, 4) >> 16, 0u);
  EXPECT_TRUE(Near(Pixel(8, 4), 0x800000, 1)) << std::hex << Pixel(8, 4);
  EXPECT_TRUE(Near(Pixel(15, 9), 0xEF0000, 1)) << std::hex << Pixel(15, 9);
}

TEST_F(Shading, DepthTestKeepsTheNearerSurface) {
  IDirect3DSurface9* depth = nullptr;
  ASSERT_EQ(device_->CreateDepthStencilSurface(kSize, kSize, D3DFMT_D16, D3DMULTISAMPLE_NONE, 0, FALSE, &depth, nullptr),
            D3D_OK);
  // The depth surface must be bound before the clear below, which fails if asked to clear a depth
  // buffer that is not there.
  device_->SetDepthStencilSurface(depth);
  device_->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
  ASSERT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0), D3D_OK);
  // Vertices are already in screen space, so z reaches the depth test as given; smaller is nearer,
  // and the clear left 1.0.
  auto at = [](float z, D3DCOLOR c) {
    std::vector<TlVertex> q = Quad(0, 0, kSize, kSize, c);
    for (auto& v : q) v.z = z;
    return q;
  };
  Draw(D3DPT_TRIANGLESTRIP, at(0.3f, 0xFF0000FF));
  // Hidden only if the first quad also wrote its depth, since 0.6 would pass against the cleared
  // 1.0.
  Draw(D3DPT_TRIANGLESTRIP, at(0.6f, 0xFF00FF00));  // behind: hidden
  EXPECT_EQ(Pixel(4, 4), 0x0000FFu);
  Draw(D3DPT_TRIANGLESTRIP, at(0.1f, 0xFFFF0000));  // in front
  EXPECT_EQ(Pixel(4, 4), 0xFF0000u);
  device_->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  // 0.9 lies behind the stored 0.1, so white shows only with the test off.
  Draw(D3DPT_TRIANGLESTRIP, at(0.9f, 0xFFFFFFFF));  // no test at all
  EXPECT_EQ(Pixel(4, 4), 0xFFFFFFu);
  device_->SetDepthStencilSurface(nullptr);
  depth->Release();
}

}  // namespace
