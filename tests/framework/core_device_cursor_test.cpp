/*
 * Sets Windows cursors on a full-screen Direct3D device and checks the presented picture pixel by
 * pixel. Each drawing test builds a cursor from generated bitmaps, hands it to FwSetDeviceCursor,
 * and then calls Show, which presents a plain background and captures the window. The functions
 * that generate the bitmaps also compute the expected colours. At reads the capture using the
 * width that Show stored, so Show has to run first.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core_device.h"
#include "framework/device_cursor.h"
#include "platform/testing/window_capture.h"
#include "png_writer.h"

namespace {

constexpr DWORD kBackground = 0x00336699;
constexpr int kPosX = 10, kPosY = 10;

// 1-bit rows, most significant bit first, each row padded to 16 bits.
std::vector<uint8_t> PackBits(int width, int height, bool (*bit)(int x, int y)) {
  // CreateBitmap expects rows of whole 16-bit words: 32 pixels take 4 bytes and 16 take 2.
  const int rowBytes = (width + 15) / 16 * 2;
  std::vector<uint8_t> bits(static_cast<size_t>(rowBytes) * height, 0);
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++)
      if (bit(x, y)) bits[y * rowBytes + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
  return bits;
}

// Monochrome 32 x 32: AND mask 0 on the left half; XOR white in the top half. The pixel (0, 31)
// has both bits set, the screen-inverting kind, and must come out transparent.
bool MonoBit(int x, int y) {
  // One bitmap holds both images: rows 0 to 31 are the AND mask and rows 32 to 63 the XOR image.
  if (y < 32) return x >= 16 || (x == 0 && y == 31);   // AND mask
  const int row = y - 32;
  return row < 16 || (x == 0 && row == 31);              // XOR image
}
bool ColorMaskBit(int x, int y) { return (x + y) % 3 == 0; }
// The top byte stays zero for each pixel of the 16x16 image, up to 0x001F2F3F at (15, 15), so the
// bitmap carries no alpha and the mask alone decides what is transparent.
DWORD ColorAt(int x, int y) { return static_cast<DWORD>(0x00102030 + x * 0x010000 + y * 0x000101); }

std::string ScreenshotPath(const std::string& name) {
  return ScreenshotDir() + "/" + name;
}

class DeviceCursor : public ::testing::Test {
protected:
  void SetUp() override {
    d3d = Direct3DCreate9(D3D_SDK_VERSION);
    D3DDISPLAYMODE desktop{};
    d3d->GetAdapterDisplayMode(0, &desktop);
    width = desktop.Width;
    height = desktop.Height;
    // A frameless window of the mode's size, so that the presented image is not scaled.
    window = core_test::MakeWindow(static_cast<int>(width), static_cast<int>(height), WS_POPUP);
    device = core_test::MakeDevice(d3d, window, width, height, FALSE);
    ASSERT_NE(device, nullptr);
  }
  void TearDown() override {
    // GoogleTest runs TearDown even after the assertion in SetUp has failed, so the device can be
    // null here.
    if (device != nullptr) device->Release();
    DestroyWindow(window);
    d3d->Release();
  }
  // Presents the background with the device cursor over it and returns the window's pixels.
  std::vector<uint32_t> Show(const std::string& screenshot) {
    // The position is where the hotspot goes, not the top left corner of the image.
    device->SetCursorPosition(kPosX, kPosY, 0);
    device->ShowCursor(TRUE);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, kBackground, 1.0f, 0);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), S_OK);
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    EXPECT_TRUE(platform::testing::CaptureWindow(window, pixels, w, h));
    // The tests read columns up to 38, which must lie inside the capture for the index in At to
    // hit the right row.
    EXPECT_GE(w, 64);
    captureWidth = w;
    WritePng(ScreenshotPath(screenshot), pixels.data(), w, h, w * 4);
    return pixels;
  }
  DWORD At(const std::vector<uint32_t>& pixels, int x, int y) const {
    // The top byte of a captured pixel is no part of the colour, so it is masked off before
    // comparing.
    return pixels[static_cast<size_t>(y) * captureWidth + x] & 0x00FFFFFF;
  }

  IDirect3D9* d3d = nullptr;
  HWND window = nullptr;
  IDirect3DDevice9* device = nullptr;
  UINT width = 0, height = 0;
  int captureWidth = 0;
};

}  // namespace

TEST_F(DeviceCursor, MonochromeCursorKeepsItsShapeAndHotspot) {
  std::vector<uint8_t> bits = PackBits(32, 64, MonoBit);
  // Without a colour bitmap the mask is twice the cursor's height and holds both halves. The
  // hotspot is (3, 5), so with the cursor at (10, 10) the image begins at (7, 5).
  ICONINFO info = {FALSE, 3, 5, CreateBitmap(32, 64, 1, 1, bits.data()), nullptr};
  HCURSOR cursor = CreateIconIndirect(&info);
  ASSERT_NE(cursor, nullptr);
  ASSERT_EQ(FwSetDeviceCursor(device, cursor, false), S_OK);
  const std::vector<uint32_t> pixels = Show("core_cursor_mono.png");
  for (int y = 0; y < 32; y++) {
    for (int x = 0; x < 32; x++) {
      DWORD want = kBackground;
      // A clear AND bit makes the pixel opaque, and the XOR half then picks white for the top 16
      // rows and black below.
      if (!MonoBit(x, y)) want = y < 16 ? 0x00FFFFFF : 0x00000000;
      ASSERT_EQ(At(pixels, kPosX - 3 + x, kPosY - 5 + y), want) << x << "," << y;
    }
  }
  // CreateIconIndirect copies the bitmaps, so the test still owns the originals and deletes them.
  DeleteObject(info.hbmMask);
  DestroyCursor(cursor);
}

TEST_F(DeviceCursor, ColourCursorIsOpaqueWhereTheMaskIsClear) {
  std::vector<uint8_t> mask = PackBits(16, 16, ColorMaskBit);
  std::vector<uint32_t> colors(16 * 16);
  for (int y = 0; y < 16; y++)
    for (int x = 0; x < 16; x++) colors[y * 16 + x] = ColorAt(x, y);
  ICONINFO info = {FALSE, 0, 0, CreateBitmap(16, 16, 1, 1, mask.data()),
                   CreateBitmap(16, 16, 1, 32, colors.data())};
  HCURSOR cursor = CreateIconIndirect(&info);
  ASSERT_NE(cursor, nullptr);
  // Both passes use the same cursor, so setting it with the mark must not depend on what the
  // earlier pass left.
  for (bool watermark : {false, true}) {
    ASSERT_EQ(FwSetDeviceCursor(device, cursor, watermark), S_OK);
    const std::vector<uint32_t> pixels =
        Show(watermark ? "core_cursor_colour_mark.png" : "core_cursor_colour.png");
    const WORD mark[5] = {0xCCC0, 0xA2A0, 0xA4A0, 0xA2A0, 0xCCC0};
    for (int y = 0; y < 16; y++) {
      for (int x = 0; x < 16; x++) {
        DWORD want = ColorMaskBit(x, y) ? kBackground : ColorAt(x, y);
        // Bit 15 of a row is its leftmost pixel, so x = 0 tests bit 15 and x = 11 tests bit 4.
        if (watermark && x < 12 && y < 5 && (mark[y] & (1 << (15 - x)))) {
          // Marked pixels are opaque even where the mask is transparent, with black as the base
          // there. Pixel (1, 0) has colour 0x112030 and becomes 0x91A0B0.
          want = (ColorMaskBit(x, y) ? 0 : ColorAt(x, y)) | 0x00808080;
        }
        ASSERT_EQ(At(pixels, kPosX + x, kPosY + y), want) << watermark << ":" << x << "," << y;
      }
    }
  }
  DeleteObject(info.hbmMask);
  DeleteObject(info.hbmColor);
  DestroyCursor(cursor);
}

TEST_F(DeviceCursor, UnreadableCursorFails) {
  // The value is no cursor handle, so reading the cursor fails and the error must reach the
  // caller.
  EXPECT_EQ(FwSetDeviceCursor(device, reinterpret_cast<HCURSOR>(0x5151), false), E_FAIL);
}
