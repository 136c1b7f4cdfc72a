// D3DX math: vectors and matrices with the published layout and conventions (row vectors that
// multiply on the left, left-handed projections).
#pragma once

#include "d3d9types.h"

// Single precision, so both conversions below stay in float for float or integer arguments; a
// double argument makes the result double.
#define D3DX_PI ((float)3.141592654f)
// The argument is parenthesised, so a sum such as a + b converts as a whole; 90 gives about
// 1.5708.
#define D3DXToRadian(degree) ((degree) * (D3DX_PI / 180.0f))
#define D3DXToDegree(radian) ((radian) * (180.0f / D3DX_PI))

typedef struct D3DXVECTOR2 {
  // Defaulted, so a plain local declaration leaves x and y indeterminate, while D3DXVECTOR2() with
  // parentheses or empty braces zeroes them.
  D3DXVECTOR2() = default;
  D3DXVECTOR2(float fx, float fy) : x(fx), y(fy) {}
  // Reads two floats without a null check; explicit, so a float pointer never turns into a vector
  // unasked.
  explicit D3DXVECTOR2(const float* pf) : x(pf[0]), y(pf[1]) {}

  // Lets the vector be passed as a float array or indexed, v[1] being y. This relies on x and y
  // staying adjacent and in this order, and the pointer is good only while the vector lives.
  operator float*() { return &x; }
  operator const float*() const { return &x; }

  D3DXVECTOR2& operator+=(const D3DXVECTOR2& v) { x += v.x; y += v.y; return *this; }
  D3DXVECTOR2& operator-=(const D3DXVECTOR2& v) { x -= v.x; y -= v.y; return *this; }
  D3DXVECTOR2& operator*=(float f) { x *= f; y *= f; return *this; }
  // f is a copy, so dividing by a component of the same vector works: (4, 2) /= v.x gives (1,
  // 0.5). A zero divisor is not checked for.
  D3DXVECTOR2& operator/=(float f) { x /= f; y /= f; return *this; }

  D3DXVECTOR2 operator+() const { return *this; }
  D3DXVECTOR2 operator-() const { return D3DXVECTOR2(-x, -y); }
  D3DXVECTOR2 operator+(const D3DXVECTOR2& v) const { return D3DXVECTOR2(x + v.x, y + v.y); }
  D3DXVECTOR2 operator-(const D3DXVECTOR2& v) const { return D3DXVECTOR2(x - v.x, y - v.y); }
  D3DXVECTOR2 operator*(float f) const { return D3DXVECTOR2(x * f, y * f); }
  D3DXVECTOR2 operator/(float f) const { return D3DXVECTOR2(x / f, y / f); }
  friend D3DXVECTOR2 operator*(float f, const D3DXVECTOR2& v) { return D3DXVECTOR2(f * v.x, f * v.y); }

  // Exact comparison with no tolerance: results that differ by rounding are unequal, and a vector
  // holding a NaN is unequal even to itself.
  bool operator==(const D3DXVECTOR2& v) const { return x == v.x && y == v.y; }
  bool operator!=(const D3DXVECTOR2& v) const { return !(*this == v); }

  float x, y;
} D3DXVECTOR2, *LPD3DXVECTOR2;

