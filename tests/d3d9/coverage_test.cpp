// Which pixels a triangle covers: pixel centres on integer coordinates, the top-left fill rule,
// no pixel shared or missed between adjacent triangles, clipping, culling, wireframe.
#include <cmath>

#include "device_fixture.h"

using namespace d3d9test;

namespace {

constexpr D3DCOLOR kOne = 0x00010101;  // one count per channel under additive blending

class Coverage : public DeviceTest {
 protected:
  // Pixels with each count, across the whole target.
  std::vector<int> Histogram() {
    std::vector<int> h(4, 0);
    for (uint32_t p : Pixels()) h[std::min<uint32_t>(p & 0xFF, 3)]++;
    return h;
  }
};

TEST_F(Coverage, QuadFromOriginToSizeCoversEveryPixelExactlyOnce) {
  ClearTo(0);
  CountCoverage();
  for (int w : {1, 5, 16}) {
    ClearTo(0);
    ASSERT_EQ(Draw(D3DPT_TRIANGLESTRIP, Quad(0, 0, (float)w, (float)w, kOne)), D3D_OK);
    std::vector<uint32_t> px = Pixels();
    for (int y = 0; y < (int)kSize; ++y)
      for (int x = 0; x < (int)kSize; ++x)
        ASSERT_EQ(px[y * kSize + x] & 0xFF, (x < w && y < w) ? 1u : 0u) << "w=" << w << " at " << x << "," << y;
  }
}

// Each row: a rectangle's corners and the pixel columns/rows it must cover, [first, last).
struct FillCase {
  float x0, y0, x1, y1;
  int cx0, cy0, cx1, cy1;
};

TEST_F(Coverage, TopLeftRuleOnPixelCentres) {
  const FillCase cases[] = {
      {1, 1, 3, 3, 1, 1, 3, 3},              // edges on centres: left/top in, right/bottom out
      {0.5f, 0.5f, 2.5f, 2.5f, 1, 1, 3, 3},  // centres strictly inside
      {0.9f, 1.1f, 3.1f, 2.9f, 1, 2, 4, 3},
      {2, 2, 2.9f, 2.9f, 2, 2, 3, 3},        // smaller than a pixel, holding one centre
      {2.1f, 2.1f, 2.9f, 2.9f, 0, 0, 0, 0},  // holding none
      {-4, -4, 2, 2, 0, 0, 2, 2},            // clipped by the target
  };
  CountCoverage();
  for (const FillCase& c : cases) {
    ClearTo(0);
    Draw(D3DPT_TRIANGLESTRIP, Quad(c.x0, c.y0, c.x1, c.y1, kOne));
    std::vector<uint32_t> px = Pixels();
    for (int y = 0; y < (int)kSize; ++y)
      for (int x = 0; x < (int)kSize; ++x) {
        bool in = x >= c.cx0 && x < c.cx1 && y >= c.cy0 && y < c.cy1;
        ASSERT_EQ(px[y * kSize + x] & 0xFF, in ? 1u : 0u)
            << "rect " << c.x0 << "," << c.y0 << "-" << c.x1 << "," << c.y1 << " at " << x << "," << y;
      }
  }
}

TEST_F(Coverage, FanAndStripOfTheSameQuadMatch) {
  CountCoverage();
  ClearTo(0);
  Draw(D3DPT_TRIANGLESTRIP, Quad(1.3f, 2.7f, 13.6f, 11.2f, kOne));
  std::vector<uint32_t> strip = Pixels();
  ClearTo(0);
  std::vector<TlVertex> q = Quad(1.3f, 2.7f, 13.6f, 11.2f, kOne);
  Draw(D3DPT_TRIANGLEFAN, {q[0], q[1], q[3], q[2]});
  EXPECT_EQ(Pixels(), strip);
  int covered = 0;
  for (uint32_t p : strip) {
    EXPECT_LE(p & 0xFF, 1u);
    covered += (p & 0xFF) == 1;
  }
  EXPECT_EQ(covered, 12 * 9);  // columns 2..13, rows 3..11
}

TEST_F(Coverage, TrianglesAroundAPointShareNoPixelAndLeaveNoGap) {
  CountCoverage();
  ClearTo(0);
  const float cx = 7.37f, cy = 8.11f, radius = 20.0f;  // the polygon covers the whole target
  std::vector<TlVertex> fan = {{cx, cy, 0.5f, 1, kOne, 0, 0}};
  const int n = 13;
  for (int i = 0; i <= n; ++i) {
    float a = 6.2831853f * (float)i / n;
    fan.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a), 0.5f, 1, kOne, 0, 0});
  }
  Draw(D3DPT_TRIANGLEFAN, fan);
  std::vector<int> h = Histogram();
  EXPECT_EQ(h[0], 0);
  EXPECT_EQ(h[1], (int)(kSize * kSize));
}

