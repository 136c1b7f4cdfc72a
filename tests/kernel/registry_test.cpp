/*
 * Exercises the registry API against a store kept in one file, which the fixture places in a fresh
 * temporary folder for each of its tests. Keys and values go in through the Windows calls; the
 * test control then makes the store read its file again, which shows what really reached the disk.
 * Other cases cover enumeration and deletion, a damaged file being set aside as a backup, and the
 * environment variables that decide the file's place. The chosen path is shared state of the
 * process, so it must be set before the first registry call of a test.
 */
#include <windows.h>

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "testing/registry_control.h"

namespace {

class Registry : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/quorbent-registry-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    // The folder "sub" is not created here, so the first write has to make the missing parent
    // folder itself.
    file_ = folder_ + "/sub/registry";
    platform::testing::UseRegistryFile(file_);
  }
  void TearDown() override {
    // The store is pointed away from the folder before the folder is deleted.
    platform::testing::UseRegistryFile("");
    std::string command = "rm -rf '" + folder_ + "'";
    ASSERT_EQ(system(command.c_str()), 0);
  }
  // Opens the key with full access, creating it if needed. A failure is recorded without stopping
  // the test, and the caller then gets what the call left in key, which starts as null.
  HKEY Create(HKEY root, const char* path) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    EXPECT_EQ(RegCreateKeyExA(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, &disposition),
              ERROR_SUCCESS);
    return key;
  }
  std::string folder_, file_;
};

// The profile key the class library writes under, in code page 949.
const char kProfileKey[] = "Software\\로컬 응용 프로그램 마법사에서 생성된 응용 프로그램\\quorbent\\Recent File List";

}  // namespace

