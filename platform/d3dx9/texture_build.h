// Turns a decoded image into a device texture: size, mip chain, format, colour key.
#pragma once

#include "d3dx9/image.h"

namespace d3dx9 {

struct TextureRequest {
  UINT width = D3DX_DEFAULT;
  UINT height = D3DX_DEFAULT;
  UINT mipLevels = D3DX_DEFAULT;
  DWORD usage = 0;
  D3DFORMAT format = D3DFMT_UNKNOWN;
  D3DPOOL pool = D3DPOOL_MANAGED;
  D3DCOLOR colorKey = 0;
};

// S_OK with a new texture in *ppTexture; the device's error (or E_OUTOFMEMORY) otherwise.
HRESULT CreateTextureFromImage(IDirect3DDevice9* device, const Image& image, const TextureRequest& request,
                               IDirect3DTexture9** ppTexture);

// The D3DXIMAGE_INFO of a decoded file.
D3DXIMAGE_INFO InfoOf(const Image& image);

// Box-filters a level to half its size (1 pixel at least each way).
ImageLevel HalveLevel(const ImageLevel& level);

}  // namespace d3dx9
