// The font: a face found through the native glyph rasteriser, its glyphs cached in textures and
// drawn as sprite quads.
#pragma once

#include <memory>

#include "d3dx9core.h"
#include "d3dx9/glyph_cache.h"

namespace d3dx9 {

class Font final : public ID3DXFont {
 public:
  Font(IDirect3DDevice9* device, const D3DXFONT_DESCA& desc, std::unique_ptr<native::GlyphFace> face);
  ~Font() override;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  HRESULT GetDevice(IDirect3DDevice9** ppDevice) override;
  HRESULT GetDescA(D3DXFONT_DESCA* pDesc) override;
  HRESULT GetDescW(D3DXFONT_DESCW* pDesc) override;
  BOOL GetTextMetricsA(TEXTMETRICA* pTextMetrics) override;
  BOOL GetTextMetricsW(TEXTMETRICW* pTextMetrics) override;
  HDC GetDC() override;
  HRESULT GetGlyphData(UINT Glyph, IDirect3DTexture9** ppTexture, RECT* pBlackBox, POINT* pCellInc) override;
  HRESULT PreloadCharacters(UINT First, UINT Last) override;
  HRESULT PreloadGlyphs(UINT First, UINT Last) override;
  HRESULT PreloadTextA(LPCSTR pString, INT Count) override;
  HRESULT PreloadTextW(LPCWSTR pString, INT Count) override;
  INT DrawTextA(ID3DXSprite* pSprite, LPCSTR pString, INT Count, RECT* pRect, DWORD Format, D3DCOLOR Color) override;
  INT DrawTextW(ID3DXSprite* pSprite, LPCWSTR pString, INT Count, RECT* pRect, DWORD Format, D3DCOLOR Color) override;
  HRESULT OnLostDevice() override;
  HRESULT OnResetDevice() override;

  // Glyphs rasterised since the font was made; drawing text already drawn adds none.
  size_t RasterisedGlyphs() const { return cache_.RasterisedCount(); }

 private:
  INT Draw(ID3DXSprite* sprite, const std::u32string& text, RECT* rect, DWORD format, D3DCOLOR color);
  HRESULT DrawGlyphs(ID3DXSprite* sprite, const std::u32string& text, const RECT& rect, DWORD format,
                     D3DCOLOR color, int& height);

  ULONG refs_ = 1;
  IDirect3DDevice9* device_;
  D3DXFONT_DESCA desc_;
  GlyphCache cache_;
  ID3DXSprite* ownSprite_ = nullptr;  // for text drawn without the caller's sprite
};

}  // namespace d3dx9
