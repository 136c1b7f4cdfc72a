// Knobs of the software device, in one place.
#pragma once

#include <cstdint>

namespace d3d9 {

// Sub-pixel precision of vertex positions in the rasteriser (bits after the binary point).
constexpr int kSubPixelBits = 4;
// Vertices beyond this many pixels from the viewport are clipped geometrically first, so that
// the fixed-point edge functions never overflow.
constexpr float kGuardBand = 8192.0f;
// Largest texture and render-target side the device accepts.
constexpr uint32_t kMaxTextureSize = 4096;
// Texture memory reported by GetAvailableTextureMem.
constexpr uint32_t kTextureMemoryBytes = 512u * 1024u * 1024u;
// Display sizes offered as full-screen modes, when they fit the screen.
struct ModeSize { uint32_t width, height; };
constexpr ModeSize kCommonModeSizes[] = {
    {640, 480},   {720, 480},   {800, 600},   {1024, 768},  {1152, 864},  {1280, 720},
    {1280, 800},  {1280, 960},  {1280, 1024}, {1360, 768},  {1366, 768},  {1440, 900},
    {1600, 900},  {1600, 1200}, {1680, 1050}, {1920, 1080}, {1920, 1200}, {2560, 1440},
    {2560, 1600}, {3840, 2160}};
// Texture stages and samplers the device keeps state for (only stage 0 is rendered).
constexpr int kStageCount = 8;
constexpr int kSamplerCount = 16;
constexpr int kTransformCount = 512;

}  // namespace d3d9
