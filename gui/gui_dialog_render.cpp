// Drawing of a dialog: background fan, caption bar and controls through the shared sprite.
#include <strsafe.h>

#include "gui/gui_dialog.h"

namespace {

// Rounds to the nearest byte and clamps input outside 0 to 1: 0.5 gives 127.5 + 0.5, so 128, while
// 1.2 gives 255 and -0.1 gives 0.
BYTE ChannelByte(float value) {
  if (value >= 1.0f) return 255;
  if (value <= 0.0f) return 0;
  return static_cast<BYTE>(value * 255.0f + 0.5f);
}

}  // namespace

// Packs alpha, red, green and blue from the top byte down, the layout GuiColorFromD3DColor takes
// apart; a = 1, r = 0.5 with no green or blue becomes 0xFF800000.
D3DCOLOR GuiD3DColorFromColorValue(const GuiColorValue& color) {
  return (static_cast<D3DCOLOR>(ChannelByte(color.a)) << 24) |
         (static_cast<D3DCOLOR>(ChannelByte(color.r)) << 16) |
         (static_cast<D3DCOLOR>(ChannelByte(color.g)) << 8) | ChannelByte(color.b);
}

void CGuiDialog::RenderBackground(IDirect3DDevice9* device) {
  float left = static_cast<float>(m_x), top = static_cast<float>(m_y);
  float right = static_cast<float>(m_x + m_width), bottom = static_cast<float>(m_y + m_height);
  // The corners run clockwise from the top left, so the fan's two triangles share the diagonal to
  // the bottom right and fill the rectangle.
  GuiScreenVertex vertices[4] = {
      {left, top, 0.5f, 1.0f, m_colorTopLeft, 0.0f, 0.5f},
      {right, top, 0.5f, 1.0f, m_colorTopRight, 1.0f, 0.5f},
      {right, bottom, 0.5f, 1.0f, m_colorBottomRight, 1.0f, 1.0f},
      {left, bottom, 0.5f, 1.0f, m_colorBottomLeft, 0.0f, 1.0f},
  };
  device->SetFVF(GUI_SCREEN_VERTEX_FVF);
  device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, vertices, sizeof(GuiScreenVertex));
}

void CGuiDialog::BuildCaptionText(char (&text)[GUI_MAX_CAPTION]) const {
  // Both calls cut at the buffer's size and keep the terminator, so a long caption loses part of
  // the suffix instead of overrunning.
  StringCchCopyA(text, GUI_MAX_CAPTION, m_strCaption);
  if (m_bMinimized) StringCchCatA(text, GUI_MAX_CAPTION, " (Minimized)");
}

void CGuiDialog::RenderCaption() {
  // The bar lies above the controls' origin, and the draw helpers add m_nCaptionHeight back while
  // m_bCaption is set. With m_y 100 and a height of 18, -18 to 0 becomes 100 to 118 on screen.
  RECT bar = {0, -m_nCaptionHeight, m_width, 0};
  DrawElementSprite(&m_CapElement, &bar);
  char text[GUI_MAX_CAPTION];
  BuildCaptionText(text);
  RECT textRect = {5, -m_nCaptionHeight, m_width, 0};
  DrawElementText(text, &m_CapElement, &textRect, true, -1);
}

void CGuiDialog::RenderControls(IDirect3DDevice9* device, float elapsedSeconds) {
  // The focused control comes last so that an open list covers the controls below it.
  for (int i = 0; i < m_Controls.GetSize(); i++) {
    if (m_Controls[i] != g_pGuiFocusControl) m_Controls[i]->Render(device, elapsedSeconds);
  }
  // The focus is global and may belong to another dialog, hence the owner test before drawing it
  // here.
  CGuiControl* focus = g_pGuiFocusControl;
  if (focus != nullptr && focus->m_pDialog == this) focus->Render(device, elapsedSeconds);
}

