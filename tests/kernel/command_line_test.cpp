/*
 * Checks the single command line string that GetCommandLineA returns, built from separate
 * arguments. The tests set it from a list, from UTF-8 entry point arguments or as raw text, then
 * read it back; the last sets nothing and expects the process's own arguments.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/command_line.h"
#include "testing/command_line_control.h"

TEST(CommandLine, ArgumentsAreJoinedWithTheQuotingTheParsersUndo) {
  struct Case {
    std::vector<std::string> argv;
    const char* line;
  };
  // An argument is quoted if it is empty or holds a space or tab. Inside the quotes a quote gets a
  // backslash, and a final backslash is doubled, or it would escape the closing quote.
  const Case cases[] = {
      {{"quorbent"}, "quorbent"},
      {{"/opt/my games/quorbent", "-windowed"}, "\"/opt/my games/quorbent\" -windowed"},
      {{"q", "/WIDTH:800", "-height:600"}, "q /WIDTH:800 -height:600"},
      {{"q", "-adapter", "1"}, "q -adapter 1"},
      {{"q", "two words"}, "q \"two words\""},
      {{"q", ""}, "q \"\""},
      {{"q", "say \"hi\""}, "q \"say \\\"hi\\\"\""},
      {{"q", "a\\b"}, "q a\\b"},                  // backslashes alone stay as they are
      {{"q", "dir with space\\"}, "q \"dir with space\\\\\""},  // doubled before the closing quote
      {{"q", "tab\there"}, "q \"tab\there\""},
  };
  for (const Case& c : cases) {
    platform::testing::SetCommandLineArgs(c.argv);
    EXPECT_STREQ(GetCommandLineA(), c.line);
  }
}

TEST(CommandLine, EntryPointArgumentsAreConvertedToTheAnsiCodePage) {
  char program[] = "quorbent";
  char name[] = "-name:\xEA\xBE\xB8\xEB\xAA\xBD" "1";  // UTF-8, as main receives it
  char* argv[] = {program, name, nullptr};
  platform::SetCommandLineFromArgs(2, argv);
  EXPECT_STREQ(GetCommandLineA(), "quorbent -name:꾸몽1");
  // Raw text is taken as it is, so even an unbalanced quote can be set.
  platform::testing::SetRawCommandLine("\"");
  EXPECT_STREQ(GetCommandLineA(), "\"");
}

TEST(CommandLine, WithoutAnEntryPointItIsTheProcessArguments) {
  std::string line = GetCommandLineA();
  EXPECT_NE(line.find("kernel_tests"), std::string::npos);
}
