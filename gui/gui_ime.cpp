/*
 * Tracks the keyboard layout and the input method's state in globals shared with the rest of the
 * GUI. GuiCheckImeToggle first calls GuiCheckInputLocale, which refreshes the layout and chooses
 * the indicator, and then reads the state through the window's input context. GuiGetImeId
 * identifies a Chinese input method by its file and version and caches the answer for the layout.
 * The order matters: g_guiKeyboardLayout must be current before the identification is asked for.
 */
#include "gui/gui_text_services.h"

#include <strsafe.h>

#include <cstring>

#include "framework/framework_state.h"

BYTE g_guiCompositionAttributes[GUI_MAX_COMPSTRING];
int g_guiCompositionPosition = 0;
bool g_guiCompositionStarted = false;

HKL g_guiKeyboardLayout = nullptr;
HKL g_guiLastKeyboardLayout = nullptr;
char g_guiIndicators[GUI_INDICATOR_COUNT][5];
int g_guiCurrentIndicator = GUI_INDICATOR_OTHER;
bool g_guiInsertOnType = false;
bool g_guiChineseIme = false;
int g_guiImeState = GUI_IME_OFF;
bool g_guiKorean = false;
// The layout g_guiImeId was last worked out for; it serves as the key of that one-entry cache.
HKL g_guiImeIdLayout = nullptr;
DWORD g_guiImeId[2] = {0, 0};
HIMC g_guiDeviceContext = nullptr;
bool g_guiImeEnabled = false;

GuiCandidateList::GuiCandidateList()
    : awszCandidate{},
      HoriCand(1),
      nFirstSelected(0),
      nHoriSelectedLen(0),
      dwCount(0),
      dwSelection(0),
      dwPageSize(0),
      nReadingError(0),
      bShowWindow(false),
      rcCandidate{} {}

GuiCandidateList::~GuiCandidateList() {}

namespace {

const WORD kLangChinese = 0x04;
const WORD kLangJapanese = 0x11;
const WORD kLangKorean = 0x12;
const WORD kSubLangTraditional = 1;
const WORD kSubLangSimplified = 2;

// The low word of a layout handle is its language identifier: the lower ten bits hold the primary
// language, the upper six the sublanguage. 0x0804 splits into 0x04 and 2, simplified Chinese.
WORD LanguageOf(HKL layout) { return LOWORD((DWORD_PTR)layout); }
WORD PrimaryLanguage(HKL layout) { return LanguageOf(layout) & 0x3FF; }
WORD SubLanguage(HKL layout) { return LanguageOf(layout) >> 10; }

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? (char)(c - 'A' + 'a') : c; }

bool IsKnownChineseImeFile(const char* fileName) {
  static const char* const kFiles[] = {"TINTLGNT.IME", "CINTLGNT.IME", "MSTCIPHA.IME",
                                       "PINTLGNT.IME", "MSSCIPYA.IME"};
  for (const char* known : kFiles) {
    // A fixed locale keeps the caseless comparison independent of the user's regional settings.
    if (CompareStringA(0x0409, NORM_IGNORECASE, fileName, -1, known, -1) == CSTR_EQUAL) return true;
  }
  return false;
}

// Only exact matches of major and minor version count, each language against its own table; other
// languages are refused.
bool AcceptedVersion(WORD language, DWORD version) {
  static const DWORD kTraditional[] = {0x04020000, 0x04030000, 0x04040000, 0x05000000,
                                       0x05010000, 0x05020000, 0x06000000};
  static const DWORD kSimplified[] = {0x04010000, 0x04020000, 0x05030000};
  if (language == 0x0404) {
    for (DWORD v : kTraditional) if (v == version) return true;
  }
  if (language == 0x0804) {
    for (DWORD v : kSimplified) if (v == version) return true;
  }
  return false;
}

// Reads the file version of an input method's file into the identification words; leaves them
// as they were when the version cannot be read or is not one of the known ones.
void ReadImeVersion(const char* fileName, WORD language) {
  DWORD handle = 0;
  DWORD size = g_guiTextServices.GetFileVersionInfoSizeA(fileName, &handle);
  if (size == 0) return;
  void* block = HeapAlloc(GetProcessHeap(), 0, size);
  if (block == nullptr) return;
  VS_FIXEDFILEINFO* info = nullptr;
  UINT infoSize = 0;
  if (g_guiTextServices.GetFileVersionInfoA(fileName, handle, size, block) &&
      g_guiTextServices.VerQueryValueA(block, "\\", (LPVOID*)&info, &infoSize) && info != nullptr) {
    // Major goes to the top byte and minor to the next, so 5.1 becomes 0x05010000. The low word
    // stays free for the language: with 0x0404 the first word is 0x05010404.
    DWORD version = ((DWORD)(HIWORD(info->dwFileVersionMS) & 0xFF) << 24) |
                    ((DWORD)(LOWORD(info->dwFileVersionMS) & 0xFF) << 16);
    // When the input method exports GetReadingString, the version table is not consulted.
    if (g_guiTextServices.GetReadingString != nullptr || AcceptedVersion(language, version)) {
      g_guiImeId[0] = version | language;
      g_guiImeId[1] = info->dwFileVersionLS;
    }
  }
  // info points into this block, so its fields have to be read before the block is freed.
  HeapFree(GetProcessHeap(), 0, block);
}

}  // namespace

