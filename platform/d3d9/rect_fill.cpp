#include "d3d9/rect_fill.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "d3d9/fixed_sampler.h"
#include "d3d9/rect_kernels.h"
#include "d3d9/sampler.h"
#include "d3d9/simd_pixels.h"
#include "d3d9/span_start.h"

namespace d3d9 {
namespace {

// Pixel columns filtered together: bounds the memory of the filtered rows of a wide rectangle.
constexpr int kBandColumns = 64;

// One level's texel rows filtered along u for a band of pixel columns. A filtered column holds
// four 16-bit lanes (B, G, R, A) of (t0 * (256 - w) + t1 * w) / 256, cut as the per-pixel form
// cuts it. Rows are filtered when first asked for. Each texel row is first laid out as the band
// reads it, addressing applied (the texels from the band's first tap to its last, in order), so
// that every column's two taps are neighbours there. The band's width is rounded up to a whole
// group of columns, the extra ones repeating the last, so that every loop reads whole groups.
class FilteredRows {
 public:
  // Texels of one laid-out row at most: wider bands (strong minification without mipmaps) are
  // left to the row-by-row form.
  static constexpr int kMaxSpan = 4096;
  // Also keeps u + k * du of every column within the 16.16 range.
  static bool Fits(int32_t u, int32_t du, int band, int columns) {
    const int64_t last = (int64_t)u + (int64_t)du * (columns - 1), limit = (int64_t)32000 << 16;
    return (std::abs((int64_t)du) * band >> 16) + 3 <= kMaxSpan && last > -limit && last < limit;
  }

  void Begin(const RectKernels& kernels, const LevelView& view, uint32_t u, uint32_t du, int columns) {
    kernels_ = &kernels;
    view_ = &view;
    const TextureLevel& l = view.level;
    columns_ = (columns + kColumnGroup - 1) / kColumnGroup * kColumnGroup;
    offsets_.resize(columns_), weights_.resize(columns_);
    int first = INT32_MAX, last = INT32_MIN;
    for (int k = 0; k < columns_; ++k) {
      const uint32_t su = u + (uint32_t)std::min(k, columns - 1) * du - 0x8000u;
      offsets_[k] = (int32_t)su >> 16;
      first = std::min(first, offsets_[k]), last = std::max(last, offsets_[k] + 1);
      const uint16_t w = (uint16_t)((su >> 8) & 0xFF);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(weights_[k].lanes),
                       _mm_unpacklo_epi64(_mm_set1_epi16((short)(256 - w)), _mm_set1_epi16((short)w)));
    }
    for (int& o : offsets_) o -= first;
    // The layout as runs of consecutive texels (source -1: the border colour).
    runs_.clear();
    laidOut_.resize((size_t)(last - first + 1));
    if (first >= 0 && last < l.width) {  // no addressing
      runs_.push_back({first, last - first + 1});
    } else {
      for (int x = first; x <= last; ++x) {
        const int t = AddressTexel(x, l.width, view.sampler.addressU);
        Run* back = runs_.empty() ? nullptr : &runs_.back();
        if (back && ((t < 0 && back->source < 0) || (t >= 0 && back->source >= 0 && t == back->source + back->count)))
          ++back->count;
        else
          runs_.push_back({t, 1});
      }
    }
    slots_.assign((size_t)l.height + 1, -1);
    used_ = 0;
  }

  // Offset in Data() of texel row `row` (-1: the border colour) filtered.
  size_t Offset(int row) {
    int& slot = slots_[(size_t)(row + 1)];
    if (slot < 0) {
      slot = (int)used_;
      used_ += Stride();
      if (rows_.size() < used_) rows_.resize(used_);  // the storage only grows, and is kept between calls
      Filter(row, rows_.data() + slot);
    }
    return (size_t)slot;
  }
  const uint16_t* Data() const { return rows_.data(); }

 private:
  struct Run { int source, count; };
  struct WeightPair { uint16_t lanes[kWeightLanes]; };  // (256 - w) x 4, then w x 4

  size_t Stride() const { return (size_t)columns_ * 4; }

  void LayOut(const uint32_t* texels) {
    uint32_t* out = laidOut_.data();
    for (const Run& r : runs_) {
      if (r.source < 0) std::fill(out, out + r.count, view_->sampler.border);
      else if (r.count == 1) *out = texels[r.source];
      else std::memcpy(out, texels + r.source, (size_t)r.count * sizeof(uint32_t));
      out += r.count;
    }
  }

