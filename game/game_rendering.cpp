// Drawing: the game renders into a swap chain of its own for the view's window, sets every state
// it needs on each frame and presents itself. Everything is a flat textured quad or strip in
// client-area pixels.
#include <mmsystem.h>

#include "framework/framework.h"
#include "game_geometry.h"
#include "game_text.h"
#include "quorbent_view.h"

namespace {

// Field order must match kGameFvf, since Direct3D reads position, diffuse colour and texture
// coordinates in that fixed order: 12 + 4 + 8 = 24 bytes.
struct GameVertex {
  float x, y, z;
  D3DCOLOR diffuse;
  float u, v;
};
static_assert(sizeof(GameVertex) == 24, "the vertex format is 24 bytes");
const DWORD kGameFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

GameVertex Vertex(float x, float y, D3DCOLOR c, float u, float v) { return {x, y, 1.0f, c, u, v}; }

// A quad from (x0, y0) to (x1, y1) as a two-triangle strip, corners TL, TR, BL, BR.
void DrawQuad(IDirect3DDevice9* dev, IDirect3DTexture9* tex, D3DCOLOR c, float x0, float y0,
              float x1, float y1, float u0 = 0.0f, float u1 = 1.0f) {
  GameVertex q[4] = {Vertex(x0, y0, c, u0, 0), Vertex(x1, y0, c, u1, 0), Vertex(x0, y1, c, u0, 1),
                     Vertex(x1, y1, c, u1, 1)};
  // The vertices are read during the draw call, so a local array is enough and no vertex buffer
  // has to survive a device reset.
  dev->SetTexture(0, tex);
  dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, q, sizeof(GameVertex));
}

// Clamping keeps linear filtering from bleeding the opposite edge into a sprite's border; wrapping
// is what lets one texture repeat across a quad.
void SetAddressMode(IDirect3DDevice9* dev, DWORD mode) {
  dev->SetSamplerState(0, D3DSAMP_ADDRESSU, mode);
  dev->SetSamplerState(0, D3DSAMP_ADDRESSV, mode);
  dev->SetSamplerState(0, D3DSAMP_ADDRESSW, mode);
}

void SetFrameStates(IDirect3DDevice9* dev, const RECT& rc) {
  D3DXMATRIX identity, projection;
  D3DXMatrixIdentity(&identity);
  // Passing the height as bottom and 0 as top puts the origin at the top left with y growing
  // downwards. In an 800 by 600 client area, (0, 0) maps to (-1, 1) and (800, 600) to (1, -1).
  D3DXMatrixOrthoOffCenterLH(&projection, 0.0f, float(rc.right - rc.left),
                             float(rc.bottom - rc.top), 0.0f, 0.0f, 1.0f);
  dev->SetTransform(D3DTS_VIEW, &identity);
  dev->SetTransform(D3DTS_PROJECTION, &projection);
  dev->SetTransform(D3DTS_WORLD, &identity);
  dev->SetFVF(kGameFvf);
  dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  dev->SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD);
  // Ordinary transparency: at alpha 0.25 a pixel becomes a quarter of the new colour and three
  // quarters of what was there. Alpha is texture times diffuse, so a vertex colour can fade a
  // whole sprite.
  dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  dev->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  dev->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
  dev->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TEXTURE);
  dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  dev->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
  dev->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TEXTURE);
  dev->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
  dev->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
  dev->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_LINEAR);
  // With no depth test, draw order alone decides what covers what.
  dev->SetRenderState(D3DRS_ZENABLE, FALSE);
  dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  dev->SetRenderState(D3DRS_LIGHTING, FALSE);
  dev->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
}

const char kPrompt[] = "스페이스바를 누르면 시작합니다";

}  // namespace

