// Splitting a line into names, numbers, strings and punctuation. Strings undo the escapes
// \n \t \r \a \\ \" \0, octal and \x, and "" inside a string stands for one quote.
#include <cctype>
#include <cstdlib>

#include "rc_tokens.h"

namespace rc {

namespace {

// The cast matters for bytes above 0x7F, as in UTF-8 text: where char is signed they would be
// negative, and isalpha is undefined for those.
bool NameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool NamePart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Reads from the opening quote at `i`, appends the decoded bytes to `t.text` and returns the index
// just past the closing quote. `t.file` and `t.line` must be set before the call, since the error
// message uses them.
size_t ReadString(const std::string& text, size_t i, Token& t) {
  ++i;  // opening quote
  for (;;) {
    if (i >= text.size()) throw Error(t.file, t.line, "string not terminated");
    char c = text[i++];
    if (c == '"') {
      if (i < text.size() && text[i] == '"') {
        t.text += '"';
        ++i;
        continue;
      }
      return i;
    }
    // A backslash that ends the line is kept as a plain character; the next turn then reports the
    // unterminated string.
    if (c != '\\' || i >= text.size()) {
      t.text += c;
      continue;
    }
    c = text[i++];
    switch (c) {
      case 'n': t.text += '\n'; break;
      case 't': t.text += '\t'; break;
      case 'r': t.text += '\r'; break;
      case 'a': t.text += '\b'; break;
      case '\\': t.text += '\\'; break;
      case '"': t.text += '"'; break;
      case 'x': {
        // Takes up to four hex digits, so \x41 gives 4 * 16 + 1 = 65, 'A'. Digits are taken
        // greedily: a hex digit right after the escape becomes part of it.
        int v = 0, n = 0;
        while (n < 4 && i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i]))) {
          v = v * 16 + (std::isdigit(static_cast<unsigned char>(text[i]))
                            ? text[i] - '0'
                            : std::tolower(static_cast<unsigned char>(text[i])) - 'a' + 10);
          ++i, ++n;
        }
        t.text += char(v);
        break;
      }
      default:
        if (c >= '0' && c <= '7') {
          // Up to three octal digits, the first already read: \101 runs 1, 8, 65 and gives 'A',
          // and \0 alone gives a zero byte.
          int v = c - '0', n = 1;
          while (n < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7')
            v = v * 8 + (text[i++] - '0'), ++n;
          t.text += char(v);
        } else {
          // An unknown escape keeps its backslash, so \q stays two characters.
          t.text += '\\';
          t.text += c;
        }
    }
  }
}

}  // namespace

// Appends to `out` without clearing it and adds no kEnd token. Each call stands alone, so a string
// cannot run on into the next line.
void Tokenize(const std::string& text, const std::string& file, int line,
              std::vector<Token>& out) {
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    Token t;
    t.file = file;
    t.line = line;
    // An L counts as a string prefix only with the quote right behind it, and is then dropped;
    // otherwise it starts an ordinary name.
    if (c == '"' || ((c == 'L' || c == 'l') && i + 1 < text.size() && text[i + 1] == '"')) {
      t.kind = Token::kString;
      i = ReadString(text, c == '"' ? i : i + 1, t);
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      t.kind = Token::kNumber;
      // The whole run of letters and digits is taken first, so 12abc is one bad number and not a
      // number followed by a name.
      size_t j = i;
      while (j < text.size() && NamePart(text[j])) ++j;
      t.text = text.substr(i, j - i);
      char* end = nullptr;
      // Base 0 reads the prefix: 0x10 is 16 and 010 is 8. In 09 the parse stops at the 9, which is
      // no suffix, so it is an error.
      t.value = std::strtoll(t.text.c_str(), &end, 0);
      // Suffixes L, U and their combinations change nothing.
      for (; end && *end; ++end)
        if (std::toupper(static_cast<unsigned char>(*end)) != 'L' &&
            std::toupper(static_cast<unsigned char>(*end)) != 'U')
          throw Error(file, line, "bad number '" + t.text + "'");
      i = j;
    } else if (NameStart(c)) {
      t.kind = Token::kName;
      size_t j = i;
      while (j < text.size() && NamePart(text[j])) ++j;
      t.text = text.substr(i, j - i);
      i = j;
    } else {
      t.kind = Token::kPunct;
      static const char* const kTwo[] = {"||", "&&", "==", "!=", "<=", ">=", "<<", ">>"};
      // Starts with the single character and widens it if a two-character operator begins here, so
      // << never becomes two tokens.
      t.text = std::string(1, c);
      for (const char* two : kTwo)
        if (text.compare(i, 2, two) == 0) t.text = two;
      i += t.text.size();
    }
    out.push_back(t);
  }
}

}  // namespace rc
