/*
 * Builds a device texture from decoded ARGB levels. The request and the device's limits settle the
 * size, the level count and the format in that order, since the count depends on the final size.
 * The texture is then filled from the top level down: each level comes from the image or is halved
 * from the previous one, gets the colour key, and is encoded into the locked surface. A failure at
 * any level releases the texture, so the caller gets either a complete one or null.
 */
#include "d3dx9/texture_build.h"

#include <cstring>

#include "d3d9/formats.h"

namespace d3dx9 {
namespace {

// Counts the levels down to 1x1, with a side that reaches 1 staying there: 8x2 goes through 4x1
// and 2x1 to 1x1, which makes 4.
UINT ChainLength(UINT w, UINT h) {
  UINT n = 1;
  while (w > 1 || h > 1) {
    w = w > 1 ? w / 2 : 1;
    h = h > 1 ? h / 2 : 1;
    ++n;
  }
  return n;
}

UINT NextPowerOfTwo(UINT v) {
  UINT p = 1;
  while (p < v) p <<= 1;
  return p;
}

// These values all mean that the size comes from the image; the power-of-two rounding further on
// applies to D3DX_DEFAULT alone.
bool IsAutomatic(UINT v) { return v == 0 || v == D3DX_DEFAULT || v == D3DX_DEFAULT_NONPOW2 || v == D3DX_FROM_FILE; }

bool DeviceHasFormat(IDirect3DDevice9* device, D3DFORMAT format, DWORD usage) {
  if (format == D3DFMT_UNKNOWN) return false;
  IDirect3D9* d3d = nullptr;
  D3DDEVICE_CREATION_PARAMETERS cp{};
  D3DDISPLAYMODE mode{};
  // Without the parent Direct3D object the device cannot be asked, so the answer falls back on the
  // layer's own list of texture formats.
  if (FAILED(device->GetDirect3D(&d3d))) return d3d9::IsTextureFormat(format);
  bool ok = SUCCEEDED(device->GetCreationParameters(&cp)) && SUCCEEDED(device->GetDisplayMode(0, &mode)) &&
            SUCCEEDED(d3d->CheckDeviceFormat(cp.AdapterOrdinal, cp.DeviceType, mode.Format, usage,
                                             D3DRTYPE_TEXTURE, format));
  d3d->Release();
  return ok;
}

D3DFORMAT ChooseFormat(IDirect3DDevice9* device, const Image& image, const TextureRequest& r) {
  // The dynamic flag is kept out of the format query so that it cannot rule a format out.
  DWORD usage = r.usage & ~DWORD(D3DUSAGE_DYNAMIC);
  // Preference runs from the requested or file format, to the image's fallback, to A8R8G8B8, which
  // is returned without asking the device.
  D3DFORMAT wanted = (r.format == D3DFMT_UNKNOWN || r.format == D3DFMT_FROM_FILE) ? image.format : r.format;
  if (DeviceHasFormat(device, wanted, usage)) return wanted;
  if (DeviceHasFormat(device, image.fallback, usage)) return image.fallback;
  return D3DFMT_A8R8G8B8;
}

// Nearest-texel resampling, used only when the caller asks for another size than the file's.
ImageLevel Resample(const ImageLevel& src, int width, int height) {
  ImageLevel out;
  out.width = width;
  out.height = height;
  out.argb.resize(size_t(width) * height);
  for (int y = 0; y < height; ++y) {
    // The 64-bit product cannot overflow, and the result stays below src.height because y is below
    // height. Shrinking 4 rows to 2 picks rows 0 and 2.
    int sy = int(uint64_t(y) * src.height / height);
    for (int x = 0; x < width; ++x) {
      int sx = int(uint64_t(x) * src.width / width);
      out.argb[size_t(y) * width + x] = src.argb[size_t(sy) * src.width + sx];
    }
  }
  return out;
}

void ApplyColorKey(ImageLevel& level, D3DCOLOR key) {
  // Zero means no colour key. Otherwise the comparison covers alpha too, so key 0xFFFF00FF matches
  // only fully opaque magenta, which becomes transparent black.
  if (key == 0) return;
  for (uint32_t& c : level.argb)
    if (c == key) c = 0;
}

HRESULT Upload(IDirect3DTexture9* texture, UINT index, const ImageLevel& level, D3DFORMAT format) {
  D3DLOCKED_RECT locked{};
  HRESULT hr = texture->LockRect(index, &locked, nullptr, 0);
  if (FAILED(hr)) return hr;
  // Rows are stepped by the surface's pitch, which may be larger than the encoded width.
  for (int y = 0; y < level.height; ++y)
    d3d9::EncodeRow(format, &level.argb[size_t(y) * level.width],
                    static_cast<uint8_t*>(locked.pBits) + ptrdiff_t(y) * locked.Pitch, level.width);
  return texture->UnlockRect(index);
}

}  // namespace

ImageLevel HalveLevel(const ImageLevel& level) {
  ImageLevel out;
  out.width = level.width > 1 ? level.width / 2 : 1;
  out.height = level.height > 1 ? level.height / 2 : 1;
  out.argb.resize(size_t(out.width) * out.height);
  // A side that is already 1 is not halved, so a 4x1 level averages two texels per result instead
  // of four. With an odd side the last column or row is left out: 5 becomes 2 and uses texels 0 to
  // 3.
  int fx = level.width > 1 ? 2 : 1, fy = level.height > 1 ? 2 : 1;
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      uint32_t sum[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < fy; ++dy)
        for (int dx = 0; dx < fx; ++dx) {
          uint32_t c = level.argb[size_t(y * fy + dy) * level.width + (x * fx + dx)];
          for (int k = 0; k < 4; ++k) sum[k] += (c >> (8 * k)) & 0xFF;
        }
      int n = fx * fy;
      uint32_t c = 0;
      // Adding n / 2 rounds to nearest: a channel sum of 10 over 4 texels gives 3, not 2.
      for (int k = 0; k < 4; ++k) c |= ((sum[k] + n / 2) / n) << (8 * k);
      out.argb[size_t(y) * out.width + x] = c;
    }
  }
  return out;
}

