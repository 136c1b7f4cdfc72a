#include "game_geometry.h"

#include <cmath>

D3DXVECTOR2 TurnPoint(float x, float y, float degrees) {
  D3DXMATRIX rotation;
  D3DXMatrixRotationZ(&rotation, degrees * kDegreesToRadians);
  D3DXVECTOR2 in = Vec2(x, y), out;
  D3DXVec2TransformCoord(&out, &in, &rotation);
  return out;
}

void NormaliseAngle(float& degrees) {
  if (!std::isfinite(degrees)) {
    degrees = 0.0f;
    return;
  }
  // Whole turns are taken off at once when the loops below would need more than a couple of
  // rounds; near the range the loops give the same result as stepping by 360.
  if (degrees < -360.0f || degrees > 720.0f) degrees = std::fmod(degrees, 360.0f);
  while (degrees < 0.0f) degrees += 360.0f;
  while (degrees > 360.0f) degrees -= 360.0f;
}

float Distance(const D3DXVECTOR2& a, const D3DXVECTOR2& b) {
  float dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}
