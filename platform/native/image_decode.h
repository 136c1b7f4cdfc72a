// Reads BMP, PNG and JPEG bytes into 32-bit ARGB through the toolkit's image readers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace native {

enum class ImageKind { kBmp, kPng, kJpeg };

struct DecodedImage {
  ImageKind kind = ImageKind::kBmp;
  int width = 0;
  int height = 0;
  bool hasAlpha = false;
  std::vector<uint32_t> argb;  // width * height, rows top to bottom
};

enum class DecodeStatus { kOk, kInvalid, kTooLarge };

// Decodes a BMP, PNG or JPEG held in memory. An image wider or taller than maxSide, or of more
// than maxPixels pixels, is refused from its header before any pixel memory is taken.
DecodeStatus DecodeImage(const uint8_t* data, size_t size, int maxSide, uint64_t maxPixels, DecodedImage& out);

}  // namespace native
