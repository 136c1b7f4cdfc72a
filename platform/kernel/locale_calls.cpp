// Locale texts, string comparison and the session's keyboard layouts. The user's locale and
// interface language are Korean, so language names come in Korean, as that system gives them.
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "kernel/codepage.h"
#include "testing/keyboard_layout_control.h"
#include "win_kernel.h"

namespace {

// Answers locale queries from a fixed table, compares strings byte by byte and keeps the list of
// keyboard layouts. The default locale ids resolve to this language before the table is searched.
// Localized names are stored as UTF-8 and converted to code page 949 when they are returned. The
// layout state is created on first use, guarded by its own mutex, and can be replaced by the
// testing functions.
constexpr LANGID kUserLanguage = 0x0412;

struct LocaleText {
  LANGID language;
  const char* abbreviation;
  const char* nameUtf8;  // in the interface language
  const char* englishName;
  const char* ansiCodePage;
};

const LocaleText kLocales[] = {
    {0x0409, "ENU", "영어(미국)", "English", "1252"},
    {0x0809, "ENG", "영어(영국)", "English", "1252"},
    {0x0412, "KOR", "한국어", "Korean", "949"},
    {0x0411, "JPN", "일본어", "Japanese", "932"},
    {0x0404, "CHT", "중국어(대만)", "Chinese", "950"},
    {0x0804, "CHS", "중국어(중국)", "Chinese", "936"},
    {0x0C04, "ZHH", "중국어(홍콩 특별행정구)", "Chinese", "950"},
    {0x1004, "ZHI", "중국어(싱가포르)", "Chinese", "936"},
    {0x040C, "FRA", "프랑스어(프랑스)", "French", "1252"},
    {0x0407, "DEU", "독일어(독일)", "German", "1252"},
};

// The language id must match whole, region included: 0x0C09 is not found although 0x0409 is. Null
// makes the callers fail with ERROR_INVALID_PARAMETER.
const LocaleText* FindLocale(LCID locale) {
  LANGID language = LANGIDFROMLCID(locale);
  if (locale == LOCALE_USER_DEFAULT || locale == LOCALE_SYSTEM_DEFAULT || locale == 0)
    language = kUserLanguage;
  for (const LocaleText& l : kLocales)
    if (l.language == language) return &l;
  return nullptr;
}

char Fold(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

}  // namespace

LCID WINAPI GetUserDefaultLCID() { return kUserLanguage; }
LANGID WINAPI GetUserDefaultLangID() { return kUserLanguage; }
LANGID WINAPI GetSystemDefaultLangID() { return kUserLanguage; }

int WINAPI GetLocaleInfoA(LCID Locale, DWORD LCType, LPSTR lpLCData, int cchData) {
  const LocaleText* l = FindLocale(Locale);
  // There are no user overrides here, so the flag changes nothing; it is removed because the
  // switch compares the whole value.
  LCType &= ~DWORD(LOCALE_NOUSEROVERRIDE);
  if (!l || cchData < 0 || (cchData > 0 && !lpLCData)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string text;
  switch (LCType) {
    case LOCALE_SABBREVLANGNAME: text = l->abbreviation; break;
    case LOCALE_SLANGUAGE: text = platform::Utf8ToAnsi(l->nameUtf8); break;
    case LOCALE_SENGLANGUAGE: text = l->englishName; break;
    case LOCALE_IDEFAULTANSICODEPAGE: text = l->ansiCodePage; break;
    default:
      SetLastError(ERROR_INVALID_FLAGS);
      return 0;
  }
  // Counts the terminator, as the return value does: "KOR" needs 4.
  int needed = static_cast<int>(text.size() + 1);
  if (cchData == 0) return needed;
  if (cchData < needed) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  memcpy(lpLCData, text.c_str(), text.size() + 1);
  return needed;
}

// The results are published as 1, 2 and 3, so a caller subtracts 2 to get a strcmp-like sign,
// after ruling out 0 for failure. Of the flags only NORM_IGNORECASE has an effect: with it "abc"
// against "ABD" first differs at C and D and gives CSTR_LESS_THAN.
int WINAPI CompareStringA(LCID Locale, DWORD dwCmpFlags, LPCSTR lpString1, int cchCount1,
                          LPCSTR lpString2, int cchCount2) {
  if (!FindLocale(Locale) || !lpString1 || !lpString2 || cchCount1 < -1 || cchCount2 < -1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  size_t n1 = cchCount1 == -1 ? strlen(lpString1) : size_t(cchCount1);
  size_t n2 = cchCount2 == -1 ? strlen(lpString2) : size_t(cchCount2);
  bool fold = dwCmpFlags & NORM_IGNORECASE;
  for (size_t i = 0; i < n1 && i < n2; ++i) {
    // Unsigned, so that bytes from 0x80 up, such as 949 lead bytes, sort after ASCII and not
    // before it.
    unsigned char a = static_cast<unsigned char>(fold ? Fold(lpString1[i]) : lpString1[i]);
    unsigned char b = static_cast<unsigned char>(fold ? Fold(lpString2[i]) : lpString2[i]);
    if (a != b) return a < b ? CSTR_LESS_THAN : CSTR_GREATER_THAN;
  }
  return n1 == n2 ? CSTR_EQUAL : n1 < n2 ? CSTR_LESS_THAN : CSTR_GREATER_THAN;
}

// ---- Keyboard layouts ----
namespace {

struct Layouts {
  std::mutex mutex;
  std::vector<HKL> list;
  // An entry of list, or null when the list is empty.
  HKL current = nullptr;
};

HKL MakeLayout(uintptr_t value) { return reinterpret_cast<HKL>(value); }

// Takes no lock itself, so it must run inside call_once or with the mutex held. The low word of a
// layout is its language: US English, which becomes current, and Korean.
void SetDefaults(Layouts& l) {
  l.list = {MakeLayout(0x04090409), MakeLayout(0x04120412)};
  l.current = l.list.front();
}

Layouts& Session() {
  static Layouts layouts;
  static std::once_flag once;
  std::call_once(once, [] { SetDefaults(layouts); });
  return layouts;
}

}  // namespace

namespace platform::testing {

void SetKeyboardLayouts(const std::vector<HKL>& layouts, HKL current) {
  Layouts& l = Session();
  std::lock_guard<std::mutex> lock(l.mutex);
  l.list = layouts;
  l.current = nullptr;
  for (HKL h : layouts)
    if (h == current) l.current = h;
  // A requested layout that is not in the list gives way to the first one.
  if (!l.current && !layouts.empty()) l.current = layouts.front();
}

void ResetKeyboardLayouts() {
  Layouts& l = Session();
  std::lock_guard<std::mutex> lock(l.mutex);
  SetDefaults(l);
}

}  // namespace platform::testing

HKL WINAPI GetKeyboardLayout(DWORD idThread) {
  (void)idThread;  // one input thread: every thread has the session's layout
  Layouts& l = Session();
  std::lock_guard<std::mutex> lock(l.mutex);
  return l.current;
}

int WINAPI GetKeyboardLayoutList(int nBuff, HKL* lpList) {
  Layouts& l = Session();
  std::lock_guard<std::mutex> lock(l.mutex);
  if (nBuff == 0) return static_cast<int>(l.list.size());
  if (nBuff < 0 || !lpList) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // A short buffer is no error: it takes the first entries, and the result is the number copied.
  // With two layouts and room for one, that is 1.
  size_t count = std::min(size_t(nBuff), l.list.size());
  for (size_t i = 0; i < count; ++i) lpList[i] = l.list[i];
  return static_cast<int>(count);
}
