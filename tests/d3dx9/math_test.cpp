/*
 * Checks the D3DX version test, matrix and vector functions against values worked out by hand or
 * with the standard trigonometric functions. Points are row vectors, so a product applies its left
 * matrix first and translation sits in the last row; the rotation, multiplication and layout tests
 * all rest on that convention.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "d3dx9.h"

namespace {

TEST(D3dxVersion, OnlyTheSdkPairPasses) {
  // Each rejected pair differs from 32, 23 in one number or in both, so neither argument may be
  // ignored.
  struct Case { UINT d3d, d3dx; BOOL ok; } cases[] = {{32, 23, TRUE}, {31, 23, FALSE}, {32, 24, FALSE}, {32, 22, FALSE}, {0, 0, FALSE}};
  for (const Case& c : cases) EXPECT_EQ(D3DXCheckVersion(c.d3d, c.d3dx), c.ok) << c.d3d << "," << c.d3dx;
}

TEST(D3dxMath, RotationZTurnsPointsAsTheGameExpects) {
  struct Case { float degrees, x, y; } cases[] = {{0, 0, 10}, {90, 0, 10}, {180, 3, 4}, {270, -2, 5}, {33.5f, 7, -1}};
  for (const Case& c : cases) {
    D3DXMATRIX m;
    D3DXMatrixRotationZ(&m, c.degrees * 0.017453292f);
    D3DXVECTOR2 v(c.x, c.y), out;
    D3DXVec2TransformCoord(&out, &v, &m);
    float a = c.degrees * 0.017453292f;
    EXPECT_NEAR(out.x, c.x * std::cos(a) - c.y * std::sin(a), 1e-4f) << c.degrees;
    EXPECT_NEAR(out.y, c.x * std::sin(a) + c.y * std::cos(a), 1e-4f) << c.degrees;
  }
  // The direction of angle 90 is to the left: (0, d) turned by 90 degrees is (-d, 0).
  D3DXMATRIX m;
  D3DXMatrixRotationZ(&m, 90 * 0.017453292f);
  D3DXVECTOR2 v(0, 10);
  // Input and output are the same vector, so the function must read both coordinates before it
  // writes either.
  D3DXVec2TransformCoord(&v, &v, &m);
  EXPECT_NEAR(v.x, -10, 1e-4f);
  EXPECT_NEAR(v.y, 0, 1e-4f);
}

TEST(D3dxMath, MultiplyAppliesTheLeftMatrixFirst) {
  D3DXMATRIX t, s, ts, st;
  D3DXMatrixTranslation(&t, 5, 0, 0);
  D3DXMatrixScaling(&s, 2, 3, 1);
  D3DXMatrixMultiply(&ts, &t, &s);
  st = s * t;
  D3DXVECTOR2 p(1, 1), a, b;
  D3DXVec2TransformCoord(&a, &p, &ts);
  D3DXVec2TransformCoord(&b, &p, &st);
  EXPECT_FLOAT_EQ(a.x, 12);  // (1 + 5) * 2
  EXPECT_FLOAT_EQ(a.y, 3);
  EXPECT_FLOAT_EQ(b.x, 7);   // 1 * 2 + 5
  EXPECT_FLOAT_EQ(b.y, 3);
  // The output may be one of the inputs.
  D3DXMatrixMultiply(&t, &t, &s);
  EXPECT_TRUE(t == ts);
  D3DXMATRIX id;
  D3DXMatrixIdentity(&id);
  EXPECT_TRUE(D3DXMatrixIsIdentity(&id));
  EXPECT_TRUE(id * s == s);
  EXPECT_FALSE(D3DXMatrixIsIdentity(&s));
}

TEST(D3dxMath, OrthoOffCenterMapsClientPixels) {
  D3DXMATRIX m;
  D3DXMatrixOrthoOffCenterLH(&m, 0, 640, 480, 0, 0, 1);
  // Client y grows downwards while clip y grows upwards, hence bottom = 480 and top = 0. For (160,
  // 360), x is 2 * 160 / 640 - 1 = -0.5 and y is 1 - 2 * 360 / 480 = -0.5.
  struct Case { float x, y, z, nx, ny, nz; } cases[] = {
      {0, 0, 0, -1, 1, 0}, {640, 480, 1, 1, -1, 1}, {320, 240, 0.5f, 0, 0, 0.5f}, {160, 360, 1, -0.5f, -0.5f, 1}};
  for (const Case& c : cases) {
    D3DXVECTOR3 v(c.x, c.y, c.z), out;
    D3DXVec3TransformCoord(&out, &v, &m);
    EXPECT_NEAR(out.x, c.nx, 1e-6f);
    EXPECT_NEAR(out.y, c.ny, 1e-6f);
    EXPECT_NEAR(out.z, c.nz, 1e-6f);
  }
}

TEST(D3dxMath, LayoutIsThePublishedOne) {
  static_assert(sizeof(D3DXMATRIX) == 64 && sizeof(D3DXVECTOR2) == 8 && sizeof(D3DXVECTOR3) == 12);
  D3DXMATRIX m;
  D3DXMatrixTranslation(&m, 1, 2, 3);
  // The matrix converts to a pointer to its 16 floats, stored row by row, so m(3, 1) is f[3 * 4 +
  // 1], the y translation.
  const float* f = m;
  EXPECT_EQ(f[12], 1);
  EXPECT_EQ(f[13], 2);
  EXPECT_EQ(f[14], 3);
  EXPECT_EQ(m(3, 1), 2);
  D3DXVECTOR2 a(1, 2), b(3, 5);
  EXPECT_TRUE(a + b == D3DXVECTOR2(4, 7));
  EXPECT_TRUE(b - a == D3DXVECTOR2(2, 3));
  EXPECT_TRUE(2.0f * a == D3DXVECTOR2(2, 4));
  EXPECT_TRUE(D3DXVECTOR3(1, 2, 3) * 2 == D3DXVECTOR3(2, 4, 6));
}

}  // namespace
