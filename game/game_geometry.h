// Small plane helpers for the rules and the drawing: turning a point by an angle in degrees the way
// the game does everywhere (a rotation matrix about z, applied as a coordinate transform), and
// keeping angles within 0 to 360.
#pragma once

#include <d3dx9.h>

// The single-precision value of pi / 180 the game turns angles with.
const float kDegreesToRadians = 0.017453292f;

// (x, y) turned about the origin by `degrees`: (x cos a - y sin a, x sin a + y cos a).
D3DXVECTOR2 TurnPoint(float x, float y, float degrees);

// Brings an angle into 0..360 by whole turns: negative values end above 0, values above 360 end
// at or below it, exactly 360 stays 360. Values far outside (or not finite) cannot loop forever.
void NormaliseAngle(float& degrees);

inline D3DXVECTOR2 Vec2(float x, float y) {
  D3DXVECTOR2 v;
  v.x = x;
  v.y = y;
  return v;
}
inline D3DXVECTOR2 Add(const D3DXVECTOR2& a, const D3DXVECTOR2& b) { return Vec2(a.x + b.x, a.y + b.y); }
float Distance(const D3DXVECTOR2& a, const D3DXVECTOR2& b);
