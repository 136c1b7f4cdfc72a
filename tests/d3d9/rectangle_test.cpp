// Two triangles of one draw call that split a screen-aligned rectangle are filled as the
// rectangle. Drawing each triangle in a call of its own takes the triangle path, which the
// rectangle path must match: the same pixels covered once each, the same shading; pairs that are
// not such a rectangle (overlapping halves, a quad whose fourth corner leaves the plane) must
// still be drawn as two triangles.
#include <cstdlib>

#include "device_fixture.h"

using namespace d3d9test;

namespace {

struct Corners { float x0, y0, x1, y1; };

TlVertex At(float x, float y, D3DCOLOR c) { return {x, y, 0.5f, 1.0f, c, 0, 0}; }

// Six vertices: two triangles, by corner index (0 top left, 1 top right, 2 bottom left, 3 bottom right).
std::vector<TlVertex> Pair(const Corners& r, const int (&corners)[6], const D3DCOLOR (&colors)[4]) {
  const float xs[4] = {r.x0, r.x1, r.x0, r.x1}, ys[4] = {r.y0, r.y0, r.y1, r.y1};
  std::vector<TlVertex> v;
  for (int k : corners) v.push_back(At(xs[k], ys[k], colors[k]));
  return v;
}

class Rectangle : public DeviceTest {
 protected:
  std::vector<uint32_t> OneCall(const std::vector<TlVertex>& v) {
    ClearTo(0xFF000000);
    Draw(D3DPT_TRIANGLELIST, v);
    return Pixels();
  }
  std::vector<uint32_t> CallPerTriangle(const std::vector<TlVertex>& v) {
    ClearTo(0xFF000000);
    Draw(D3DPT_TRIANGLELIST, {v.begin(), v.begin() + 3});
    Draw(D3DPT_TRIANGLELIST, {v.begin() + 3, v.end()});
    return Pixels();
  }
};

bool Near(uint32_t a, uint32_t b, int tolerance) {
  for (int s = 0; s < 24; s += 8)
    if (std::abs((int)((a >> s) & 0xFF) - (int)((b >> s) & 0xFF)) > tolerance) return false;
  return true;
}

TEST_F(Rectangle, CoverageMatchesTheTwoTriangles) {
  CountCoverage();
  const Corners rects[] = {{2, 3, 11, 9},          {0.5f, 0.5f, 7.5f, 12.5f}, {1.3f, 2.7f, 9.6f, 10.2f},
                           {-4, -3, 5.5f, 6.25f},  {10, 9, 30, 25},           {3, 3, 3.4f, 9},
                           {6.5f, 2, 7.5f, 3}};
  // Diagonal one way and the other, both windings, and two overlapping halves (left out: 3, then 2).
  const int pairs[][6] = {{0, 1, 2, 1, 3, 2}, {0, 2, 1, 1, 2, 3}, {0, 1, 3, 0, 3, 2}, {1, 0, 2, 3, 1, 2},
                          {0, 1, 2, 0, 1, 3}};
  const D3DCOLOR one[4] = {0xFF010101, 0xFF010101, 0xFF010101, 0xFF010101};
  for (const Corners& r : rects)
    for (const auto& p : pairs) {
      std::vector<TlVertex> v = Pair(r, p, one);
      std::vector<uint32_t> fast = OneCall(v), slow = CallPerTriangle(v);
      for (size_t i = 0; i < fast.size(); ++i)
        ASSERT_EQ(fast[i] & 0xFFFFFF, slow[i] & 0xFFFFFF)
            << "rectangle " << r.x0 << "," << r.y0 << " - " << r.x1 << "," << r.y1 << ", corners " << p[0] << p[1]
            << p[2] << p[3] << p[4] << p[5] << ", pixel " << i;
    }
}

TEST_F(Rectangle, ShadingMatchesTheTwoTriangles) {
  const Corners r = {1.5f, 2, 14, 13.5f};
  const int pair[6] = {0, 1, 2, 1, 3, 2};
  struct Case { const char* what; D3DCOLOR colors[4]; };
  const Case cases[] = {{"affine colours", {0xFF000000, 0xFFF00000, 0xFF00E000, 0xFFF0E000}},
                        {"fourth corner off the plane", {0xFF000000, 0xFFF00000, 0xFF00E000, 0xFF0000FF}}};
  for (const Case& c : cases) {
    std::vector<TlVertex> v = Pair(r, pair, c.colors);
    std::vector<uint32_t> fast = OneCall(v), slow = CallPerTriangle(v);
    for (size_t i = 0; i < fast.size(); ++i)
      ASSERT_TRUE(Near(fast[i], slow[i], 1)) << c.what << ", pixel " << i << ": " << std::hex << fast[i] << " vs "
                                             << slow[i];
  }
}

}  // namespace
