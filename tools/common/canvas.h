// A small RGBA canvas for the art generators: shapes are given as signed distance functions and
// sampled 4x4 per pixel, so every edge is anti-aliased without a graphics library.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace art {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Mix(float a, float b, float t) { return a + (b - a) * t; }
inline Rgba Mix(const Rgba& a, const Rgba& b, float t) {
  return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}
inline float SmoothStep(float e0, float e1, float x) {
  float t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// Distance to a rounded box centred on the origin (negative inside).
inline float RoundBox(float x, float y, float halfW, float halfH, float radius) {
  float qx = std::fabs(x) - halfW + radius, qy = std::fabs(y) - halfH + radius;
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

class Canvas {
 public:
  Canvas(int width, int height) : w_(width), h_(height), px_(static_cast<size_t>(width) * height) {}
  int Width() const { return w_; }
  int Height() const { return h_; }
  Rgba& At(int x, int y) { return px_[static_cast<size_t>(y) * w_ + x]; }
  const Rgba& At(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }

  // Paints colour(x, y) where inside(x, y) < 0, in pixel coordinates with y downwards, blending
  // over what is there by the sampled coverage.
  void Fill(const std::function<float(float, float)>& inside,
            const std::function<Rgba(float, float)>& colour) {
    constexpr int kSub = 4;
    for (int y = 0; y < h_; ++y) {
      for (int x = 0; x < w_; ++x) {
        int hits = 0;
        for (int sy = 0; sy < kSub; ++sy)
          for (int sx = 0; sx < kSub; ++sx)
            if (inside(x + (sx + 0.5f) / kSub, y + (sy + 0.5f) / kSub) < 0) ++hits;
        if (hits == 0) continue;
        Rgba c = colour(x + 0.5f, y + 0.5f);
        Over(At(x, y), c, c.a * hits / float(kSub * kSub));
      }
    }
  }

 private:
  static void Over(Rgba& dst, const Rgba& src, float alpha) {
    float outA = alpha + dst.a * (1 - alpha);
    if (outA <= 0) return;
    dst.r = (src.r * alpha + dst.r * dst.a * (1 - alpha)) / outA;
    dst.g = (src.g * alpha + dst.g * dst.a * (1 - alpha)) / outA;
    dst.b = (src.b * alpha + dst.b * dst.a * (1 - alpha)) / outA;
    dst.a = outA;
  }
  int w_, h_;
  std::vector<Rgba> px_;
};

inline uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

}  // namespace art
