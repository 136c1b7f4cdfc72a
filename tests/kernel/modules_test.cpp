/*
 * Checks loading, looking up and freeing modules, and the paths reported for them. Modules live
 * under the system folder and are found by full path or bare name; each load adds a reference, and
 * the module goes away when the last is freed. The controls can hide a module, replace its exports
 * or make the folder call fail, so the fixture registers winmm before each test and resets the
 * controls after it.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "mmsystem.h"
#include "testing/module_control.h"

namespace {

// Its result tells a test export apart from the platform's own function of the same name.
int FortyTwo() { return 42; }

class Modules : public ::testing::Test {
 protected:
  void SetUp() override { platform::RegisterWinmmModule(); }
  void TearDown() override { platform::testing::ResetModules(); }
};

// Uses the returned length, which leaves out the terminator, to build the full path of a system
// file.
std::string SystemPath(const char* file) {
  char folder[MAX_PATH + 1];
  UINT n = GetSystemDirectoryA(folder, sizeof folder);
  EXPECT_GT(n, 0u);
  return std::string(folder, n) + "\\" + file;
}

}  // namespace

TEST_F(Modules, SystemFolderIsReportedOrItsSizeWhenTheRoomIsShort) {
  char folder[MAX_PATH + 1];
  UINT n = GetSystemDirectoryA(folder, sizeof folder);
  ASSERT_GT(n, 0u);
  EXPECT_EQ(n, strlen(folder));
  char small[4] = "abc";
  // On success the length excludes the terminator, but the size asked for includes it, hence n +
  // 1. The short buffer is left untouched.
  EXPECT_EQ(GetSystemDirectoryA(small, sizeof small), n + 1);
  EXPECT_STREQ(small, "abc");
  platform::testing::FailSystemDirectory(true);
  EXPECT_EQ(GetSystemDirectoryA(folder, sizeof folder), 0u);
  platform::testing::ResetModules();
  EXPECT_EQ(GetSystemDirectoryA(folder, sizeof folder), n);
}

TEST_F(Modules, LoadByFullPathOrBareNameWithReferenceCounting) {
  HMODULE a = LoadLibraryA(SystemPath("winmm.dll").c_str());
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(LoadLibraryA("WINMM"), a);  // any case, ".dll" implied
  EXPECT_EQ(platform::testing::ModuleReferenceCount("winmm.dll"), 2);
  auto begin = reinterpret_cast<MMRESULT (*)(UINT)>(reinterpret_cast<void*>(GetProcAddress(a, "timeBeginPeriod")));
  ASSERT_NE(begin, nullptr);
  EXPECT_EQ(begin(1), (MMRESULT)TIMERR_NOERROR);
  // Ending a period that was never begun fails, so success here shows that the looked-up function
  // and the directly called one share their state.
  EXPECT_EQ(timeEndPeriod(1), (MMRESULT)TIMERR_NOERROR);
  EXPECT_EQ(GetProcAddress(a, "TimeBeginPeriod"), nullptr);  // names are exact
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_PROC_NOT_FOUND);
  EXPECT_EQ(GetModuleHandleA("winmm.dll"), a);

  char name[MAX_PATH];
  DWORD n = GetModuleFileNameA(a, name, sizeof name);
  EXPECT_EQ(std::string(name, n), SystemPath("winmm.dll"));
  char cut[8];
  // A path that is too long is cut to 7 characters and a terminator, and the result is the full
  // buffer size.
  EXPECT_EQ(GetModuleFileNameA(a, cut, sizeof cut), (DWORD)sizeof cut);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(strlen(cut), sizeof cut - 1);

  // Two loads need two frees. The GetModuleHandleA call above took no reference, or the module
  // would still be present afterwards.
  EXPECT_TRUE(FreeLibrary(a));
  EXPECT_TRUE(FreeLibrary(a));
  EXPECT_EQ(GetModuleHandleA("winmm.dll"), nullptr);  // unloaded at zero
  EXPECT_FALSE(FreeLibrary(a));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_HANDLE);
  EXPECT_EQ(LoadLibraryA("Z:\\tmp\\winmm.dll"), nullptr);  // only the system folder has modules
  EXPECT_EQ(LoadLibraryA("nosuch.dll"), nullptr);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_MOD_NOT_FOUND);
}

TEST_F(Modules, HiddenModulesAreMissingAndTestModulesExportWhatTheyAreGiven) {
  platform::testing::HideModule("winmm.dll");
  EXPECT_EQ(LoadLibraryA(SystemPath("winmm.dll").c_str()), nullptr);
  // Hiding removes the file as well as the module, so code that looks for the file first sees the
  // same answer.
  EXPECT_EQ(GetFileAttributesA(SystemPath("winmm.dll").c_str()), INVALID_FILE_ATTRIBUTES);
  platform::testing::UnhideModule("winmm.dll");
  EXPECT_NE(GetFileAttributesA(SystemPath("winmm.dll").c_str()), INVALID_FILE_ATTRIBUTES);

  platform::testing::RegisterTestModule("winmm.dll", {{"timeGetTime", reinterpret_cast<void*>(&FortyTwo)}});
  HMODULE m = LoadLibraryA("winmm.dll");
  ASSERT_NE(m, nullptr);
  // The given exports replace the whole set rather than adding to it.
  EXPECT_EQ(GetProcAddress(m, "timeBeginPeriod"), nullptr);
  FARPROC f = GetProcAddress(m, "timeGetTime");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(reinterpret_cast<int (*)()>(reinterpret_cast<void*>(f))(), 42);
  platform::testing::ResetModules();  // the platform's own exports come back
  // The handle loaded before the reset still works, and now finds the platform's exports.
  EXPECT_NE(GetProcAddress(m, "timeBeginPeriod"), nullptr);
  FreeLibrary(m);

  platform::testing::RegisterTestModule("extra.ime", {{"ShowReadingWindow", reinterpret_cast<void*>(&FortyTwo)}});
  HMODULE ime = LoadLibraryA("EXTRA.IME");
  ASSERT_NE(ime, nullptr);
  EXPECT_NE(GetProcAddress(ime, "ShowReadingWindow"), nullptr);
  FreeLibrary(ime);
  platform::testing::ResetModules();
  EXPECT_EQ(LoadLibraryA("extra.ime"), nullptr);  // a test module is gone after the reset
}

TEST_F(Modules, ProgramModuleIsTheExecutableAsAZPath) {
  HMODULE self = GetModuleHandleA(nullptr);
  ASSERT_NE(self, nullptr);
  char name[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, name, sizeof name);
  // The drive prefix alone takes 3 characters, so a real path must be longer.
  ASSERT_GT(n, 3u);
  std::string path(name, n);
  EXPECT_EQ(path.substr(0, 3), "Z:\\");
  EXPECT_NE(path.find("kernel_tests"), std::string::npos);
  EXPECT_EQ(path.find('/'), std::string::npos);
  EXPECT_NE(GetFileAttributesA(name), INVALID_FILE_ATTRIBUTES);
  // A null handle and the program's own handle name the same file.
  EXPECT_EQ(GetModuleFileNameA(self, name, sizeof name), n);
}