  void Filter(int row, uint16_t* out) {
    const TextureLevel& l = view_->level;
    if (row < 0) {  // both taps read the border
      const __m128i lanes = Lanes(view_->sampler.border);
      for (int k = 0; k < columns_; ++k) _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 4 * k), lanes);
      return;
    }
    const uint32_t* texels = l.texels + (size_t)row * l.width;
    // Taps that all lie inside the level read the row where it is.
    const bool inside = runs_.size() == 1 && runs_[0].source >= 0;
    if (!inside) LayOut(texels);
    kernels_->filter(inside ? texels + runs_[0].source : laidOut_.data(), offsets_.data(), weights_.data()->lanes,
                     columns_, out);
  }

  const RectKernels* kernels_ = nullptr;
  const LevelView* view_ = nullptr;
  int columns_ = 0;
  std::vector<int> offsets_;        // each column's first tap in the laid-out row
  std::vector<WeightPair> weights_;
  std::vector<Run> runs_;
  std::vector<uint32_t> laidOut_;
  std::vector<int> slots_;          // texel row + 1 -> its filtered row's offset, -1 = not yet filtered
  std::vector<uint16_t> rows_;
  size_t used_ = 0;                 // of rows_, by the band's filtered rows
};

// The two texel rows around v and their weights (of 256).
struct RowPair {
  int row0, row1;
  uint32_t k0, k1;
};

RowPair RowsAt(const LevelView& view, int32_t v) {
  const int32_t sv = v - 0x8000;
  const int y = sv >> 16;
  const uint32_t wy = ((uint32_t)sv >> 8) & 0xFF;
  const TextureLevel& l = view.level;
  return {AddressTexel(y, l.height, view.sampler.addressV), AddressTexel(y + 1, l.height, view.sampler.addressV),
          256 - wy, wy};
}

bool ColorStepsAlongRows(const SpanContext& c) {
  return c.dx[kR] != 0.0f || c.dx[kG] != 0.0f || c.dx[kB] != 0.0f || c.dx[kA] != 0.0f;
}

}  // namespace

bool SuitsSeparableRect(const SpanContext& c) { return c.dx[kV] == 0.0f && c.dy[kU] == 0.0f && c.plan.a.level; }

bool FillModulateOverRect(const SpanContext& c, int x0, int y0, int x1, int y1) {
  thread_local FilteredRows rowsA, rowsB;
  const RectKernels& kernels = BestRectKernels();
  const DrawRecord& rec = *c.record;
  const TexturePlan& plan = c.plan;
  const LevelView levelA = ViewOf(plan.a, rec.sampler), levelB = ViewOf(plan.b, rec.sampler);
  const bool twoLevels = plan.weight != 0;
  const SpanStart corner = StartOf(c, levelA.level, levelB.level, y0, x0);
  const int band = std::min(kBandColumns, x1 - x0);
  if (!FilteredRows::Fits(corner.ua, corner.dua, band, x1 - x0) ||
      (twoLevels && !FilteredRows::Fits(corner.ub, corner.dub, band, x1 - x0)))
    return false;
  auto shade = kernels.shade[twoLevels][!ColorStepsAlongRows(c)];
  const bool colorDown = c.dy[kR] != 0.0f || c.dy[kG] != 0.0f || c.dy[kB] != 0.0f || c.dy[kA] != 0.0f;
  RectRow row{};
  row.destAlpha = rec.target.hasAlpha ? 0 : 0xFF000000u;
  row.wa = (uint16_t)(256 - plan.weight), row.wb = (uint16_t)plan.weight;
  for (int bx = x0; bx < x1; bx += kBandColumns) {
    const int columns = std::min(kBandColumns, x1 - bx);
    // u follows the columns only, so the band's columns have one set of taps for every row.
    const SpanStart top = StartOf(c, levelA.level, levelB.level, y0, bx);
    rowsA.Begin(kernels, levelA, (uint32_t)top.ua, (uint32_t)top.dua, columns);
    if (twoLevels) rowsB.Begin(kernels, levelB, (uint32_t)top.ub, (uint32_t)top.dub, columns);
    // v follows the rows only, and the colour often does not change down the rectangle: a row
    // takes the band's first values and computes only what changes, as StartOf would.
    const float vAtBand = c.base[kV] + c.dx[kV] * (float)bx;
    const float heightA = (float)levelA.level.height, heightB = (float)levelB.level.height;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row.col), top.col);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row.dcol), top.dcol);
    for (int y = y0; y < y1; ++y) {
      const float v = vAtBand + c.dy[kV] * (float)y;
      const RowPair ra = RowsAt(levelA, ToFixed16(v * heightA));
      const size_t a0 = rowsA.Offset(ra.row0), a1 = rowsA.Offset(ra.row1);
      row.a0 = rowsA.Data() + a0, row.a1 = rowsA.Data() + a1;
      row.ka0 = (uint16_t)ra.k0, row.ka1 = (uint16_t)ra.k1;
      if (twoLevels) {
        const RowPair rb = RowsAt(levelB, ToFixed16(v * heightB));
        const size_t b0 = rowsB.Offset(rb.row0), b1 = rowsB.Offset(rb.row1);
        row.b0 = rowsB.Data() + b0, row.b1 = rowsB.Data() + b1;
        row.kb0 = (uint16_t)rb.k0, row.kb1 = (uint16_t)rb.k1;
      }
      if (colorDown)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row.col), StartOf(c, levelA.level, levelB.level, y, bx).col);
      shade(row, rec.target.pixels + (std::ptrdiff_t)y * rec.target.pitch + bx, columns);
    }
  }
  return true;
}

}  // namespace d3d9
