// GetCommandLineA: the program name and its arguments joined as a Windows command line.
#include "kernel/command_line.h"

#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "kernel/codepage.h"
#include "testing/command_line_control.h"
#include "win_kernel.h"

namespace {

struct CommandLine {
  std::mutex mutex;
  std::string text;
  bool set = false;
};

CommandLine& Line() {
  static CommandLine line;
  return line;
}

// One argument quoted so that the usual parser gives it back: backslashes count only before a
// quote, where they are doubled, and every quote inside is escaped.
std::string QuoteArgument(const std::string& arg) {
  if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) return arg;
  std::string out = "\"";
  size_t backslashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c == '"') out.append(backslashes * 2 + 1, '\\');
    else out.append(backslashes, '\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, '\\');
  out += '"';
  return out;
}

// The program name is read up to the next quote only, without escapes: quote it whole.
std::string QuoteProgram(const std::string& name) {
  std::string clean;
  for (char c : name)
    if (c != '"') clean += c;
  if (clean.find_first_of(" \t") != std::string::npos || clean.empty()) return "\"" + clean + "\"";
  return clean;
}

std::string Join(const std::vector<std::string>& args) {
  std::string line;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = platform::Utf8ToAnsi(args[i]);
    if (i) line += ' ';
    line += i == 0 ? QuoteProgram(arg) : QuoteArgument(arg);
  }
  return line;
}

std::vector<std::string> ReadProcessArguments() {
  std::vector<std::string> args;
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string arg;
  while (std::getline(in, arg, '\0')) args.push_back(arg);
  return args;
}

}  // namespace

namespace platform {

void SetCommandLineFromArgs(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  testing::SetCommandLineArgs(args);
}

}  // namespace platform

namespace platform::testing {

void SetCommandLineArgs(const std::vector<std::string>& argv) { SetRawCommandLine(Join(argv)); }

void SetRawCommandLine(const std::string& line) {
  std::lock_guard<std::mutex> lock(Line().mutex);
  Line().text = line;
  Line().set = true;
}

}  // namespace platform::testing

LPSTR WINAPI GetCommandLineA() {
  // The pointer stays valid until the line is set again, which only a test does.
  std::lock_guard<std::mutex> lock(Line().mutex);
  if (!Line().set) {
    // Not set by the entry point: the arguments the process was started with.
    Line().text = Join(ReadProcessArguments());
    Line().set = true;
  }
  return Line().text.data();
}
