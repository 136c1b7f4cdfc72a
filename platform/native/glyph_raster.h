// Rasterises the glyphs of a font face into 8-bit coverage bitmaps, with the face's metrics.
// The face is found among the installed fonts (fontconfig picks the closest match).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace native {

struct FaceRequest {
  std::u16string family;
  int height = 0;  // < 0: character (em) height in pixels; > 0: cell height (ascent + descent)
  int width = 0;   // average character width in pixels, 0 for the face's own
  int weight = 400;
  bool italic = false;
};

struct FaceMetrics {
  int ascent = 0;   // pixels above the baseline
  int descent = 0;  // pixels below it
  int internalLeading = 0;
  int externalLeading = 0;
  int averageCharWidth = 0;
  int maxCharWidth = 0;
  int weight = 400;
  std::u16string family;  // the face actually found
};

struct GlyphBitmap {
  int width = 0;   // 0 for a glyph that leaves no mark (a space)
  int height = 0;
  int left = 0;    // x of the bitmap's left column relative to the pen
  int top = 0;     // y of its top row relative to the cell's top (the line top)
  int advance = 0; // pen movement in pixels
  std::vector<uint8_t> coverage;  // width * height, 0 to 255, rows top to bottom
};

class GlyphFace {
 public:
  // Null when no installed face can be used.
  static std::unique_ptr<GlyphFace> Open(const FaceRequest& request);
  virtual ~GlyphFace() = default;

  virtual const FaceMetrics& Metrics() const = 0;
  virtual int Advance(char32_t ch) const = 0;
  // False only for a code point that is not a character.
  virtual bool Raster(char32_t ch, GlyphBitmap& out) const = 0;
};

}  // namespace native