DWORD GuiGetImeId(UINT index) {
  if (index >= 2) return 0;
  if (g_guiKeyboardLayout == g_guiImeIdLayout) return g_guiImeId[index];
  // The key is stored before the lookup, so a layout without an identification is not examined
  // again on each call.
  g_guiImeIdLayout = g_guiKeyboardLayout;
  DWORD layout = (DWORD)(DWORD_PTR)g_guiKeyboardLayout;
  if (layout != 0xE0080404 && layout != 0xE0090404 && layout != 0xE00E0804) {
    g_guiImeId[0] = g_guiImeId[1] = 0;
    return g_guiImeId[index];
  }
  char fileName[1024] = {};
  // Passing 1023 for a zeroed buffer of 1024 leaves the last byte as a terminator.
  if (g_guiTextServices.ImmGetIMEFileNameA(g_guiKeyboardLayout, fileName, 1023) == 0) {
    g_guiImeId[0] = g_guiImeId[1] = 0;
    return g_guiImeId[index];
  }
  if (g_guiTextServices.GetReadingString == nullptr && !IsKnownChineseImeFile(fileName)) {
    g_guiImeId[0] = g_guiImeId[1] = 0;
    return g_guiImeId[index];
  }
  ReadImeVersion(fileName, LanguageOf(g_guiKeyboardLayout));
  return g_guiImeId[index];
}

namespace {
// Chooses the indicator of the layout's language; returns false for a language that shows the
// first, filled indicator.
bool ChooseAsianIndicator(HKL layout) {
  WORD primary = PrimaryLanguage(layout);
  if (primary == kLangKorean) {
    g_guiCurrentIndicator = GUI_INDICATOR_KOREAN;
    g_guiInsertOnType = false;
    return true;
  }
  if (primary == kLangJapanese) {
    g_guiCurrentIndicator = GUI_INDICATOR_JAPANESE;
    g_guiInsertOnType = true;
    return true;
  }
  if (primary != kLangChinese) return false;
  // This also holds for a Chinese sublanguage that is neither traditional nor simplified, even
  // though such a layout gets the first indicator.
  g_guiInsertOnType = true;
  if (SubLanguage(layout) == kSubLangTraditional) {
    g_guiCurrentIndicator = GUI_INDICATOR_CHT;
    return true;
  }
  if (SubLanguage(layout) == kSubLangSimplified) {
    g_guiCurrentIndicator = GUI_INDICATOR_CHS;
    // Simplified Chinese inserts on typing only when the input method has no identification.
    // GuiGetImeId reads g_guiKeyboardLayout, which the caller has already set to this layout.
    g_guiInsertOnType = GuiGetImeId(0) == 0;
    return true;
  }
  return false;
}
}  // namespace

void GuiCheckInputLocale() {
  g_guiKeyboardLayout = GetKeyboardLayout(0);
  // An unchanged layout needs no work, which keeps frequent calls cheap.
  if (g_guiKeyboardLayout == g_guiLastKeyboardLayout) return;
  g_guiLastKeyboardLayout = g_guiKeyboardLayout;
  if (!ChooseAsianIndicator(g_guiKeyboardLayout)) g_guiCurrentIndicator = GUI_INDICATOR_OTHER;
  char abbreviation[5] = {};
  GetLocaleInfoA(LanguageOf(g_guiKeyboardLayout), LOCALE_SABBREVLANGNAME, abbreviation, 5);
  // Two letters of the abbreviation are used, the second in lower case: ENU gives "En".
  g_guiIndicators[GUI_INDICATOR_OTHER][0] = abbreviation[0];
  g_guiIndicators[GUI_INDICATOR_OTHER][1] = LowerAscii(abbreviation[1]);
}

void GuiCheckImeToggle() {
  GuiCheckInputLocale();
  bool isIme = g_guiTextServices.ImmIsIME(g_guiKeyboardLayout) != 0;
  g_guiChineseIme = PrimaryLanguage(g_guiKeyboardLayout) == kLangChinese && isIme;
  HWND window = FwGetDeviceWindow();
  HIMC context = g_guiTextServices.ImmGetContext(window);
  // Without an input context there is nothing to query or release.
  if (context == nullptr) {
    g_guiImeState = GUI_IME_OFF;
    return;
  }
  if (g_guiChineseIme) {
    DWORD conversion = 0, sentence = 0;
    g_guiTextServices.ImmGetConversionStatus(context, &conversion, &sentence);
    // A Chinese input method can be active yet typing plain letters, so the native conversion bit
    // decides; other input methods are judged by their open status.
    g_guiImeState = (conversion & IME_CMODE_NATIVE) ? GUI_IME_ON : GUI_IME_ENGLISH;
  } else {
    g_guiImeState = (isIme && g_guiTextServices.ImmGetOpenStatus(context)) ? GUI_IME_ON : GUI_IME_OFF;
  }
  g_guiTextServices.ImmReleaseContext(window, context);
}

// Clears text, attributes and position together so that no attribute of an old composition applies
// to a new one.
void GuiResetComposition() {
  g_guiCompositionPosition = 0;
  g_guiCompositionText.SetText("");
  memset(g_guiCompositionAttributes, 0, sizeof(g_guiCompositionAttributes));
}
