/*
 * Exercises the text services: a table of function slots filled from system libraries, a growing
 * text buffer, and the handling of input method messages and keyboard layouts. A slot holds the
 * library's function when the module exports it and a harmless default otherwise. The tests hide
 * or replace modules in the platform's table, and the slots follow only after Reload, since
 * lookups happen at load time. Slots, locale list and composition state are global, so what a test
 * changes has to be put back before the next one.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>

#include "gui/gui_text_services.h"
#include "platform/testing/keyboard_layout_control.h"
#include "platform/testing/module_control.h"

namespace {

using platform::ModuleExport;
namespace pt = platform::testing;

// Widens the value to pointer size first. The low word of a layout is its language identifier,
// 0x0409 for US English.
HKL Layout(DWORD value) { return (HKL)(ULONG_PTR)value; }

// Loads the libraries again after a test changed the module table, and puts the platform's own
// modules back at the end.
class TextServicesTest : public ::testing::Test {
 protected:
  // The shutdown comes first so that no slot or module handle from the old table survives; the two
  // loads then look everything up again.
  void Reload() {
    GuiTextServicesShutdown();
    GuiLoadUniscribe();
    GuiLoadImeLibraries();
  }
  void TearDown() override {
    pt::ResetModules();
    pt::ResetKeyboardLayouts();
    Reload();
    g_guiImeEnabled = false;
    g_guiInputLocales.RemoveAll();
  }
};

void* Export(const char* module, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(module), name));
}

// Turns a typed slot into a plain address, so that it can be compared with what GetProcAddress
// returned.
template <class F>
void* Slot(F function) { return reinterpret_cast<void*>(function); }

TEST_F(TextServicesTest, PresentLibrariesFillTheirSlots) {
  ASSERT_NE(g_hGuiUsp10, nullptr);
  ASSERT_NE(g_hGuiImm32, nullptr);
  ASSERT_NE(g_hGuiVersion, nullptr);
  EXPECT_EQ(Slot(g_guiTextServices.ScriptStringFree), Export("usp10.dll", "ScriptStringFree"));
  EXPECT_EQ(Slot(g_guiTextServices.ImmGetContext), Export("imm32.dll", "ImmGetContext"));
  EXPECT_EQ(Slot(g_guiTextServices.GetFileVersionInfoSizeA),
            Export("version.dll", "GetFileVersionInfoSizeA"));
  // The input method's file is never looked up at start.
  EXPECT_EQ(g_hGuiImeFile, nullptr);
}

TEST_F(TextServicesTest, HiddenLibraryLeavesDefaultsThatChangeOnlyResults) {
  pt::HideModule("usp10.dll");
  pt::HideModule("version.dll");
  Reload();
  EXPECT_EQ(g_hGuiUsp10, nullptr);
  EXPECT_EQ(g_hGuiVersion, nullptr);
  SCRIPT_STRING_ANALYSIS analysis = nullptr;
  // A missing function answers with a failure code, so a caller needs no null check on the slot.
  EXPECT_EQ(g_guiTextServices.ScriptStringFree(&analysis), E_NOTIMPL);
  EXPECT_EQ(g_guiTextServices.ScriptString_pcOutChars(nullptr), nullptr);
  EXPECT_EQ(g_guiTextServices.GetFileVersionInfoSizeA("x.ime", nullptr), 0u);
  // imm32.dll still loads on its own.
  EXPECT_EQ(Slot(g_guiTextServices.ImmGetContext), Export("imm32.dll", "ImmGetContext"));
  // A buffer that never analysed its text is destroyed without the missing entry point.
  { CGuiTextBuffer buffer(16); }
}

HIMC TestGetContext(HWND) { return (HIMC)(ULONG_PTR)0x1234; }
// 7 and 9 differ from what the defaults return, so a slot that wrongly took a suffixed name would
// show in the result.
LONG TestCompositionString(HIMC, DWORD, LPVOID, DWORD) { return 7; }
DWORD TestCandidateList(HIMC, DWORD, LPCANDIDATELIST, DWORD) { return 9; }

TEST_F(TextServicesTest, ReplacedModuleWithOnlySuffixedNamesKeepsThoseDefaults) {
  // The composition and candidate functions are offered only under names ending in A or W, while
  // the slots ask for the bare names. Those two therefore keep their defaults, and ImmGetContext,
  // which has no suffix, is taken.
  pt::RegisterTestModule("imm32.dll", {
      {"ImmGetCompositionStringA", (void*)&TestCompositionString},
      {"ImmGetCompositionStringW", (void*)&TestCompositionString},
      {"ImmGetCandidateListA", (void*)&TestCandidateList},
      {"ImmGetCandidateListW", (void*)&TestCandidateList},
      {"ImmGetContext", (void*)&TestGetContext},
  });
  Reload();
  EXPECT_EQ(g_guiTextServices.ImmGetCompositionString(nullptr, 0, nullptr, 0), IMM_ERROR_GENERAL);
  EXPECT_EQ(g_guiTextServices.ImmGetCandidateList(nullptr, 0, nullptr, 0), 0u);
  EXPECT_EQ(g_guiTextServices.ImmGetContext(nullptr), (HIMC)(ULONG_PTR)0x1234);
  // Names the module does not export at all fall back too.
  EXPECT_EQ(g_guiTextServices.ImmReleaseContext(nullptr, nullptr), FALSE);
  // This default reports success, unlike its neighbours.
  EXPECT_EQ(g_guiTextServices.ImmDisableTextFrameService(0), TRUE);
}

TEST_F(TextServicesTest, UnloadPutsTheDefaultsBackAndFreesEachModule) {
  GuiTextServicesShutdown();
  EXPECT_EQ(g_hGuiImm32, nullptr);
  // A count of zero shows that each load was matched by one free.
  EXPECT_EQ(pt::ModuleReferenceCount("imm32.dll"), 0);
  EXPECT_EQ(pt::ModuleReferenceCount("usp10.dll"), 0);
  EXPECT_EQ(g_guiTextServices.ImmGetContext(nullptr), nullptr);
  EXPECT_EQ(g_guiTextServices.ScriptStringCPtoX(nullptr, 0, FALSE, nullptr), E_NOTIMPL);
  // A second unload finds nothing loaded and leaves the slots alone.
  GuiTextServicesShutdown();
  EXPECT_EQ(g_guiTextServices.ImmGetCompositionString(nullptr, 0, nullptr, 0), IMM_ERROR_GENERAL);
}

TEST(GuiTextBuffer, GrowsByDoublingUpToTheLimit) {
  CGuiTextBuffer buffer(256);
  EXPECT_TRUE(buffer.SetText(""));
  EXPECT_EQ(buffer.GetCapacity(), 256);
  EXPECT_EQ(buffer.GetLength(), 0);

  // The terminator needs room as well: 301 characters do not fit in 256, so the capacity doubles
  // once to 512.
  std::string text(300, 'a');
  ASSERT_TRUE(buffer.SetText(text.c_str()));
  EXPECT_EQ(buffer.GetCapacity(), 512);
  EXPECT_STREQ(buffer.GetText(), text.c_str());

  // Doubling from 512 would reach 65536, so the capacity stops at 0xFFFF. 65533 characters are the
  // most it accepts; one more is refused and the old text stays.
  std::string longest(65533, 'b');
  ASSERT_TRUE(buffer.SetText(longest.c_str()));
  EXPECT_EQ(buffer.GetCapacity(), 0xFFFF);
  EXPECT_EQ(buffer.GetLength(), 65533);

  ASSERT_TRUE(buffer.SetText("kept"));
  std::string tooLong(65534, 'c');
  EXPECT_FALSE(buffer.SetText(tooLong.c_str()));
  EXPECT_STREQ(buffer.GetText(), "kept");
  EXPECT_EQ(buffer.GetLength(), 4);
}

TEST(GuiTextBuffer, SmallBufferGrowsFromItsOwnCapacity) {
  CGuiTextBuffer buffer(1);
  EXPECT_EQ(buffer.GetCapacity(), 1);
  // Three characters and the terminator need 4, reached as 1, 2, 4. Seven and the terminator fill
  // 8 exactly, which is still enough.
  ASSERT_TRUE(buffer.SetText("abc"));
  EXPECT_EQ(buffer.GetCapacity(), 4);
  ASSERT_TRUE(buffer.SetText("abcdefg"));
  EXPECT_EQ(buffer.GetCapacity(), 8);
  EXPECT_STREQ(buffer.GetText(), "abcdefg");
}

TEST(GuiTextBuffer, CompositionTextStartsEmptyWithRoomFor256) {
  EXPECT_EQ(g_guiCompositionText.GetCapacity(), 256);
  EXPECT_STREQ(g_guiCompositionText.GetText(), "");
}

TEST_F(TextServicesTest, ClosedGateChangesNothing) {
  g_guiImeEnabled = false;
  // With the gate closed even a layout change is passed on unhandled, and the locale list stays
  // empty.
  EXPECT_FALSE(GuiHandleImeMessage(WM_ACTIVATEAPP, TRUE, 0));
  EXPECT_FALSE(GuiHandleImeMessage(WM_INPUTLANGCHANGE, 0, 0));
  EXPECT_FALSE(GuiHandleImeMessage(WM_IME_STARTCOMPOSITION, 0, 0));
  EXPECT_EQ(g_guiInputLocales.GetSize(), 0);
  EXPECT_FALSE(g_guiCompositionStarted);
}

// Only layouts with the Korean language identifier count as input methods here.
BOOL TestIsIme(HKL layout) { return LOWORD((DWORD_PTR)layout) == 0x0412 ? TRUE : FALSE; }

TEST_F(TextServicesTest, OpenGateListsOneLocalePerLanguage) {
  pt::RegisterTestModule("imm32.dll", {{"ImmIsIME", (void*)&TestIsIme}});
  Reload();
  g_guiImeEnabled = true;

  // US and British English share a primary language but are both listed, so the whole language
  // identifier decides what is a repeat. The Korean layout gets in because TestIsIme accepts it.
  pt::SetKeyboardLayouts({Layout(0x04090409), Layout(0xE0010412), Layout(0x08090809)});
  EXPECT_FALSE(GuiHandleImeMessage(WM_ACTIVATEAPP, TRUE, 0));
  ASSERT_EQ(g_guiInputLocales.GetSize(), 3);
  EXPECT_STREQ(g_guiInputLocales.GetAt(0).szLangAbb, "En");
  EXPECT_STREQ(g_guiInputLocales.GetAt(1).szLangAbb, "");
  EXPECT_EQ(g_guiInputLocales.GetAt(2).hKL, Layout(0x08090809));
  EXPECT_NE(g_guiInputLocales.GetAt(0).szLang[0], '\0');

  // A Japanese layout without an input method is skipped; a second layout of a listed language
  // ends the scan.
  pt::SetKeyboardLayouts({Layout(0x04090409), Layout(0x04110411), Layout(0xF0020409),
                          Layout(0x040C040C)});
  EXPECT_FALSE(GuiHandleImeMessage(WM_ACTIVATEAPP, TRUE, 0));
  // The list is rebuilt and not appended to, so three entries become one. The French layout comes
  // after the repeated 0x0409 and is never reached.
  ASSERT_EQ(g_guiInputLocales.GetSize(), 1);
  EXPECT_EQ(g_guiInputLocales.GetAt(0).hKL, Layout(0x04090409));

  // Deactivation leaves the list alone.
  EXPECT_FALSE(GuiHandleImeMessage(WM_ACTIVATEAPP, FALSE, 0));
  EXPECT_EQ(g_guiInputLocales.GetSize(), 1);
}

TEST_F(TextServicesTest, OpenGateCompositionMessages) {
  g_guiImeEnabled = true;
  // Leftovers from an earlier composition, which the start message has to clear.
  g_guiCompositionText.SetText("stale");
  g_guiCompositionAttributes[3] = 1;
  // TRUE means the message is used up; the end message below returns FALSE and goes on to the
  // window.
  EXPECT_TRUE(GuiHandleImeMessage(WM_IME_STARTCOMPOSITION, 0, 0));
  EXPECT_TRUE(g_guiCompositionStarted);
  EXPECT_STREQ(g_guiCompositionText.GetText(), "");
  EXPECT_EQ(g_guiCompositionAttributes[3], 0);
  EXPECT_TRUE(GuiHandleImeMessage(WM_IME_COMPOSITION, 0, 0));
  EXPECT_FALSE(GuiHandleImeMessage(WM_IME_ENDCOMPOSITION, 0, 0));
  // Reset by hand, because TearDown leaves this flag alone and the closed-gate test expects it to
  // be false.
  g_guiCompositionStarted = false;
}

TEST_F(TextServicesTest, EnglishLayoutFillsTheFirstIndicator) {
  pt::SetKeyboardLayouts({Layout(0x04090409)});
  // Forgetting the last layout makes the check treat the current one as new.
  g_guiLastKeyboardLayout = nullptr;
  g_guiInsertOnType = true;
  GuiCheckInputLocale();
  EXPECT_EQ(g_guiKeyboardLayout, Layout(0x04090409));
  EXPECT_EQ(g_guiCurrentIndicator, GUI_INDICATOR_OTHER);
  // Takes exactly two characters, so the comparison does not depend on a terminator.
  EXPECT_EQ(std::string(g_guiIndicators[GUI_INDICATOR_OTHER], 2), "En");
  EXPECT_TRUE(g_guiInsertOnType);
}

// An input method's file with a chosen version, served by stand-in imm32 and version modules.
DWORD g_fileVersionMS = 0;
int g_versionReads = 0;
UINT TestImeFileName(HKL, LPSTR name, UINT room) {
  const char* file = "tintlgnt.ime";
  // The terminator must fit as well, so a room equal to the length is too small. The result counts
  // the characters without it, and 0 means failure.
  if (room <= strlen(file)) return 0;
  strcpy(name, file);
  return (UINT)strlen(file);
}
DWORD TestVersionSize(LPCSTR, LPDWORD handle) {
  // Counts the reads, which lets the test see whether an answer came from the file or from memory.
  g_versionReads++;
  *handle = 0;
  return sizeof(VS_FIXEDFILEINFO);
}
BOOL TestVersionInfo(LPCSTR, DWORD, DWORD size, LPVOID block) {
  VS_FIXEDFILEINFO info = {};
  info.dwFileVersionMS = g_fileVersionMS;
  info.dwFileVersionLS = 0x00070008;
  memcpy(block, &info, size < sizeof(info) ? size : sizeof(info));
  return TRUE;
}
// Ignores the requested path: the block built by TestVersionInfo starts with the fixed structure,
// so its address is the answer.
BOOL TestVerQuery(LPCVOID block, LPCSTR, LPVOID* out, PUINT size) {
  *out = const_cast<LPVOID>(block);
  *size = sizeof(VS_FIXEDFILEINFO);
  return TRUE;
}

TEST_F(TextServicesTest, ImeIdFromTheFileVersionOfAKnownChineseIme) {
  pt::RegisterTestModule("imm32.dll", {{"ImmGetIMEFileNameA", (void*)&TestImeFileName}});
  pt::RegisterTestModule("version.dll", {{"GetFileVersionInfoSizeA", (void*)&TestVersionSize},
                                         {"GetFileVersionInfoA", (void*)&TestVersionInfo},
                                         {"VerQueryValueA", (void*)&TestVerQuery}});
  Reload();
  g_guiTextServices.GetReadingString = nullptr;
  // The identifier has two words, numbered 0 and 1; another index gives 0.
  EXPECT_EQ(GuiGetImeId(2), 0u);

  // Clearing the remembered layout forces the next call to read the file.
  g_guiImeIdLayout = nullptr;
  g_guiKeyboardLayout = Layout(0xE0080404);
  g_fileVersionMS = 0x00050000;  // 5.0
  g_versionReads = 0;
  // Word 0 joins the major version, moved to the top byte, with the layout's language: 5 becomes
  // 0x05000000 and 0x0404 fills the low half. Word 1 is the low half of the file version
  // unchanged.
  EXPECT_EQ(GuiGetImeId(0), 0x05000000u | 0x0404u);
  EXPECT_EQ(GuiGetImeId(1), 0x00070008u);
  EXPECT_EQ(g_versionReads, 1);  // the second call for the same layout reads nothing

  // 5.4 is no known version of that input method: the words stay.
  g_guiImeIdLayout = nullptr;
  g_fileVersionMS = 0x00050004;
  EXPECT_EQ(GuiGetImeId(0), 0x05000000u | 0x0404u);

  // Any other layout clears them.
  g_guiKeyboardLayout = Layout(0x04090409);
  EXPECT_EQ(GuiGetImeId(0), 0u);
  // These globals are not covered by TearDown, so the test clears them itself.
  g_guiKeyboardLayout = nullptr;
  g_guiImeIdLayout = nullptr;
}

}  // namespace
