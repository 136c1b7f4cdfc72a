/*
 * Pins down how text moves between code page 949, UTF-16 and UTF-8, and how the narrow string
 * calls treat two-byte characters. The conversion tests go through two helpers that measure first
 * and convert second; the rest call the string functions directly on small buffers. Expected
 * values depend on the literals here being compiled to code page 949, where a Hangul syllable
 * takes two bytes and its second byte may look like an ASCII letter.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "strsafe.h"

namespace {

// The first call has no buffer and only returns the length; the second must fill exactly that many
// units. The explicit size means no terminator is converted or counted.
std::u16string ToWide(UINT cp, const std::string& s) {
  int n = MultiByteToWideChar(cp, 0, s.data(), int(s.size()), nullptr, 0);
  std::u16string out(size_t(n), u'\0');
  EXPECT_EQ(MultiByteToWideChar(cp, 0, s.data(), int(s.size()), out.data(), n), n);
  return out;
}

// Measures, then converts, like ToWide. The flag goes only to the second call, so it reports on
// the real conversion.
std::string ToNarrow(UINT cp, const std::u16string& w, BOOL* usedDefault = nullptr) {
  int n = WideCharToMultiByte(cp, 0, w.data(), int(w.size()), nullptr, 0, nullptr, nullptr);
  std::string out(size_t(n), '\0');
  EXPECT_EQ(WideCharToMultiByte(cp, 0, w.data(), int(w.size()), out.data(), n, nullptr,
                                usedDefault),
            n);
  return out;
}

}  // namespace

TEST(CodePage, KoreanNameIsFiveBytesAndRoundTripsThroughUtf16AndUtf8) {
  const std::string name = "꾸몽1";
  ASSERT_EQ(name.size(), 5u);
  EXPECT_EQ(ToWide(CP_ACP, name), u"꾸몽1");
  EXPECT_EQ(ToNarrow(949, u"꾸몽1"), name);
  // UTF-8 has three bytes per syllable.
  std::string utf8 = ToNarrow(CP_UTF8, ToWide(949, name));
  EXPECT_EQ(utf8, "\xEA\xBE\xB8\xEB\xAA\xBD" "1");
  EXPECT_EQ(ToNarrow(CP_ACP, ToWide(CP_UTF8, utf8)), name);
  EXPECT_EQ(GetACP(), 949u);
}

TEST(CodePage, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  BOOL used = FALSE;
  // Thai U+0E01 is not in 949; an emoji (a surrogate pair) is one character.
  EXPECT_EQ(ToNarrow(CP_ACP, u"a\u0E01b\U0001F600c", &used), "a?b?c");
  EXPECT_TRUE(used);
  // Set to the opposite of the expected result, so the check fails unless the call itself clears
  // the flag.
  used = TRUE;
  EXPECT_EQ(ToNarrow(CP_ACP, u"plain", &used), "plain");
  EXPECT_FALSE(used);
  // A lead byte with no trail byte has no character.
  EXPECT_EQ(ToWide(949, std::string("x\xB2")), u"x?");
  // ...nor with a byte that cannot be a trail byte, which stays itself.
  EXPECT_EQ(ToWide(949, std::string("\xB2\\a\xB2" "1")), u"?\\a?1");
  // With this flag the same lone lead byte fails the whole call instead of turning into a question
  // mark.
  EXPECT_EQ(MultiByteToWideChar(949, MB_ERR_INVALID_CHARS, "x\xB2", 2, nullptr, 0), 0);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_NO_UNICODE_TRANSLATION);
  // Broken UTF-8 becomes U+FFFD.
  EXPECT_EQ(ToWide(CP_UTF8, std::string("a\xC3", 2)), u"a\uFFFD");
}

TEST(CodePage, TerminatorCountsAndTooSmallBuffersFail) {
  WCHAR wide[8];
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "꾸몽1", -1, nullptr, 0), 4);  // 3 + terminator
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "꾸몽1", -1, wide, 3), 0);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INSUFFICIENT_BUFFER);
  ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, "꾸몽1", -1, wide, 8), 4);
  EXPECT_EQ(wide[3], u'\0');
  char narrow[8];
  // The text needs 2 + 2 + 1 bytes and a terminator, so 5 is one short and 6 just fits.
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, wide, -1, narrow, 5, nullptr, nullptr), 0);
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, wide, -1, narrow, 6, nullptr, nullptr), 6);
  EXPECT_STREQ(narrow, "꾸몽1");
  EXPECT_EQ(MultiByteToWideChar(1250, 0, "a", 1, wide, 8), 0);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
}

TEST(CodePage, CaseRulesTouchAsciiLettersOnly) {
  // "갂" is 0xB0 0x41: its trail byte is an 'A' that must not be lowered.
  char text[] = "Ab갂Z";
  // Confirms that the trail byte really is 0x41, without which the case checks below would prove
  // nothing.
  ASSERT_EQ((unsigned char)text[3], 0x41);
  CharLowerA(text);
  EXPECT_STREQ(text, "ab갂z");
  CharUpperA(text);
  EXPECT_STREQ(text, "AB갂Z");
  EXPECT_EQ(lstrcmpiA("Quorbent", "qUORBENT"), 0);
  EXPECT_LT(lstrcmpiA("abc", "ABD"), 0);
  EXPECT_EQ(_stricmp("WINDOWED", "windowed"), 0);
  // Only the first 6 characters count, so the value after the option name is ignored. The next
  // line's text ends after 5 and differs.
  EXPECT_EQ(_strnicmp("-width:800", "-WIDTH", 6), 0);
  EXPECT_NE(_strnicmp("-widt", "-WIDTH", 6), 0);
  EXPECT_EQ(lstrlenA(nullptr), 0);
  EXPECT_EQ(lstrlenA("꾸몽1"), 5);
  EXPECT_TRUE(IsDBCSLeadByte(0xB2));
  EXPECT_FALSE(IsDBCSLeadByte('A'));
  const char* s = "꾸1";
  // Steps two bytes over the syllable, one over the digit, and then stays on the terminator.
  EXPECT_EQ(CharNextA(s), s + 2);
  EXPECT_EQ(CharNextA(s + 2), s + 3);
  EXPECT_EQ(CharNextA(s + 3), s + 3);
  // A backslash cannot be a trail byte, so the lead byte before it counts as a character of its
  // own.
  const char* lone = "\xB2\\";
  EXPECT_EQ(CharNextA(lone), lone + 1);
}

TEST(StrSafe, CopiesCatsAndFormatsCutAtTheBufferWithoutSplittingACharacter) {
  struct Case {
    size_t room;
    const char* src;
    HRESULT result;
    const char* expected;
  };
  // Room includes the terminator. With room 4 there are 3 bytes for text: the first syllable takes
  // 2 and the second does not fit, so it is dropped whole.
  const Case cases[] = {
      {8, "abc", S_OK, "abc"},
      {4, "abc", S_OK, "abc"},
      {3, "abc", STRSAFE_E_INSUFFICIENT_BUFFER, "ab"},
      {6, "꾸몽1", S_OK, "꾸몽1"},
      {5, "꾸몽1", STRSAFE_E_INSUFFICIENT_BUFFER, "꾸몽"},
      {4, "꾸몽1", STRSAFE_E_INSUFFICIENT_BUFFER, "꾸"},  // not "꾸" + half of "몽"
      {2, "꾸몽1", STRSAFE_E_INSUFFICIENT_BUFFER, ""},
  };
  for (const Case& c : cases) {
    char buffer[16];
    // The filler makes a write at index room, the first byte past the limit, show up.
    memset(buffer, 'X', sizeof buffer);
    EXPECT_EQ(StringCchCopyA(buffer, c.room, c.src), c.result) << c.room << c.src;
    EXPECT_STREQ(buffer, c.expected) << c.room;
    EXPECT_EQ(buffer[c.room], 'X') << "written past the room";
  }
  char buffer[8] = "ab";
  // Room 7 holds 6 bytes of text: the 2 already there and two syllables, so the digit is lost.
  EXPECT_EQ(StringCchCatA(buffer, 7, "꾸몽1"), STRSAFE_E_INSUFFICIENT_BUFFER);
  EXPECT_STREQ(buffer, "ab꾸몽");
  EXPECT_EQ(StringCchCatA(buffer, 6, "x"), STRSAFE_E_INVALID_PARAMETER);  // already full
  EXPECT_EQ(StringCchPrintfA(buffer, 8, "%s-%d", "score", 12345), STRSAFE_E_INSUFFICIENT_BUFFER);
  EXPECT_STREQ(buffer, "score-1");
  EXPECT_EQ(StringCchPrintfA(buffer, 8, "%d", 42), S_OK);
  EXPECT_STREQ(buffer, "42");
  EXPECT_EQ(StringCchCopyA(buffer, 0, "a"), STRSAFE_E_INVALID_PARAMETER);
  size_t length = 99;
  EXPECT_EQ(StringCchLengthA("abc", 4, &length), S_OK);
  EXPECT_EQ(length, 3u);
  EXPECT_EQ(StringCchLengthA("abc", 3, &length), STRSAFE_E_INVALID_PARAMETER);
  char unterminated[4] = {'a', 'b', 'c', 'd'};
  // No terminator lies within the 4 bytes, so there is no end to append to.
  EXPECT_EQ(StringCchCatA(unterminated, 4, "x"), STRSAFE_E_INVALID_PARAMETER);
  EXPECT_EQ(StringCchCopyNA(buffer, 8, "abcdef", 3), S_OK);
  EXPECT_STREQ(buffer, "abc");
  char cut[5];
  EXPECT_STREQ(lstrcpynA(cut, "꾸몽1", 5), "꾸몽");
  // Four bytes of text fit: the digit and one syllable take 3, and the fourth stays unused because
  // half a syllable is not copied.
  EXPECT_STREQ(lstrcpynA(cut, "1꾸몽", 5), "1꾸");
}