void CquorbentView::OnFrameRender(IDirect3DDevice9* pDevice, double, float) {
  CquorbentView* v = g_pGameView;
  if (!v) return;
  v->CreateSwapChain(pDevice);
  if (!v->m_pSwapChain) return;

  IDirect3DSurface9* backBuffer = NULL;
  IDirect3DSurface9* oldTarget = NULL;
  v->m_pSwapChain->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
  // This and GetBackBuffer each add a reference. Both are released below, because a surface
  // reference still held would make a later device reset fail.
  pDevice->GetRenderTarget(0, &oldTarget);
  pDevice->SetRenderTarget(0, backBuffer);
  // Must come after SetRenderTarget, or it would clear the previous target. Setting the target
  // also resets the viewport to the whole back buffer.
  pDevice->Clear(0, NULL, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, v->m_clrClear, 1.0f, 0);

  RECT rc;
  v->GetClientRect(&rc);
  SetFrameStates(pDevice, rc);

  pDevice->BeginScene();
  if (v->m_bTitleScreen)
    v->DrawTitleScreen(pDevice);
  else
    v->DrawPlayScreen(pDevice);
  pDevice->EndScene();

  HRESULT hr = v->m_pSwapChain->Present(NULL, NULL, NULL, NULL, 0);
  if (backBuffer) backBuffer->Release();
  // Only recorded here; the flag in the framework state is the same one a reset on a lost device
  // sets.
  if (hr == D3DERR_DEVICELOST || hr == D3DERR_DRIVERINTERNALERROR) FwGetState()->SetDeviceLost(true);
  // Puts the earlier target back, so that rendering outside this callback does not land in the
  // view's swap chain.
  pDevice->SetRenderTarget(0, oldTarget);
  if (oldTarget) oldTarget->Release();
}

void CquorbentView::DrawBall(IDirect3DDevice9* pDevice) {
  // Ball coordinates already include the arena centre divided by the scale, so scaling alone gives
  // pixels. With scale 2 and centre 400, a ball in the middle has x = 200 and is drawn around 400.
  const float r = m_fBallRadius, s = m_fScale;
  DrawQuad(pDevice, m_pBallTexture, m_clrBall, (m_vBall.x - r) * s, (m_vBall.y - r) * s,
           (m_vBall.x + r) * s, (m_vBall.y + r) * s);
}

void CquorbentView::DrawBlock(IDirect3DDevice9* pDevice, float cx, float cy) {
  // Block positions are relative to the arena centre, so the centre is added after scaling. With
  // scale 2 and centre 400, a block at x = 10 is drawn around 420.
  const float h = m_fBlockHalfSize, s = m_fScale;
  DrawQuad(pDevice, m_pBlockTexture, m_clrBlock, (cx - h) * s + m_fCenterX,
           (cy - h) * s + m_fCenterY, (cx + h) * s + m_fCenterX, (cy + h) * s + m_fCenterY);
}

// The bar is as wide as the lives left; wrap addressing repeats the icon once per life.
void CquorbentView::DrawLives(IDirect3DDevice9* pDevice) {
  // The count sets both the width and the upper texture coordinate: three lives give three icon
  // widths and u from 0 to 3. Zero lives give a quad of no width.
  const float n = float(m_dwLivesLeft), a = m_fLifeIconSize * m_fScale;
  DrawQuad(pDevice, m_pLifeTexture, m_clrLives, m_fLivesBarX, m_fLivesBarY,
           m_fLivesBarX + a * n, m_fLivesBarY + a, 0.0f, n);
}

