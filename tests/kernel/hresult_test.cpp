#include <windows.h>

#include <gtest/gtest.h>

TEST(HResult, FromWin32KeepsZeroAndBelowAndWrapsTheRest) {
  struct Case { long code; HRESULT expected; };
  const Case cases[] = {
      {0, 0},
      {-5, -5},
      {1410, (HRESULT)0x80070582},             // ERROR_CLASS_ALREADY_EXISTS
      {0x12345678, (HRESULT)0x80075678},       // only the low word survives
  };
  for (const Case& c : cases) EXPECT_EQ(HRESULT_FROM_WIN32(c.code), c.expected) << c.code;
  EXPECT_TRUE(SUCCEEDED(S_FALSE));
  EXPECT_TRUE(FAILED(E_FAIL));
}

TEST(Charset, KoreanLiteralsAreCodePage949Bytes) {
  // The system's sources are compiled to code page 949: two bytes per Hangul syllable.
  EXPECT_EQ(sizeof("꾸몽1") - 1, 5u);
  EXPECT_EQ((unsigned char)"꾸"[0], 0xB2u);
}
