// The preprocessor: #include, #define / #undef, conditionals and #pragma, line by line.
// Comments are removed before lines are looked at; strings keep what looks like a comment.
#include <cctype>
#include <fstream>
#include <sstream>

#include "rc_expression.h"
#include "rc_tokens.h"

namespace rc {

namespace {

struct Conditional {
  bool active;     // this branch's lines count
  bool taken;      // some branch of this #if has been taken
  bool parentOn;   // the enclosing lines count
};

struct State {
  Source* out;
  std::vector<std::string> includeDirs;
  std::vector<std::string> stack;  // files being read, for include loops
};

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

bool IsHeader(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos) return false;
  std::string ext = path.substr(dot + 1);
  for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  return ext == "h" || ext == "hpp" || ext == "hh";
}

// Removes comments, keeping strings intact; `inBlock` carries a /* */ comment across lines.
std::string StripComments(const std::string& line, bool& inBlock) {
  std::string out;
  bool inString = false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (inBlock) {
      if (line.compare(i, 2, "*/") == 0) {
        inBlock = false;
        ++i;
        // A block comment becomes one space, so the words on either side of it do not run
        // together.
        out += ' ';
      }
      continue;
    }
    const char c = line[i];
    if (inString) {
      out += c;
      // An escaped character is copied along with its backslash, so \" does not end the string.
      if (c == '\\' && i + 1 < line.size()) out += line[++i];
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
      out += c;
    } else if (line.compare(i, 2, "//") == 0) {
      break;
    } else if (line.compare(i, 2, "/*") == 0) {
      inBlock = true;
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}

std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

// A quoted name is looked up beside the including file first, an angled one there last, after the
// -I directories in their given order. An absolute name ignores the directories.
std::string FindInclude(const State& st, const std::string& from, const std::string& name,
                        bool angled, int line) {
  std::vector<std::string> dirs;
  if (!angled) dirs.push_back(DirectoryOf(from));
  dirs.insert(dirs.end(), st.includeDirs.begin(), st.includeDirs.end());
  if (angled) dirs.push_back(DirectoryOf(from));
  for (const std::string& d : dirs) {
    const std::string candidate = name.size() && name[0] == '/' ? name : d + "/" + name;
    if (std::ifstream(candidate).good()) return candidate;
  }
  throw Error(from, line, "cannot find include file '" + name + "'");
}

// Declared early because Directive and ReadFile call each other for nested includes.
void ReadFile(State& st, const std::string& path, const std::string& from, int fromLine);

void Directive(State& st, const std::string& path, int lineNo, const std::string& text,
               std::vector<Conditional>& conds) {
  // The word is read after the '#' by a stream that skips spaces, so "#  define" works as well.
  std::istringstream in(text.substr(1));
  std::string word;
  in >> word;
  std::string rest;
  std::getline(in, rest);
  rest = Trim(rest);
  const bool on = conds.empty() || conds.back().active;
  auto evaluate = [&](const std::string& expr) {
    std::vector<Token> tokens;
    Tokenize(expr, path, lineNo, tokens);
    // The end token carries the file and line, so an expression that breaks off is still reported
    // at its directive.
    Token end;
    end.file = path;
    end.line = lineNo;
    tokens.push_back(end);
    return EvaluatePreprocessor(tokens, *st.out) != 0;
  };
  if (word == "if" || word == "ifdef" || word == "ifndef") {
    bool value = false;
    // In a skipped region the condition is not evaluated, since it may rely on names that were
    // never defined, but an entry is still pushed so that its #endif finds a match.
    if (on) {
      if (word == "if") value = evaluate(rest);
      else value = (st.out->defines.count(Trim(rest)) != 0) == (word == "ifdef");
    }
    conds.push_back({on && value, value, on});
  } else if (word == "elif") {
    if (conds.empty()) throw Error(path, lineNo, "#elif without #if");
    Conditional& c = conds.back();
    // Evaluated only while no earlier branch was taken. For #if 0, #elif 1, #else, the #elif sets
    // active and taken, and the #else then finds taken set and stays off.
    const bool value = c.parentOn && !c.taken && evaluate(rest);
    c.active = value;
    c.taken = c.taken || value;
  } else if (word == "else") {
    if (conds.empty()) throw Error(path, lineNo, "#else without #if");
    Conditional& c = conds.back();
    c.active = c.parentOn && !c.taken;
    c.taken = true;
  } else if (word == "endif") {
    if (conds.empty()) throw Error(path, lineNo, "#endif without #if");
    conds.pop_back();
  } else if (!on) {
    // The conditional directives are handled above this point, so nesting is tracked in skipped
    // regions while includes, defines and #error there have no effect.
    return;
  } else if (word == "include") {
    if (rest.size() < 2 || !((rest[0] == '"' && rest.back() == '"') ||
                             (rest[0] == '<' && rest.back() == '>')))
      throw Error(path, lineNo, "#include expects \"file\" or <file>");
    const std::string name = rest.substr(1, rest.size() - 2);
    ReadFile(st, FindInclude(st, path, name, rest[0] == '<', lineNo), path, lineNo);
  } else if (word == "define") {
    std::istringstream def(rest);
    std::string name;
    def >> name;
    if (name.empty()) throw Error(path, lineNo, "#define without a name");
    if (name.find('(') != std::string::npos) return;  // function-like macros are not used
    std::string value;
    std::getline(def, value);
    // The value is stored as text and evaluated at each use, so it may name a symbol defined
    // later. A second #define replaces the first.
    st.out->defines[name] = Trim(value);
    st.out->where[name] = path + ":" + std::to_string(lineNo);
  } else if (word == "undef") {
    st.out->defines.erase(Trim(rest));
  } else if (word == "pragma" || word == "error" || word == "line") {
    if (word == "error") throw Error(path, lineNo, "#error " + rest);
  } else {
    throw Error(path, lineNo, "unknown directive #" + word);
  }
}

void ReadFile(State& st, const std::string& path, const std::string& from, int fromLine) {
  // Only files still open are on the stack. A file that has been closed is read again when
  // included again, and its own guards decide what counts.
  for (const std::string& open : st.stack)
    if (open == path) return;  // included again while open: nothing new to read
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // An empty from marks the script itself, which has no including line to blame.
    if (from.empty()) throw Error(path, 0, "cannot read the script");
    throw Error(from, fromLine, "cannot read '" + path + "'");
  }
  st.stack.push_back(path);
  st.out->filesRead.push_back(path);
  const bool header = IsHeader(path);
  // Conditionals belong to one file: an #if must be closed in the file that opened it.
  std::vector<Conditional> conds;
  bool inBlock = false;
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    // Joined lines are reported under the number of their first line.
    const int firstLine = lineNo;
    // Lines ending in a backslash continue on the next.
    while (!raw.empty() && raw.back() == '\\') {
      raw.pop_back();
      std::string next;
      if (!std::getline(in, next)) break;
      ++lineNo;
      raw += next;
    }
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    // A UTF-8 byte order mark would otherwise stand before a '#' and hide a directive on the first
    // line.
    if (firstLine == 1 && raw.compare(0, 3, "\xEF\xBB\xBF") == 0) raw.erase(0, 3);
    // Runs on skipped lines too, because a block comment may begin or end there and inBlock must
    // stay right.
    const std::string line = Trim(StripComments(raw, inBlock));
    if (!line.empty() && line[0] == '#') {
      Directive(st, path, firstLine, line, conds);
      continue;
    }
    // Headers contribute their directives only; their C declarations would mean nothing to the
    // resource parser.
    if (header || line.empty() || !(conds.empty() || conds.back().active)) continue;
    Tokenize(line, path, firstLine, st.out->tokens);
  }
  if (!conds.empty()) throw Error(path, lineNo, "#if without #endif");
  st.stack.pop_back();
}

}  // namespace

Source Preprocess(const std::string& path, const std::vector<std::string>& includeDirs) {
  Source source;
  State st{&source, includeDirs, {}};
  ReadFile(st, path, "", 0);
  Token end;
  end.file = path;
  // The end token the Cursor relies on takes the last token's line, or 1 for a script without
  // tokens, so errors at the end of the file have a place.
  end.line = source.tokens.empty() ? 1 : source.tokens.back().line;
  source.tokens.push_back(end);
  return source;
}

}  // namespace rc
