/*
 * Draws one row of a triangle's pixels and picks the function that will do it. The draw record and
 * the perspective flag become template arguments, so the loops don't decide again what kind of row
 * they draw. Perspective or untextured rows step float planes in Span, affine textured rows step
 * in fixed point, and one common modulate-and-blend state goes to the lane forms. Both template
 * loops keep the same order: depth test, shading, alpha test, blend, masked colour write, depth
 * write. The affine textured forms need the context's texture plan to be filled in first.
 */
#include "d3d9/span.h"

#include <cmath>
#include <cstddef>

#include "d3d9/cpu_features.h"
#include "d3d9/fixed_sampler.h"
#include "d3d9/pixel_ops.h"
#include "d3d9/row_span.h"
#include "d3d9/sampler.h"
#include "d3d9/simd_pixels.h"
#include "d3d9/span_start.h"
#include "d3d9/span_wide.h"

namespace d3d9 {
namespace {

// kOver covers just the factors 5 and 6 with operation 1, which PickSpanFunction tests for; other
// enabled blends are kGeneric and hand the RasterRecord to BlendGeneric at each pixel.
enum class Blend { kNone, kOver, kGeneric };

// The negated comparison also sends NaN to 0, which a plain f <= 0 would let through to the cast.
// Inside the range it rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
inline uint32_t ToByte(float f) {
  if (!(f > 0.0f)) return 0;
  if (f >= 1.0f) return 255;
  return (uint32_t)(f * 255.0f + 0.5f);
}

// Takes u and v already divided by rhw, with w = 1 / rhw, and applies the quotient rule to the
// planes in c.
inline float LodAt(const SpanContext& c, float w, float u, float v) {
  // Derivatives of u = (u*rhw)/rhw across the screen, in texels of level 0.
  float dudx = (c.dx[kU] - u * c.dx[kRhw]) * w * c.texW, dvdx = (c.dx[kV] - v * c.dx[kRhw]) * w * c.texH;
  float dudy = (c.dy[kU] - u * c.dy[kRhw]) * w * c.texW, dvdy = (c.dy[kV] - v * c.dy[kRhw]) * w * c.texH;
  // The longer of the two screen steps decides. It stays squared to save a root, so the logarithm
  // is halved: a step of 4 texels gives rho2 = 16 and 0.5 * 4 = level 2. Zero has no finite
  // logarithm and returns a very low level instead.
  float rho2 = std::fmax(dudx * dudx + dvdx * dvdx, dudy * dudy + dvdy * dvdy);
  return rho2 > 0.0f ? 0.5f * std::log2(rho2) : -100.0f;
}

template <bool kTextured, bool kPerspective, bool kDepth, Blend kBlend>
void Span(const SpanContext& c, int y, int x0, int x1) {
  const DrawRecord& rec = *c.record;
  const RasterRecord& r = rec.raster;
  float fy = (float)y;
  float val[kAttrCount];
  // Each row starts afresh from the planes, so rounding error from the additions below builds up
  // along one row only.
  for (int i = 0; i < kAttrCount; ++i) val[i] = c.base[i] + c.dx[i] * (float)x0 + c.dy[i] * fy;
  // The pitch counts 32-bit pixels, not bytes; y is widened first so that the product is not cut
  // to int.
  uint32_t* out = rec.target.pixels + (std::ptrdiff_t)y * rec.target.pitch;
  uint32_t* zrow = kDepth ? rec.depth.values + (std::ptrdiff_t)y * rec.depth.pitch : nullptr;
  const uint32_t writeMask = WriteMaskBits(r.colorWriteMask);
  // A target without alpha must look opaque to the blend, whatever its top byte holds.
  const uint32_t destAlpha = rec.target.hasAlpha ? 0 : 0xFF000000u;
  const float lodBias = rec.sampler.lodBias;
  for (int x = x0; x < x1; ++x) {
    uint32_t zval = 0;
    if constexpr (kDepth) {
      // Depth is not multiplied by w, even with perspective: its plane is linear in screen space.
      // Clamping comes before the cast, as a negative float has no defined unsigned value.
      float z = val[kZ] < 0.0f ? 0.0f : (val[kZ] > 1.0f ? 1.0f : val[kZ]);
      zval = (uint32_t)(z * (float)rec.depth.depthMax + 0.5f);
    }
    // Only the bits under depthMax are depth and take part in the comparison. With the test off
    // but writing on, the pixel passes and still stores zval.
    if (!kDepth || !r.depthTest ||
        Compare(r.depthFunc, zval, zrow[x] & rec.depth.depthMax)) {
      float w = kPerspective ? 1.0f / val[kRhw] : 1.0f;
      uint32_t diffuse = c.flatColor;
      if (!r.flatShade)
        diffuse = ToByte(val[kA] * w) << 24 | ToByte(val[kR] * w) << 16 | ToByte(val[kG] * w) << 8 |
                  ToByte(val[kB] * w);
      uint32_t tex = 0xFFFFFFFFu;
      if constexpr (kTextured) {
        float u = val[kU] * w, v = val[kV] * w;
        float lod = kPerspective ? LodAt(c, w, u, v) + lodBias : c.lod;
        tex = SampleLod(rec.levels.data(), (int)rec.levels.size(), rec.sampler, u, v, lod);
      }
      uint32_t color = CombineStage(rec.stage, diffuse, tex, r.textureFactor);
      // The test uses the combined alpha before blending. A pixel that fails leaves both colour
      // and depth as they were, which is why the depth write waits until after it.
      if (!r.alphaTest || Compare(r.alphaFunc, color >> 24, r.alphaRef & 0xFF)) {
        uint32_t dst = out[x] | destAlpha;
        if constexpr (kBlend == Blend::kOver) color = BlendOver(color, dst);
        if constexpr (kBlend == Blend::kGeneric) color = BlendGeneric(r, color, dst);
        // The bits kept come from the stored pixel, not from dst, whose alpha may have been forced
        // to opaque.
        out[x] = (out[x] & ~writeMask) | (color & writeMask);
        if constexpr (kDepth) {
          if (r.depthWrite)
            zrow[x] = (zrow[x] & ~rec.depth.depthMax) | zval;
        }
      }
    }
    // Runs for rejected pixels too; skipping it would shift the attributes of the rest of the row.
    for (int i = 0; i < kAttrCount; ++i) val[i] += c.dx[i];
  }
}

// Affine triangles: colour and texel coordinates step in fixed point; the texture levels were
// chosen once for the triangle (its derivatives are constant).
template <bool kDepth, Blend kBlend, bool kModulate>
void SpanAffineTextured(const SpanContext& c, int y, int x0, int x1) {
  const DrawRecord& rec = *c.record;
  const RasterRecord& r = rec.raster;
  const TexturePlan& plan = c.plan;
  float fx = (float)x0, fy = (float)y;
  auto at = [&](int i) { return c.base[i] + c.dx[i] * fx + c.dy[i] * fy; };
  // Colour channels in 8.16 fixed point of 0..255.
  int32_t col[4], dcol[4];
  const int attr[4] = {kA, kR, kG, kB};
  for (int i = 0; i < 4; ++i) {
    // The added 32768 is one half in this format, so the later shift by 16 rounds: 0.5 becomes
    // 127.5 + 0.5 = 128. The step is a difference and gets no half.
    col[i] = (int32_t)(at(attr[i]) * 255.0f * 65536.0f + 32768.0f);
    dcol[i] = (int32_t)(c.dx[attr[i]] * 255.0f * 65536.0f);
  }
  // plan.a.level must be set here. Coordinates are scaled by each level's own size, so the two
  // levels step separately.
  float wa = (float)plan.a.level->width, ha = (float)plan.a.level->height;
  uint32_t ua = ToFixed16(at(kU) * wa), va = ToFixed16(at(kV) * ha);
  int32_t dua = ToFixed16(c.dx[kU] * wa), dva = ToFixed16(c.dx[kV] * ha);
  uint32_t ub = 0, vb = 0, dub = 0, dvb = 0;  // step modulo 2^32: the step past the end is never used
  // A zero weight means level b is not sampled; its coordinates and steps then stay 0.
  if (plan.weight) {
    float wb = (float)plan.b.level->width, hb = (float)plan.b.level->height;
    ub = ToFixed16(at(kU) * wb), vb = ToFixed16(at(kV) * hb);
    dub = ToFixed16(c.dx[kU] * wb), dvb = ToFixed16(c.dx[kV] * hb);
  }
  float z = at(kZ);
  uint32_t* out = rec.target.pixels + (std::ptrdiff_t)y * rec.target.pitch;
  uint32_t* zrow = kDepth ? rec.depth.values + (std::ptrdiff_t)y * rec.depth.pitch : nullptr;
  const uint32_t writeMask = WriteMaskBits(r.colorWriteMask);
  const uint32_t destAlpha = rec.target.hasAlpha ? 0 : 0xFF000000u;
  // Interpolated colours can leave 0..255, and an unclamped channel would spill into its
  // neighbours when packed. Testing for negatives first keeps them away from the unsigned cast.
  auto clampByte = [](int32_t v) -> uint32_t { return v <= 0 ? 0u : (v >= (255 << 16) ? 255u : (uint32_t)v >> 16); };
  const LevelView levelA = ViewOf(plan.a, rec.sampler), levelB = ViewOf(plan.b, rec.sampler);
  const uint32_t weight = plan.weight, flatColor = c.flatColor;
  const bool flat = r.flatShade, alphaTest = r.alphaTest;
  const uint32_t alphaFunc = r.alphaFunc, alphaRef = r.alphaRef & 0xFF;
  for (int x = x0; x < x1; ++x) {
    uint32_t zval = 0;
    bool pass = true;
    if constexpr (kDepth) {
      // Clamps a copy, so that z itself goes on stepping along its plane.
      float zc = z < 0.0f ? 0.0f : (z > 1.0f ? 1.0f : z);
      zval = (uint32_t)(zc * (float)rec.depth.depthMax + 0.5f);
      pass = !r.depthTest || Compare(r.depthFunc, zval, zrow[x] & rec.depth.depthMax);
    }
    if (pass) {
      uint32_t diffuse = flat ? flatColor
                              : clampByte(col[0]) << 24 | clampByte(col[1]) << 16 | clampByte(col[2]) << 8 |
                                    clampByte(col[3]);
      uint32_t tex = FetchFixed(levelA, ua, va);
      if (weight) tex = LerpArgb(tex, FetchFixed(levelB, ub, vb), weight);
      // The short form may replace CombineStage only for stages that IsModulateStage accepts,
      // which is how the template argument is chosen.
      uint32_t color = kModulate ? ModulateArgb(tex, diffuse) : CombineStage(rec.stage, diffuse, tex, r.textureFactor);
      if (!alphaTest || Compare(alphaFunc, color >> 24, alphaRef)) {
        uint32_t dst = out[x] | destAlpha;
        if constexpr (kBlend == Blend::kOver) color = BlendOver(color, dst);
        if constexpr (kBlend == Blend::kGeneric) color = BlendGeneric(r, color, dst);
        out[x] = (out[x] & ~writeMask) | (color & writeMask);
        if constexpr (kDepth) {
          if (r.depthWrite) zrow[x] = (zrow[x] & ~rec.depth.depthMax) | zval;
        }
      }
    }
    for (int i = 0; i < 4; ++i) col[i] += dcol[i];
    ua += dua, va += dva, ub += dub, vb += dvb;
    if constexpr (kDepth) z += c.dx[kZ];
  }
}

template <bool kDepth, bool kModulate>
SpanFunction PickAffine(Blend blend) {
  switch (blend) {
    case Blend::kNone: return &SpanAffineTextured<kDepth, Blend::kNone, kModulate>;
    case Blend::kOver: return &SpanAffineTextured<kDepth, Blend::kOver, kModulate>;
    default: return &SpanAffineTextured<kDepth, Blend::kGeneric, kModulate>;
  }
}

// Textured affine rows leave for the fixed-point form here; the remaining combinations use Span
// and ignore `modulate`.
template <bool kTextured, bool kPerspective, bool kDepth>
SpanFunction PickBlend(Blend blend, bool modulate) {
  (void)modulate;  // only the affine textured variants have a modulate-only form
  if constexpr (kTextured && !kPerspective)
    return modulate ? PickAffine<kDepth, true>(blend) : PickAffine<kDepth, false>(blend);
  switch (blend) {
    case Blend::kNone: return &Span<kTextured, kPerspective, kDepth, Blend::kNone>;
    case Blend::kOver: return &Span<kTextured, kPerspective, kDepth, Blend::kOver>;
    default: return &Span<kTextured, kPerspective, kDepth, Blend::kGeneric>;
  }
}

template <bool kTextured, bool kPerspective>
SpanFunction PickDepth(bool depth, Blend blend, bool modulate) {
  return depth ? PickBlend<kTextured, kPerspective, true>(blend, modulate)
               : PickBlend<kTextured, kPerspective, false>(blend, modulate);
}

// Operation 1 counts as reading nothing: as colour operation it rules out the texture for the
// whole stage, as alpha operation only for the alpha arguments. The source is in an argument's low
// four bits, so 0x12 still counts as a texture read (0x12 & 0xF = 2).
bool StageReadsTexture(const StageRecord& s) {
  if (s.colorOp == 1) return false;
  auto reads = [](uint32_t arg) { return (arg & 0xF) == 2; };
  return reads(s.colorArg1) || reads(s.colorArg2) ||
         (s.alphaOp != 1 && (reads(s.alphaArg1) || reads(s.alphaArg2)));
}

}  // namespace

// The game's pixel: bilinear levels, texture times diffuse, source alpha over the target, no
// depth, alpha test or write mask. Colour steps in four 32-bit lanes (B, G, R, A).
void SpanModulateOver(const SpanContext& c, int y, int x0, int x1) {
  // ShadeOne advances the state as it draws, so it must be called once for each x, in order.
  PixelSpan s = PixelSpanAt(c, y, x0);
  for (int x = x0; x < x1; ++x) s.ShadeOne(x);
}

// The lane variant needs bilinear levels (the plan is made per triangle, so this is checked per
// triangle too) and none of the states it leaves out.
static bool SuitsModulateOver(const DrawRecord& record, const SpanContext& c) {
  const RasterRecord& r = record.raster;
  // Each condition excludes something ShadeOne does not do. A depth buffer matters only if it is
  // tested or written, and level b only if its weight is nonzero.
  return IsModulateStage(record.stage) && r.blend && r.srcBlend == 5 && r.destBlend == 6 && r.blendOp == 1 &&
         !r.alphaTest && !r.flatShade && (r.colorWriteMask & 0xF) == 0xF &&
         !(record.depth.values && (r.depthTest || r.depthWrite)) && c.plan.a.level && c.plan.a.bilinear &&
         (!c.plan.weight || c.plan.b.bilinear);
}


// Tries the row form first, then the AVX2 form, then the per-pixel form. The processor check must
// stay, since AVX2 instructions fault on processors without them.
SpanFunction PickSpanFunction(const DrawRecord& record, bool perspective, const SpanContext& c) {
  if (!perspective && !record.levels.empty() && SuitsModulateOver(record, c))
    return SuitsRowSpans(c) ? &SpanModulateOverRows : (CpuHasAvx2() ? &SpanModulateOverWide : &SpanModulateOver);
  return PickSpanFunction(record, perspective);
}


SpanFunction PickSpanFunction(const DrawRecord& record, bool perspective) {
  const RasterRecord& r = record.raster;
  Blend blend = Blend::kNone;
  if (r.blend) {
    bool over = r.srcBlend == 5 && r.destBlend == 6 && r.blendOp == 1;
    blend = over ? Blend::kOver : Blend::kGeneric;
  }
  // Writing alone also needs the depth variant, even with the test off.
  bool depth = record.depth.values && (r.depthTest || r.depthWrite);
  // A stage that never reads its texture takes the untextured variant and saves the fetches; Span
  // then passes white as the texel.
  bool textured = !record.levels.empty() && StageReadsTexture(record.stage);
  bool modulate = IsModulateStage(record.stage);
  if (textured)
    return perspective ? PickDepth<true, true>(depth, blend, modulate) : PickDepth<true, false>(depth, blend, modulate);
  return perspective ? PickDepth<false, true>(depth, blend, modulate) : PickDepth<false, false>(depth, blend, modulate);
}

}  // namespace d3d9
