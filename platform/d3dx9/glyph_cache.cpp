/*
 * Rasterises characters on demand and packs them into textures as white texels whose alpha is the
 * coverage. Get returns a stored glyph or makes one, asking Place for room, which in turn adds
 * pages. Only the newest page takes glyphs. Both Get and Advance fill the advance table, so text
 * can be measured without being rasterised.
 */
#include "d3dx9/glyph_cache.h"

#include <algorithm>

namespace d3dx9 {
namespace {

// The smallest page side; AddPage doubles it for a glyph that needs more.
constexpr int kPageSide = 256;
constexpr int kGap = 1;  // empty texels between glyphs, so filtering never bleeds a neighbour in

}  // namespace

GlyphCache::GlyphCache(IDirect3DDevice9* device, std::unique_ptr<native::GlyphFace> face)
    : device_(device), face_(std::move(face)) {}

GlyphCache::~GlyphCache() {
  for (Page& p : pages_) p.texture->Release();
}

int GlyphCache::Advance(char32_t ch) {
  auto it = advances_.find(ch);
  if (it != advances_.end()) return it->second;
  int a = face_->Advance(ch);
  advances_.emplace(ch, a);
  return a;
}

bool GlyphCache::AddPage(int minWidth, int minHeight) {
  int w = kPageSide, h = kPageSide;
  while (w < minWidth) w *= 2;
  while (h < minHeight) h *= 2;
  IDirect3DTexture9* texture = nullptr;
  if (FAILED(device_->CreateTexture(UINT(w), UINT(h), 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr)))
    return false;
  D3DLOCKED_RECT locked{};
  if (SUCCEEDED(texture->LockRect(0, &locked, nullptr, 0))) {
    // Empty texels are transparent white rather than black, so filtering at a glyph's edge fades
    // its alpha without darkening its colour.
    for (int y = 0; y < h; ++y)
      std::fill_n(reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) + ptrdiff_t(y) * locked.Pitch), w,
                  0x00FFFFFFu);
    texture->UnlockRect(0);
  }
  pages_.push_back(Page{texture, w, h});
  return true;
}

// Shelf packing: glyphs go left to right on the current shelf, a new shelf below when the row
// is full, a new page when the page is.
bool GlyphCache::Place(int width, int height, IDirect3DTexture9*& texture, POINT& at) {
  // The gap is added to the right and below, and counts towards the page size.
  int w = width + kGap, h = height + kGap;
  // The second attempt uses the page just added, which is at least w by h and therefore has room.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!pages_.empty()) {
      Page& p = pages_.back();
      // With penX 250 and w 10 on a 256-wide page, 260 is too far, so the glyph starts a shelf
      // below the tallest glyph of this one.
      if (p.penX + w > p.width) {
        p.shelfY += p.shelfHeight;
        p.shelfHeight = 0;
        p.penX = 0;
      }
      if (p.penX + w <= p.width && p.shelfY + h <= p.height) {
        at = POINT{p.penX, p.shelfY};
        p.penX += w;
        p.shelfHeight = std::max(p.shelfHeight, h);
        texture = p.texture;
        return true;
      }
    }
    if (!AddPage(w, h)) return false;
  }
  return false;
}

const CachedGlyph* GlyphCache::Get(char32_t ch) {
  auto it = glyphs_.find(ch);
  // Entries are never erased, and growth of an unordered_map does not move its elements, so the
  // pointer stays valid for the cache's life.
  if (it != glyphs_.end()) return &it->second;
  native::GlyphBitmap bitmap;
  if (!face_->Raster(ch, bitmap)) return nullptr;
  ++rasterised_;
  CachedGlyph glyph;
  glyph.left = bitmap.left;
  glyph.top = bitmap.top;
  glyph.advance = bitmap.advance;
  // A glyph of zero width, such as a space, is cached with a null texture.
  if (bitmap.width > 0) {
    POINT at{};
    if (!Place(bitmap.width, bitmap.height, glyph.texture, at)) return nullptr;
    RECT box{at.x, at.y, at.x + bitmap.width, at.y + bitmap.height};
    D3DLOCKED_RECT locked{};
    if (FAILED(glyph.texture->LockRect(0, &locked, &box, 0))) return nullptr;
    for (int y = 0; y < bitmap.height; ++y) {
      // The lock covers only the glyph's box, so pBits is already its top left texel and y counts
      // from 0. A coverage of 0x80 is stored as 0x80FFFFFF.
      uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) + ptrdiff_t(y) * locked.Pitch);
      for (int x = 0; x < bitmap.width; ++x)
        row[x] = uint32_t(bitmap.coverage[size_t(y) * bitmap.width + x]) << 24 | 0xFFFFFFu;
    }
    glyph.texture->UnlockRect(0);
    glyph.source = box;
  }
  advances_[ch] = glyph.advance;
  return &glyphs_.emplace(ch, glyph).first->second;
}

}  // namespace d3dx9
