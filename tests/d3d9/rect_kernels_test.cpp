// The rectangle fill's pixel loops exist once per instruction set; the pixel tests only reach the
// set this processor picks. Here every wider set the processor has runs beside the SSE2 one on the
// same inputs and must give the same values to the bit: every pixel count up to a few groups, one
// and two levels, one colour and stepped colours, targets with and without alpha.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "d3d9/cpu_features.h"
#include "d3d9/rect_kernels.h"

using namespace d3d9;

namespace {

constexpr int kColumns = 16;  // a multiple of kColumnGroup

struct WideSet {
  const char* name;
  const RectKernels* kernels;
};

class RectKernelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (CpuHasAvx2()) wide_.push_back({"AVX2", &Avx2RectKernels()});
    if (CpuHasAvx512()) wide_.push_back({"AVX-512", &Avx512RectKernels()});
    if (wide_.empty()) GTEST_SKIP() << "this processor has only the SSE2 set";
  }
  std::vector<WideSet> wide_;
  std::mt19937 random_{7};
  uint32_t Next() { return random_(); }
};

TEST_F(RectKernelsTest, FilterGivesTheSameColumns) {
  std::vector<uint32_t> laidOut(40);
  std::vector<int> offsets(kColumns);
  std::vector<uint16_t> weights(kColumns * kWeightLanes);
  for (int round = 0; round < 50; ++round) {
    for (uint32_t& t : laidOut) t = Next();
    for (int k = 0; k < kColumns; ++k) {
      offsets[k] = (int)(Next() % (laidOut.size() - 1));
      const uint16_t w = (uint16_t)(round == 0 ? 0 : Next() % 256);
      for (int lane = 0; lane < 4; ++lane) weights[k * 8 + lane] = (uint16_t)(256 - w), weights[k * 8 + 4 + lane] = w;
    }
    std::vector<uint16_t> narrow(kColumns * kColumnLanes);
    Sse2RectKernels().filter(laidOut.data(), offsets.data(), weights.data(), kColumns, narrow.data());
    for (const WideSet& set : wide_) {
      std::vector<uint16_t> wide(narrow.size());
      set.kernels->filter(laidOut.data(), offsets.data(), weights.data(), kColumns, wide.data());
      ASSERT_EQ(narrow, wide) << set.name << ", round " << round;
    }
  }
}

TEST_F(RectKernelsTest, ShadeGivesTheSamePixels) {
  std::vector<uint16_t> rows[4];
  for (auto& r : rows) r.resize(kColumns * kColumnLanes);
  for (int round = 0; round < 20; ++round) {
    for (auto& r : rows)
      for (uint16_t& v : r) v = (uint16_t)(Next() % 256);
    RectRow row{};
    row.a0 = rows[0].data(), row.a1 = rows[1].data(), row.b0 = rows[2].data(), row.b1 = rows[3].data();
    row.ka1 = (uint16_t)(Next() % 256), row.ka0 = (uint16_t)(256 - row.ka1);
    row.kb1 = (uint16_t)(Next() % 256), row.kb0 = (uint16_t)(256 - row.kb1);
    row.wb = (uint16_t)(Next() % 256), row.wa = (uint16_t)(256 - row.wb);
    for (int lane = 0; lane < 4; ++lane) {
      row.col[lane] = (int32_t)(Next() % (256 << 16));
      row.dcol[lane] = (int32_t)(Next() % (24 << 16)) - (12 << 16);  // steps that leave 0..255 are clamped
    }
    row.destAlpha = round % 2 ? 0 : 0xFF000000u;
    std::vector<uint32_t> target(kColumns);
    for (uint32_t& p : target) p = Next();
    for (int twoLevels = 0; twoLevels < 2; ++twoLevels)
      for (int oneColor = 0; oneColor < 2; ++oneColor)
        for (int count = 1; count <= kColumns; ++count) {
          std::vector<uint32_t> narrow = target;
          Sse2RectKernels().shade[twoLevels][oneColor](row, narrow.data(), count);
          for (const WideSet& set : wide_) {
            std::vector<uint32_t> wide = target;
            set.kernels->shade[twoLevels][oneColor](row, wide.data(), count);
            ASSERT_EQ(narrow, wide) << set.name << ", round " << round << ", two levels " << twoLevels
                                    << ", one colour " << oneColor << ", " << count << " pixels";
          }
        }
  }
}

}  // namespace
