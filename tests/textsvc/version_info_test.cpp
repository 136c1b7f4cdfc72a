/*
 * Reads version information from system modules in the order the calls need: ask for the size,
 * fill a block of that size, then query the block by path. The second test covers the failures: a
 * missing file, a path without a version resource, a hidden module and a block filled only in
 * part.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/module_control.h"
#include "winver.h"

namespace {
std::string SystemPath(const char* file) {
  char folder[261];
  UINT n = GetSystemDirectoryA(folder, sizeof folder);
  return std::string(folder, n) + "\\" + file;
}
}  // namespace

TEST(VersionInfo, BuiltInModulesReportTheirFixedInfoAndStrings) {
  for (const char* file : {"usp10.dll", "imm32.dll", "version.dll", "d3d9.dll", "winmm.dll"}) {
    std::string path = SystemPath(file);
    // Starts at 7 so that the 0 expected below must have been written by the call.
    DWORD handle = 7;
    DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
    ASSERT_GT(size, 0u) << file;
    EXPECT_EQ(handle, 0u);
    std::vector<unsigned char> block(size);
    ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, block.data()));
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    // The query returns a pointer into block, not a copy, so block must stay alive while info,
    // translation and name are used.
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<LPVOID*>(&info), &length));
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(info->dwSignature, (DWORD)VS_FFI_SIGNATURE);
    EXPECT_EQ(HIWORD(info->dwFileVersionMS), 1);
    EXPECT_EQ(info->dwFileType, (DWORD)VFT_DLL);

    WORD* translation = nullptr;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", reinterpret_cast<LPVOID*>(&translation), &length));
    // Four bytes are one pair of 16-bit values, language then code page; the language 0x0409 is
    // the first half of the 040904b0 in the string paths.
    EXPECT_EQ(length, 4u);
    EXPECT_EQ(translation[0], 0x0409);
    char* name = nullptr;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\StringFileInfo\\040904b0\\InternalName", reinterpret_cast<LPVOID*>(&name), &length));
    EXPECT_STREQ(name, file);
    // The length counts the terminator: 10 for "usp10.dll".
    EXPECT_EQ(length, strlen(file) + 1);
    EXPECT_FALSE(VerQueryValueA(block.data(), "\\StringFileInfo\\040904b0\\Nothing", reinterpret_cast<LPVOID*>(&name), &length));
  }
}

TEST(VersionInfo, FilesWithoutVersionAndHiddenModules) {
  DWORD handle;
  EXPECT_EQ(GetFileVersionInfoSizeA("Z:\\nonexistent\\file.ime", &handle), 0u);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(GetFileVersionInfoSizeA("Z:\\", &handle), 0u);
  // The error code tells a path that exists but has no version resource from the missing file
  // above.
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_RESOURCE_TYPE_NOT_FOUND);
  platform::testing::HideModule("usp10.dll");
  EXPECT_EQ(GetFileVersionInfoSizeA(SystemPath("usp10.dll").c_str(), &handle), 0u);
  // This test has no fixture to reset the modules, and the size query below needs usp10.dll
  // visible again.
  platform::testing::ResetModules();
  // A block too small for its text room still answers the fixed info, never the texts.
  std::string path = SystemPath("usp10.dll");
  DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
  std::vector<unsigned char> block(size);
  // For a size of 1004 this passes 500 as the length, while block itself keeps all 1004 bytes.
  DWORD resource = (size - 4) / 2;
  ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, resource, block.data()));
  void* value = nullptr;
  UINT length = 0;
  EXPECT_TRUE(VerQueryValueA(block.data(), "\\", &value, &length));
  EXPECT_FALSE(VerQueryValueA(block.data(), "\\StringFileInfo\\040904b0\\InternalName", &value, &length));
}
