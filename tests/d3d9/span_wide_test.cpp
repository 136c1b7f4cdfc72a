// The game's pixel on slanted triangles has a two-pixel-register form and, where the processor has
// AVX2, a four-pixel form with gathers; the pixel tests reach only the one this processor picks.
// Both forms run here on the same rows and must agree to the bit, for every address mode, one and
// two levels, rows inside the level and rows crossing its edges.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "d3d9/cpu_features.h"
#include "d3d9/fixed_sampler.h"
#include "d3d9/row_span.h"
#include "d3d9/span_wide.h"

using namespace d3d9;

namespace {

TEST(SpanWide, FourPixelFormMatchesThePerPixelForm) {
  if (!CpuHasAvx2()) GTEST_SKIP() << "this processor has no AVX2";
  std::mt19937 random(11);
  std::vector<uint32_t> texels0(64), texels1(16);
  for (uint32_t& t : texels0) t = random();
  for (uint32_t& t : texels1) t = random();
  DrawRecord record;
  record.levels = {{texels0.data(), 8, 8}, {texels1.data(), 4, 4}};
  record.sampler.border = 0x80406020;
  const int width = 40;
  std::vector<uint32_t> base(width);
  for (uint32_t& p : base) p = random();
  record.target = {nullptr, width, width, 1, false};
  struct Case { const char* what; float u0, du, v0, dv; };
  const Case cases[] = {{"inside the level", 0.1f, 0.02f, 0.2f, 0.015f},
                        {"across every edge", -0.7f, 0.07f, -0.4f, 0.05f},
                        {"backwards", 1.6f, -0.06f, 0.9f, -0.03f}};
  for (uint32_t mode : {1u, 2u, 3u, 4u})
    for (const Case& k : cases)
      for (uint32_t weight : {0u, 77u})
        for (bool alpha : {false, true}) {
          record.sampler.addressU = record.sampler.addressV = mode;
          record.target.hasAlpha = alpha;
          SpanContext c{};
          c.record = &record;
          const float start[kAttrCount] = {1, 0.5f, 0.9f, 0.2f, 0.6f, 0.8f, k.u0, k.v0};
          const float step[kAttrCount] = {0, 0, -0.01f, 0.02f, 0.005f, -0.015f, k.du, k.dv};
          for (int i = 0; i < kAttrCount; ++i) c.base[i] = start[i], c.dx[i] = step[i], c.dy[i] = 0;
          c.plan.a = {&record.levels[0], true};
          if (weight) c.plan.b = {&record.levels[1], true}, c.plan.weight = weight;
          std::vector<uint32_t> narrow = base, wide = base;
          record.target.pixels = narrow.data();
          SpanModulateOver(c, 0, 1, width - 2);
          record.target.pixels = wide.data();
          SpanModulateOverWide(c, 0, 1, width - 2);
          ASSERT_EQ(narrow, wide) << k.what << ", address mode " << mode << ", weight " << weight
                                  << (alpha ? ", target with alpha" : "");
        }
}

}  // namespace
