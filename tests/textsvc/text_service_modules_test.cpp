#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "testing/module_control.h"

namespace {

// The returned length leaves out the terminator, so it is used directly as the string's length
// before the file name is joined on.
std::string SystemPath(const char* file) {
  char folder[261];
  UINT n = GetSystemDirectoryA(folder, sizeof folder);
  EXPECT_GT(n, 0u);
  return std::string(folder, n) + "\\" + file;
}

struct Library {
  const char* file;
  std::vector<const char*> names;
};

// Every name the toolkit's table looks up, by library.
const Library kLibraries[] = {
    {"usp10.dll",
     {"ScriptApplyDigitSubstitution", "ScriptStringAnalyse", "ScriptStringCPtoX", "ScriptStringXtoCP",
      "ScriptStringFree", "ScriptString_pLogAttr", "ScriptString_pcOutChars"}},
    {"imm32.dll",
     {"ImmLockIMC", "ImmUnlockIMC", "ImmLockIMCC", "ImmUnlockIMCC", "ImmDisableTextFrameService",
      "ImmGetCompositionString", "ImmGetCandidateList", "ImmGetContext", "ImmReleaseContext",
      "ImmAssociateContext", "ImmGetOpenStatus", "ImmSetOpenStatus", "ImmGetConversionStatus",
      "ImmGetDefaultIMEWnd", "ImmGetIMEFileNameA", "ImmGetVirtualKey", "ImmNotifyIME",
      "ImmSetConversionStatus", "ImmSimulateHotKey", "ImmIsIME"}},
    {"version.dll", {"VerQueryValueA", "GetFileVersionInfoA", "GetFileVersionInfoSizeA"}},
};

// Gives the registered names a non-null address; the tests compare that address and do not call
// it.
int Nothing() { return 0; }

class TextServiceModules : public ::testing::Test {
 protected:
  void TearDown() override { platform::testing::ResetModules(); }
};

}  // namespace

TEST_F(TextServiceModules, EveryNameTheToolkitLooksUpIsExported) {
  for (const Library& lib : kLibraries) {
    HMODULE m = LoadLibraryA(SystemPath(lib.file).c_str());
    ASSERT_NE(m, nullptr) << lib.file;
    // EXPECT rather than ASSERT, so one run reports every missing name of a library.
    for (const char* name : lib.names) EXPECT_NE(GetProcAddress(m, name), nullptr) << lib.file << " " << name;
    EXPECT_TRUE(FreeLibrary(m));
  }
}

TEST_F(TextServiceModules, HiddenLibrariesDoNotLoad) {
  for (const Library& lib : kLibraries) {
    // Hiding takes the bare file name, yet it must also stop a load by full path.
    platform::testing::HideModule(lib.file);
    EXPECT_EQ(LoadLibraryA(SystemPath(lib.file).c_str()), nullptr) << lib.file;
  }
}

TEST_F(TextServiceModules, AModuleWithOnlySuffixedNamesLeavesTheBareLookupsEmpty) {
  platform::testing::RegisterTestModule(
      "imm32.dll", {{"ImmGetCompositionStringA", reinterpret_cast<void*>(&Nothing)},
                    {"ImmGetCompositionStringW", reinterpret_cast<void*>(&Nothing)},
                    {"ImmGetCandidateListA", reinterpret_cast<void*>(&Nothing)},
                    {"ImmGetCandidateListW", reinterpret_cast<void*>(&Nothing)}});
  HMODULE m = LoadLibraryA(SystemPath("imm32.dll").c_str());
  ASSERT_NE(m, nullptr);
  // GetProcAddress matches the exact spelling, so the A and W entries do not answer for the bare
  // name. ImmGetContext is missing too, which shows that the registered list replaces the built-in
  // exports.
  EXPECT_EQ(GetProcAddress(m, "ImmGetCompositionString"), nullptr);
  EXPECT_EQ(GetProcAddress(m, "ImmGetCandidateList"), nullptr);
  EXPECT_EQ(GetProcAddress(m, "ImmGetContext"), nullptr);
  EXPECT_NE(GetProcAddress(m, "ImmGetCompositionStringA"), nullptr);
  FreeLibrary(m);
}
