#include "d3d9/rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "d3d9/config.h"
#include "d3d9/rect_fill.h"
#include "d3d9/row_span.h"
#include "d3d9/span.h"

namespace d3d9 {
namespace {

constexpr int kOne = 1 << kSubPixelBits;

struct Fixed { int64_t x, y; };

int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
  int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

// One edge a→b of a clockwise (on screen) triangle: E(p) = dx*(py-ay) - dy*(px-ax) is positive
// inside. The top-left rule lives here: pixel centres exactly on a top edge (horizontal, going
// right) or a left edge (going up) belong to the triangle; on any other edge they do not, which
// `bias` expresses by asking E >= 1 instead of E >= 0.
struct Edge {
  int64_t dx, dy, ax, ay, bias;
  void Init(Fixed a, Fixed b) {
    dx = b.x - a.x, dy = b.y - a.y, ax = a.x, ay = a.y;
    bool topLeft = dy < 0 || (dy == 0 && dx > 0);
    bias = topLeft ? 0 : 1;
  }
};

inline uint32_t PackColor(const ScreenVertex& v) {
  auto b = [](float f) { return (uint32_t)(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return b(v.a) << 24 | b(v.r) << 16 | b(v.g) << 8 | b(v.b);
}

// Attribute planes from three vertices at their snapped positions.
void SetupPlanes(SpanContext& c, const ScreenVertex* v[3], const Fixed p[3], bool perspective) {
  float x[3], y[3], a[3][kAttrCount];
  for (int i = 0; i < 3; ++i) {
    x[i] = (float)p[i].x / kOne, y[i] = (float)p[i].y / kOne;
    float m = perspective ? v[i]->rhw : 1.0f;
    float vals[kAttrCount] = {v[i]->rhw, v[i]->z, v[i]->r * m, v[i]->g * m, v[i]->b * m,
                              v[i]->a * m, v[i]->u * m, v[i]->v * m};
    std::copy(vals, vals + kAttrCount, a[i]);
  }
  float e1x = x[1] - x[0], e1y = y[1] - y[0], e2x = x[2] - x[0], e2y = y[2] - y[0];
  float inv = 1.0f / (e1x * e2y - e2x * e1y);
  for (int k = 0; k < kAttrCount; ++k) {
    float d1 = a[1][k] - a[0][k], d2 = a[2][k] - a[0][k];
    c.dx[k] = (d1 * e2y - d2 * e1y) * inv;
    c.dy[k] = (d2 * e1x - d1 * e2x) * inv;
    c.base[k] = a[0][k] - c.dx[k] * x[0] - c.dy[k] * y[0];
  }
}

float AffineLod(const SpanContext& c) {
  float dudx = c.dx[kU] * c.texW, dvdx = c.dx[kV] * c.texH;
  float dudy = c.dy[kU] * c.texW, dvdy = c.dy[kV] * c.texH;
  float rho2 = std::max(dudx * dudx + dvdx * dvdx, dudy * dudy + dvdy * dvdy);
  return rho2 > 0.0f ? 0.5f * std::log2(rho2) : -100.0f;
}

// One edge's bound on the pixel columns, row after row. On row py, column px is inside when
// a*px + k >= 0 with a = -dy*kOne and k = dx*(py*kOne - ay) + dy*ax - bias: the first column is
// ceil(-k/a) for a > 0, the last floor(k/-a) for a < 0. The quotient and remainder step with the
// row, so that a row costs no division.
struct EdgeStepper {
  int kind = 0;                // +1 bounds the left end, -1 the right end, 0 a horizontal edge
  int64_t k = 0, dk = 0;       // k on the current row, and its change per row
  int64_t d = 1, q = 0, r = 0, stepQ = 0, stepR = 0;
  void Init(const Edge& e, int64_t py) {
    k = e.dx * (py * kOne - e.ay) + e.dy * e.ax - e.bias;
    dk = e.dx * kOne;
    int64_t a = -e.dy * kOne;
    kind = a > 0 ? 1 : (a < 0 ? -1 : 0);
    if (kind == 0) return;
    d = a > 0 ? a : -a;
    q = FloorDiv(k, d), r = k - q * d;
    stepQ = FloorDiv(dk, d), stepR = dk - stepQ * d;
  }
  void Clip(int64_t& lo, int64_t& hi) const {
    if (kind > 0) lo = std::max(lo, -q);
    else if (kind < 0) hi = std::min(hi, q);
    else if (k < 0) hi = lo - 1;
  }
  void Next() {
    k += dk;
    if (kind == 0) return;
    q += stepQ, r += stepR;
    if (r >= d) ++q, r -= d;
  }
};

void FillRows(const SpanContext& c, SpanFunction span, const Edge e[3], const Fixed p[3]) {
  const RasterRecord& r = c.record->raster;
  int64_t minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
  int64_t y0 = std::max<int64_t>(r.clipTop, CeilDiv(minY, kOne));
  int64_t y1 = std::min<int64_t>(r.clipBottom - 1, FloorDiv(maxY, kOne));
  if (y0 > y1) return;
  EdgeStepper steps[3];
  for (int i = 0; i < 3; ++i) steps[i].Init(e[i], y0);
  for (int64_t y = y0; y <= y1; ++y) {
    int64_t lo = r.clipLeft, hi = r.clipRight - 1;
    for (EdgeStepper& s : steps) s.Clip(lo, hi), s.Next();
    if (lo <= hi) span(c, (int)y, (int)lo, (int)hi + 1);
  }
}

// A line between two snapped points, one pixel per step of its major axis; the end point is left
// out so that connected edges do not draw their shared corner twice.
void DrawEdgeLine(const SpanContext& c, SpanFunction span, Fixed a, Fixed b) {
  const RasterRecord& r = c.record->raster;
  float ax = (float)a.x / kOne, ay = (float)a.y / kOne, bx = (float)b.x / kOne, by = (float)b.y / kOne;
  bool xMajor = std::fabs(bx - ax) >= std::fabs(by - ay);
  float from = xMajor ? ax : ay, to = xMajor ? bx : by;
  int start = (int)std::ceil(std::min(from, to)), end = (int)std::ceil(std::max(from, to));
  for (int i = start; i < end; ++i) {
    float t = (to == from) ? 0.0f : ((float)i - from) / (to - from);
    float minor = xMajor ? ay + (by - ay) * t : ax + (bx - ax) * t;
    int m = (int)std::floor(minor + 0.5f);
    int px = xMajor ? i : m, py = xMajor ? m : i;
    if (px >= r.clipLeft && px < r.clipRight && py >= r.clipTop && py < r.clipBottom)
      span(c, py, px, px + 1);
  }
}

bool Culled(uint32_t cullMode, int64_t area2) {
  if (area2 == 0) return true;
  if (cullMode == 2) return area2 > 0;  // clockwise
  if (cullMode == 3) return area2 < 0;  // counter-clockwise
  return false;
}

// A triangle after culling and set-up: its snapped corners (clockwise) and its span context.
struct Prepared {
  SpanContext c;
  Fixed p[3];
  bool culled, perspective;
};

void Prepare(const DrawRecord& record, const ScreenVertex* tri, Prepared& out) {
  const ScreenVertex* v[3] = {&tri[0], &tri[1], &tri[2]};
  for (int i = 0; i < 3; ++i) out.p[i] = {std::llround(v[i]->x * kOne), std::llround(v[i]->y * kOne)};
  Fixed* p = out.p;
  int64_t area2 = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
  out.culled = Culled(record.raster.cullMode, area2);
  if (out.culled) return;
  SpanContext& c = out.c;
  c.flatColor = PackColor(*v[0]);
  if (area2 < 0) std::swap(v[1], v[2]), std::swap(p[1], p[2]);
  out.perspective = !(v[0]->rhw == v[1]->rhw && v[1]->rhw == v[2]->rhw);
  SetupPlanes(c, v, p, out.perspective);
  if (!out.perspective && !record.levels.empty()) {
    c.lod = AffineLod(c) + record.sampler.lodBias;
    c.plan = PlanTexture(record.levels.data(), (int)record.levels.size(), record.sampler, c.lod);
  }
}

void DrawPrepared(const Prepared& t) {
  const DrawRecord& record = *t.c.record;
  const RasterRecord& r = record.raster;
  const SpanContext& c = t.c;
  const Fixed* p = t.p;
  SpanFunction span = PickSpanFunction(record, t.perspective, c);
  if (r.fillMode == 3) {
    Edge e[3];
    e[0].Init(p[0], p[1]), e[1].Init(p[1], p[2]), e[2].Init(p[2], p[0]);
    FillRows(c, span, e, p);
  } else if (r.fillMode == 2) {
    for (int i = 0; i < 3; ++i) DrawEdgeLine(c, span, p[i], p[(i + 1) % 3]);
  } else {
    for (int i = 0; i < 3; ++i) {
      int px = (int)FloorDiv(p[i].x + kOne / 2, kOne), py = (int)FloorDiv(p[i].y + kOne / 2, kOne);
      if (px >= r.clipLeft && px < r.clipRight && py >= r.clipTop && py < r.clipBottom) span(c, py, px, px + 1);
    }
  }
}

// An axis-aligned rectangle in snapped coordinates, left and top edges inside, right and bottom out.
struct Rect { int64_t x0, y0, x1, y1; };

// True when triangles a and b each take three corners of one rectangle and leave out opposite
// corners, so that they split it along a diagonal. The fill rule gives every pixel of the shared
// diagonal to exactly one of them, so their pixels are the rectangle's.
bool SplitRectangle(const Fixed a[3], const Fixed b[3], Rect& rect) {
  rect = {a[0].x, a[0].y, a[0].x, a[0].y};
  for (const Fixed* t : {a, b})
    for (int i = 0; i < 3; ++i)
      rect.x0 = std::min(rect.x0, t[i].x), rect.x1 = std::max(rect.x1, t[i].x),
      rect.y0 = std::min(rect.y0, t[i].y), rect.y1 = std::max(rect.y1, t[i].y);
  auto missingCorner = [&](const Fixed t[3]) {
    int seen = 0;
    for (int i = 0; i < 3; ++i) {
      int cx = t[i].x == rect.x0 ? 0 : (t[i].x == rect.x1 ? 1 : -1);
      int cy = t[i].y == rect.y0 ? 0 : (t[i].y == rect.y1 ? 2 : -1);
      if (cx < 0 || cy < 0) return -1;
      seen |= 1 << (cx + cy);
    }
    for (int k = 0; k < 4; ++k)
      if (seen == (0xF & ~(1 << k))) return k;
    return -1;
  };
  int ma = missingCorner(a), mb = missingCorner(b);
  return rect.x0 < rect.x1 && rect.y0 < rect.y1 && ma >= 0 && mb >= 0 && (ma ^ mb) == 3;
}

// True when b's attribute planes agree with a's at the rectangle's corners (an affine quad), so
// that a's planes may shade b's pixels.
bool SamePlanes(const SpanContext& a, const SpanContext& b, const Rect& q) {
  for (int64_t y : {q.y0, q.y1})
    for (int64_t x : {q.x0, q.x1}) {
      float fx = (float)x / kOne, fy = (float)y / kOne;
      for (int k = 0; k < kAttrCount; ++k) {
        float va = a.base[k] + a.dx[k] * fx + a.dy[k] * fy, vb = b.base[k] + b.dx[k] * fx + b.dy[k] * fy;
        if (std::fabs(va - vb) > 1e-5f * (1.0f + std::fabs(va))) return false;
      }
    }
  return a.flatColor == b.flatColor || !a.record->raster.flatShade;
}

void FillRect(const SpanContext& c, SpanFunction span, const Rect& q) {
  const RasterRecord& r = c.record->raster;
  int64_t x0 = std::max<int64_t>(r.clipLeft, CeilDiv(q.x0, kOne)), x1 = std::min<int64_t>(r.clipRight, CeilDiv(q.x1, kOne));
  int64_t y0 = std::max<int64_t>(r.clipTop, CeilDiv(q.y0, kOne)), y1 = std::min<int64_t>(r.clipBottom, CeilDiv(q.y1, kOne));
  if (x0 >= x1 || y0 >= y1) return;
  if (span == &SpanModulateOverRows && SuitsSeparableRect(c) && FillModulateOverRect(c, (int)x0, (int)y0, (int)x1, (int)y1))
    return;
  for (int64_t y = y0; y < y1; ++y) span(c, (int)y, (int)x0, (int)x1);
}

}  // namespace

void DrawTriangles(const DrawRecord& record, const ScreenVertex* vertices, int triangleCount) {
  const RasterRecord& r = record.raster;
  if (r.clipLeft >= r.clipRight || r.clipTop >= r.clipBottom) return;
  Prepared cur{}, next{};
  cur.c.record = next.c.record = &record;
  if (!record.levels.empty()) {
    cur.c.texW = next.c.texW = (float)record.levels[0].width;
    cur.c.texH = next.c.texH = (float)record.levels[0].height;
  }
  bool haveNext = false;
  for (int t = 0; t < triangleCount; ++t) {
    if (haveNext) cur = next, haveNext = false;
    else Prepare(record, &vertices[3 * t], cur);
    if (cur.culled) continue;
    // The two triangles of an affine screen-aligned quad (sprites, glyphs) fill as one rectangle:
    // one span per row instead of two, and no edge stepping.
    if (r.fillMode == 3 && !cur.perspective && t + 1 < triangleCount) {
      Prepare(record, &vertices[3 * (t + 1)], next);
      haveNext = true;
      Rect q;
      if (!next.culled && !next.perspective && SplitRectangle(cur.p, next.p, q) && SamePlanes(cur.c, next.c, q)) {
        FillRect(cur.c, PickSpanFunction(record, false, cur.c), q);
        haveNext = false, ++t;
        continue;
      }
    }
    DrawPrepared(cur);
  }
}

}  // namespace d3d9
