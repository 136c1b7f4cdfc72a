/*
 * Decodes an in-memory image into a tightly packed ARGB array, rejecting unwanted formats and
 * oversized images from the header before the pixels are read. The caller's output is replaced
 * only on success.
 */
#include "native/image_decode.h"

#include <algorithm>
#include <cstdint>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

namespace native {
namespace {

bool KindOf(const QByteArray& format, ImageKind& kind) {
  if (format == "bmp") kind = ImageKind::kBmp;
  else if (format == "png") kind = ImageKind::kPng;
  else if (format == "jpeg" || format == "jpg") kind = ImageKind::kJpeg;
  else return false;
  return true;
}

}  // namespace

DecodeStatus DecodeImage(const uint8_t* data, size_t size, int maxSide, uint64_t maxPixels, DecodedImage& out) {
  if (!data || size == 0 || size > size_t(INT32_MAX)) return DecodeStatus::kInvalid;
  // Wraps the caller's bytes without copying them, so they must stay valid until reading ends.
  QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  DecodedImage result;
  if (!KindOf(reader.format(), result.kind)) return DecodeStatus::kInvalid;
  QSize announced = reader.size();
  if (!announced.isValid() || announced.isEmpty()) return DecodeStatus::kInvalid;
  // Widening before the multiplication keeps the product of two large sides from overflowing int.
  if (announced.width() > maxSide || announced.height() > maxSide ||
      uint64_t(announced.width()) * uint64_t(announced.height()) > maxPixels)
    return DecodeStatus::kTooLarge;
  QImage image;
  if (!reader.read(&image) || image.isNull() || image.size() != announced) return DecodeStatus::kInvalid;

  result.width = image.width();
  result.height = image.height();
  // Asked before the conversion, because ARGB32 has an alpha channel whatever the source had.
  result.hasAlpha = image.hasAlphaChannel();
  image = image.convertToFormat(QImage::Format_ARGB32);
  if (image.isNull()) return DecodeStatus::kInvalid;
  result.argb.resize(size_t(result.width) * result.height);
  for (int y = 0; y < result.height; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
    // Rows are copied one by one through constScanLine, so the result does not depend on the
    // image's row stride.
    std::copy(row, row + result.width, result.argb.begin() + ptrdiff_t(y) * result.width);
  }
  out = std::move(result);
  return DecodeStatus::kOk;
}

}  // namespace native
