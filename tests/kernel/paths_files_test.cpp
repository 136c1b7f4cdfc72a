/*
 * Checks path resolution, current-folder queries, file attributes and file handles of the Windows
 * API on a POSIX file system, where drive Z: stands for the root directory. Each test runs in a
 * fresh folder under /tmp that the fixture makes the current one, so relative names land there,
 * and the fixture goes back and deletes it afterwards. Expected paths are built from that folder's
 * Windows spelling. POSIX calls such as mkdir, fopen and stat prepare files or look at the result
 * from the other side.
 */
#include <windows.h>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A fresh folder as the current folder for the test's life.
class InTempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so this has to be a writable array, and folder_ can be
    // copied from it only after the call.
    char pattern[] = "/tmp/quorbent-kernel-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    // The old folder is noted before chdir, because TearDown needs it to go back.
    ASSERT_NE(getcwd(previous_, sizeof previous_), nullptr);
    ASSERT_EQ(chdir(folder_.c_str()), 0);
  }
  void TearDown() override {
    // Leaving comes before deleting; otherwise the process would sit in a removed directory and
    // the next getcwd would fail.
    ASSERT_EQ(chdir(previous_), 0);
    std::string command = "rm -rf '" + folder_ + "'";
    ASSERT_EQ(system(command.c_str()), 0);
  }
  // Gives the folder as the API should report it: /tmp/quorbent-kernel-ab12cd becomes
  // Z:\tmp\quorbent-kernel-ab12cd.
  std::string WinFolder() const {
    std::string w = "Z:" + folder_;
    for (char& c : w)
      if (c == '/') c = '\\';
    return w;
  }
  std::string folder_;
  char previous_[4096];
};

std::string FullPath(const char* path, const char** filePart = nullptr) {
  char buffer[MAX_PATH];
  LPSTR part = nullptr;
  DWORD n = GetFullPathNameA(path, sizeof buffer, buffer, &part);
  EXPECT_GT(n, 0u) << path;
  // On success the count leaves out the terminator, unlike the count returned for a buffer that is
  // too small.
  EXPECT_EQ(n, strlen(buffer));
  if (filePart) *filePart = part;
  return buffer;
}

}  // namespace

TEST_F(InTempFolder, FullPathsResolveDotsAgainstTheCurrentFolder) {
  const std::string cwd = WinFolder();
  struct Case {
    const char* in;
    std::string out;
  };
  // None of these paths has to exist, as resolving works on the text alone. In the fifth case the
  // first ".." removes x and the other two stop at the root. The sixth raises the drive letter,
  // merges the double slash and keeps the trailing one. A path with a leading backslash takes the
  // current drive, Z:.
  const Case cases[] = {
      {"bar.tga", cwd + "\\bar.tga"},
      {".\\a\\.\\b", cwd + "\\a\\b"},
      {"a/b/../c.txt", cwd + "\\a\\c.txt"},
      {"folder\\..", cwd},
      {"Z:\\x\\..\\..\\..", "Z:\\"},
      {"z:/home//me/", "Z:\\home\\me\\"},
      {"\\etc", "Z:\\etc"},
      {"C:\\WINDOWS\\system32\\d3d9.dll", "C:\\WINDOWS\\system32\\d3d9.dll"},
  };
  for (const Case& c : cases) EXPECT_EQ(FullPath(c.in), c.out) << c.in;
}

TEST_F(InTempFolder, DriveRootHasNoFilePartAndShortBuffersGetTheSizeNeeded) {
  const char* part = "unset";
  EXPECT_EQ(FullPath("Z:\\", &part), "Z:\\");
  EXPECT_EQ(part, nullptr);
  std::string full = FullPath("Z:\\home\\me\\ball.tga", &part);
  EXPECT_STREQ(part, "ball.tga");
  char small[4] = "abc";
  EXPECT_EQ(GetFullPathNameA("Z:\\home", sizeof small, small, nullptr), 8u);  // 7 + terminator
  EXPECT_STREQ(small, "abc");  // untouched

  char cwd[MAX_PATH];
  DWORD n = GetCurrentDirectoryA(sizeof cwd, cwd);
  EXPECT_EQ(std::string(cwd, n), WinFolder());
  // Told of three bytes, the call cannot fit the folder's path and returns the size needed, which
  // is the length n plus one for the terminator.
  EXPECT_EQ(GetCurrentDirectoryA(3, small), n + 1);
}