TEST_F(Coverage, CullModeByWinding) {
  // Clockwise on screen: (0,0) (8,0) (0,8).
  std::vector<TlVertex> cw = {{0, 0, 0.5f, 1, 0xFFFFFF, 0, 0}, {8, 0, 0.5f, 1, 0xFFFFFF, 0, 0},
                              {0, 8, 0.5f, 1, 0xFFFFFF, 0, 0}};
  std::vector<TlVertex> ccw = {cw[0], cw[2], cw[1]};
  struct { DWORD mode; bool cwDrawn, ccwDrawn; } cases[] = {
      {D3DCULL_NONE, true, true}, {D3DCULL_CW, false, true}, {D3DCULL_CCW, true, false}};
  for (auto& c : cases) {
    device_->SetRenderState(D3DRS_CULLMODE, c.mode);
    ClearTo(0);
    Draw(D3DPT_TRIANGLELIST, cw);
    EXPECT_EQ(Pixel(1, 1) != 0, c.cwDrawn) << c.mode;
    ClearTo(0);
    Draw(D3DPT_TRIANGLELIST, ccw);
    EXPECT_EQ(Pixel(1, 1) != 0, c.ccwDrawn) << c.mode;
  }
}

TEST_F(Coverage, WireframeDrawsTheOutlineOnly) {
  device_->SetRenderState(D3DRS_FILLMODE, D3DFILL_WIREFRAME);
  ClearTo(0);
  std::vector<TlVertex> q = Quad(2, 2, 12, 12, 0xFFFFFF);
  Draw(D3DPT_TRIANGLEFAN, {q[0], q[1], q[3], q[2]});
  EXPECT_NE(Pixel(2, 2), 0u);
  EXPECT_NE(Pixel(7, 2), 0u);   // top edge
  EXPECT_NE(Pixel(2, 7), 0u);   // left edge
  EXPECT_NE(Pixel(12, 7), 0u);  // right edge
  EXPECT_EQ(Pixel(5, 8), 0u);   // inside, off the diagonal
  EXPECT_EQ(Pixel(8, 5), 0u);
  EXPECT_EQ(Pixel(14, 14), 0u);
  device_->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
  ClearTo(0);
  Draw(D3DPT_TRIANGLEFAN, {q[0], q[1], q[3], q[2]});
  EXPECT_NE(Pixel(5, 8), 0u);
}

TEST_F(Coverage, ScissorAndViewportLimitDrawing) {
  ClearTo(0);
  RECT scissor = {4, 4, 8, 6};
  device_->SetScissorRect(&scissor);
  device_->SetRenderState(D3DRS_SCISSORTESTENABLE, TRUE);
  CountCoverage();
  Draw(D3DPT_TRIANGLESTRIP, Quad(0, 0, 16, 16, kOne));
  std::vector<uint32_t> px = Pixels();
  int covered = 0;
  for (int y = 0; y < (int)kSize; ++y)
    for (int x = 0; x < (int)kSize; ++x) {
      bool in = x >= 4 && x < 8 && y >= 4 && y < 6;
      EXPECT_EQ(px[y * kSize + x] & 0xFF, in ? 1u : 0u);
      covered += in;
    }
  EXPECT_EQ(covered, 8);
}

// World-space triangles through an orthographic projection mapping z 0..1 onto the depth range.
class Clipping : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    D3DMATRIX ortho = {};  // x, y in -8..8 to the viewport; z unchanged
    ortho._11 = 2.0f / kSize, ortho._22 = 2.0f / kSize, ortho._33 = 1.0f, ortho._44 = 1.0f;
    device_->SetTransform(D3DTS_PROJECTION, &ortho);
    device_->SetFVF(kLitFvf);
  }
  void DrawLit(const std::vector<LitVertex>& v) {
    device_->BeginScene();
    device_->DrawPrimitiveUP(D3DPT_TRIANGLELIST, (UINT)v.size() / 3, v.data(), sizeof(LitVertex));
    device_->EndScene();
  }
};

TEST_F(Clipping, FarPlaneKeepsZOneAndCutsBeyond) {
  auto tri = [](float z0, float z1) {
    return std::vector<LitVertex>{{-8, 8, z0, 0xFFFFFF, 0, 0}, {8, 8, z1, 0xFFFFFF, 0, 0},
                                  {-8, -8, z0, 0xFFFFFF, 0, 0}};
  };
  ClearTo(0);
  DrawLit(tri(1.0f, 1.0f));
  EXPECT_NE(Pixel(2, 2), 0u) << "z = 1 lies on the far plane and is drawn";
  ClearTo(0);
  DrawLit(tri(1.001f, 1.001f));
  EXPECT_EQ(Pixel(2, 2), 0u);
  // z rising from 0 at the left to 2 at the right edge: cut at the middle column.
  ClearTo(0);
  DrawLit(tri(0.0f, 2.0f));
  EXPECT_NE(Pixel(1, 0), 0u);
  EXPECT_NE(Pixel(7, 0), 0u);
  EXPECT_EQ(Pixel(9, 0), 0u);
  EXPECT_EQ(Pixel(14, 0), 0u);
  // Behind the near plane.
  ClearTo(0);
  DrawLit(tri(-0.5f, -0.5f));
  EXPECT_EQ(Pixel(2, 2), 0u);
}

TEST_F(Clipping, GeometryFarOutsideTheViewStillDrawsItsVisiblePart) {
  ClearTo(0);
  DrawLit({{-1e7f, 8, 0.5f, 0xFFFFFF, 0, 0}, {1e7f, 8, 0.5f, 0xFFFFFF, 0, 0}, {0, -1e7f, 0.5f, 0xFFFFFF, 0, 0}});
  for (uint32_t p : Pixels()) ASSERT_EQ(p & 0xFFFFFF, 0xFFFFFFu);
}

}  // namespace
