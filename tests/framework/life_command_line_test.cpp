// The command-line overrides and how they reach the first device's settings.
#include <gtest/gtest.h>

#include <string>

#include "framework/framework.h"
#include "platform/testing/command_line_control.h"

namespace {

// The overrides live in the process-wide state, so they are cleared before each test, against
// leftovers of other tests, and again after it.
class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearOverrides(); }
  void TearDown() override { ClearOverrides(); }

  static void ClearOverrides() {
    CFrameworkState* s = FwGetState();
    // -1 stands for "not given" here and for the start position, because 0 is a usable ordinal or
    // coordinate; width and height use 0 instead.
    s->SetOverrideAdapterOrdinal(-1);
    s->SetOverrideWindowed(false);
    s->SetOverrideFullScreen(false);
    s->SetOverrideForceHAL(false);
    s->SetOverrideForceREF(false);
    s->SetOverrideForcePureHWVP(false);
    s->SetOverrideForceHWVP(false);
    s->SetOverrideForceSWVP(false);
    s->SetOverrideWidth(0);
    s->SetOverrideHeight(0);
    s->SetOverrideStartX(-1);
    s->SetOverrideStartY(-1);
    s->SetOverrideConstantFrameTime(false);
    s->SetOverrideConstantTimePerFrame(0.0f);
    s->SetOverrideQuitAfterFrame(0);
    // The constant frame time option also sets these two working values, so clearing its overrides
    // alone would leave them on.
    s->SetConstantFrameTime(false);
    s->SetTimePerFrame(0.0f);
    s->SetShowMsgBoxOnError(true);
  }

  // The line is the whole raw command line, program name included, which is why each test begins
  // it with a name. A test that parses more than once clears the overrides in between.
  static CFrameworkState* Parse(const std::string& line) {
    platform::testing::SetRawCommandLine(line);
    FwParseCommandLine();
    return FwGetState();
  }
};

TEST_F(CommandLineTest, QuotedProgramNameIsNeverAnOption) {
  // The space inside the quotes puts -fullscreen where a token would begin if the name were split
  // at blanks.
  CFrameworkState* s = Parse("\"C:\\My Games\\-fullscreen.exe\" -windowed");
  EXPECT_TRUE(s->GetOverrideWindowed());
  EXPECT_FALSE(s->GetOverrideFullScreen());
}

TEST_F(CommandLineTest, BothPrefixesAndAnyLetterCase) {
  CFrameworkState* s = Parse("game.exe /WIDTH:800 -height:600 -StartX:5 /starty:7");
  EXPECT_EQ(s->GetOverrideWidth(), 800);
  EXPECT_EQ(s->GetOverrideHeight(), 600);
  EXPECT_EQ(s->GetOverrideStartX(), 5);
  EXPECT_EQ(s->GetOverrideStartY(), 7);
}

TEST_F(CommandLineTest, ValuesNeedAColon) {
  // After a blank the 1 is not taken as the adapter's value, yet the options behind it are still
  // read. A colon with nothing after it gives 0.
  CFrameworkState* s = Parse("game.exe -adapter 1 -quitafterframe:100 -width:");
  EXPECT_EQ(s->GetOverrideAdapterOrdinal(), -1);
  EXPECT_EQ(s->GetOverrideQuitAfterFrame(), 100);
  EXPECT_EQ(s->GetOverrideWidth(), 0);
}

TEST_F(CommandLineTest, WordsMatchOnlyAtATokensStartAndMayRunTogether) {
  // Once windowed has matched, the rest of the same token is tried again and needs no prefix of
  // its own.
  CFrameworkState* s = Parse("game.exe -windowedfullscreen");
  EXPECT_TRUE(s->GetOverrideWindowed());
  EXPECT_TRUE(s->GetOverrideFullScreen());
  ClearOverrides();
  // Only one prefix character is skipped, so the second dash keeps windowed from matching. A
  // suffix such as :1 doesn't stop a plain word from matching.
  s = Parse("game.exe --windowed -fullscreen:1 -forcehal -forceref");
  EXPECT_FALSE(s->GetOverrideWindowed());
  EXPECT_TRUE(s->GetOverrideFullScreen());
  EXPECT_TRUE(s->GetOverrideForceHAL());
  EXPECT_TRUE(s->GetOverrideForceREF());
}