TEST_F(Registry, ValuesSurviveAReloadWithTheirTypesAndKoreanNames) {
  HKEY key = Create(HKEY_CURRENT_USER, kProfileKey);
  ASSERT_NE(key, nullptr);
  const char file1[] = "Z:\\home\\me\\꾸몽1.qbt";
  // sizeof counts the terminator, so it is stored as part of the value, and the query below
  // expects the same size back.
  ASSERT_EQ(RegSetValueExA(key, "File1", 0, REG_SZ, (const BYTE*)file1, sizeof file1), ERROR_SUCCESS);
  DWORD pages = 2;
  ASSERT_EQ(RegSetValueExA(key, "PreviewPages", 0, REG_DWORD, (const BYTE*)&pages, 4), ERROR_SUCCESS);
  // A zero, a newline and a space would break a line-based text file if they were written raw, so
  // they show that the store encodes its data.
  const BYTE blob[] = {0, 1, 0xFF, '\n', ' '};
  ASSERT_EQ(RegSetValueExA(key, "값 이름", 0, REG_BINARY, blob, sizeof blob), ERROR_SUCCESS);
  ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  // The file must be there as soon as the writes are done, and no temporary file carrying this
  // process's id may be left beside it.
  EXPECT_NE(access(file_.c_str(), F_OK), -1);
  EXPECT_EQ(access((file_ + ".tmp." + std::to_string(getpid())).c_str(), F_OK), -1);

  platform::testing::ReloadRegistry();  // as the next start of the program would
  // The path differs from kProfileKey in the case of its Latin letters, as key names match without
  // regard to case. The key is opened with KEY_READ alone, which the refused write at the end
  // relies on.
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\로컬 응용 프로그램 마법사에서 생성된 응용 프로그램\\QUORBENT\\recent file list",
                          0, KEY_READ, &key),
            ERROR_SUCCESS);
  char text[64];
  DWORD type = 0, size = sizeof text;
  ASSERT_EQ(RegQueryValueExA(key, "file1", nullptr, &type, (BYTE*)text, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, (DWORD)REG_SZ);
  EXPECT_EQ(size, sizeof file1);
  EXPECT_STREQ(text, file1);
  DWORD read = 0;
  size = sizeof read;
  ASSERT_EQ(RegQueryValueExA(key, "PreviewPages", nullptr, &type, (BYTE*)&read, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, (DWORD)REG_DWORD);
  EXPECT_EQ(read, 2u);
  BYTE back[8];
  // size goes in as the room, 8, and comes back as the bytes stored, 5. It is set anew before each
  // query because the call overwrites it.
  size = sizeof back;
  ASSERT_EQ(RegQueryValueExA(key, "값 이름", nullptr, &type, back, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, sizeof blob);
  EXPECT_EQ(memcmp(back, blob, sizeof blob), 0);
  // Too little room: the size needed, and ERROR_MORE_DATA.
  size = 4;
  EXPECT_EQ(RegQueryValueExA(key, "File1", nullptr, &type, (BYTE*)text, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, sizeof file1);
  // Writing through a key opened for reading is refused.
  EXPECT_EQ(RegSetValueExA(key, "File2", 0, REG_SZ, (const BYTE*)"x", 2), ERROR_ACCESS_DENIED);
  RegCloseKey(key);
}

TEST_F(Registry, MissingKeysValuesEnumerationAndDeletion) {
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\DirectX SDK", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  // A failed open must not hand out a handle.
  EXPECT_EQ(key, nullptr);
  key = Create(HKEY_CURRENT_USER, "Software\\Test");
  DWORD disposition = 0;
  HKEY again = nullptr;
  // The same key in lower case is opened and not created. The second handle is closed on its own,
  // and the first stays usable.
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "software\\test", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &again, &disposition), ERROR_SUCCESS);
  EXPECT_EQ(disposition, (DWORD)REG_OPENED_EXISTING_KEY);
  RegCloseKey(again);
  // Each name doubles as its own data: "File1" is five letters plus the terminator, 6 bytes.
  for (const char* name : {"File1", "File2", "File3"})
    ASSERT_EQ(RegSetValueExA(key, name, 0, REG_SZ, (const BYTE*)name, 6), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueA(key, "FILE2"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueA(key, "File2"), ERROR_FILE_NOT_FOUND);
  std::string names;
  char name[16];
  // Walks the values by index until the call reports the end. room is set on each pass because the
  // call replaces it with the name's length, without the terminator. With File2 deleted the
  // indexes close up: 0 gives File1, 1 gives File3, and 2 ends the loop.
  for (DWORD i = 0;; ++i) {
    DWORD room = sizeof name;
    LSTATUS status = RegEnumValueA(key, i, name, &room, nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_NO_MORE_ITEMS) break;
    ASSERT_EQ(status, ERROR_SUCCESS);
    EXPECT_EQ(room, strlen(name));
    names += std::string(name) + ";";
  }
  EXPECT_EQ(names, "File1;File3;");
  // "File1" needs six characters with its terminator, so three are too few.
  DWORD tiny = 3;
  EXPECT_EQ(RegEnumValueA(key, 0, name, &tiny, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  EXPECT_EQ(RegQueryValueExA(key, "nothing", nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);

  HKEY child = Create(key, "Child");
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software"), ERROR_ACCESS_DENIED);  // has subkeys
  // Deleting works while a handle to the key is still open. That handle can no longer write, but
  // it still has to be closed.
  EXPECT_EQ(RegDeleteKeyA(key, "child"), ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExA(child, "x", 0, REG_SZ, (const BYTE*)"", 1), ERROR_KEY_DELETED);
  RegCloseKey(child);
  RegCloseKey(key);
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
  // Unlike an ordinary handle, a predefined root can be closed with success at any time.
  EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
}

TEST_F(Registry, AnUnreadableStoreIsMovedAsideAndAnEmptyOneUsed) {
  // The damaged file is written before the store has saved anything, so the test has to make the
  // folder itself.
  ASSERT_EQ(system(("mkdir -p '" + folder_ + "/sub'").c_str()), 0);
  {
    // The block closes the stream, which puts the text on disk before the next registry call looks
    // for it.
    std::ofstream bad(file_);
    bad << "this is not a registry\n";
  }
  HKEY key = nullptr;
  // The text was written after SetUp chose the path, so the store must read its file no earlier
  // than this call. The damage shows up as a missing key and not as an error of its own.
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  std::string backup = platform::testing::LastCorruptRegistryBackup();
  ASSERT_FALSE(backup.empty());
  std::ifstream kept(backup);
  std::stringstream content;
  content << kept.rdbuf();
  EXPECT_EQ(content.str(), "this is not a registry\n");  // kept as it was

  key = Create(HKEY_CURRENT_USER, "Software\\After");
  ASSERT_EQ(RegSetValueExA(key, "v", 0, REG_SZ, (const BYTE*)"ok", 3), ERROR_SUCCESS);
  RegCloseKey(key);
  // Reading from disk again proves that the replacement store was saved and can be loaded.
  platform::testing::ReloadRegistry();
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\After", 0, KEY_READ, &key), ERROR_SUCCESS);
  RegCloseKey(key);
  // A second bad store does not replace the first backup.
  {
    // Opening the stream truncates the file, so Software\After is gone from disk, and the reload
    // below must not keep it from memory.
    std::ofstream bad(file_);
    bad << "QUORBENT-REGISTRY 1\nV 1 =x 4\n";  // a value before any key, odd hex
  }
  platform::testing::ReloadRegistry();
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\After", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_NE(platform::testing::LastCorruptRegistryBackup(), backup);
  EXPECT_EQ(access(backup.c_str(), F_OK), 0);
}

TEST(RegistryLocation, ComesFromTheEnvironment) {
  // The value is copied into a string because the pointer from getenv may become invalid once the
  // environment changes.
  std::string saved = getenv("QUORBENT_REGISTRY_FILE") ? getenv("QUORBENT_REGISTRY_FILE") : "";
  setenv("QUORBENT_REGISTRY_FILE", "/tmp/somewhere/registry", 1);
  platform::testing::UseRegistryFile("");
  EXPECT_EQ(platform::testing::RegistryFilePath(), "/tmp/somewhere/registry");
  unsetenv("QUORBENT_REGISTRY_FILE");
  setenv("XDG_CONFIG_HOME", "/tmp/xdg", 1);
  // The variables changed without another UseRegistryFile call, so the path must be worked out
  // afresh here. The folder from XDG_CONFIG_HOME gets quorbent/registry appended.
  EXPECT_EQ(platform::testing::RegistryFilePath(), "/tmp/xdg/quorbent/registry");
  if (!saved.empty()) setenv("QUORBENT_REGISTRY_FILE", saved.c_str(), 1);
}
