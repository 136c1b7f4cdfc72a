/*
 * Tests the media file lookup against real files in a scratch tree, with the process working
 * folder set deep inside it. The lookup is checked in its parts, which are the fixed places, the
 * walk up the parent folders and the SDK folder from the registry, and then as a whole through
 * FwFindMediaFile. Results are compared as exact strings, because relative or full form shows
 * which part found the file. Working folder and registry store belong to the whole process, so the
 * fixture redirects both for each test.
 */
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "framework/framework_errors.h"
#include "framework/media_search.h"
#include "platform/testing/registry_control.h"

namespace fs = std::filesystem;

namespace {

// "Z:\..." form of a Linux path, as the program sees it.
std::string Win(const fs::path& native) {
  // Drive Z: stands for the Linux root here, so "/tmp/a" becomes "Z:\tmp\a".
  std::string text = "Z:" + native.string();
  for (char& c : text) {
    if (c == '/') c = '\\';
  }
  return text;
}

void Touch(const fs::path& file) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "x";
}

// A scratch tree with the working folder three levels down: <root>/a/b/c.
class MediaSearch : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp writes the unique name over the X characters, so this has to be a writable array.
    char pattern[] = "/tmp/fwcore_media_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    work = root / "a" / "b" / "c";
    fs::create_directories(work);
    char saved[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, saved);
    savedFolder = saved;
    ASSERT_TRUE(SetCurrentDirectoryA(Win(work).c_str()));
    // A store inside the fresh tree holds no SDK entry until a test calls SetSdkPath.
    platform::testing::UseRegistryFile((root / "registry.store").string());
  }
  void TearDown() override {
    // Goes back first, so that the working folder is no longer inside the tree when it is deleted.
    SetCurrentDirectoryA(savedFolder.c_str());
    platform::testing::UseRegistryFile("");
    fs::remove_all(root);
  }
  void SetSdkPath(const std::string& value) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\DirectX SDK", 0, nullptr, 0,
                              KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, "DX9S4SDK Samples Path", 0, REG_SZ,
                   reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
  }

  fs::path root, work;
  std::string savedFolder;
};

}  // namespace

TEST_F(MediaSearch, ProbesTryTheFixedPlacesInOrder) {
  const fs::path exe = root / "x" / "y" / "bin";
  const fs::path sdk = root / "sdk" / "Media";
  fs::create_directories(exe);
  struct Case {
    fs::path place;
    std::string expected;
  };
  const Case cases[] = {
      {work / "tex.dds", "tex.dds"},
      {work.parent_path() / "tex.dds", "..\\tex.dds"},
      {work.parent_path().parent_path() / "tex.dds", "..\\..\\tex.dds"},
      {exe / "tex.dds", Win(exe) + "\\tex.dds"},
      {exe.parent_path() / "tex.dds", Win(exe) + "\\..\\tex.dds"},
      {root / "x" / "tex.dds", Win(exe) + "\\..\\..\\tex.dds"},
      {root / "x" / "y" / "game" / "tex.dds", Win(exe) + "\\..\\game\\tex.dds"},
      {root / "x" / "game" / "tex.dds", Win(exe) + "\\..\\..\\game\\tex.dds"},
      {sdk / "tex.dds", Win(sdk) + "\\tex.dds"},
  };
  const std::string sdkFolder = Win(sdk) + "\\";
  // The file exists in one place at a time, so the returned path tells which candidate matched.
  // Removing it afterwards keeps it from answering for a later place.
  for (const Case& c : cases) {
    Touch(c.place);
    char out[MAX_PATH];
    EXPECT_TRUE(FwProbeMediaPaths(out, MAX_PATH, "tex.dds", Win(exe).c_str(), "game",
                                  sdkFolder.c_str()));
    EXPECT_EQ(std::string(out), c.expected);
    fs::remove(c.place);
  }
  char out[MAX_PATH];
  EXPECT_FALSE(FwProbeMediaPaths(out, MAX_PATH, "tex.dds", Win(exe).c_str(), "game",
                                 sdkFolder.c_str()));
  EXPECT_EQ(std::string(out), sdkFolder + "tex.dds");  // the last candidate
}

TEST_F(MediaSearch, WalkFindsMediaFarAboveAsAFullPath) {
  // The file is three folders above the working folder a\b\c, further than the fixed "..\..\"
  // place reaches, so only the walk can find it through its "media" subfolder.
  Touch(root / "media" / "UI" / "gui.dds");
  char path[MAX_PATH];
  ASSERT_EQ(FwFindMediaFile(path, MAX_PATH, "UI\\gui.dds"), S_OK);
  EXPECT_EQ(std::string(path), Win(root) + "\\media\\UI\\gui.dds");
}

