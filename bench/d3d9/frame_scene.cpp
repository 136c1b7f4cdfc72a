/*
 * Sets up a window, a Direct3D 9 device and four patterned textures, then draws an identical frame
 * on each call so that measurements can be compared. Open has to succeed before Render or Present
 * is called, and Close releases whatever Open managed to create. Render sets the states it relies
 * on and issues 29 draws. The ring, paddle, ball and bar pass through an orthographic projection,
 * while the text line is given directly in screen coordinates. Vertices are passed from memory
 * with each draw, so there are no vertex buffers to keep.
 */
#include "frame_scene.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace bench {
namespace {

// Must stay in step with D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1: 12 + 4 + 8 = 24 bytes, which
// is also the stride passed to the draws.
struct GameVertex { float x, y, z; D3DCOLOR c; float u, v; };         // 0x142
// The rhw field marks the position as already transformed, so the matrices are skipped. The stride
// is 28 bytes.
struct ScreenVertex { float x, y, z, rhw; D3DCOLOR c; float u, v; };  // 0x144

IDirect3DTexture9* MakeTexture(IDirect3DDevice9* d, UINT size, uint32_t seed) {
  IDirect3DTexture9* t = nullptr;
  // A level count of 0 asks for the full mip chain, for example six levels for size 32. The caller
  // owns the returned reference, and null means creation failed.
  if (FAILED(d->CreateTexture(size, size, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t, nullptr))) return nullptr;
  for (UINT l = 0; l < t->GetLevelCount(); ++l) {
    D3DLOCKED_RECT lr;
    t->LockRect(l, &lr, nullptr, 0);
    // The side halves per level and is held at 1 or more. Each level gets the pattern computed
    // afresh, not a reduction of the level above.
    UINT s = size >> l ? size >> l : 1;
    for (UINT y = 0; y < s; ++y)
      for (UINT x = 0; x < s; ++x) {
        uint32_t v = (x * 37 + y * 91 + seed) * 2654435761u;
        // Pitch is in bytes and may exceed the row's width, hence the division by 4 to step in
        // pixels.
        static_cast<uint32_t*>(lr.pBits)[y * (lr.Pitch / 4) + x] = 0xC0000000u | (v >> 8);
      }
    t->UnlockRect(l);
  }
  return t;
}

// Maps l..r to -1..1 and b..t to -1..1 for row vectors, with the offsets in the fourth row. With l
// = -0.5 and r = 599.5, x = -0.5 gives -1 and x = 599.5 gives 1.
D3DMATRIX OrthoOffCenter(float l, float r, float b, float t) {
  D3DMATRIX m = {};
  m._11 = 2.0f / (r - l), m._22 = 2.0f / (t - b), m._33 = 1.0f, m._44 = 1.0f;
  m._41 = (l + r) / (l - r), m._42 = (t + b) / (b - t);
  return m;
}

// Corners run in strip order: top left, top right, bottom left, bottom right. DrawPrimitiveUP is
// done with the array when it returns, so a local one will do. A u1 above 1 repeats the texture
// under wrap addressing.
void Quad(IDirect3DDevice9* d, float x, float y, float w, float h, D3DCOLOR c, float u1, float v1) {
  GameVertex v[4] = {{x, y, 0, c, 0, 0}, {x + w, y, 0, c, u1, 0}, {x, y + h, 0, c, 0, v1}, {x + w, y + h, 0, c, u1, v1}};
  d->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(GameVertex));
}

}  // namespace

// On false, the members made so far stay set for Close to release.
bool FrameScene::Open() {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "BenchFrame";
  RegisterClassA(&wc);
  window = CreateWindowExA(0, "BenchFrame", "bench", WS_POPUP, 0, 0, kFrameSize, kFrameSize, nullptr, nullptr,
                           nullptr, nullptr);
  ShowWindow(window, SW_SHOW);
  d3d = Direct3DCreate9(D3D_SDK_VERSION);
  if (!window || !d3d) return false;
  D3DPRESENT_PARAMETERS pp = {};
  pp.BackBufferWidth = pp.BackBufferHeight = kFrameSize;
  pp.BackBufferFormat = D3DFMT_X8R8G8B8;
  pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
  pp.hDeviceWindow = window;
  pp.Windowed = TRUE;
  // Presents without waiting for the display's refresh, which would otherwise dominate the
  // timings.
  pp.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
  if (FAILED(d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, &device)))
    return false;
  brick = MakeTexture(device, 32, 1);
  ball = MakeTexture(device, 16, 2);
  bar = MakeTexture(device, 32, 3);
  font = MakeTexture(device, 128, 4);
  return brick && ball && bar && font;
}

// Releases in reverse order of creation, with the window last because the device presents into it.
// The null checks allow for an Open that stopped early. The pointers are not reset, so call it
// once per Open.
void FrameScene::Close() {
  for (IDirect3DTexture9* t : {brick, ball, bar, font})
    if (t) t->Release();
  if (device) device->Release();
  if (d3d) d3d->Release();
  if (window) DestroyWindow(window);
}

