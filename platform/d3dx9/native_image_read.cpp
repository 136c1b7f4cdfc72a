/*
 * Runs the native decoder under the shared size limits and translates its result into an Image
 * with a single level, choosing Direct3D formats from the file kind and the presence of alpha.
 */
#include "d3dx9/image.h"
#include "native/image_decode.h"

namespace d3dx9 {

ReadResult ReadNativeImage(const uint8_t* data, size_t size, Image& out) {
  native::DecodedImage decoded;
  // Failures return before out is reset, so the caller's image is untouched by them. Any status
  // other than success or too large counts as invalid.
  switch (native::DecodeImage(data, size, int(kMaxImageSide), kMaxImagePixels, decoded)) {
    case native::DecodeStatus::kOk: break;
    case native::DecodeStatus::kTooLarge: return ReadResult::kTooLarge;
    default: return ReadResult::kInvalid;
  }
  out = Image();
  switch (decoded.kind) {
    case native::ImageKind::kBmp:
      out.fileFormat = D3DXIFF_BMP;
      // The texels are 32-bit either way; this only records how the file stored them.
      out.format = decoded.hasAlpha ? D3DFMT_A8R8G8B8 : D3DFMT_R8G8B8;
      break;
    case native::ImageKind::kPng:
      out.fileFormat = D3DXIFF_PNG;
      out.format = decoded.hasAlpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
      break;
    case native::ImageKind::kJpeg:
      out.fileFormat = D3DXIFF_JPG;
      out.format = D3DFMT_X8R8G8B8;
      break;
  }
  out.fallback = decoded.hasAlpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
  ImageLevel level;
  level.width = decoded.width;
  level.height = decoded.height;
  // Moved to avoid copying the pixels; decoded.argb is not used again.
  level.argb = std::move(decoded.argb);
  out.levels.push_back(std::move(level));
  return ReadResult::kOk;
}

}  // namespace d3dx9
