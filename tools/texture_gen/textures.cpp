#include "textures.h"

#include <cmath>

using art::Canvas;
using art::Rgba;

namespace {

Rgba Grey(float v, float a = 1) { return {v, v, v, a}; }

// The paddle is 0.04 units thick and each cap 0.02 units long, but every quarter of the texture is
// 64 x 32 texels; the caps are drawn in on-screen proportions (x squeezed by four) so that their
// round ends look round in the game.
float PaddleShape(float x, float y) {
  const float t = (y - 16.0f) / 16.0f;          // -1 at the inner edge, +1 at the outer one
  if (x >= 64 && x <= 192) return std::fabs(t) - 0.94f;
  float dx = (x < 64 ? 64 - x : x - 192) / 64.0f;  // 0 at the joint, 1 at the far end
  // A half ellipse that spans the cap's length on screen: radius 1 in cap units, 0.94 across.
  float ex = dx, ey = t / 0.94f;
  return std::sqrt(ex * ex + ey * ey) - 1.0f;
}

Rgba PaddleColour(float x, float y) {
  const float t = y / 32.0f;  // 0 at the inner edge
  float shade = 0.72f + 0.28f * std::cos((t - 0.3f) * 3.14159f);  // rounded bar, lit from inside
  if (y < 3.0f) shade = 1.0f;                                      // bright striking face
  bool cap = x < 64 || x > 192;
  if (!cap && std::fmod(x, 16.0f) < 1.0f) shade *= 0.85f;          // fine grooves on the grip
  if (cap) shade = shade * 0.9f + 0.1f;
  return Grey(art::Clamp01(shade));
}

}  // namespace

Canvas DrawPaddle() {
  Canvas c(256, 32);
  c.Fill(PaddleShape, PaddleColour);
  return c;
}

Canvas DrawBall() {
  Canvas c(64, 64);
  c.Fill([](float x, float y) { return std::hypot(x - 32, y - 32) - 30.0f; },
         [](float x, float y) {
           float nx = (x - 32) / 30.0f, ny = (y - 32) / 30.0f;
           float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
           float diffuse = art::Clamp01(-0.45f * nx - 0.55f * ny + 0.7f * nz);
           float spec = std::pow(art::Clamp01(-0.35f * nx - 0.45f * ny + 0.82f * nz), 40.0f);
           Rgba base{0.62f + 0.38f * diffuse, 0.78f + 0.22f * diffuse, 1.0f, 1.0f};
           return art::Mix(base, Rgba{1, 1, 1, 1}, spec);
         });
  return c;
}

Canvas DrawLife() {
  Canvas c(32, 32);
  // A heart: two circles over a rotated square, 24 texels wide, centred with a 4-texel margin.
  auto heart = [](float x, float y) {
    float px = (x - 16) / 12.0f, py = (y - 17) / 12.0f;
    float left = std::hypot(px + 0.42f, py + 0.28f) - 0.5f;
    float right = std::hypot(px - 0.42f, py + 0.28f) - 0.5f;
    float rx = (px + py) * 0.7071f, ry = (py - px) * 0.7071f;
    float diamond = art::RoundBox(rx, ry + 0.0f, 0.55f, 0.55f, 0.12f);
    float body = (py < 0.9f && std::fabs(px) < 0.95f) ? diamond : 1.0f;
    return std::min(std::min(left, right), body);
  };
  c.Fill(heart, [](float x, float y) {
    float shade = 0.78f + 0.22f * art::Clamp01(1.0f - (y - 6) / 20.0f);
    float glint = std::hypot(x - 11, y - 11) < 2.6f ? 1.0f : 0.0f;
    return art::Mix(Grey(shade), Grey(1.0f), glint * 0.8f);
  });
  return c;
}

Canvas DrawBlock() {
  Canvas c(64, 64);
  c.Fill([](float x, float y) { return art::RoundBox(x - 32, y - 32, 30.5f, 30.5f, 7.0f); },
         [](float x, float y) {
           float edge = -art::RoundBox(x - 32, y - 32, 30.5f, 30.5f, 7.0f);  // depth inside
           float bevel = art::SmoothStep(0.0f, 7.0f, edge);
           float light = (64 - x + 64 - y) / 128.0f;  // lit from the top left
           float rim = art::Mix(0.35f + 0.65f * light, 0.82f, bevel);
           float face = 0.82f + 0.12f * (1.0f - y / 64.0f);
           return Grey(edge > 7.0f ? face : rim);
         });
  return c;
}
