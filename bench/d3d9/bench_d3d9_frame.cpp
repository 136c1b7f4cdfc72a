// The game's play-screen frame through the software device, against SDL2's software renderer
// drawing the same scene (SDL_RenderGeometry with per-vertex colour; SDL_RenderCopy with colour
// modulation per quad and nearest filtering). Also fill rate, clear, present and the fixed cost
// of a draw call.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "frame_scene.h"

namespace {

// Builds the scene on first use and hands the same one to each Direct3D benchmark, so window,
// device and texture creation stay out of the timed loops. Device states set by one benchmark are
// still there when the next one starts. A failed Open aborts, because the callers use the pointer
// without a check.
bench::FrameScene* Scene() {
  static bench::FrameScene* scene = [] {
    auto* s = new bench::FrameScene();
    if (!s->Open()) std::abort();
    return s;
  }();
  return scene;
}

void BM_FrameRender(benchmark::State& state) {
  bench::FrameScene* s = Scene();
  for (auto _ : state) s->Render();
  // Render resets drawCalls at its start, so this is the count for one frame, 29, and not a sum
  // over the iterations.
  state.counters["draws"] = s->drawCalls;
}
BENCHMARK(BM_FrameRender)->Unit(benchmark::kMicrosecond);

void BM_FramePresent(benchmark::State& state) {
  bench::FrameScene* s = Scene();
  // One frame is drawn before timing starts, so the loop measures Present alone.
  s->Render();
  for (auto _ : state) s->Present();
}
BENCHMARK(BM_FramePresent)->Unit(benchmark::kMicrosecond);

void BM_FrameRenderAndPresent(benchmark::State& state) {
  bench::FrameScene* s = Scene();
  for (auto _ : state) {
    s->Render();
    s->Present();
  }
}
BENCHMARK(BM_FrameRenderAndPresent)->Unit(benchmark::kMicrosecond);

void BM_Clear(benchmark::State& state) {
  IDirect3DDevice9* d = Scene()->device;
  // With a count of 0 and no rectangles the whole target is cleared. Only the colour is touched,
  // so the depth and stencil arguments have no effect.
  for (auto _ : state) d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
}
BENCHMARK(BM_Clear)->Unit(benchmark::kMicrosecond);

// A full-target textured, vertex-coloured, blended quad, bilinear with mipmaps.
void BM_FillRateTexturedBlended(benchmark::State& state) {
  bench::FrameScene* s = Scene();
  IDirect3DDevice9* d = s->device;
  s->Render();  // leaves the game's states set
  // The field order has to match the FVF set below: position with rhw, colour, then one texture
  // coordinate pair, 28 bytes in all.
  struct V { float x, y, z, rhw; D3DCOLOR c; float u, v; };
  const float n = bench::kFrameSize;
  // Coordinates up to 4 repeat the 128-texel font texture four times: 512 texels over 600 pixels,
  // about 0.85 texel per pixel. The 0xC0 alpha keeps the blend from reducing to a plain copy.
  V q[4] = {{0, 0, 0, 1, 0xC0FFFFFF, 0, 0}, {n, 0, 0, 1, 0xC0FFFFFF, 4, 0}, {0, n, 0, 1, 0xC0FFFFFF, 0, 4},
            {n, n, 0, 1, 0xC0FFFFFF, 4, 4}};
  d->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1);
  // Render leaves the sampler on clamp. Without wrap, everything past coordinate 1 would smear the
  // edge texels.
  d->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
  d->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP);
  d->SetTexture(0, s->font);
  // The scene is opened and closed outside the loop, so only the draw call is timed.
  d->BeginScene();
  for (auto _ : state) d->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, q, sizeof(V));
  d->EndScene();
  d->SetTexture(0, nullptr);
  // One iteration covers 600 x 600 = 360000 pixels, or 0.36 Mpixel. kIsRate divides the total by
  // the elapsed time, so 1000 iterations in one second report 360.
  state.counters["Mpixel/s"] =
      benchmark::Counter((double)state.iterations() * n * n / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FillRateTexturedBlended)->Unit(benchmark::kMicrosecond);

