/*
 * Matrix arithmetic, transform builders and point transforms for row vectors, with translation in
 * the fourth row. Binary operators copy the left matrix and apply the compound form, while matrix
 * products go through D3DXMatrixMultiply. The builders start from D3DXMatrixIdentity, which also
 * does their null check, and write only the elements that differ.
 */
#include <cmath>

#include "d3dx9math.h"

D3DXMATRIX& D3DXMATRIX::operator*=(const D3DXMATRIX& mat) {
  D3DXMatrixMultiply(this, this, &mat);
  return *this;
}

D3DXMATRIX& D3DXMATRIX::operator+=(const D3DXMATRIX& mat) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) m[i][j] += mat.m[i][j];
  return *this;
}

D3DXMATRIX& D3DXMATRIX::operator-=(const D3DXMATRIX& mat) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) m[i][j] -= mat.m[i][j];
  return *this;
}

D3DXMATRIX& D3DXMATRIX::operator*=(float f) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) m[i][j] *= f;
  return *this;
}

// Multiplies by the reciprocal, so results can differ in the last bit from dividing each element.
// With f at 0, nonzero elements become infinite and zero elements NaN.
D3DXMATRIX& D3DXMATRIX::operator/=(float f) { return *this *= 1.0f / f; }

D3DXMATRIX D3DXMATRIX::operator-() const { return *this * -1.0f; }

D3DXMATRIX D3DXMATRIX::operator*(const D3DXMATRIX& mat) const {
  D3DXMATRIX r;
  D3DXMatrixMultiply(&r, this, &mat);
  return r;
}

D3DXMATRIX D3DXMATRIX::operator+(const D3DXMATRIX& mat) const { return D3DXMATRIX(*this) += mat; }
D3DXMATRIX D3DXMATRIX::operator-(const D3DXMATRIX& mat) const { return D3DXMATRIX(*this) -= mat; }
D3DXMATRIX D3DXMATRIX::operator*(float f) const { return D3DXMATRIX(*this) *= f; }
D3DXMATRIX D3DXMATRIX::operator/(float f) const { return D3DXMATRIX(*this) /= f; }

// Compares floats exactly: 0 equals -0, and a matrix holding a NaN is not even equal to itself.
bool D3DXMATRIX::operator==(const D3DXMATRIX& mat) const {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (m[i][j] != mat.m[i][j]) return false;
  return true;
}

D3DXMATRIX* WINAPI D3DXMatrixIdentity(D3DXMATRIX* pOut) {
  if (!pOut) return nullptr;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) pOut->m[i][j] = i == j ? 1.0f : 0.0f;
  return pOut;
}

// There is no tolerance, so a rotation by a rounded full turn, whose sine is not quite 0, does not
// count as identity.
BOOL WINAPI D3DXMatrixIsIdentity(const D3DXMATRIX* pM) {
  if (!pM) return FALSE;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (pM->m[i][j] != (i == j ? 1.0f : 0.0f)) return FALSE;
  return TRUE;
}

D3DXMATRIX* WINAPI D3DXMatrixMultiply(D3DXMATRIX* pOut, const D3DXMATRIX* pM1, const D3DXMATRIX* pM2) {
  // With a missing input the output is left as it was.
  if (!pOut || !pM1 || !pM2) return pOut;
  D3DXMATRIX r;  // the inputs may be pOut itself
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float s = 0.0f;
      // Rows of pM1 meet columns of pM2, so for row vectors the product applies pM1 first and pM2
      // second.
      for (int k = 0; k < 4; ++k) s += pM1->m[i][k] * pM2->m[k][j];
      r.m[i][j] = s;
    }
  *pOut = r;
  return pOut;
}

D3DXMATRIX* WINAPI D3DXMatrixRotationZ(D3DXMATRIX* pOut, float Angle) {
  if (!D3DXMatrixIdentity(pOut)) return nullptr;
  float c = std::cos(Angle), s = std::sin(Angle);
  // A quarter turn gives c = 0 and s = 1, which takes (1, 0) to (0, 1).
  pOut->_11 = c;
  pOut->_12 = s;
  pOut->_21 = -s;
  pOut->_22 = c;
  return pOut;
}

D3DXMATRIX* WINAPI D3DXMatrixScaling(D3DXMATRIX* pOut, float sx, float sy, float sz) {
  if (!D3DXMatrixIdentity(pOut)) return nullptr;
  pOut->_11 = sx;
  pOut->_22 = sy;
  pOut->_33 = sz;
  return pOut;
}

D3DXMATRIX* WINAPI D3DXMatrixTranslation(D3DXMATRIX* pOut, float x, float y, float z) {
  if (!D3DXMatrixIdentity(pOut)) return nullptr;
  // The point transforms add this row unscaled, as if each point had a fourth coordinate of 1.
  pOut->_41 = x;
  pOut->_42 = y;
  pOut->_43 = z;
  return pOut;
}

D3DXMATRIX* WINAPI D3DXMatrixOrthoOffCenterLH(D3DXMATRIX* pOut, float l, float r, float b, float t, float zn,
                                              float zf) {
  if (!D3DXMatrixIdentity(pOut)) return nullptr;
  // Maps l..r and b..t to -1..1 and zn..zf to 0..1. With l = 0 and r = 800, _11 is 0.0025 and _41
  // is -1, so x = 800 lands on 1 and x = 0 on -1. Each pair of bounds must differ, or these lines
  // divide by zero.
  pOut->_11 = 2.0f / (r - l);
  pOut->_22 = 2.0f / (t - b);
  pOut->_33 = 1.0f / (zf - zn);
  pOut->_41 = (l + r) / (l - r);
  pOut->_42 = (t + b) / (b - t);
  pOut->_43 = zn / (zn - zf);
  return pOut;
}

D3DXVECTOR2* WINAPI D3DXVec2TransformCoord(D3DXVECTOR2* pOut, const D3DXVECTOR2* pV, const D3DXMATRIX* pM) {
  if (!pOut || !pV || !pM) return pOut;
  // Read before anything is written, because pOut may be pV.
  float x = pV->x, y = pV->y;
  float w = x * pM->_14 + y * pM->_24 + pM->_44;
  // Divides by w to get back to plain coordinates. Where w is 0 the result is the origin instead
  // of infinities.
  float inv = w != 0.0f ? 1.0f / w : 0.0f;
  pOut->x = (x * pM->_11 + y * pM->_21 + pM->_41) * inv;
  pOut->y = (x * pM->_12 + y * pM->_22 + pM->_42) * inv;
  return pOut;
}

D3DXVECTOR3* WINAPI D3DXVec3TransformCoord(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV, const D3DXMATRIX* pM) {
  if (!pOut || !pV || !pM) return pOut;
  // Copied first so a point can be transformed in place, as Sprite::Draw does.
  float x = pV->x, y = pV->y, z = pV->z;
  float w = x * pM->_14 + y * pM->_24 + z * pM->_34 + pM->_44;
  float inv = w != 0.0f ? 1.0f / w : 0.0f;
  pOut->x = (x * pM->_11 + y * pM->_21 + z * pM->_31 + pM->_41) * inv;
  pOut->y = (x * pM->_12 + y * pM->_22 + z * pM->_32 + pM->_42) * inv;
  pOut->z = (x * pM->_13 + y * pM->_23 + z * pM->_33 + pM->_43) * inv;
  return pOut;
}