void FrameScene::Render() {
  IDirect3DDevice9* d = device;
  drawCalls = 0;
  d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF101830, 1.0f, 0);
  d->BeginScene();
  D3DMATRIX identity = {};
  identity._11 = identity._22 = identity._33 = identity._44 = 1.0f;
  // The half-pixel shift lines whole coordinates up with Direct3D 9 pixel centres, so these quads
  // land on the same grid as the pre-transformed text.
  D3DMATRIX ortho = OrthoOffCenter(-0.5f, kFrameSize - 0.5f, kFrameSize - 0.5f, -0.5f);
  d->SetTransform(D3DTS_WORLD, &identity);
  d->SetTransform(D3DTS_VIEW, &identity);
  d->SetTransform(D3DTS_PROJECTION, &ortho);
  d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  d->SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD);
  d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  d->SetRenderState(D3DRS_ZENABLE, FALSE);
  d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  d->SetRenderState(D3DRS_LIGHTING, FALSE);
  d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  d->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  for (D3DSAMPLERSTATETYPE s : {D3DSAMP_MINFILTER, D3DSAMP_MAGFILTER, D3DSAMP_MIPFILTER})
    d->SetSamplerState(0, s, D3DTEXF_LINEAR);
  d->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1);
  // 25 bricks on a ring.
  d->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
  // Clamping keeps bilinear filtering from mixing in texels of the opposite edge at the quad's
  // border.
  d->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
  d->SetTexture(0, brick);
  for (int i = 0; i < 25; ++i) {
    float a = 6.2831853f * i / 25;
    // Adds 4 to blue per brick: 0xE0FF8040 for the first, 0xE0FF80A0 for the last, so nothing
    // carries into green.
    Quad(d, 285 + 150 * std::cos(a), 285 + 150 * std::sin(a), 30, 30, 0xE0FF8040 + (DWORD)i * 0x0004, 1, 1);
    ++drawCalls;
  }
  // The paddle: a 12-vertex strip along an arc.
  GameVertex paddle[12];
  // Pairs of points at radius 250 and 265 around (300, 300), from 1.2 to 1.6 radians. Since y
  // grows downwards, the arc lies below the centre. u runs from 0 to 1 along it.
  for (int i = 0; i < 6; ++i) {
    float a = 1.2f + 0.08f * i;
    float c = std::cos(a), s = std::sin(a);
    paddle[2 * i] = {300 + 250 * c, 300 + 250 * s, 0, 0xFF80C0FF, i / 5.0f, 0};
    paddle[2 * i + 1] = {300 + 265 * c, 300 + 265 * s, 0, 0xFF80C0FF, i / 5.0f, 1};
  }
  d->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 10, paddle, sizeof(GameVertex));
  ++drawCalls;
  d->SetTexture(0, ball);
  Quad(d, 340, 220, 18, 18, 0xFFFFFFFF, 1, 1);
  ++drawCalls;
  // The lives bar: 150 x 30, its texture repeated five times.
  d->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
  d->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP);
  d->SetTexture(0, bar);
  // u reaches 5 over 150 pixels, so each repeat is 30 pixels wide. This needs the wrap mode set
  // above.
  Quad(d, 20, 550, 150, 30, 0xFFFFFFFF, 5, 1);
  ++drawCalls;
  // One text line: 24 glyphs of 10 x 16 from the glyph sheet, pre-transformed like a sprite's.
  d->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1);
  d->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
  d->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
  d->SetTexture(0, font);
  std::vector<ScreenVertex> text;
  for (int g = 0; g < 24; ++g) {
    // The sheet is read as 12 columns and 8 rows. Glyph 13 is drawn at x = 150 with u = 1/12 and v
    // = 1/8. A glyph takes 10 of the 128 texels across, slightly less than a column's width.
    float x = 20.0f + g * 10, y = 20, u = (g % 12) / 12.0f, v = (g / 12) / 8.0f, du = 10 / 128.0f, dv = 16 / 128.0f;
    ScreenVertex q[6] = {{x, y, 0, 1, 0xFFFFFF00, u, v},           {x + 10, y, 0, 1, 0xFFFFFF00, u + du, v},
                         {x, y + 16, 0, 1, 0xFFFFFF00, u, v + dv}, {x + 10, y, 0, 1, 0xFFFFFF00, u + du, v},
                         {x + 10, y + 16, 0, 1, 0xFFFFFF00, u + du, v + dv}, {x, y + 16, 0, 1, 0xFFFFFF00, u, v + dv}};
    text.insert(text.end(), q, q + 6);
  }
  // 24 glyphs of two triangles make 48 triangles from 144 vertices, so the whole line costs one
  // draw call.
  d->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 48, text.data(), sizeof(ScreenVertex));
  ++drawCalls;
  d->SetTexture(0, nullptr);
  d->EndScene();
}

void FrameScene::Present() { device->Present(nullptr, nullptr, nullptr, nullptr); }

}  // namespace bench
