/*
 * Analyses short strings and checks what the analysis reports: character edges, hit tests, line
 * breaks, clipping and digit settings. The tests pass a null device context, so the expected
 * positions come from the given widths or from fixed cells of 8 units. An analysis handle has to
 * be released with ScriptStringFree, which also clears the caller's variable.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "usp10.h"

namespace {

// The charset of -1 marks the text as UTF-16. The caller owns the returned handle and must free
// it.
SCRIPT_STRING_ANALYSIS Analyse(const std::u16string& text, const int* widths = nullptr,
                               DWORD flags = SSA_GLYPHS, int reqWidth = 0) {
  SCRIPT_CONTROL control{};
  SCRIPT_STATE state{};
  SCRIPT_STRING_ANALYSIS ssa = nullptr;
  EXPECT_EQ(ScriptStringAnalyse(nullptr, text.data(), int(text.size()), int(text.size()) * 2, -1, flags,
                                reqWidth, &control, &state, widths, nullptr, nullptr, &ssa),
            S_OK);
  return ssa;
}

}  // namespace

TEST(Uniscribe, PositionsAndHitTestsWithGivenWidths) {
  const int widths[] = {10, 20, 30};
  SCRIPT_STRING_ANALYSIS ssa = Analyse(u"abc", widths);
  ASSERT_NE(ssa, nullptr);
  struct Case { int cp; BOOL trailing; int x; };
  // The widths add up to edges at 0, 10, 30 and 60. The trailing edge of character 2 is 10 + 20 +
  // 30 = 60, the same place as position 3 just past the end; position 4 is refused.
  for (const Case& c : {Case{0, FALSE, 0}, Case{0, TRUE, 10}, Case{1, FALSE, 10}, Case{2, TRUE, 60},
                        Case{3, FALSE, 60}}) {
    int x = -1;
    EXPECT_EQ(ScriptStringCPtoX(ssa, c.cp, c.trailing, &x), S_OK) << c.cp;
    EXPECT_EQ(x, c.x) << c.cp << " " << c.trailing;
  }
  int x;
  EXPECT_EQ(ScriptStringCPtoX(ssa, 4, FALSE, &x), E_INVALIDARG);
  struct Hit { int x; int ch; int trailing; };
  // The middle of a character decides the side: in the first one, 10 wide, x = 4 is leading and x
  // = 5 is trailing. Left of the text gives -1 with trailing 1, and from 60 on the answer stays at
  // 3.
  for (const Hit& h : {Hit{-5, -1, 1}, Hit{0, 0, 0}, Hit{4, 0, 0}, Hit{5, 0, 1}, Hit{29, 1, 1},
                       Hit{30, 2, 0}, Hit{60, 3, 0}, Hit{500, 3, 0}}) {
    // Starts at -9 because -1 is a real answer for a point left of the text.
    int ch = -9, trailing = -9;
    EXPECT_EQ(ScriptStringXtoCP(ssa, h.x, &ch, &trailing), S_OK);
    EXPECT_EQ(ch, h.ch) << h.x;
    EXPECT_EQ(trailing, h.trailing) << h.x;
  }
  EXPECT_EQ(*ScriptString_pcOutChars(ssa), 3);
  EXPECT_EQ(ScriptStringFree(&ssa), S_OK);
  EXPECT_EQ(ssa, nullptr);
  EXPECT_EQ(ScriptStringFree(&ssa), E_INVALIDARG);
}

TEST(Uniscribe, FixedPitchBreaksAndClipping) {
  SCRIPT_STRING_ANALYSIS ssa = Analyse(u"ab 꾸몽");
  int x = 0;
  ASSERT_EQ(ScriptStringCPtoX(ssa, 4, TRUE, &x), S_OK);
  EXPECT_EQ(x, 3 * 8 + 2 * 16);  // full-width syllables take two cells
  const SCRIPT_LOGATTR* attrs = ScriptString_pLogAttr(ssa);
  ASSERT_NE(attrs, nullptr);
  EXPECT_TRUE(attrs[2].fWhiteSpace);
  // Index 3 is the first syllable, right after the space, where a line may break; index 1 lies
  // inside a Latin word.
  EXPECT_TRUE(attrs[3].fSoftBreak);
  EXPECT_TRUE(attrs[4].fSoftBreak);  // between two syllables
  EXPECT_FALSE(attrs[1].fSoftBreak);
  ScriptStringFree(&ssa);

  ssa = Analyse(u"abcdef", nullptr, SSA_GLYPHS | SSA_CLIP, 20);
  // Two cells end at 16 and a third would end at 24, past the limit of 20.
  EXPECT_EQ(*ScriptString_pcOutChars(ssa), 2);
  ScriptStringFree(&ssa);

  // Code page 949 text is converted first: five bytes are three characters.
  SCRIPT_STRING_ANALYSIS ansi = nullptr;
  ASSERT_EQ(ScriptStringAnalyse(nullptr, "꾸몽1", 5, 10, 0, SSA_GLYPHS, 0, nullptr, nullptr, nullptr,
                                nullptr, nullptr, &ansi), S_OK);
  EXPECT_EQ(*ScriptString_pcOutChars(ansi), 3);
  ScriptStringFree(&ansi);
  SCRIPT_STRING_ANALYSIS none = nullptr;
  EXPECT_EQ(ScriptStringAnalyse(nullptr, u"", 0, 0, -1, 0, 0, nullptr, nullptr, nullptr, nullptr,
                                nullptr, &none), E_INVALIDARG);
  EXPECT_EQ(ScriptString_pLogAttr(none), nullptr);
}

TEST(Uniscribe, DigitSubstitutionFillsControlAndState) {
  SCRIPT_CONTROL control;
  SCRIPT_STATE state;
  SCRIPT_DIGITSUBSTITUTE sub{};
  sub.NationalDigitLanguage = LANG_KOREAN;
  sub.DigitSubstitute = SCRIPT_DIGITSUBSTITUTE_NATIONAL;
  ASSERT_EQ(ScriptApplyDigitSubstitution(&sub, &control, &state), S_OK);
  EXPECT_EQ(control.uDefaultLanguage, (DWORD)LANG_KOREAN);
  EXPECT_TRUE(state.fDigitSubstitute);
  // The flag is still set from the first call, so reading it as false proves that a null
  // substitute clears it.
  ASSERT_EQ(ScriptApplyDigitSubstitution(nullptr, &control, &state), S_OK);
  EXPECT_FALSE(state.fDigitSubstitute);
  EXPECT_EQ(ScriptApplyDigitSubstitution(&sub, nullptr, &state), E_INVALIDARG);
}
