// The resource compiler's input after preprocessing: tokens with the file and line they came
// from, and the table of #define'd names.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace rc {

struct Token {
  enum Kind { kName, kNumber, kString, kPunct, kEnd } kind = kEnd;
  std::string text;     // name, punctuation, or the string's bytes (UTF-8, escapes undone)
  long long value = 0;  // numbers
  std::string file;
  int line = 0;
};

// An error in the script, reported as "file:line: error: message".
struct Error : std::runtime_error {
  Error(const std::string& file, int line, const std::string& message)
      : std::runtime_error(file + ":" + std::to_string(line) + ": error: " + message) {}
};

struct Source {
  std::vector<Token> tokens;                 // ends with one kEnd token
  std::map<std::string, std::string> defines;  // name -> replacement text
  std::map<std::string, std::string> where;    // name -> "file:line" of its definition
  std::vector<std::string> filesRead;          // every script and header read
};

// Reads `path` and what it includes (searched next to the including file, then in
// `includeDirs`). Lines of included headers (.h) contribute only their directives.
Source Preprocess(const std::string& path, const std::vector<std::string>& includeDirs);

// Tokens of one line of text.
void Tokenize(const std::string& text, const std::string& file, int line,
              std::vector<Token>& out);

}  // namespace rc
