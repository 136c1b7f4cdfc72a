/*
 * Checks locale names, string comparison by locale, and the list of keyboard layouts. The first
 * two groups are plain calls with expected results. The layout test replaces the list and the
 * active layout, which other code in the process reads too, so it resets them and checks that the
 * default is back.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/keyboard_layout_control.h"

namespace {
HKL Layout(uintptr_t value) { return reinterpret_cast<HKL>(value); }
}

TEST(Locale, LanguageAbbreviationsAndNames) {
  struct Case {
    LCID lcid;
    const char* abbreviation;
    const char* name;
  };
  const Case cases[] = {
      {0x0409, "ENU", "영어(미국)"}, {0x0809, "ENG", "영어(영국)"}, {0x0412, "KOR", "한국어"},
      {0x0411, "JPN", "일본어"},     {0x0404, "CHT", "중국어(대만)"}, {0x0804, "CHS", "중국어(중국)"},
      {0x040C, "FRA", "프랑스어(프랑스)"},
  };
  for (const Case& c : cases) {
    char text[128];
    // The result counts the terminator: three letters and one make 4, which fits the room of 5.
    EXPECT_EQ(GetLocaleInfoA(c.lcid, LOCALE_SABBREVLANGNAME, text, 5), 4) << c.lcid;
    EXPECT_STREQ(text, c.abbreviation);
    ASSERT_GT(GetLocaleInfoA(c.lcid, LOCALE_SLANGUAGE, text, sizeof text), 0) << c.lcid;
    EXPECT_STREQ(text, c.name);
  }
  char small[3] = "xy";
  // Room 3 is one short of 4, so the call fails; with size 0 it returns the needed size instead.
  EXPECT_EQ(GetLocaleInfoA(0x0409, LOCALE_SABBREVLANGNAME, small, sizeof small), 0);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(GetLocaleInfoA(0x0409, LOCALE_SABBREVLANGNAME, nullptr, 0), 4);
  EXPECT_EQ(GetLocaleInfoA(0x7777, LOCALE_SLANGUAGE, small, sizeof small), 0);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
  char user[8];
  GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SABBREVLANGNAME, user, sizeof user);
  EXPECT_STREQ(user, "KOR");
}

TEST(Locale, CompareStringIgnoresAsciiCaseOnlyWhenAsked) {
  EXPECT_EQ(CompareStringA(0x0409, NORM_IGNORECASE, "tintlgnt.ime", -1, "TINTLGNT.IME", -1), CSTR_EQUAL);
  // Without the flag case decides, and the lower-case t sorts after the capital.
  EXPECT_EQ(CompareStringA(0x0409, 0, "tintlgnt.ime", -1, "TINTLGNT.IME", -1), CSTR_GREATER_THAN);
  EXPECT_EQ(CompareStringA(0x0409, NORM_IGNORECASE, "MSTCIPHA.IME", -1, "MSSCIPYA.IME", -1), CSTR_GREATER_THAN);
  // The lengths limit the comparison to "ab" and "AB", so the differing third letters are not
  // seen.
  EXPECT_EQ(CompareStringA(0x0409, NORM_IGNORECASE, "abc", 2, "ABD", 2), CSTR_EQUAL);
  EXPECT_EQ(CompareStringA(0x0409, NORM_IGNORECASE, "ab", -1, "abc", -1), CSTR_LESS_THAN);
  // Zero means failure and is distinct from the three ordering results, which start at 1.
  EXPECT_EQ(CompareStringA(0x0409, NORM_IGNORECASE, nullptr, -1, "a", -1), 0);
}

TEST(KeyboardLayouts, SessionDefaultsAndTheControl) {
  EXPECT_EQ(GetKeyboardLayout(0), Layout(0x04090409));
  ASSERT_EQ(GetKeyboardLayoutList(0, nullptr), 2);
  HKL list[4] = {};
  EXPECT_EQ(GetKeyboardLayoutList(4, list), 2);
  EXPECT_EQ(list[0], Layout(0x04090409));
  EXPECT_EQ(list[1], Layout(0x04120412));
  // A list that is too short is filled as far as it goes, and the result is the number written,
  // not the total.
  EXPECT_EQ(GetKeyboardLayoutList(1, list), 1);

  const std::vector<HKL> chinese = {Layout(0xE0080404), Layout(0xE0090404), Layout(0xE00E0804)};
  platform::testing::SetKeyboardLayouts(chinese, chinese[2]);
  EXPECT_EQ(GetKeyboardLayout(0), chinese[2]);
  // The low word of a layout handle is its language: 0xE00E0804 gives 0x0804.
  EXPECT_EQ(LOWORD(reinterpret_cast<uintptr_t>(GetKeyboardLayout(0))), 0x0804);
  EXPECT_EQ(GetKeyboardLayoutList(0, nullptr), 3);
  // A null list is accepted only with size 0, which asks for the count.
  EXPECT_EQ(GetKeyboardLayoutList(3, nullptr), 0);
  platform::testing::ResetKeyboardLayouts();
  EXPECT_EQ(GetKeyboardLayout(0), Layout(0x04090409));
}
