// Rasterised glyphs of one face, packed into textures on first use and kept for the font's life.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "d3d9.h"
#include "native/glyph_raster.h"

namespace d3dx9 {

struct CachedGlyph {
  IDirect3DTexture9* texture = nullptr;  // null for a glyph that leaves no mark
  RECT source{};                         // its texels in the texture
  int left = 0, top = 0;                 // bitmap offset from the pen and the line top
  int advance = 0;
};

class GlyphCache {
 public:
  GlyphCache(IDirect3DDevice9* device, std::unique_ptr<native::GlyphFace> face);
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  const native::FaceMetrics& Metrics() const { return face_->Metrics(); }
  // The glyph of `ch`, rasterised now if it is not cached yet; null when it cannot be made.
  const CachedGlyph* Get(char32_t ch);
  int Advance(char32_t ch);
  size_t RasterisedCount() const { return rasterised_; }

 private:
  bool Place(int width, int height, IDirect3DTexture9*& texture, POINT& at);
  bool AddPage(int minWidth, int minHeight);

  struct Page {
    IDirect3DTexture9* texture;
    int width, height;
    int shelfY = 0, shelfHeight = 0, penX = 0;
  };

  IDirect3DDevice9* device_;
  std::unique_ptr<native::GlyphFace> face_;
  std::unordered_map<char32_t, CachedGlyph> glyphs_;
  std::unordered_map<char32_t, int> advances_;
  std::vector<Page> pages_;
  size_t rasterised_ = 0;
};

}  // namespace d3dx9
