// Pixel formats the device stores: sizes, and conversion to and from 32-bit ARGB.
#pragma once

#include <cstdint>

#include "d3d9types.h"

namespace d3d9 {

// Bytes per pixel of a format the device can store, 0 for one it cannot.
int BytesPerPixel(D3DFORMAT format);
bool IsTextureFormat(D3DFORMAT format);     // lockable colour formats the sampler reads
bool IsRenderTargetFormat(D3DFORMAT format); // formats the rasteriser writes
bool IsDepthFormat(D3DFORMAT format);
bool HasStencil(D3DFORMAT format);
// Largest depth value of a depth format (0xFFFF for 16 bits, 0xFFFFFF for 24 or 32).
uint32_t DepthMax(D3DFORMAT format);

// Converts `count` pixels of `format` to ARGB (alpha 0xFF where the format has none).
void DecodeRow(D3DFORMAT format, const uint8_t* src, uint32_t* dst, int count);
// Converts `count` ARGB pixels into `format`.
void EncodeRow(D3DFORMAT format, const uint32_t* src, uint8_t* dst, int count);

}  // namespace d3d9