// The fixed cost of a draw call: a quad covering a single pixel.
void BM_DrawCallFixedCost(benchmark::State& state) {
  bench::FrameScene* s = Scene();
  IDirect3DDevice9* d = s->device;
  s->Render();
  struct V { float x, y, z, rhw; D3DCOLOR c; float u, v; };
  // Direct3D 9 puts pixel centres at whole coordinates and fills top and left edges only, so a
  // quad from 10 to 11 covers just pixel (10, 10).
  V q[4] = {{10, 10, 0, 1, ~0u, 0, 0}, {11, 10, 0, 1, ~0u, 1, 0}, {10, 11, 0, 1, ~0u, 0, 1}, {11, 11, 0, 1, ~0u, 1, 1}};
  d->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1);
  // Blending, filtering and stage states are those Render left behind, so the call is measured
  // under the frame's own settings.
  d->SetTexture(0, s->brick);
  d->BeginScene();
  for (auto _ : state) d->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, q, sizeof(V));
  d->EndScene();
  d->SetTexture(0, nullptr);
}
BENCHMARK(BM_DrawCallFixedCost)->Unit(benchmark::kNanosecond);

// A floor to compare clear plus present with: one fill and one copy of 600 x 600 x 4 = 1440000
// bytes, with no graphics API involved.
void BM_MemsetClearMemcpyPresentBaseline(benchmark::State& state) {
  std::vector<uint32_t> a(bench::kFrameSize * bench::kFrameSize), b(a.size());
  for (auto _ : state) {
    std::memset(a.data(), 0x20, a.size() * 4);
    std::memcpy(b.data(), a.data(), a.size() * 4);
    // Makes the copied pixels count as used, so the optimiser can't drop the copy.
    benchmark::DoNotOptimize(b.data());
  }
}
BENCHMARK(BM_MemsetClearMemcpyPresentBaseline)->Unit(benchmark::kMicrosecond);

// ---- The peer: SDL2's software renderer, same scene ----------------------------------------

struct SdlScene {
  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture *brick = nullptr, *ball = nullptr, *bar = nullptr, *font = nullptr;
  SdlScene() {
    // The order matters: the renderer draws into this surface, and the textures made afterwards
    // belong to that renderer.
    target = SDL_CreateRGBSurfaceWithFormat(0, bench::kFrameSize, bench::kFrameSize, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(target);
    // Sizes and seeds equal those FrameScene::Open passes to MakeTexture, so both sides sample the
    // same top-level texels.
    brick = Make(32, 1), ball = Make(16, 2), bar = Make(32, 3), font = Make(128, 4);
  }
  // Hashes position and seed into the colour bits and fixes alpha at 0xC0, so blending has work to
  // do. For x = 0, y = 0 and seed 1 the product is 0x9E3779B1, which gives the texel 0xC09E3779.
  SDL_Texture* Make(int size, uint32_t seed) {
    std::vector<uint32_t> px((size_t)size * size);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        px[(size_t)y * size + x] = 0xC0000000u | (((uint32_t)(x * 37 + y * 91) + seed) * 2654435761u >> 8);
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size, size);
    SDL_UpdateTexture(t, nullptr, px.data(), size * 4);
    // For textured draws SDL takes the blend mode from the texture, not from the renderer's draw
    // blend mode.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
  }
};

SdlScene* Sdl() {
  static SdlScene* s = new SdlScene();
  return s;
}

// Two triangles share the diagonal between corners 1 and 2. The tint is repeated on all four
// corners, so it stays constant across the quad.
void GeometryQuad(SDL_Renderer* r, SDL_Texture* t, float x, float y, float w, float h, SDL_Color c) {
  SDL_Vertex v[4] = {{{x, y}, c, {0, 0}}, {{x + w, y}, c, {1, 0}}, {{x, y + h}, c, {0, 1}}, {{x + w, y + h}, c, {1, 1}}};
  const int idx[6] = {0, 1, 2, 1, 3, 2};
  SDL_RenderGeometry(r, t, v, 4, idx, 6);
}