HRESULT CGuiDialog::Render(float elapsedSeconds) {
  CGuiResourceManager* manager = GuiGetResourceManager();
  IDirect3DDevice9* device = manager->m_pDevice;
  if (device == nullptr || manager->m_pSprite == nullptr) return S_OK;
  // Records the device state so that Apply at the end can undo the changes below; without a state
  // block they stay in force.
  if (manager->m_pStateBlock != nullptr) manager->m_pStateBlock->Capture();

  device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  device->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
  // The background takes both colour and alpha from the vertices alone, so a texture still bound
  // to stage 0 does not show in it.
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
  device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
  device->SetVertexShader(nullptr);
  device->SetPixelShader(nullptr);
  device->SetRenderState(D3DRS_ZENABLE, FALSE);
  if (!m_bMinimized) RenderBackground(device);

  // From here on the texture is multiplied by the vertex colour, which lets an element's current
  // colour tint and fade its piece of the atlas.
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
  GuiTextureEntry* atlas = GetTextureEntry(0);
  device->SetTexture(0, atlas != nullptr ? atlas->pTexture : nullptr);

  // The sprite is told not to save the device state, since the state block already does that for
  // the whole dialog.
  manager->m_pSprite->Begin(D3DXSPRITE_DONOTSAVESTATE);
  if (m_bCaption) RenderCaption();
  if (!m_bMinimized) RenderControls(device, elapsedSeconds);
  // End flushes the batched sprites, so it must come before Apply; otherwise they would be drawn
  // with the restored state.
  manager->m_pSprite->End();
  if (manager->m_pStateBlock != nullptr) manager->m_pStateBlock->Apply();
  return S_OK;
}

HRESULT CGuiDialog::DrawElementSprite(const GuiElement* element, const RECT* rect) {
  if (element->TextureColor.Current.a == 0.0f) return S_OK;
  GuiTextureEntry* entry = GetTextureEntry(element->iTexture);
  ID3DXSprite* sprite = GuiGetResourceManager()->m_pSprite;
  if (entry == nullptr || sprite == nullptr) return S_OK;
  RECT screen = *rect;
  // Moves the rectangle from dialog to screen coordinates; the origin lies below the caption bar
  // when there is one.
  OffsetRect(&screen, m_x, m_y + (m_bCaption ? m_nCaptionHeight : 0));
  const RECT& source = element->rcTexture;
  int sourceWidth = source.right - source.left, sourceHeight = source.bottom - source.top;
  if (sourceWidth == 0 || sourceHeight == 0) return S_OK;  // nothing of the atlas to stretch
  float scaleX = static_cast<float>(screen.right - screen.left) / static_cast<float>(sourceWidth);
  float scaleY = static_cast<float>(screen.bottom - screen.top) / static_cast<float>(sourceHeight);
  if (scaleX == 0.0f || scaleY == 0.0f) return S_OK;  // an empty target covers no pixel
  D3DXMATRIX scaling;
  D3DXMatrixScaling(&scaling, scaleX, scaleY, 1.0f);
  sprite->SetTransform(&scaling);
  // The scaling matrix also multiplies the position, so it is divided by the scale first: a left
  // edge of 200 at scale 2 is passed as 100 and lands on 200 again.
  D3DXVECTOR3 position(static_cast<float>(screen.left) / scaleX,
                       static_cast<float>(screen.top) / scaleY, 0.0f);
  return sprite->Draw(entry->pTexture, &source, nullptr, &position,
                      GuiD3DColorFromColorValue(element->TextureColor.Current));
}

HRESULT CGuiDialog::DrawElementText(const char* text, const GuiElement* element, const RECT* rect,
                                    bool shadow, int count) {
  if (element->FontColor.Current.a == 0.0f) return S_OK;
  // These cases must leave early because a result of 0 from DrawTextA counts as a failure below.
  if (text == nullptr || text[0] == '\0' || count == 0) return S_OK;  // no glyph to draw
  GuiFontEntry* entry = GetFontEntry(element->iFont);
  ID3DXSprite* sprite = GuiGetResourceManager()->m_pSprite;
  if (entry == nullptr || entry->pFont == nullptr || sprite == nullptr) return S_OK;
  RECT screen = *rect;
  OffsetRect(&screen, m_x, m_y + (m_bCaption ? m_nCaptionHeight : 0));
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  // The sprite keeps the scaling of the last DrawElementSprite call, which would otherwise stretch
  // and move the text.
  sprite->SetTransform(&identity);
  if (shadow) {
    RECT shadowRect = screen;
    OffsetRect(&shadowRect, 1, 1);
    // The shadow fades with the text because it uses the same alpha. The cast drops the fraction,
    // so 0.5 gives 127, or 0x7F000000.
    D3DCOLOR black = static_cast<D3DCOLOR>(element->FontColor.Current.a * 255.0f) << 24;
    if (entry->pFont->DrawTextA(sprite, text, count, &shadowRect, element->dwTextFormat, black) == 0) {
      return E_FAIL;
    }
  }
  if (entry->pFont->DrawTextA(sprite, text, count, &screen, element->dwTextFormat,
                              GuiD3DColorFromColorValue(element->FontColor.Current)) == 0) {
    return E_FAIL;
  }
  return S_OK;
}
