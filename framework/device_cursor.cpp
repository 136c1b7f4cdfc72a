// Copying a window-system cursor into the device's hardware cursor image.
#include "framework/device_cursor.h"

#include <cstdlib>
#include <cstring>

namespace {

// One word per row, top row first. The highest bit is the leftmost pixel, and FillCursorImage
// looks at the top 12 bits only.
const WORD kWatermark[5] = {0xCCC0, 0xA2A0, 0xA4A0, 0xA2A0, 0xCCC0};

// Everything the conversion acquires, released in one place on every path.
struct CursorResources {
  // Everything starts out null, so the destructor can tell what was acquired, wherever the
  // conversion stopped.
  ICONINFO icon{};
  HDC screen = nullptr;
  HDC maskDC = nullptr;
  HDC colorDC = nullptr;
  DWORD* maskBits = nullptr;
  DWORD* colorBits = nullptr;
  IDirect3DSurface9* surface = nullptr;

  ~CursorResources() {
    if (icon.hbmMask != nullptr) DeleteObject(icon.hbmMask);
    if (icon.hbmColor != nullptr) DeleteObject(icon.hbmColor);
    // A context from GetDC is given back with ReleaseDC, while those from CreateCompatibleDC are
    // destroyed with DeleteDC.
    if (screen != nullptr) ReleaseDC(nullptr, screen);
    if (maskDC != nullptr) DeleteDC(maskDC);
    if (colorDC != nullptr) DeleteDC(colorDC);
    std::free(maskBits);
    std::free(colorBits);
    if (surface != nullptr) surface->Release();
  }
};

// Reads bitmap as rows of 32-bit pixels, bottom row first, through a fresh memory context.
bool ReadBitmap(HDC screen, HDC* dc, HBITMAP bitmap, UINT width, UINT height, DWORD** bits) {
  *dc = CreateCompatibleDC(screen);
  // The context and the buffer are stored through the caller's pointers before they are checked,
  // so CursorResources frees them even when this returns false.
  if (*dc == nullptr) return false;
  *bits = static_cast<DWORD*>(std::calloc(static_cast<size_t>(width) * height, sizeof(DWORD)));
  if (*bits == nullptr) return false;
  BITMAPINFO info;
  std::memset(&info, 0, sizeof(info));
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = static_cast<LONG>(width);
  // A positive height asks for bottom-up rows, which is the order FillCursorImage undoes.
  info.bmiHeader.biHeight = static_cast<LONG>(height);
  info.bmiHeader.biPlanes = 1;
  // At 32 bits a row needs no padding, so pixel (x, row) is at row * width + x, and no colour
  // table follows the header.
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HGDIOBJ previous = SelectObject(*dc, bitmap);
  GetDIBits(*dc, bitmap, 0, height, *bits, &info, DIB_RGB_COLORS);
  SelectObject(*dc, previous);
  return true;
}

// Merges mask and colour into ARGB and turns the rows top-down. Without a colour bitmap both parts
// come from the mask bitmap, whose height is then maskHeight, twice the cursor's.
void FillCursorImage(const D3DLOCKED_RECT& locked, const CursorResources& r, UINT width,
                     UINT height, UINT maskHeight, bool watermark) {
  const bool monochrome = r.icon.hbmColor == nullptr;
  for (UINT y = 0; y < height; y++) {
    DWORD* row = reinterpret_cast<DWORD*>(static_cast<BYTE*>(locked.pBits) +
                                          static_cast<size_t>(y) * locked.Pitch);
    for (UINT x = 0; x < width; x++) {
      DWORD color;
      DWORD mask;
      if (monochrome) {
        // For a 32-pixel monochrome cursor the bitmap has 64 rows. Stored bottom-up, the XOR image
        // fills rows 0 to 31 and the AND mask rows 32 to 63, so y = 0 reads rows 31 and 63.
        color = r.maskBits[(height - 1 - y) * width + x];
        mask = r.maskBits[(maskHeight - 1 - y) * width + x];
      } else {
        color = r.colorBits[(height - 1 - y) * width + x];
        mask = r.maskBits[(height - 1 - y) * width + x];
      }
      // A set mask bit means transparent, whatever the colour says. Other pixels are forced
      // opaque.
      DWORD pixel = mask != 0 ? 0 : (color | 0xFF000000);
      // Column 0 tests bit 15 and column 11 bit 4. The OR makes a marked pixel opaque and lifts
      // each channel to at least 0x80, so the mark shows over transparent areas too.
      if (watermark && x < 12 && y < 5 && (kWatermark[y] & (1u << (15 - x))) != 0) {
        pixel |= 0xFF808080;
      }
      row[x] = pixel;
    }
  }
}

}  // namespace

HRESULT FwSetDeviceCursor(IDirect3DDevice9* device, HCURSOR cursor, bool watermark) {
  CursorResources r;
  // GetIconInfo creates bitmaps that the caller has to delete. From here on they belong to r.
  if (!GetIconInfo(cursor, &r.icon)) return E_FAIL;
  BITMAP maskInfo;
  std::memset(&maskInfo, 0, sizeof(maskInfo));
  // The size is taken from the mask, because a monochrome cursor has no colour bitmap.
  if (GetObjectW(r.icon.hbmMask, sizeof(maskInfo), &maskInfo) == 0) return E_FAIL;
  const UINT width = static_cast<UINT>(maskInfo.bmWidth);
  const UINT maskHeight = static_cast<UINT>(maskInfo.bmHeight);
  // A monochrome cursor keeps its AND mask above its XOR image in one bitmap.
  const UINT height = r.icon.hbmColor == nullptr ? maskHeight / 2 : maskHeight;

  HRESULT hr = device->CreateOffscreenPlainSurface(width, height, D3DFMT_A8R8G8B8,
                                                   D3DPOOL_SCRATCH, &r.surface, nullptr);
  if (FAILED(hr)) return hr;
  r.screen = GetDC(nullptr);
  // Reads the mask at its full height, so both halves of a monochrome cursor are available.
  if (!ReadBitmap(r.screen, &r.maskDC, r.icon.hbmMask, width, maskHeight, &r.maskBits))
    return E_FAIL;
  if (r.icon.hbmColor != nullptr &&
      !ReadBitmap(r.screen, &r.colorDC, r.icon.hbmColor, width, height, &r.colorBits))
    return E_FAIL;

  D3DLOCKED_RECT locked;
  hr = r.surface->LockRect(&locked, nullptr, 0);
  if (FAILED(hr)) return hr;
  FillCursorImage(locked, r, width, height, maskHeight, watermark);
  // The surface has to be unlocked before the device can read the image from it.
  r.surface->UnlockRect();

  hr = device->SetCursorProperties(r.icon.xHotspot, r.icon.yHotspot, r.surface);
  // Folds other success codes into S_OK.
  return FAILED(hr) ? hr : S_OK;
}
