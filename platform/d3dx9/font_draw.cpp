// Text drawing of the font: layout, clipping to the rectangle, glyph quads through a sprite.
#include <algorithm>

#include "d3dx9/font.h"
#include "d3dx9/text_layout.h"

namespace d3dx9 {

// Returns the text height, or 0 when a sprite call fails. With DT_CALCRECT it only measures: the
// rectangle is resized, nothing is drawn and no sprite is needed.
INT Font::Draw(ID3DXSprite* sprite, const std::u32string& text, RECT* rect, DWORD format, D3DCOLOR color) {
  if (format & DT_CALCRECT) {
    const native::FaceMetrics& m = cache_.Metrics();
    TextLayout layout = LayOutText(text, *rect, format, m.ascent + m.descent,
                                   [this](char32_t c) { return cache_.Advance(c); });
    // The top left corner stays put; only the right and bottom edges follow the text.
    rect->right = rect->left + layout.width;
    rect->bottom = rect->top + layout.height;
    return layout.height;
  }
  ID3DXSprite* target = sprite;
  if (!target) {
    // Made on first need and kept for later calls; its batch covers just this one text.
    if (!ownSprite_ && FAILED(D3DXCreateSprite(device_, &ownSprite_))) return 0;
    if (FAILED(ownSprite_->Begin(D3DXSPRITE_ALPHABLEND))) return 0;
    target = ownSprite_;
  }
  int height = 0;
  HRESULT hr = DrawGlyphs(target, text, *rect, format, color, height);
  // End has to run even after a failed draw, or the sprite would stay in its batch and refuse the
  // next Begin. A caller's sprite stays open for the caller to end.
  if (!sprite && FAILED(ownSprite_->End())) return 0;
  return SUCCEEDED(hr) ? height : 0;
}

HRESULT Font::DrawGlyphs(ID3DXSprite* sprite, const std::u32string& text, const RECT& rect, DWORD format,
                         D3DCOLOR color, int& height) {
  const native::FaceMetrics& m = cache_.Metrics();
  TextLayout layout = LayOutText(text, rect, format, m.ascent + m.descent,
                                 [this](char32_t c) { return cache_.Advance(c); });
  height = layout.height;
  bool clip = !(format & DT_NOCLIP);
  for (const PlacedChar& pc : layout.chars) {
    const CachedGlyph* g = cache_.Get(pc.ch);
    // Characters without a mark have no quad; the layout has already left room for their advance.
    if (!g || !g->texture) continue;
    RECT src = g->source;
    LONG x = pc.x + g->left, y = pc.y + g->top;
    if (clip) {
      // Each cut is how far the glyph sticks out of that side. With rect.left 10, x 7 and a width
      // of 8, cutLeft is 3: the source loses three columns and x moves to 10, so the remaining
      // texels stay in place.
      LONG cutLeft = std::max<LONG>(0, rect.left - x), cutTop = std::max<LONG>(0, rect.top - y);
      LONG cutRight = std::max<LONG>(0, x + (src.right - src.left) - rect.right);
      LONG cutBottom = std::max<LONG>(0, y + (src.bottom - src.top) - rect.bottom);
      src.left += cutLeft;
      src.top += cutTop;
      src.right -= cutRight;
      src.bottom -= cutBottom;
      // A glyph wholly outside ends up with an empty or inverted source.
      if (src.left >= src.right || src.top >= src.bottom) continue;
      x += cutLeft;
      y += cutTop;
    }
    D3DXVECTOR3 at(float(x), float(y), 0.0f);
    HRESULT hr = sprite->Draw(g->texture, &src, nullptr, &at, color);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

}  // namespace d3dx9
