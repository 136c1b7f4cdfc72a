/*
 * Turns raw vertex memory into triangles ready for the rasteriser. AssembleTriangles decodes the
 * vertex format once, picks three indices per primitive and fetches each vertex, with transform
 * and lighting where they apply. Pre-transformed triangles then go out unchanged, while the others
 * are clipped in homogeneous space, split into a fan and mapped to the viewport. The stages share
 * no state beyond the record and layout passed to them, and results are appended to the caller's
 * vector.
 */
#include "d3d9/vertex_pipeline.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "d3d9/config.h"

namespace d3d9 {
namespace {

// A vertex in clip space, before the perspective divide.
struct ClipVertex {
  // Lerp walks these members as ten consecutive floats starting at x, so a new member must be a
  // float and the loop count there must change with it.
  float x, y, z, w;
  float r, g, b, a, u, v;
};

struct Layout {
  bool pretransformed = false;
  UINT diffuse = 0, tex = 0;  // byte offsets, 0 = absent (the position always comes first)
  bool hasDiffuse = false, hasTex = false;
  UINT stride = 0;
};

// Each set has a two-bit code from bit 16 up, and the codes do not follow the sizes: 0 means two
// floats, 1 three, 2 four and 3 one.
UINT TexCoordFloats(DWORD fvf, int set) {
  switch ((fvf >> (16 + 2 * set)) & 3) {
    case 1: return 3;
    case 2: return 4;
    case 3: return 1;
    default: return 2;
  }
}

bool DecodeLayout(DWORD fvf, Layout& l) {
  UINT offset = 0;
  switch (fvf & D3DFVF_POSITION_MASK) {
    case D3DFVF_XYZ: offset = 12; break;
    case D3DFVF_XYZRHW: offset = 16; l.pretransformed = true; break;
    case D3DFVF_XYZW: offset = 16; break;
    case D3DFVF_XYZB1: case D3DFVF_XYZB2: case D3DFVF_XYZB3: case D3DFVF_XYZB4: case D3DFVF_XYZB5:
      offset = 12 + 4 * (((fvf & D3DFVF_POSITION_MASK) - D3DFVF_XYZ) / 2);
      break;
    default: return false;
  }
  // The fields come in a fixed order, so each flag that is set moves everything after it, even for
  // fields that are not used. XYZ with normal, diffuse and one two-float set puts diffuse at 24
  // and texture coordinates at 28, for a stride of 36.
  if (fvf & D3DFVF_NORMAL) offset += 12;
  if (fvf & D3DFVF_PSIZE) offset += 4;
  if (fvf & D3DFVF_DIFFUSE) l.diffuse = offset, l.hasDiffuse = true, offset += 4;
  if (fvf & D3DFVF_SPECULAR) offset += 4;
  int sets = (int)((fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT);
  // The count field is four bits wide and can say up to 15, but a vertex format has at most eight
  // sets.
  if (sets > 8) return false;
  for (int i = 0; i < sets; ++i) {
    // Only the first set is read; the others just add to the stride.
    if (i == 0) l.tex = offset, l.hasTex = true;
    offset += 4 * TexCoordFloats(fvf, i);
  }
  l.stride = offset;
  return true;
}

float Clamp01(float f) { return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f); }

void SetColor(ClipVertex& v, DWORD c) {
  v.a = (float)(c >> 24) / 255.0f, v.r = (float)((c >> 16) & 0xFF) / 255.0f;
  v.g = (float)((c >> 8) & 0xFF) / 255.0f, v.b = (float)(c & 0xFF) / 255.0f;
}

D3DCOLORVALUE Source(const VertexRecord& rec, DWORD source, const D3DCOLORVALUE& material,
                     const ClipVertex& vertexColor, bool hasDiffuse) {
  // The vertex colour is used only if colour-per-vertex is on, the source asks for it and the
  // format has a diffuse field. Every other case falls back to the material.
  if (rec.colorVertex && source == D3DMCS_COLOR1 && hasDiffuse)
    return {vertexColor.r, vertexColor.g, vertexColor.b, vertexColor.a};
  return material;
}

// Without lights, a lit vertex is its emissive colour plus the ambient light it reflects.
void Light(const VertexRecord& rec, ClipVertex& v, bool hasDiffuse) {
  // All three sources must be read before v is written, since each may be the vertex colour that
  // the lines below overwrite.
  D3DCOLORVALUE diffuse = Source(rec, rec.diffuseSource, rec.material.Diffuse, v, hasDiffuse);
  D3DCOLORVALUE ambient = Source(rec, rec.ambientSource, rec.material.Ambient, v, hasDiffuse);
  D3DCOLORVALUE emissive = Source(rec, rec.emissiveSource, rec.material.Emissive, v, hasDiffuse);
  ClipVertex global{};
  SetColor(global, rec.ambient);
  v.r = Clamp01(emissive.r + global.r * ambient.r);
  v.g = Clamp01(emissive.g + global.g * ambient.g);
  v.b = Clamp01(emissive.b + global.b * ambient.b);
  // Alpha comes from the diffuse source alone; the ambient light and emissive terms do not touch
  // it.
  v.a = Clamp01(diffuse.a);
}

ClipVertex Fetch(const VertexRecord& rec, const Layout& l, const uint8_t* p) {
  ClipVertex v{};
  float pos[4] = {0, 0, 0, 1};
  // Three-float positions keep the preset w of 1, which lets the matrix apply its translation row.
  // Copying with memcpy puts no alignment demand on the application's data.
  std::memcpy(pos, p, (l.pretransformed || (rec.fvf & D3DFVF_POSITION_MASK) == D3DFVF_XYZW) ? 16 : 12);
  if (l.hasDiffuse) {
    DWORD c;
    std::memcpy(&c, p + l.diffuse, 4);
    SetColor(v, c);
  } else {
    v.r = v.g = v.b = v.a = 1.0f;
  }
  if (l.hasTex) std::memcpy(&v.u, p + l.tex, 8);
  if (l.pretransformed) {
    // Here w holds the reciprocal the application supplied, not a clip-space w. Returning now
    // skips both the matrix and the lighting.
    v.x = pos[0], v.y = pos[1], v.z = pos[2], v.w = pos[3];
    return v;
  }
  const D3DMATRIX& m = rec.worldViewProjection;
  v.x = pos[0] * m._11 + pos[1] * m._21 + pos[2] * m._31 + pos[3] * m._41;
  v.y = pos[0] * m._12 + pos[1] * m._22 + pos[2] * m._32 + pos[3] * m._42;
  v.z = pos[0] * m._13 + pos[1] * m._23 + pos[2] * m._33 + pos[3] * m._43;
  v.w = pos[0] * m._14 + pos[1] * m._24 + pos[2] * m._34 + pos[3] * m._44;
  // Lighting comes after the vertex colour is loaded, because Source may read it from v.
  if (rec.lighting) Light(rec, v, l.hasDiffuse);
  return v;
}

// Divides by w and maps to pixels, with y flipped because screen rows grow downwards. In a 640x480
// viewport at the origin, x = 1, y = 1, w = 2 lands at 480, 120. The w plane in clipping keeps the
// divisor away from zero.
ScreenVertex ToScreen(const VertexRecord& rec, const ClipVertex& c) {
  const D3DVIEWPORT9& vp = rec.viewport;
  float rhw = 1.0f / c.w;
  ScreenVertex s;
  s.x = (float)vp.X + (1.0f + c.x * rhw) * (float)vp.Width * 0.5f;
  s.y = (float)vp.Y + (1.0f - c.y * rhw) * (float)vp.Height * 0.5f;
  s.z = vp.MinZ + c.z * rhw * (vp.MaxZ - vp.MinZ);
  s.rhw = rhw;
  s.r = c.r, s.g = c.g, s.b = c.b, s.a = c.a, s.u = c.u, s.v = c.v;
  return s;
}

ScreenVertex Pretransformed(const ClipVertex& c) {
  return {c.x, c.y, c.z, c.w, c.r, c.g, c.b, c.a, c.u, c.v};
}

// Signed distances to the clip planes: inside when >= 0. The far plane is z <= w, so z = w is in.
constexpr int kPlaneCount = 7;
// Planes 2 to 5 are the widened sides of the view, and the last one keeps w positive for the
// divide in ToScreen.
float PlaneDistance(const ClipVertex& v, int plane, float gx, float gy) {
  switch (plane) {
    case 0: return v.z;
    case 1: return v.w - v.z;
    case 2: return gx * v.w + v.x;
    case 3: return gx * v.w - v.x;
    case 4: return gy * v.w + v.y;
    case 5: return gy * v.w - v.y;
    default: return v.w - 1e-6f;
  }
}

// Interpolating before the divide keeps colours and texture coordinates linear along the cut edge.
ClipVertex Lerp(const ClipVertex& a, const ClipVertex& b, float t) {
  const float* pa = &a.x;
  const float* pb = &b.x;
  ClipVertex out;
  float* po = &out.x;
  for (int i = 0; i < 10; ++i) po[i] = pa[i] + (pb[i] - pa[i]) * t;
  return out;
}

void ClipAndEmit(const VertexRecord& rec, const ClipVertex tri[3], std::vector<ScreenVertex>& out) {
  // Half the viewport width times gx is kGuardBand, so the side planes lie that many pixels from
  // the viewport's centre. The max avoids dividing by zero for an empty viewport.
  float gx = 2.0f * kGuardBand / std::max(1.0f, (float)rec.viewport.Width);
  float gy = 2.0f * kGuardBand / std::max(1.0f, (float)rec.viewport.Height);
  bool inside = true;
  for (int p = 0; p < kPlaneCount && inside; ++p)
    for (int i = 0; i < 3; ++i)
      if (PlaneDistance(tri[i], p, gx, gy) < 0.0f) inside = false;
  if (inside) {
    for (int i = 0; i < 3; ++i) out.push_back(ToScreen(rec, tri[i]));
    return;
  }
  // Each plane adds at most one corner to a convex polygon, so seven planes turn three corners
  // into ten at most.
  ClipVertex buf[2][16];
  int count = 3;
  std::copy(tri, tri + 3, buf[0]);
  int cur = 0;
  for (int p = 0; p < kPlaneCount && count >= 3; ++p) {
    int n = 0;
    for (int i = 0; i < count; ++i) {
      const ClipVertex& a = buf[cur][i];
      const ClipVertex& b = buf[cur][(i + 1) % count];
      float da = PlaneDistance(a, p, gx, gy), db = PlaneDistance(b, p, gx, gy);
      if (da >= 0.0f) buf[1 - cur][n++] = a;
      // The edge crosses the plane, so the signs differ and da - db is not zero. With da = 3 and
      // db = -1 the new corner lies at t = 0.75.
      if ((da >= 0.0f) != (db >= 0.0f) && n < 16) buf[1 - cur][n++] = Lerp(a, b, da / (da - db));
    }
    count = n;
    cur = 1 - cur;
  }
  // The remaining polygon is convex and is split as a fan from corner 0, so five corners give
  // three triangles in the same winding. Fewer than three corners emit nothing.
  for (int i = 1; i + 1 < count; ++i) {
    out.push_back(ToScreen(rec, buf[cur][0]));
    out.push_back(ToScreen(rec, buf[cur][i]));
    out.push_back(ToScreen(rec, buf[cur][i + 1]));
  }
}

// Pre-transformed vertices are not clipped (the rasteriser keeps to the viewport), but
// coordinates beyond what fixed point can hold are dropped.
bool Representable(const ClipVertex& v) {
  constexpr float kLimit = 1.0e6f;
  // A NaN coordinate fails these comparisons too, so it is dropped with the oversized ones.
  return std::fabs(v.x) < kLimit && std::fabs(v.y) < kLimit;
}

}  // namespace

UINT FvfStride(DWORD fvf) {
  Layout l;
  return DecodeLayout(fvf, l) ? l.stride : 0;
}

bool AssembleTriangles(const VertexRecord& rec, D3DPRIMITIVETYPE type, UINT primitiveCount,
                       const void* data, UINT stride, std::vector<ScreenVertex>& out) {
  Layout l;
  if (!DecodeLayout(rec.fvf, l)) return false;
  // Both refusals come before the loop, so a false return leaves out untouched.
  if (type != D3DPT_TRIANGLELIST && type != D3DPT_TRIANGLESTRIP && type != D3DPT_TRIANGLEFAN) return false;
  const uint8_t* base = static_cast<const uint8_t*>(data);
  auto at = [&](UINT i) { return Fetch(rec, l, base + (size_t)i * stride); };
  // The data must hold 3 * primitiveCount vertices for a list and primitiveCount + 2 for a strip
  // or fan. Offsets within a vertex come from the format, but the step between vertices is the
  // caller's stride.
  for (UINT t = 0; t < primitiveCount; ++t) {
    UINT i0, i1, i2;
    if (type == D3DPT_TRIANGLELIST) i0 = 3 * t, i1 = 3 * t + 1, i2 = 3 * t + 2;
    else if (type == D3DPT_TRIANGLEFAN) i0 = 0, i1 = t + 1, i2 = t + 2;
    else if (t % 2 == 0) i0 = t, i1 = t + 1, i2 = t + 2;
    else i0 = t + 1, i1 = t, i2 = t + 2;  // odd strip triangles keep the winding of the first
    ClipVertex tri[3] = {at(i0), at(i1), at(i2)};
    if (l.pretransformed) {
      if (Representable(tri[0]) && Representable(tri[1]) && Representable(tri[2]))
        for (const ClipVertex& v : tri) out.push_back(Pretransformed(v));
    } else {
      ClipAndEmit(rec, tri, out);
    }
  }
  return true;
}

}  // namespace d3d9
