#include "icon_art.h"

#include <cmath>

using art::Rgba;

art::Canvas DrawIcon(int size) {
  art::Canvas c(size, size);
  const float s = size / 2.0f;  // one arena unit
  auto ux = [s](float x) { return (x - s) / s; };
  c.Fill([&](float x, float y) { return std::hypot(ux(x), ux(y)) - 0.98f; },
         [](float, float) { return Rgba{0.45f, 0.22f, 0.45f, 1}; });
  // The paddle: a band of the ring spanning 90 degrees around the bottom.
  c.Fill(
      [&](float x, float y) {
        float px = ux(x), py = ux(y), r = std::hypot(px, py);
        float band = std::fabs(r - 0.78f) - 0.09f;
        float inArc = std::fabs(std::atan2(px, py)) - 0.78f;  // 0 at straight down
        return std::max(band, inArc * 0.8f);
      },
      [](float, float) { return Rgba{0.80f, 0.80f, 1.0f, 1}; });
  // Blocks: a 3 x 3 grid around the centre with thin gaps.
  c.Fill(
      [&](float x, float y) {
        float best = 1e9f;
        for (int row = -1; row <= 1; ++row)
          for (int col = -1; col <= 1; ++col)
            best = std::min(best, art::RoundBox(ux(x) - col * 0.2f, ux(y) + 0.12f - row * 0.2f,
                                                0.085f, 0.085f, 0.02f));
        return best;
      },
      [](float, float) { return Rgba{0.70f, 0.95f, 0.70f, 1}; });
  // The ball, on its way up from the paddle.
  c.Fill([&](float x, float y) { return std::hypot(ux(x) - 0.28f, ux(y) - 0.42f) - 0.11f; },
         [](float, float) { return Rgba{1, 1, 1, 1}; });
  return c;
}
