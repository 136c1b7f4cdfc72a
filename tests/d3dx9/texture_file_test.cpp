/*
 * Saves small TGA and DDS files in the test temp directory, loads them through the D3DX
 * texture-from-file calls and compares the resulting texture's size, format, pool, levels and
 * texels with what was written. The TGA tests share kTexels: WriteTga puts it in a file and
 * LevelArgb reads a level back as the same kind of list, so the two compare directly. Each test
 * makes its own device and stops at once without one. The last test covers missing, damaged and
 * empty files and null arguments.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "device_fixture.h"
#include "image_files.h"

namespace {

using image_files::Bytes;

// A 4x2 top-origin 32-bit TGA with alpha.
const std::vector<uint32_t> kTexels = {0xFF112233, 0x80445566, 0x00778899, 0xFFAABBCC,
                                       0xFFFF00FF, 0x40010203, 0xFF00FF00, 0xC0FFFFFF};

// Returns an empty string when saving fails. The name may hold a subdirectory, which the caller
// here creates first.
std::string WriteTga(const std::string& name) {
  image_files::Tga t;
  t.width = 4;
  t.height = 2;
  // 0x28 is 0x20, first row at the top, plus 8 alpha bits per pixel. Without the 0x20 the rows
  // would count from the bottom and come back swapped.
  t.descriptor = 0x28;
  for (uint32_t c : kTexels) image_files::Put32(t.pixels, c);
  std::string path = testing::TempDir() + "/" + name;
  return image_files::Save(path, image_files::Write(t)) ? path : std::string();
}

// Suits only formats of 32 bits per texel, since rows are read as uint32_t. A failed lock gives an
// empty list, which then fails the caller's comparison.
std::vector<uint32_t> LevelArgb(IDirect3DTexture9* texture, UINT level) {
  D3DSURFACE_DESC desc{};
  texture->GetLevelDesc(level, &desc);
  std::vector<uint32_t> out;
  D3DLOCKED_RECT locked{};
  if (FAILED(texture->LockRect(level, &locked, nullptr, D3DLOCK_READONLY))) return out;
  for (UINT y = 0; y < desc.Height; ++y) {
    // Rows start Pitch bytes apart, which can be more than Width * 4, so the offset is taken in
    // bytes before the cast and any padding is left out.
    const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(locked.pBits) + y * locked.Pitch);
    out.insert(out.end(), row, row + desc.Width);
  }
  texture->UnlockRect(level);
  return out;
}

TEST(TextureFromFile, TgaWithDefaultsKeepsSizeFormatAlphaAndMakesTheChain) {
  DeviceFixture f(64, 64);
  ASSERT_TRUE(f.device());
  std::string path = WriteTga("d3dx9_tex.tga");
  IDirect3DTexture9* texture = nullptr;
  // The short form has no arguments for size, levels, format or pool, so the checks below pin its
  // defaults.
  ASSERT_EQ(D3DXCreateTextureFromFileA(f.device(), path.c_str(), &texture), D3D_OK);
  ASSERT_TRUE(texture);
  D3DSURFACE_DESC desc{};
  texture->GetLevelDesc(0, &desc);
  EXPECT_EQ(desc.Width, 4u);
  EXPECT_EQ(desc.Height, 2u);
  EXPECT_EQ(desc.Format, D3DFMT_A8R8G8B8);
  EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);
  EXPECT_EQ(texture->GetLevelCount(), 3u);  // 4x2, 2x1, 1x1
  EXPECT_EQ(LevelArgb(texture, 0), kTexels);
  // The next level is the 2x2 box average of the one above (with rounding).
  std::vector<uint32_t> half = LevelArgb(texture, 1);
  ASSERT_EQ(half.size(), 2u);
  // Texels 0, 1, 4 and 5 go into this one, each channel as (sum + 2) / 4. Alpha is (255 + 128 +
  // 255 + 64 + 2) / 4 = 176 = 0xB0, and red is (17 + 68 + 255 + 1 + 2) / 4 = 85 = 0x55.
  EXPECT_EQ(half[0], 0xB0551E67u);
  texture->Release();
}

TEST(TextureFromFile, ExFormReportsTheFileAndAppliesItsArguments) {
  DeviceFixture f(64, 64);
  ASSERT_TRUE(f.device());
  std::string path = WriteTga("d3dx9_tex_ex.tga");
  D3DXIMAGE_INFO info{};
  IDirect3DTexture9* texture = nullptr;
  // Asks for 8x8 and one level, with opaque magenta as the colour key. That colour is kTexels[4],
  // the first texel of the second row.
  ASSERT_EQ(D3DXCreateTextureFromFileExA(f.device(), path.c_str(), 8, 8, 1, 0, D3DFMT_UNKNOWN, D3DPOOL_DEFAULT,
                                         D3DX_DEFAULT, D3DX_DEFAULT, 0xFFFF00FF, &info, nullptr, &texture),
            D3D_OK);
  // The info describes the file, so it stays 4x2 although the texture is 8x8.
  EXPECT_EQ(info.Width, 4u);
  EXPECT_EQ(info.Height, 2u);
  EXPECT_EQ(info.MipLevels, 1u);
  EXPECT_EQ(info.Format, D3DFMT_A8R8G8B8);
  EXPECT_EQ(info.ImageFileFormat, D3DXIFF_TGA);
  EXPECT_EQ(info.ResourceType, D3DRTYPE_TEXTURE);
  D3DSURFACE_DESC desc{};
  texture->GetLevelDesc(0, &desc);
  EXPECT_EQ(desc.Width, 8u);
  EXPECT_EQ(desc.Pool, D3DPOOL_DEFAULT);
  EXPECT_EQ(texture->GetLevelCount(), 1u);
  std::vector<uint32_t> texels = LevelArgb(texture, 0);
  ASSERT_EQ(texels.size(), 64u);
  // Each file texel covers 2x4 texels here, so the first and last file texels are checked at
  // opposite corners, 0 and 63.
  EXPECT_EQ(texels[0], kTexels[0]);
  EXPECT_EQ(texels[8 * 4 + 0], 0u);  // the colour-keyed texel, stretched over 2x4 texels
  EXPECT_EQ(texels[8 * 7 + 7], kTexels[7]);
  texture->Release();

  // An asked-for format is converted to.
  ASSERT_EQ(D3DXCreateTextureFromFileExA(f.device(), path.c_str(), D3DX_DEFAULT, D3DX_DEFAULT, 1, 0, D3DFMT_A4R4G4B4,
                                         D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr, nullptr, &texture),
            D3D_OK);
  texture->GetLevelDesc(0, &desc);
  EXPECT_EQ(desc.Format, D3DFMT_A4R4G4B4);
  texture->Release();
}

TEST(TextureFromFile, DdsMipLevelsOfTheFileAreUsed) {
  DeviceFixture f(64, 64);
  ASSERT_TRUE(f.device());
  image_files::Dds d;
  // The flag marks the mip count field of the DDS header as present.
  d.flags |= 0x20000;
  d.width = 2;
  d.height = 2;
  d.mipCount = 2;
  d.pfFlags = 0x40;
  d.bits = 16;
  d.r = 0xF800, d.g = 0x7E0, d.b = 0x1F;
  // Level 0 is four red texels. A level 1 filtered from them would be red too, so the blue texel
  // written next can only come from the file.
  for (int i = 0; i < 4; ++i) image_files::Put16(d.data, 0xF800);
  image_files::Put16(d.data, 0x001F);  // a level 1 that is no average of level 0
  std::string path = testing::TempDir() + "/d3dx9_mips.dds";
  ASSERT_TRUE(image_files::Save(path, image_files::Write(d)));
  D3DXIMAGE_INFO info{};
  IDirect3DTexture9* texture = nullptr;
  ASSERT_EQ(D3DXCreateTextureFromFileExA(f.device(), path.c_str(), D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0,
                                         D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0, &info, nullptr,
                                         &texture),
            D3D_OK);
  EXPECT_EQ(info.Format, D3DFMT_R5G6B5);
  EXPECT_EQ(info.MipLevels, 2u);
  D3DSURFACE_DESC desc{};
  texture->GetLevelDesc(1, &desc);
  EXPECT_EQ(desc.Format, D3DFMT_R5G6B5);
  D3DLOCKED_RECT locked{};
  ASSERT_EQ(texture->LockRect(1, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  EXPECT_EQ(*static_cast<uint16_t*>(locked.pBits), 0x001F);
  texture->UnlockRect(1);
  texture->Release();
}

TEST(TextureFromFile, RelativeNamesWithBackslashesAreFound) {
  DeviceFixture f(64, 64);
  ASSERT_TRUE(f.device());
  std::string dir = testing::TempDir() + "/d3dx9_media";
  std::string sub = dir + "/UI";
  std::filesystem::create_directories(sub);
  // The directories must exist by now, as the file goes into the UI subdirectory.
  std::string written = WriteTga("d3dx9_media/UI/Atlas.tga");
  ASSERT_FALSE(written.empty());
  // The current directory belongs to the whole process, so it is saved here and put back for the
  // tests that follow.
  char previous[MAX_PATH] = {};
  ASSERT_GT(GetCurrentDirectoryA(MAX_PATH, previous), 0u);
  ASSERT_TRUE(SetCurrentDirectoryA(dir.c_str()));
  IDirect3DTexture9* texture = nullptr;
  // EXPECT rather than ASSERT, so that a failed load still reaches the line that restores the
  // directory.
  EXPECT_EQ(D3DXCreateTextureFromFileA(f.device(), "UI\\Atlas.tga", &texture), D3D_OK);
  SetCurrentDirectoryA(previous);
  ASSERT_TRUE(texture);
  EXPECT_EQ(LevelArgb(texture, 0), kTexels);
  texture->Release();
}

TEST(TextureFromFile, FailuresLeaveNoTexture) {
  DeviceFixture f(64, 64);
  ASSERT_TRUE(f.device());
  std::string junk = testing::TempDir() + "/d3dx9_junk.tga";
  // 40 bytes are enough for the 18-byte TGA header, so the refusal has to come from the contents
  // and not from a short header.
  ASSERT_TRUE(image_files::Save(junk, Bytes(40, 0xEE)));
  std::string empty = testing::TempDir() + "/d3dx9_empty.dds";
  ASSERT_TRUE(image_files::Save(empty, Bytes()));
  struct Case { std::string path; HRESULT hr; } cases[] = {
      {testing::TempDir() + "/d3dx9_no_such_file.tga", D3DERR_NOTAVAILABLE},
      {junk, D3DXERR_INVALIDDATA},
      {empty, D3DXERR_INVALIDDATA},
  };
  for (const Case& c : cases) {
    // Starts as a non-null dummy, so the null check below shows that the failing call itself
    // cleared the pointer.
    IDirect3DTexture9* texture = reinterpret_cast<IDirect3DTexture9*>(1);
    EXPECT_EQ(D3DXCreateTextureFromFileA(f.device(), c.path.c_str(), &texture), c.hr) << c.path;
    EXPECT_EQ(texture, nullptr);
  }
  IDirect3DTexture9* texture = nullptr;
  EXPECT_EQ(D3DXCreateTextureFromFileA(nullptr, junk.c_str(), &texture), D3DERR_INVALIDCALL);
  EXPECT_EQ(D3DXCreateTextureFromFileA(f.device(), nullptr, &texture), D3DERR_INVALIDCALL);
}

}  // namespace
