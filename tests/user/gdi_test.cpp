// Icons from resources read back as bitmaps (as a device cursor is built from one), and
// strings from resource blocks.
#include <gtest/gtest.h>

#include <cstring>

#include "kernel/resource_table.h"
#include "resource_bytes.h"
#include "windows.h"

using namespace usertest;

namespace {

// A 4x4 32-bit icon image: pixel (x, y) has colour 0x00RRGGBB = x * 0x10 << 16 | y * 0x10; the
// top-left pixel is transparent in the AND mask.
Bytes IconImage() {
  Bytes b;
  b.Dword(40);
  b.Dword(4);
  b.Dword(8);  // colour rows + mask rows
  b.Word(1);
  b.Word(32);
  for (int i = 0; i < 6; ++i) b.Dword(0);
  for (int row = 3; row >= 0; --row)  // bottom-up
    for (int x = 0; x < 4; ++x) b.Dword(0xFF000000u | (x * 0x10u) << 16 | row * 0x10u);
  for (int row = 3; row >= 0; --row) b.Dword(row == 0 ? 0x80 : 0);  // 1-bit rows, 4-byte aligned
  return b;
}

Bytes IconGroup() {
  Bytes b;
  b.Word(0);
  b.Word(1);
  b.Word(1);
  b.data.insert(b.data.end(), {4, 4, 0, 0});
  b.Word(1);
  b.Word(32);
  b.Dword(static_cast<uint32_t>(IconImage().data.size()));
  b.Word(77);
  return b;
}

TEST(UserGdi, IconBitmapsReadBackBottomUpWithTheirMask) {
  static Bytes image = IconImage(), group = IconGroup();
  static const platform::ResourceEntry entries[] = {{3, 77, 0x0412, image.data.data(), image.data.size()},
                                                    {14, 905, 0x0412, group.data.data(), group.data.size()}};
  platform::RegisterResourceTable(entries, 2);
  HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(905));
  ASSERT_TRUE(icon);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(icon, &info));
  ASSERT_TRUE(info.hbmColor);
  EXPECT_EQ(info.xHotspot, 2u);
  BITMAP bm{};
  ASSERT_EQ(GetObjectW(info.hbmMask, sizeof(bm), &bm), static_cast<int>(sizeof(bm)));
  EXPECT_EQ(bm.bmWidth, 4);
  EXPECT_EQ(bm.bmHeight, 4);
  EXPECT_EQ(bm.bmBitsPixel, 1);

  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  ASSERT_TRUE(mem);
  HGDIOBJ old = SelectObject(mem, info.hbmColor);
  ASSERT_TRUE(old);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = 4;
  bi.bmiHeader.biHeight = 4;  // bottom row first
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  uint32_t color[16], mask[16];
  EXPECT_EQ(GetDIBits(mem, info.hbmColor, 0, 4, color, &bi, DIB_RGB_COLORS), 4);
  EXPECT_EQ(GetDIBits(mem, info.hbmMask, 0, 4, mask, &bi, DIB_RGB_COLORS), 4);
  EXPECT_EQ(SelectObject(mem, old), info.hbmColor);
  // Row 0 of the output is the bottom row (y = 3).
  EXPECT_EQ(color[0] & 0xFFFFFF, 0x000030u);
  EXPECT_EQ(color[3] & 0xFFFFFF, 0x300030u);
  EXPECT_EQ(color[12] & 0xFFFFFF, 0x000000u);
  EXPECT_EQ(mask[12] & 0xFFFFFF, 0xFFFFFFu);  // top-left transparent
  EXPECT_EQ(mask[13] & 0xFFFFFF, 0u);
  EXPECT_TRUE(DeleteDC(mem));
  ReleaseDC(nullptr, screen);
  EXPECT_TRUE(DeleteObject(info.hbmMask));
  EXPECT_TRUE(DeleteObject(info.hbmColor));
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_FALSE(GetIconInfo(icon, &info));
}

TEST(UserGdi, SystemArrowCursorIsMonochromeWithDoubleHeightMask) {
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(LoadCursorA(nullptr, IDC_ARROW), &info));
  EXPECT_FALSE(info.fIcon);
  EXPECT_EQ(info.hbmColor, nullptr);
  BITMAP bm{};
  GetObjectW(info.hbmMask, sizeof(bm), &bm);
  EXPECT_EQ(bm.bmWidth, 32);
  EXPECT_EQ(bm.bmHeight, 64);
  DeleteObject(info.hbmMask);
}

TEST(UserGdi, StringsComeFromTheirSixteenStringBlock) {
  // Block 7 holds strings 96..111; string 103 is the 8th.
  static Bytes block = [] {
    Bytes b;
    for (int i = 0; i < 16; ++i) {
      std::u16string s = i == 7 ? u"Windows \uC18C\uCF13" : u"";
      b.Word(static_cast<uint16_t>(s.size()));
      for (char16_t c : s) b.Word(c);
    }
    return b;
  }();
  static const platform::ResourceEntry entry{6, 7, 0x0412, block.data.data(), block.data.size()};
  platform::RegisterResourceTable(&entry, 1);
  char buf[64];
  EXPECT_EQ(LoadStringA(nullptr, 103, buf, sizeof(buf)), 12);
  EXPECT_STREQ(buf, "Windows 소켓");
  char small[9];
  EXPECT_EQ(LoadStringA(nullptr, 103, small, sizeof(small)), 8);  // truncated, terminated
  EXPECT_EQ(LoadStringA(nullptr, 104, buf, sizeof(buf)), 0);
}

}  // namespace