D3DXIMAGE_INFO InfoOf(const Image& image) {
  D3DXIMAGE_INFO info{};
  info.Width = UINT(image.levels[0].width);
  info.Height = UINT(image.levels[0].height);
  info.Depth = 1;
  info.MipLevels = UINT(image.levels.size());
  info.Format = image.format;
  info.ResourceType = D3DRTYPE_TEXTURE;
  info.ImageFileFormat = image.fileFormat;
  return info;
}

HRESULT CreateTextureFromImage(IDirect3DDevice9* device, const Image& image, const TextureRequest& r,
                               IDirect3DTexture9** ppTexture) {
  *ppTexture = nullptr;
  // The image must hold at least one level; this is not checked here.
  const ImageLevel& top = image.levels[0];
  D3DCAPS9 caps{};
  // Sizes are rounded up only for devices that demand powers of two without the conditional
  // exception. A 100-pixel default width then becomes 128, while an explicit width is passed on
  // unchanged.
  bool pow2 = SUCCEEDED(device->GetDeviceCaps(&caps)) && (caps.TextureCaps & D3DPTEXTURECAPS_POW2) &&
              !(caps.TextureCaps & D3DPTEXTURECAPS_NONPOW2CONDITIONAL);
  UINT width = IsAutomatic(r.width) ? UINT(top.width) : r.width;
  UINT height = IsAutomatic(r.height) ? UINT(top.height) : r.height;
  if (pow2 && r.width == D3DX_DEFAULT) width = NextPowerOfTwo(width);
  if (pow2 && r.height == D3DX_DEFAULT) height = NextPowerOfTwo(height);
  if (!ImageSizeAllowed(width, height)) return E_OUTOFMEMORY;
  UINT chain = ChainLength(width, height);
  UINT levels = r.mipLevels == D3DX_FROM_FILE ? UINT(image.levels.size())
                : (r.mipLevels == 0 || r.mipLevels == D3DX_DEFAULT) ? chain
                                                                      : r.mipLevels;
  // A request for more levels than the size allows is cut to the full chain.
  if (levels > chain) levels = chain;
  D3DFORMAT format = ChooseFormat(device, image, r);

  IDirect3DTexture9* texture = nullptr;
  // A default-pool texture can only be filled from the CPU when it is dynamic.
  DWORD usage = r.pool == D3DPOOL_DEFAULT ? r.usage | D3DUSAGE_DYNAMIC : r.usage;
  HRESULT hr = device->CreateTexture(width, height, levels, usage, format, r.pool, &texture, nullptr);
  if (FAILED(hr)) return hr;
  bool sameSize = UINT(top.width) == width && UINT(top.height) == height;
  ImageLevel current = sameSize ? top : Resample(top, int(width), int(height));
  for (UINT i = 0; i < levels && SUCCEEDED(hr); ++i) {
    // The levels the file holds are used as they are; the rest are made from the one above.
    if (i > 0) current = sameSize && i < image.levels.size() ? image.levels[i] : HalveLevel(current);
    // The key is applied to a copy so that the next level is averaged from the original colours;
    // otherwise the zeroed texels would darken and fade their neighbours further down the chain.
    ImageLevel keyed = current;
    ApplyColorKey(keyed, r.colorKey);
    hr = Upload(texture, i, keyed, format);
  }
  if (FAILED(hr)) {
    texture->Release();
    return hr;
  }
  *ppTexture = texture;
  return S_OK;
}

}  // namespace d3dx9