TEST_F(CommandLineTest, ConstantFrameTimeValues) {
  struct Case {
    const char* line;
    float seconds;
  };
  // Without a value the step is 0.0333 seconds; text that isn't a number gives 0 but still
  // switches the constant step on.
  const Case cases[] = {{"g -constantframetime", 0.0333f},
                        {"g -constantframetime:0.01", 0.01f},
                        {"g -constantframetime:abc", 0.0f}};
  for (const Case& c : cases) {
    ClearOverrides();
    CFrameworkState* s = Parse(c.line);
    EXPECT_TRUE(s->GetOverrideConstantFrameTime()) << c.line;
    EXPECT_EQ(s->GetOverrideConstantTimePerFrame(), c.seconds) << c.line;
    EXPECT_TRUE(s->GetConstantFrameTime()) << c.line;
    EXPECT_EQ(s->GetTimePerFrame(), c.seconds) << c.line;
  }
}

TEST_F(CommandLineTest, NoErrorBoxesWinsOverTheArgument) {
  platform::testing::SetRawCommandLine("game.exe -noerrormsgboxes");
  // The last argument asks for message boxes, and the option read from the command line during
  // this call overrules it.
  FwInit(true, true, true);
  EXPECT_FALSE(FwGetState()->GetShowMsgBoxOnError());
}

TEST_F(CommandLineTest, OverlongTokensAndValuesAreCutAt255AndTheRestReadOn) {
  // A 255-character unknown token followed directly by a word: the word is read.
  CFrameworkState* s = Parse("game.exe " + std::string(255, 'y') + "windowed");
  EXPECT_TRUE(s->GetOverrideWindowed());
  ClearOverrides();
  // The value keeps its first 255 characters; what follows is the next token.
  s = Parse("game.exe -height:" + std::string(252, '0') + "600fullscreen");
  // 252 zeros and the three digits of 600 make exactly 255 characters, so the number survives
  // whole and fullscreen starts the next token.
  EXPECT_EQ(s->GetOverrideHeight(), 600);
  EXPECT_TRUE(s->GetOverrideFullScreen());
}

// An opening quote with no partner must end the program name at the end of the line.
TEST_F(CommandLineTest, LoneQuoteYieldsNothing) {
  CFrameworkState* s = Parse("\"");
  EXPECT_FALSE(s->GetOverrideWindowed());
  EXPECT_EQ(s->GetOverrideAdapterOrdinal(), -1);
}

TEST_F(CommandLineTest, OverridesAppliedToSettings) {
  // Gives contradicting pairs on purpose: windowed wins over full screen and the reference device
  // over HAL, whatever their order in the line.
  CFrameworkState* s = Parse("g -fullscreen -windowed -forcehal -forceref -forcehwvp -adapter:2 -width:1024");
  DeviceSettings settings = {};
  settings.AdapterOrdinal = 0;
  settings.DeviceType = D3DDEVTYPE_HAL;
  settings.BehaviorFlags = D3DCREATE_MIXED_VERTEXPROCESSING | D3DCREATE_MULTITHREADED;
  settings.pp.BackBufferWidth = 640;
  settings.pp.BackBufferHeight = 480;
  FwApplyCommandLineToSettings(&settings);
  EXPECT_EQ(settings.AdapterOrdinal, 2u);
  EXPECT_EQ(settings.pp.Windowed, TRUE);
  EXPECT_EQ(settings.DeviceType, D3DDEVTYPE_REF);
  // 0x40 for hardware vertex processing replaces the mixed mode, and the multithreaded 0x4 stays.
  EXPECT_EQ(settings.BehaviorFlags, 0x44u);
  EXPECT_EQ(settings.pp.BackBufferWidth, 1024u);
  // No height was given, so the value already in the settings is kept.
  EXPECT_EQ(settings.pp.BackBufferHeight, 480u);
  (void)s;
}

TEST_F(CommandLineTest, PureHardwareWinsOverTheOtherVertexOverrides) {
  Parse("g -forceswvp -forcepurehwvp");
  DeviceSettings settings = {};
  settings.BehaviorFlags = D3DCREATE_SOFTWARE_VERTEXPROCESSING | 0x100;
  FwApplyCommandLineToSettings(&settings);
  // 0x10 for a pure device and 0x40 for hardware vertex processing take the place of the software
  // flag, while the unrelated 0x100 is kept.
  EXPECT_EQ(settings.BehaviorFlags, 0x150u);
}

}  // namespace
