// Per-pixel arithmetic on 8-bit channels: the texture-stage combiner, alpha test and blending.
#pragma once

#include <cstdint>

#include "d3d9/draw_state.h"

namespace d3d9 {

// a*b/255, rounded to nearest, exact for all 8-bit inputs.
inline uint32_t Mul255(uint32_t a, uint32_t b) {
  uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

inline uint32_t Sat(uint32_t v) { return v > 255 ? 255 : v; }

inline uint32_t ChannelOf(uint32_t c, int shift) { return (c >> shift) & 0xFF; }

// Selects a stage argument with its modifiers; returns ARGB.
inline uint32_t StageArg(uint32_t arg, uint32_t diffuse, uint32_t texture, uint32_t current,
                         uint32_t factor) {
  uint32_t v;
  switch (arg & 0xF) {
    case 0: v = diffuse; break;
    case 1: v = current; break;
    case 2: v = texture; break;
    case 3: v = factor; break;
    default: v = 0; break;  // specular and temporaries are not kept: black
  }
  if (arg & 0x10) v = ~v;
  if (arg & 0x20) v = (v >> 24) * 0x01010101u;
  return v;
}

// Applies a colour operation to each of the three colour channels (or the alpha channel alone).
inline uint32_t StageOpChannel(uint32_t op, uint32_t a, uint32_t b) {
  switch (op) {
    case 2: return a;                         // select arg 1
    case 3: return b;                         // select arg 2
    case 4: return Mul255(a, b);              // modulate
    case 5: return Sat(Mul255(a, b) * 2);     // modulate 2x
    case 6: return Sat(Mul255(a, b) * 4);     // modulate 4x
    case 7: return Sat(a + b);                // add
    default: return a;
  }
}

// Stage 0 of the fixed-function combiner. The current colour entering it is the diffuse colour.
inline uint32_t CombineStage(const StageRecord& st, uint32_t diffuse, uint32_t texture, uint32_t factor) {
  if (st.colorOp == 1) return diffuse;  // the whole stage is off
  uint32_t c1 = StageArg(st.colorArg1, diffuse, texture, diffuse, factor);
  uint32_t c2 = StageArg(st.colorArg2, diffuse, texture, diffuse, factor);
  uint32_t rgb = StageOpChannel(st.colorOp, ChannelOf(c1, 16), ChannelOf(c2, 16)) << 16 |
                 StageOpChannel(st.colorOp, ChannelOf(c1, 8), ChannelOf(c2, 8)) << 8 |
                 StageOpChannel(st.colorOp, ChannelOf(c1, 0), ChannelOf(c2, 0));
  uint32_t alpha;
  if (st.alphaOp == 1) {
    alpha = diffuse >> 24;
  } else {
    uint32_t a1 = StageArg(st.alphaArg1, diffuse, texture, diffuse, factor) >> 24;
    uint32_t a2 = StageArg(st.alphaArg2, diffuse, texture, diffuse, factor) >> 24;
    alpha = StageOpChannel(st.alphaOp, a1, a2);
  }
  return alpha << 24 | rgb;
}

inline bool Compare(uint32_t func, uint32_t value, uint32_t reference) {
  switch (func) {
    case 1: return false;
    case 2: return value < reference;
    case 3: return value == reference;
    case 4: return value <= reference;
    case 5: return value > reference;
    case 6: return value != reference;
    case 7: return value >= reference;
    default: return true;
  }
}

// The blend factor for one channel (`shift` 24 = alpha).
inline uint32_t BlendFactor(uint32_t mode, uint32_t src, uint32_t dst, int shift) {
  switch (mode) {
    case 1: return 0;
    case 2: return 255;
    case 3: return ChannelOf(src, shift);
    case 4: return 255 - ChannelOf(src, shift);
    case 5: return src >> 24;
    case 6: return 255 - (src >> 24);
    case 7: return dst >> 24;
    case 8: return 255 - (dst >> 24);
    case 9: return ChannelOf(dst, shift);
    case 10: return 255 - ChannelOf(dst, shift);
    default: return 255;
  }
}

inline uint32_t BlendChannel(const RasterRecord& r, uint32_t src, uint32_t dst, int shift) {
  uint32_t s = ChannelOf(src, shift), d = ChannelOf(dst, shift);
  uint32_t fs = BlendFactor(r.srcBlend, src, dst, shift), fd = BlendFactor(r.destBlend, src, dst, shift);
  int ts = (int)(s * fs), td = (int)(d * fd), v;
  switch (r.blendOp) {
    case 2: v = ts - td; break;
    case 3: v = td - ts; break;
    case 4: return s < d ? s : d;
    case 5: return s > d ? s : d;
    default: v = ts + td; break;
  }
  if (v <= 0) return 0;
  v = (v + 127) / 255;
  return v > 255 ? 255 : (uint32_t)v;
}

inline uint32_t BlendGeneric(const RasterRecord& r, uint32_t src, uint32_t dst) {
  return BlendChannel(r, src, dst, 24) << 24 | BlendChannel(r, src, dst, 16) << 16 |
         BlendChannel(r, src, dst, 8) << 8 | BlendChannel(r, src, dst, 0);
}

// The four channels of an ARGB colour in four 16-bit lanes, and back.
inline uint64_t ExpandLanes(uint32_t c) {
  uint64_t x = c;
  x = (x | (x << 16)) & 0x0000FFFF0000FFFFull;
  return (x | (x << 8)) & 0x00FF00FF00FF00FFull;
}
inline uint32_t PackLanes(uint64_t x) {
  x = (x | (x >> 8)) & 0x0000FFFF0000FFFFull;
  return (uint32_t)(x | (x >> 16));
}

// Source alpha over the destination, all channels at once: s*a + d*(255-a) never exceeds 65025,
// so each sum fits its lane, and the division by 255 rounds exactly as BlendGeneric's does.
[[gnu::always_inline]] inline uint32_t BlendOver(uint32_t src, uint32_t dst) {
  uint64_t a = src >> 24;
  uint64_t t = ExpandLanes(src) * a + ExpandLanes(dst) * (255 - a) + 0x0080008000800080ull;
  return PackLanes(((t + ((t >> 8) & 0x00FF00FF00FF00FFull)) >> 8) & 0x00FF00FF00FF00FFull);
}

// Texture times diffuse for colour and alpha, the game's usual stage.
[[gnu::always_inline]] inline uint32_t ModulateArgb(uint32_t a, uint32_t b) {
  return Mul255(a >> 24, b >> 24) << 24 | Mul255((a >> 16) & 0xFF, (b >> 16) & 0xFF) << 16 |
         Mul255((a >> 8) & 0xFF, (b >> 8) & 0xFF) << 8 | Mul255(a & 0xFF, b & 0xFF);
}

// True when stage 0 modulates texture and diffuse for both colour and alpha.
inline bool IsModulateStage(const StageRecord& s) {
  auto pair = [](uint32_t a1, uint32_t a2) { return (a1 == 2 && a2 == 0) || (a1 == 0 && a2 == 2); };
  return s.colorOp == 4 && s.alphaOp == 4 && pair(s.colorArg1, s.colorArg2) && pair(s.alphaArg1, s.alphaArg2);
}

// Expands the 4-bit colour write mask (R, G, B, A) to an ARGB bit mask.
inline uint32_t WriteMaskBits(uint32_t mask) {
  return ((mask & 1) ? 0x00FF0000u : 0) | ((mask & 2) ? 0x0000FF00u : 0) |
         ((mask & 4) ? 0x000000FFu : 0) | ((mask & 8) ? 0xFF000000u : 0);
}

}  // namespace d3d9