void SdlFrameGeometry(SdlScene* s) {
  SDL_Renderer* r = s->renderer;
  SDL_SetRenderDrawColor(r, 0x10, 0x18, 0x30, 0xFF);
  SDL_RenderClear(r);
  // 285 is the centre 300 less half a brick, so brick 0 has its corner at (435, 285) and its
  // middle at (450, 300). Blue climbs from 0x40 to 0xA0 at i = 24 and fits its byte.
  for (int i = 0; i < 25; ++i) {
    float a = 6.2831853f * i / 25;
    GeometryQuad(r, s->brick, 285 + 150 * std::cos(a), 285 + 150 * std::sin(a), 30, 30,
                 SDL_Color{0xFF, 0x80, (Uint8)(0x40 + i * 4), 0xE0});
  }
  SDL_Vertex paddle[12];
  for (int i = 0; i < 6; ++i) {
    float a = 1.2f + 0.08f * i, c = std::cos(a), sn = std::sin(a);
    paddle[2 * i] = {{300 + 250 * c, 300 + 250 * sn}, {0x80, 0xC0, 0xFF, 0xFF}, {i / 5.0f, 0}};
    paddle[2 * i + 1] = {{300 + 265 * c, 300 + 265 * sn}, {0x80, 0xC0, 0xFF, 0xFF}, {i / 5.0f, 1}};
  }
  int idx[30];
  // SDL_RenderGeometry takes triangle lists, so the 12-vertex strip is spelled out as 10
  // triangles: 0 1 2, then 1 2 3, up to 9 10 11.
  for (int t = 0; t < 10; ++t) idx[3 * t] = t, idx[3 * t + 1] = t + 1, idx[3 * t + 2] = t + 2;
  SDL_RenderGeometry(r, s->brick, paddle, 12, idx, 30);
  GeometryQuad(r, s->ball, 340, 220, 18, 18, SDL_Color{0xFF, 0xFF, 0xFF, 0xFF});
  // Five quads side by side span 20 to 170, the same area that Render fills with one wrapped quad.
  for (int k = 0; k < 5; ++k) GeometryQuad(r, s->bar, 20.0f + 30 * k, 550, 30, 30, SDL_Color{0xFF, 0xFF, 0xFF, 0xFF});
  for (int g = 0; g < 24; ++g) GeometryQuad(r, s->font, 20.0f + g * 10, 20, 10, 16, SDL_Color{0xFF, 0xFF, 0, 0xFF});
  // SDL may queue draw commands. Presenting flushes them, so their cost falls inside the timed
  // iteration.
  SDL_RenderPresent(r);
}

void SdlFrameCopy(SdlScene* s) {
  SDL_Renderer* r = s->renderer;
  SDL_SetRenderDrawColor(r, 0x10, 0x18, 0x30, 0xFF);
  SDL_RenderClear(r);
  // Colour and alpha modulation are kept on the texture, so they are set before each copy. The
  // brick texture serves two different tints and would otherwise keep the previous one.
  auto copy = [&](SDL_Texture* t, float x, float y, float w, float h, Uint8 cr, Uint8 cg, Uint8 cb, Uint8 ca) {
    SDL_SetTextureColorMod(t, cr, cg, cb);
    SDL_SetTextureAlphaMod(t, ca);
    SDL_FRect d = {x, y, w, h};
    SDL_RenderCopyF(r, t, nullptr, &d);
  };
  for (int i = 0; i < 25; ++i) {
    float a = 6.2831853f * i / 25;
    copy(s->brick, 285 + 150 * std::cos(a), 285 + 150 * std::sin(a), 30, 30, 0xFF, 0x80, (Uint8)(0x40 + i * 4), 0xE0);
  }
  // RenderCopyF draws upright rectangles only, so five small ones with the paddle's tint take the
  // place of the curved strip.
  for (int k = 0; k < 5; ++k) copy(s->brick, 300 + 30 * (float)std::cos(1.2 + 0.08 * k), 550, 20, 15, 0x80, 0xC0, 0xFF, 0xFF);
  copy(s->ball, 340, 220, 18, 18, 0xFF, 0xFF, 0xFF, 0xFF);
  for (int k = 0; k < 5; ++k) copy(s->bar, 20.0f + 30 * k, 550, 30, 30, 0xFF, 0xFF, 0xFF, 0xFF);
  for (int g = 0; g < 24; ++g) copy(s->font, 20.0f + g * 10, 20, 10, 16, 0xFF, 0xFF, 0, 0xFF);
  SDL_RenderPresent(r);
}

void BM_Sdl2Geometry(benchmark::State& state) {
  SdlScene* s = Sdl();
  // Sdl() has already built the target and textures, so each iteration is one whole frame from
  // clear to present.
  for (auto _ : state) SdlFrameGeometry(s);
}
BENCHMARK(BM_Sdl2Geometry)->Unit(benchmark::kMicrosecond);

void BM_Sdl2Copy(benchmark::State& state) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SdlScene* s = Sdl();
  for (auto _ : state) SdlFrameCopy(s);
}
BENCHMARK(BM_Sdl2Copy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