// Twelve vertices, three quads one after another in one strip: the repeated vertices make the
// joins, so no index buffer is needed.
void CquorbentView::DrawPaddle(IDirect3DDevice9* pDevice) {
  const float L = m_fPaddleHalfLength, T = m_fPaddleHalfThickness, E = m_fPaddleCapLength;
  const float R = m_fRingRadius, s = m_fScale;
  // Cap, body, cap along the paddle. With half length 40 and cap length 10 the cuts fall at -50,
  // -40, 40 and 50. Each cap takes an outer quarter of the texture and the body the middle half,
  // so a longer body does not stretch the caps.
  const float xs[4] = {-(L + E) * s, -L * s, L * s, (L + E) * s};
  const float us[4] = {0.0f, 0.25f, 0.75f, 1.0f};
  const float inner = (R - T) * s, outer = (R + T) * s;
  GameVertex strip[12];
  for (int part = 0; part < 3; ++part) {
    const float px[4] = {xs[part], xs[part + 1], xs[part], xs[part + 1]};
    const float py[4] = {inner, inner, outer, outer};
    const float pu[4] = {us[part], us[part + 1], us[part], us[part + 1]};
    const float pv[4] = {0, 0, 1, 1};
    for (int k = 0; k < 4; ++k) {
      // The turn is about the origin, so the centre may only be added afterwards. At angle 0 the
      // paddle lies below the centre, as y grows downwards.
      D3DXVECTOR2 p = TurnPoint(px[k], py[k], m_fPaddleAngle);
      strip[part * 4 + k] = Vertex(p.x + m_fCenterX, p.y + m_fCenterY, m_clrPaddle, pu[k], pv[k]);
    }
  }
  pDevice->SetTexture(0, m_pPaddleTexture);
  // Twelve strip vertices make ten triangles: two for each quad and two for each of the two joins.
  // The join triangles fall within the quads, so the outline does not change.
  pDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 10, strip, sizeof(GameVertex));
}

void CquorbentView::DrawPlayScreen(IDirect3DDevice9* pDevice) {
  UpdateMetrics();
  SetAddressMode(pDevice, D3DTADDRESS_CLAMP);
  for (int i = 0; i < 25; ++i)
    if (m_bBlockAlive[i] == 1) DrawBlock(pDevice, m_vBlocks[i].x, m_vBlocks[i].y);
  DrawPaddle(pDevice);
  DrawBall(pDevice);
  SetAddressMode(pDevice, D3DTADDRESS_WRAP);
  DrawLives(pDevice);

  char text[kTextBufferBytes];
  // Zero means the ball has not been launched in this game. ProcessInput sets the time at the
  // first launch only, so the clock keeps running when a life is lost.
  if (m_dwStartTime == 0)
    FormatTextLine(text, "%s", kPrompt);
  else
    FormatTextLine(text, "Score : %.2f", MillisecondsToSeconds(timeGetTime() - m_dwStartTime));
  if (!m_pFont) return;
  // With DT_NOCLIP the rectangle only places the text; longer lines run past its edge.
  RECT rc = {0, 0, 300, 300};
  m_pFont->DrawTextA(NULL, text, -1, &rc, DT_NOCLIP, m_clrText);
}

void CquorbentView::DrawTitleScreen(IDirect3DDevice9* pDevice) {
  UpdateMetrics();
  DrawPaddle(pDevice);
  DrawBall(pDevice);
  if (!m_pFont) return;

  char text[kTextBufferBytes];
  RECT rc = {0, 0, 300, 300};
  FormatTextLine(text, "%s", kPrompt);
  m_pFont->DrawTextA(NULL, text, -1, &rc, DT_NOCLIP, m_clrText);

  const int cx = int(m_fCenterX), cy = int(m_fCenterY);
  rc.left = cx - 100;
  rc.top = cy - 100;
  rc.right = cx + 100;
  rc.bottom = cy + 100;
  // Zero means there is no finished run to show: losing the last life and starting a game both
  // reset it, and clearing the grid sets it.
  if (m_dwLastResult != 0) {
    FormatTextLine(text, "%s Score Is %.2f", (LPCSTR)m_strPlayerName,
                   MillisecondsToSeconds(m_dwLastResult));
    m_pFont->DrawTextA(NULL, text, -1, &rc, DT_NOCLIP | DT_CENTER, m_clrText);
  }
  // This gap is added whether or not a result was drawn, so the table does not shift. Its first
  // row starts at cy - 60, the next at cy - 40.
  rc.top += 20;
  for (ScoreTable::const_iterator it = m_scoreTable.begin(); it != m_scoreTable.end(); ++it) {
    rc.top += 20;
    FormatTextLine(text, "%s : %.2f", (LPCSTR)it->second, MillisecondsToSeconds(it->first));
    m_pFont->DrawTextA(NULL, text, -1, &rc, DT_NOCLIP | DT_CENTER, m_clrText);
  }
}