// Adds no data to D3DVECTOR, so its size and layout stay those of the base; a new field or virtual
// method here would break that.
typedef struct D3DXVECTOR3 : public D3DVECTOR {
  D3DXVECTOR3() = default;
  // Assigned in the body because x, y and z belong to the base and cannot appear in this
  // constructor's initialiser list.
  D3DXVECTOR3(float fx, float fy, float fz) { x = fx; y = fy; z = fz; }
  explicit D3DXVECTOR3(const float* pf) { x = pf[0]; y = pf[1]; z = pf[2]; }
  // Left implicit so that a plain D3DVECTOR can be passed wherever a const D3DXVECTOR3& is taken,
  // such as the right side of the operators below.
  D3DXVECTOR3(const D3DVECTOR& v) { x = v.x; y = v.y; z = v.z; }

  operator float*() { return &x; }
  operator const float*() const { return &x; }

  D3DXVECTOR3& operator+=(const D3DXVECTOR3& v) { x += v.x; y += v.y; z += v.z; return *this; }
  D3DXVECTOR3& operator-=(const D3DXVECTOR3& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
  D3DXVECTOR3& operator*=(float f) { x *= f; y *= f; z *= f; return *this; }
  D3DXVECTOR3& operator/=(float f) { x /= f; y /= f; z /= f; return *this; }

  D3DXVECTOR3 operator+() const { return *this; }
  D3DXVECTOR3 operator-() const { return D3DXVECTOR3(-x, -y, -z); }
  D3DXVECTOR3 operator+(const D3DXVECTOR3& v) const { return D3DXVECTOR3(x + v.x, y + v.y, z + v.z); }
  D3DXVECTOR3 operator-(const D3DXVECTOR3& v) const { return D3DXVECTOR3(x - v.x, y - v.y, z - v.z); }
  D3DXVECTOR3 operator*(float f) const { return D3DXVECTOR3(x * f, y * f, z * f); }
  D3DXVECTOR3 operator/(float f) const { return D3DXVECTOR3(x / f, y / f, z / f); }
  friend D3DXVECTOR3 operator*(float f, const D3DXVECTOR3& v) { return D3DXVECTOR3(f * v.x, f * v.y, f * v.z); }

  bool operator==(const D3DXVECTOR3& v) const { return x == v.x && y == v.y && z == v.z; }
  bool operator!=(const D3DXVECTOR3& v) const { return !(*this == v); }
} D3DXVECTOR3, *LPD3DXVECTOR3;

typedef struct D3DXMATRIX : public D3DMATRIX {
  D3DXMATRIX() = default;
  explicit D3DXMATRIX(const float* pf) {
    // The sixteen floats are taken row by row: pf[6] goes to m[1][2], which is _23.
    for (int i = 0; i < 16; ++i) m[i / 4][i % 4] = pf[i];
  }
  D3DXMATRIX(const D3DMATRIX& mat) : D3DMATRIX(mat) {}
  D3DXMATRIX(float f11, float f12, float f13, float f14, float f21, float f22, float f23, float f24,
             float f31, float f32, float f33, float f34, float f41, float f42, float f43, float f44) {
    _11 = f11; _12 = f12; _13 = f13; _14 = f14;
    _21 = f21; _22 = f22; _23 = f23; _24 = f24;
    _31 = f31; _32 = f32; _33 = f33; _34 = f34;
    _41 = f41; _42 = f42; _43 = f43; _44 = f44;
  }

  // Indices count from 0 while the field names count from 1, so (3, 0) is _41. Neither index is
  // range-checked.
  float& operator()(UINT row, UINT col) { return m[row][col]; }
  float operator()(UINT row, UINT col) const { return m[row][col]; }
  operator float*() { return &_11; }
  operator const float*() const { return &_11; }

  D3DXMATRIX& operator*=(const D3DXMATRIX& mat);
  D3DXMATRIX& operator+=(const D3DXMATRIX& mat);
  D3DXMATRIX& operator-=(const D3DXMATRIX& mat);
  D3DXMATRIX& operator*=(float f);
  D3DXMATRIX& operator/=(float f);

  D3DXMATRIX operator+() const { return *this; }
  D3DXMATRIX operator-() const;
  D3DXMATRIX operator*(const D3DXMATRIX& mat) const;
  D3DXMATRIX operator+(const D3DXMATRIX& mat) const;
  D3DXMATRIX operator-(const D3DXMATRIX& mat) const;
  D3DXMATRIX operator*(float f) const;
  D3DXMATRIX operator/(float f) const;
  // Forwards to the member operator, so scaling gives the same result with the factor on either
  // side.
  friend D3DXMATRIX operator*(float f, const D3DXMATRIX& mat) { return mat * f; }

  bool operator==(const D3DXMATRIX& mat) const;
  bool operator!=(const D3DXMATRIX& mat) const { return !(*this == mat); }
} D3DXMATRIX, *LPD3DXMATRIX;

// Each returns pOut (null only when pOut is null).
D3DXMATRIX* WINAPI D3DXMatrixIdentity(D3DXMATRIX* pOut);
// Returns a truth value, not a matrix pointer like its neighbours.
BOOL WINAPI D3DXMatrixIsIdentity(const D3DXMATRIX* pM);
// pOut = pM1 * pM2 (pM1's transform first); pOut may alias either input.
D3DXMATRIX* WINAPI D3DXMatrixMultiply(D3DXMATRIX* pOut, const D3DXMATRIX* pM1, const D3DXMATRIX* pM2);
// Counter-clockwise (in a y-up frame) rotation of `Angle` radians about z.
D3DXMATRIX* WINAPI D3DXMatrixRotationZ(D3DXMATRIX* pOut, float Angle);
D3DXMATRIX* WINAPI D3DXMatrixScaling(D3DXMATRIX* pOut, float sx, float sy, float sz);
// The offsets sit in the fourth row (_41, _42, _43), as row vectors require. Order matters when
// combining: scaling by 2 and then translating by 10 takes x = 3 to 16, the reverse order takes it
// to 26.
D3DXMATRIX* WINAPI D3DXMatrixTranslation(D3DXMATRIX* pOut, float x, float y, float z);
// Left-handed orthographic projection of the box [l,r]x[b,t]x[zn,zf] onto [-1,1]x[-1,1]x[0,1].
D3DXMATRIX* WINAPI D3DXMatrixOrthoOffCenterLH(D3DXMATRIX* pOut, float l, float r, float b, float t, float zn,
                                              float zf);
// (x, y, 0, 1) * pM, divided by the resulting w; pOut may alias pV.
D3DXVECTOR2* WINAPI D3DXVec2TransformCoord(D3DXVECTOR2* pOut, const D3DXVECTOR2* pV, const D3DXMATRIX* pM);
// (x, y, z, 1) * pM, divided by the resulting w; pOut may alias pV.
D3DXVECTOR3* WINAPI D3DXVec3TransformCoord(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV, const D3DXMATRIX* pM);
