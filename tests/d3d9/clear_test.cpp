// Clears fill exactly their rectangles, whatever their width and offset within a row (runs start
// unaligned, end in any tail), and whole rows at once.
#include "device_fixture.h"

using namespace d3d9test;

namespace {

using ClearTest = DeviceTest;

// Paints a 45 x 4 off-screen target in one colour, clears a rectangle in another and compares all
// pixels, for several offsets and widths. A final clear without rectangles checks the whole
// surface.
TEST_F(ClearTest, RectanglesOfEveryWidthAndOffset) {
  constexpr int kW = 45, kH = 4;
  IDirect3DSurface9* target = nullptr;
  ASSERT_EQ(device_->CreateRenderTarget(kW, kH, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0, TRUE, &target, nullptr),
            D3D_OK);
  IDirect3DSurface9* old = nullptr;
  ASSERT_EQ(device_->GetRenderTarget(0, &old), D3D_OK);
  ASSERT_EQ(device_->SetRenderTarget(0, target), D3D_OK);
  // Widths grow by 1 + width / 4: 0, 1, 2, 3, 4, 6, 8, 11 and so on up to 37. Width 0 must change
  // nothing.
  for (int left = 0; left < 7; ++left)
    for (int width = 0; width + left <= kW; width += 1 + width / 4) {
      ASSERT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0), D3D_OK);
      // Right and bottom are exclusive, so rows 1 and 2 are filled and rows 0 and 3 reveal any
      // spill.
      D3DRECT rect = {left, 1, left + width, 3};
      ASSERT_EQ(device_->Clear(1, &rect, D3DCLEAR_TARGET, 0x80112233, 1.0f, 0), D3D_OK);
      std::vector<uint32_t> px = Pixels(target);
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          bool inside = x >= left && x < left + width && y >= 1 && y < 3;
          ASSERT_EQ(px[(size_t)y * kW + x], inside ? 0x80112233u : 0xFF000000u)
              << "rect from " << left << " width " << width << ", pixel " << x << "," << y;
        }
    }
  ASSERT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0x01020304, 1.0f, 0), D3D_OK);
  for (uint32_t p : Pixels(target)) ASSERT_EQ(p, 0x01020304u);
  ASSERT_EQ(device_->SetRenderTarget(0, old), D3D_OK);
  old->Release();
  target->Release();
}

}  // namespace