TEST_F(MediaSearch, WorkingFolderAndParentGiveRelativePaths) {
  Touch(work / "near.dds");
  Touch(work.parent_path() / "up.dds");
  // A folder of the requested name counts as found, just as a file does.
  fs::create_directories(work / "Folder");
  char path[MAX_PATH];
  ASSERT_EQ(FwFindMediaFile(path, MAX_PATH, "near.dds"), S_OK);
  EXPECT_STREQ(path, "near.dds");
  ASSERT_EQ(FwFindMediaFile(path, MAX_PATH, "up.dds"), S_OK);
  EXPECT_STREQ(path, "..\\up.dds");
  ASSERT_EQ(FwFindMediaFile(path, MAX_PATH, "Folder"), S_OK);
  EXPECT_STREQ(path, "Folder");
}

TEST_F(MediaSearch, WalkNeverTriesTheRoot) {
  char out[MAX_PATH];
  // "tmp" exists at the root, and only there.
  EXPECT_FALSE(FwSearchParentFolders(out, MAX_PATH, Win(work).c_str(), "tmp"));
  // Starting at the root itself finds nothing either, although "tmp" exists there.
  EXPECT_FALSE(FwSearchParentFolders(out, MAX_PATH, "Z:\\", "tmp"));
  Touch(root / "a" / "mid.dds");
  // A start of "." is resolved first, so the result is a full path and not a relative one.
  ASSERT_TRUE(FwSearchParentFolders(out, MAX_PATH, ".", "mid.dds"));
  EXPECT_EQ(std::string(out), Win(root) + "\\a\\mid.dds");
}

TEST_F(MediaSearch, ArgumentsAndNotFound) {
  char path[32];
  std::strcpy(path, "untouched");
  // 9 is one below the smallest accepted buffer size; the call with 10 further down is let
  // through.
  EXPECT_EQ(FwFindMediaFile(path, 9, "missing.dds"), E_INVALIDARG);
  EXPECT_EQ(FwFindMediaFile(path, 32, ""), E_INVALIDARG);
  EXPECT_EQ(FwFindMediaFile(path, 32, nullptr), E_INVALIDARG);
  EXPECT_EQ(FwFindMediaFile(nullptr, 32, "x"), E_INVALIDARG);
  EXPECT_STREQ(path, "untouched");
  char full[MAX_PATH];
  EXPECT_EQ(FwFindMediaFile(full, MAX_PATH, "missing_media.dds"), FW_E_MEDIA_NOT_FOUND);
  // When nothing is found, the caller gets the requested name back along with the error.
  EXPECT_STREQ(full, "missing_media.dds");

  // Cut candidates are probed as cut, so a short buffer can meet a real place: the first nine
  // characters of the executable's folder may name an existing folder on some machines.
  const HRESULT cut = FwFindMediaFile(path, 10, "missing_media.dds");
  ASSERT_TRUE(cut == FW_E_MEDIA_NOT_FOUND || cut == S_OK) << std::hex << cut;
  // A size of 10 leaves 9 characters and the terminator, which cuts "missing_media.dds" to
  // "missing_m".
  EXPECT_EQ(std::strlen(path), 9u);
  if (cut == FW_E_MEDIA_NOT_FOUND)
    EXPECT_STREQ(path, "missing_m");
  else
    EXPECT_NE(GetFileAttributesA(path), INVALID_FILE_ATTRIBUTES) << path;
}

TEST_F(MediaSearch, SdkFolderComesFromTheRegistry) {
  char folder[MAX_PATH];
  EXPECT_EQ(FwGetSdkMediaPath(folder, MAX_PATH), E_FAIL);
  EXPECT_STREQ(folder, "");
  EXPECT_EQ(FwGetSdkMediaPath(nullptr, MAX_PATH), E_INVALIDARG);

  const fs::path sdk = root / "sdk";
  SetSdkPath(Win(sdk));
  ASSERT_EQ(FwGetSdkMediaPath(folder, MAX_PATH), S_OK);
  EXPECT_EQ(std::string(folder), Win(sdk) + "\\Media\\");
  // The 7 is the length of "\Media\".
  const int exact = static_cast<int>(Win(sdk).size() + 7);  // no room left for the terminator
  EXPECT_EQ(FwGetSdkMediaPath(folder, exact), E_INVALIDARG);
  // The suffix is added whole or not at all, so a failed call leaves the bare SDK path in the
  // buffer.
  EXPECT_EQ(std::string(folder), Win(sdk));

  // The sdk folder is not an ancestor of the working folder, so the registry entry is what leads
  // to this file.
  Touch(sdk / "Media" / "only_sdk.dds");
  char path[MAX_PATH];
  ASSERT_EQ(FwFindMediaFile(path, MAX_PATH, "only_sdk.dds"), S_OK);
  EXPECT_EQ(std::string(path), Win(sdk) + "\\Media\\only_sdk.dds");
}
