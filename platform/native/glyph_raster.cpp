/*
 * Opens a font through Qt and turns single characters into 8-bit coverage bitmaps placed relative
 * to the pen and the line top. Open converts the request into a pixel size, weight and stretch,
 * then hands the finished font to a face object that measures it once. Raster draws each glyph on
 * a padded transparent canvas, finds the inked box and copies out the alpha values. Nothing is
 * cached between calls, so a caller that repeats glyphs pays for each drawing.
 */
#include "native/glyph_raster.h"

#include <algorithm>
#include <cmath>

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include "native/native_app.h"

namespace native {
namespace {

// Zero or less means normal weight; other values are held to 100 to 900, so 50 becomes 100 and
// 1000 becomes 900.
QFont::Weight ToQtWeight(int weight) {
  if (weight <= 0) return QFont::Normal;
  return QFont::Weight(std::clamp(weight, 100, 900));
}

QString ToQString(char32_t ch) {
  char32_t one[1] = {ch};
  return QString::fromUcs4(one, 1);
}

class QtGlyphFace : public GlyphFace {
 public:
  explicit QtGlyphFace(const QFont& font) : font_(font), metrics_(font) {
    info_.ascent = metrics_.ascent();
    info_.descent = metrics_.descent();
    // Expects a font sized in pixels, as Open makes it: a height of 19 at pixel size 16 leaves 3.
    info_.internalLeading = std::max(0, metrics_.height() - font_.pixelSize());
    info_.externalLeading = metrics_.leading() > 0 ? metrics_.leading() : 0;
    info_.averageCharWidth = metrics_.averageCharWidth();
    info_.maxCharWidth = metrics_.maxWidth();
    info_.weight = font_.weight();
    QString family = QFontInfo(font_).family();
    info_.family.assign(reinterpret_cast<const char16_t*>(family.utf16()), size_t(family.size()));
  }

  const FaceMetrics& Metrics() const override { return info_; }

  // Values past the Unicode range have no width. Surrogates are not filtered here, though Raster
  // refuses them.
  int Advance(char32_t ch) const override {
    return ch > 0x10FFFF ? 0 : metrics_.horizontalAdvance(ToQString(ch));
  }

  bool Raster(char32_t ch, GlyphBitmap& out) const override;

 private:
  QFont font_;
  QFontMetrics metrics_;
  FaceMetrics info_;
};

// Draws the glyph with room on every side, then keeps only the rows and columns it covers.
bool QtGlyphFace::Raster(char32_t ch, GlyphBitmap& out) const {
  if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return false;
  QString text = ToQString(ch);
  out = GlyphBitmap();
  out.advance = metrics_.horizontalAdvance(text);
  int cell = info_.ascent + info_.descent;
  // The margin catches ink outside the advance box, such as italic overhang. A cell of 20 gives a
  // pad of 12, so the canvas is 44 high.
  int pad = cell / 2 + 2;
  QImage canvas(out.advance + 2 * pad, cell + 2 * pad, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::transparent);
  {
    QPainter painter(&canvas);
    painter.setFont(font_);
    painter.setPen(Qt::white);
    painter.drawText(QPointF(pad, pad + info_.ascent), text);
  }
  // The box starts inside out, so the first inked pixel sets all four edges and x1 stays at -1 if
  // there is none. A space then succeeds with its advance and no bitmap.
  int x0 = canvas.width(), y0 = canvas.height(), x1 = -1, y1 = -1;
  for (int y = 0; y < canvas.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
    for (int x = 0; x < canvas.width(); ++x) {
      if (!qAlpha(row[x])) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  if (x1 < 0) return true;
  out.width = x1 - x0 + 1;
  out.height = y1 - y0 + 1;
  // Taking the pad off returns to pen coordinates; ink left of the pen gives a negative value.
  out.left = x0 - pad;
  out.top = y0 - pad;
  out.coverage.resize(size_t(out.width) * out.height);
  for (int y = 0; y < out.height; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y0 + y));
    for (int x = 0; x < out.width; ++x) out.coverage[size_t(y) * out.width + x] = uint8_t(qAlpha(row[x0 + x]));
  }
  return true;
}

// Pixel size whose ascent + descent is the wanted cell height.
int PixelSizeForCell(QFont font, int cell) {
  const int reference = 256;
  font.setPixelSize(reference);
  QFontMetrics m(font);
  int referenceCell = std::max(1, m.ascent() + m.descent());
  return std::max(1, int(std::lround(double(cell) * reference / referenceCell)));
}

}  // namespace

std::unique_ptr<GlyphFace> GlyphFace::Open(const FaceRequest& request) {
  if (request.height == 0) return nullptr;
  EnsureApp();
  QFont font(QString::fromUtf16(request.family.data(), qsizetype(request.family.size())));
  font.setWeight(ToQtWeight(request.weight));
  font.setItalic(request.italic);
  font.setStyleStrategy(QFont::PreferAntialias);
  font.setKerning(false);
  int pixels = request.height < 0 ? -request.height : PixelSizeForCell(font, request.height);
  font.setPixelSize(pixels);
  if (request.width > 0) {
    // Measured after the pixel size is set, since stretch is a percentage of the natural width: 10
    // wanted over 8 natural gives 125.
    int natural = QFontMetrics(font).averageCharWidth();
    if (natural > 0) font.setStretch(std::clamp(request.width * 100 / natural, 1, 4000));
  }
  if (QFontInfo(font).family().isEmpty()) return nullptr;
  return std::make_unique<QtGlyphFace>(font);
}

}  // namespace native
