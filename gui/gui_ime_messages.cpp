/*
 * Responds to input method window messages and keeps the list of input locales. Activation of the
 * application rebuilds the list from the installed layouts; a language change refreshes the shared
 * layout and state globals and then hides the reading window. The start of a composition clears
 * what the previous one left. While g_guiImeEnabled is false, messages pass through without
 * effect.
 */
#include "gui/gui_text_services.h"

#include <strsafe.h>

#include <cstdlib>

#include "framework/framework_state.h"

namespace {

const WORD kLangChinese = 0x04;
const WORD kLangJapanese = 0x11;
const WORD kLangKorean = 0x12;

WORD LanguageOf(HKL layout) { return LOWORD((DWORD_PTR)layout); }
WORD PrimaryLanguage(HKL layout) { return LanguageOf(layout) & 0x3FF; }

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? (char)(c - 'A' + 'a') : c; }

// The indicator text of an Asian language layout, or null for any other layout.
const char* AsianIndicator(HKL layout) {
  WORD primary = PrimaryLanguage(layout);
  WORD sub = LanguageOf(layout) >> 10;
  // The result points into the shared indicator table, so BuildLocale copies the text instead of
  // keeping the pointer.
  if (primary == kLangChinese && sub == 1) return g_guiIndicators[GUI_INDICATOR_CHT];
  if (primary == kLangChinese && sub == 2) return g_guiIndicators[GUI_INDICATOR_CHS];
  if (primary == kLangKorean) return g_guiIndicators[GUI_INDICATOR_KOREAN];
  if (primary == kLangJapanese) return g_guiIndicators[GUI_INDICATOR_JAPANESE];
  return nullptr;
}

GuiInputLocale BuildLocale(HKL layout) {
  GuiInputLocale locale = {};
  locale.hKL = layout;
  const char* indicator = AsianIndicator(layout);
  if (indicator != nullptr) {
    StringCchCopyA(locale.szLangAbb, sizeof(locale.szLangAbb), indicator);
  } else {
    char abbreviation[128] = {};
    GetLocaleInfoA(LanguageOf(layout), LOCALE_SABBREVLANGNAME, abbreviation, 128);
    locale.szLangAbb[0] = abbreviation[0];
    locale.szLangAbb[1] = LowerAscii(abbreviation[1]);
    locale.szLangAbb[2] = '\0';
  }
  char language[128] = {};
  GetLocaleInfoA(LanguageOf(layout), LOCALE_SLANGUAGE, language, 128);
  StringCchCopyA(locale.szLang, sizeof(locale.szLang), language);
  return locale;
}

bool ListHoldsLanguage(WORD language) {
  for (int i = 0; i < g_guiInputLocales.GetSize(); i++) {
    // The whole language identifier is compared, sublanguage included: 0x0404 and 0x0804 count as
    // different languages.
    if (LanguageOf(g_guiInputLocales.GetAt(i).hKL) == language) return true;
  }
  return false;
}

void RebuildInputLocales() {
  int count = GetKeyboardLayoutList(0, nullptr);
  // Emptied before the checks, so a failure below leaves an empty list rather than an outdated
  // one.
  g_guiInputLocales.RemoveAll();
  if (count <= 0) return;
  HKL* layouts = static_cast<HKL*>(malloc(sizeof(HKL) * (size_t)count));
  if (layouts == nullptr) return;
  // The second call returns how many handles it really wrote, and only those are read.
  count = GetKeyboardLayoutList(count, layouts);
  for (int i = 0; i < count; i++) {
    HKL layout = layouts[i];
    WORD primary = PrimaryLanguage(layout);
    bool asian = primary == kLangChinese || primary == kLangJapanese || primary == kLangKorean;
    // An Asian layout without an input method is skipped before the duplicate test, so it can
    // neither be listed nor end the scan.
    if (asian && g_guiTextServices.ImmIsIME(layout) == 0) continue;
    // A second layout of a language already listed ends the scan.
    if (ListHoldsLanguage(LanguageOf(layout))) break;
    g_guiInputLocales.Add(BuildLocale(layout));
  }
  free(layouts);
}

void OnInputLanguageChange() {
  // Must be read first, because GuiCheckImeToggle replaces g_guiKeyboardLayout.
  WORD oldPrimary = PrimaryLanguage(g_guiKeyboardLayout);
  GuiCheckImeToggle();
  WORD newPrimary = PrimaryLanguage(g_guiKeyboardLayout);
  // The Korean flag is touched only when the primary language changes; a switch between two
  // sublanguages leaves it alone.
  if (newPrimary != oldPrimary) g_guiKorean = newPrimary == kLangKorean;
  // The reading functions depend on the input method, so they are loaded again before
  // ShowReadingWindow is tested.
  GuiLoadImeReadingApi();
  if (g_guiTextServices.ShowReadingWindow == nullptr) return;
  HWND window = FwGetDeviceWindow();
  HIMC context = g_guiTextServices.ImmGetContext(window);
  if (context == nullptr) return;
  g_guiTextServices.ShowReadingWindow(context, FALSE);
  g_guiTextServices.ImmReleaseContext(window, context);
}

}  // namespace

bool GuiHandleImeMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  (void)lParam;
  if (!g_guiImeEnabled) return false;
  switch (message) {
    case WM_ACTIVATEAPP:
      // A nonzero wParam means the application is being activated; layouts may have been added or
      // removed while it was in the background.
      if (wParam != 0) RebuildInputLocales();
      return false;
    case WM_INPUTLANGCHANGE:
      OnInputLanguageChange();
      return true;
    case WM_IME_STARTCOMPOSITION:
      GuiResetComposition();
      g_guiCompositionStarted = true;
      return true;
    // Returns true without touching the composition globals.
    case WM_IME_COMPOSITION:
      return true;
    default:
      return false;
  }
}