TEST_F(InTempFolder, AttributesTellFilesFromFoldersAndMissingOnes) {
  ASSERT_EQ(mkdir("sub", 0755), 0);
  FILE* f = fopen("sub/life.tga", "w");
  ASSERT_NE(f, nullptr);
  fclose(f);
  EXPECT_EQ(GetFileAttributesA("sub"), (DWORD)FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(GetFileAttributesA("sub\\life.tga"), (DWORD)FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(GetFileAttributesA((WinFolder() + "\\sub\\life.tga").c_str()), (DWORD)FILE_ATTRIBUTE_NORMAL);
  // The two errors differ by what is missing: the last name inside an existing folder, or a folder
  // on the way to it.
  EXPECT_EQ(GetFileAttributesA("sub\\nothing.tga"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(GetFileAttributesA("nofolder\\x.tga"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(GetFileAttributesA("D:\\x"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesA("Z:\\"), (DWORD)FILE_ATTRIBUTE_DIRECTORY);
  // 300 characters exceed MAX_PATH (260), so the error must name the length and not a missing
  // file.
  EXPECT_EQ(GetFileAttributesA(std::string(300, 'a').c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILENAME_EXCED_RANGE);
  char system[MAX_PATH + 1];
  ASSERT_GT(GetSystemDirectoryA(system, sizeof system), 0u);
  // The system folder that the API reports must also be reachable through its own path lookup.
  EXPECT_EQ(GetFileAttributesA(system), (DWORD)FILE_ATTRIBUTE_DIRECTORY);
}

TEST_F(InTempFolder, FilesWriteReadSeekTruncateAndDelete) {
  // A Korean name reaches the disk as UTF-8.
  HANDLE h = CreateFileA("점수.dat", GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  struct stat st;
  // The name is spelled in bytes so that the check does not depend on the character set in which
  // string literals are compiled.
  EXPECT_EQ(stat("\xEC\xA0\x90\xEC\x88\x98.dat", &st), 0);
  DWORD n = 0;
  ASSERT_TRUE(WriteFile(h, "hello world", 11, &n, nullptr));
  EXPECT_EQ(n, 11u);
  EXPECT_EQ(GetFileSize(h, nullptr), 11u);
  // Five back from the end of 11 bytes is offset 6, where "world" starts. The read then asks for
  // 16 bytes and gets the 5 that are left.
  EXPECT_EQ(SetFilePointer(h, -5, nullptr, FILE_END), 6u);
  char buffer[16] = {};
  ASSERT_TRUE(ReadFile(h, buffer, sizeof buffer, &n, nullptr));
  EXPECT_EQ(std::string(buffer, n), "world");
  ASSERT_TRUE(ReadFile(h, buffer, sizeof buffer, &n, nullptr));  // at the end: success, 0 bytes
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(SetFilePointer(h, -1, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_NEGATIVE_SEEK);
  EXPECT_EQ(SetFilePointer(h, 5, nullptr, FILE_BEGIN), 5u);
  // The file is cut at the file pointer, so the seek to 5 just before decides that "hello" stays.
  ASSERT_TRUE(SetEndOfFile(h));
  EXPECT_EQ(GetFileSize(h, nullptr), 5u);
  ASSERT_TRUE(CloseHandle(h));
  EXPECT_FALSE(CloseHandle(h));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_HANDLE);

  EXPECT_EQ(CreateFileA("점수.dat", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_EXISTS);
  h = CreateFileA("점수.dat", GENERIC_READ, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // OPEN_ALWAYS succeeds and still sets the last error to tell an opened file from a created one,
  // so it has to be read before another API call changes it.
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_ALREADY_EXISTS);
  EXPECT_FALSE(WriteFile(h, "x", 1, &n, nullptr));  // opened for reading only
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
  // The handle was opened with share mode 0, which on Windows bars others from the file, so it is
  // closed before the rename.
  CloseHandle(h);
  ASSERT_TRUE(MoveFileA("점수.dat", "moved.dat"));
  EXPECT_TRUE(DeleteFileA("moved.dat"));
  EXPECT_FALSE(DeleteFileA("moved.dat"));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(CreateFileA("none\\x", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
  // A folder exists but cannot be opened as a plain file, hence access denied where a missing name
  // would give a not-found error.
  EXPECT_EQ(CreateFileA(".", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
}
