// The texts' numbers and their fixed buffer: seconds from milliseconds with the game's rounding,
// and long lines cut without splitting a double-byte character.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/game_text.h"

TEST(GameText, TimesShowWithTheGamesRounding) {
  struct Case { DWORD ms; const char* shown; } cases[] = {
      {1005, "Score : 1.01"}, {2345, "Score : 2.35"}, {0, "Score : 0.00"},
      {100000, "Score : 100.00"}, {4294967295u, "Score : 4294967.50"}};
  for (const Case& c : cases) {
    char buf[kTextBufferBytes];
    FormatTextLine(buf, "Score : %.2f", MillisecondsToSeconds(c.ms));
    EXPECT_STREQ(buf, c.shown) << c.ms;
  }
}

TEST(GameText, ALongLineIsCutAtACharacterBoundary) {
  // "%s : %.2f" with a name of Korean characters: the cut must not keep half of one.
  for (size_t ascii : {0u, 1u}) {
    std::string name(ascii, 'x');
    while (name.size() < 600) name += "꾸";
    char buf[kTextBufferBytes + 8];
    std::memset(buf, '#', sizeof buf);
    FormatTextLine(buf, "%s : %.2f", name.c_str(), 1.0);
    size_t len = std::strlen(buf);
    EXPECT_LE(len, kTextBufferBytes - 1);
    EXPECT_GE(len, kTextBufferBytes - 2);
    EXPECT_EQ((len - ascii) % 2, 0u) << "half a character at the end";
    EXPECT_EQ(buf[kTextBufferBytes], '#') << "written past the buffer";
    EXPECT_EQ(WholeCharacterLength(buf), len);
  }
}
