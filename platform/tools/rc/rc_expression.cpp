/*
 * Evaluates constant expressions over a token list by recursive descent. Binary climbs from the
 * loosest operator level to the tightest and Primary reads the operands, both moving one shared
 * Cursor forward. A name goes from Primary to SymbolValue, which tokenizes the #define's text and
 * runs a new Parser over it, so evaluation recurses through nested defines. The token list must
 * finish with an end token, because the Cursor stops there instead of checking bounds at each
 * call.
 */
#include "rc_expression.h"

#include <cctype>
#include <functional>

#include "rc_symbols.h"

namespace rc {

const Token& Cursor::Peek(size_t ahead) const {
  // Looking past the end gives the last token: with 3 tokens, position 1 and ahead 5, index 2 is
  // returned. The list must not be empty, or size() - 1 would wrap.
  const size_t at = i_ + ahead < t_.size() ? i_ + ahead : t_.size() - 1;
  return t_[at];
}

const Token& Cursor::Next() {
  const Token& t = Peek();
  // The position never leaves the last token, so calling Next again at the end keeps returning it.
  if (i_ + 1 < t_.size()) ++i_;
  return t;
}

bool Cursor::AtName(const char* n) const {
  const Token& t = Peek();
  // Only the token is folded to upper case, so n must be passed in upper case. Equal lengths keep
  // n[k] in range.
  if (t.kind != Token::kName || t.text.size() != std::char_traits<char>::length(n)) return false;
  for (size_t k = 0; k < t.text.size(); ++k)
    if (std::toupper(static_cast<unsigned char>(t.text[k])) != n[k]) return false;
  return true;
}

bool Cursor::Accept(const char* p) {
  if (!AtPunct(p)) return false;
  Next();
  return true;
}

void Cursor::Expect(const char* p) {
  if (!Accept(p)) Fail(std::string("expected '") + p + "'");
}

void Cursor::Fail(const std::string& message) const {
  const Token& t = Peek();
  std::string near = t.kind == Token::kEnd ? "end of file" : "'" + t.text + "'";
  throw Error(t.file, t.line, message + " near " + near);
}

namespace {

int g_depth = 0;  // nested #define evaluation, bounded against self-reference

struct Parser {
  Cursor& c;
  bool preprocessor;

  long long Primary() {
    const Token& t = c.Peek();
    if (c.Accept("(")) {
      const long long v = Logical();
      c.Expect(")");
      return v;
    }
    // Signs and ~ or ! apply to the next primary only, so -2 + 3 is (-2) + 3 = 1.
    if (c.Accept("-")) return -Primary();
    if (c.Accept("+")) return Primary();
    if (c.Accept("~")) return ~Primary();
    if (c.Accept("!")) return !Primary();
    if (t.kind == Token::kNumber) {
      c.Next();
      return t.value;
    }
    if (t.kind == Token::kName) {
      if (preprocessor && t.text == "defined") {
        c.Next();
        const bool paren = c.Accept("(");
        // The name is taken as plain text and not evaluated, so a #define with an empty value
        // still counts as defined.
        const std::string name = c.Next().text;
        if (paren) c.Expect(")");
        return c.source().defines.count(name) ? 1 : 0;
      }
      c.Next();
      long long v = 0;
      if (SymbolValue(c.source(), t.text, v)) return v;
      if (preprocessor) return 0;
      throw Error(t.file, t.line, "undefined symbol '" + t.text + "'");
    }
    c.Fail("expected a number");
  }

  long long Binary(int level) {
    // Ordered from loosest to tightest, and the index is the level. ParseExpression starts at 2
    // and ParseStyle at 3, so inserting a row means changing those numbers too.
    static const std::vector<std::vector<std::string>> kLevels = {
        {"||"}, {"&&"}, {"|"}, {"^"}, {"&"}, {"==", "!="}, {"<", ">", "<=", ">="},
        {"<<", ">>"}, {"+", "-"}, {"*", "/", "%"}};
    if (level == int(kLevels.size())) return Primary();
    long long v = Binary(level + 1);
    for (;;) {
      const Token& t = c.Peek();
      if (t.kind != Token::kPunct) return v;
      bool matched = false;
      for (const std::string& op : kLevels[size_t(level)]) {
        if (t.text != op) continue;
        // Outside #if these operators are left unread and end the expression.
        if (!preprocessor && (op == "||" || op == "&&" || op == "==" || op == "!=" ||
                              op == "<" || op == ">" || op == "<=" || op == ">="))
          continue;
        matched = true;
        c.Next();
        // The right side is read one level tighter, which groups to the left: 10 - 4 - 3 becomes
        // 6, then 3. Shift counts outside 0 to 63 give 0, since C++ does not define them for a
        // 64-bit value.
        const long long r = Binary(level + 1);
        if (op == "||") v = v || r;
        else if (op == "&&") v = v && r;
        else if (op == "|") v |= r;
        else if (op == "^") v ^= r;
        else if (op == "&") v &= r;
        else if (op == "==") v = v == r;
        else if (op == "!=") v = v != r;
        else if (op == "<") v = v < r;
        else if (op == ">") v = v > r;
        else if (op == "<=") v = v <= r;
        else if (op == ">=") v = v >= r;
        else if (op == "<<") v = r >= 0 && r < 64 ? v << r : 0;
        else if (op == ">>") v = r >= 0 && r < 64 ? v >> r : 0;
        else if (op == "+") v += r;
        else if (op == "-") v -= r;
        else if (op == "*") v *= r;
        else if (r == 0) c.Fail("division by zero");
        else if (op == "/") v /= r;
        else v %= r;
        break;
      }
      if (!matched) return v;
    }
  }

  long long Logical() { return Binary(0); }
};

}  // namespace

bool SymbolValue(const Source& source, const std::string& name, long long& value) {
  auto found = source.defines.find(name);
  if (found == source.defines.end()) return BuiltinSymbol(name, value);
  // A define that names itself comes back here through Primary. Past depth 32 it counts as having
  // no value, and Primary then reports an undefined symbol.
  if (g_depth > 32) return false;
  std::vector<Token> tokens;
  // The recorded place is already "path:line", so errors inside the value point at the #define and
  // the line passed on is 0.
  const std::string& where = source.where.count(name) ? source.where.at(name) : name;
  Tokenize(found->second, where, 0, tokens);
  if (tokens.empty()) return false;
  tokens.push_back(Token{});
  ++g_depth;
  // A destructor lowers the depth, so it is also restored when parsing throws.
  struct Leave {
    ~Leave() { --g_depth; }
  } leave;
  Cursor c(tokens, source);
  Parser p{c, false};
  value = p.Logical();
  return c.Peek().kind == Token::kEnd;
}

long long ParseExpression(Cursor& c) {
  Parser p{c, false};
  return p.Binary(2);  // from '|' down: scripts have no logical operators
}

// Terms are read at level 3, which leaves each '|' to this loop and lets NOT cover one term only.
// Clearing comes last, so NOT wins whatever the order: defaults 0x50 with "0x1 | NOT 0x40" gives
// 0x51, then 0x11.
uint32_t ParseStyle(Cursor& c, uint32_t defaults) {
  uint32_t set = 0, clear = 0;
  Parser p{c, false};
  do {
    if (c.AtName("NOT")) {
      c.Next();
      clear |= uint32_t(p.Binary(3));
    } else {
      set |= uint32_t(p.Binary(3));
    }
  } while (c.Accept("|"));
  return (defaults | set) & ~clear;
}

bool StartsExpression(const Cursor& c) {
  const Token& t = c.Peek();
  if (t.kind == Token::kNumber) return true;
  if (t.kind == Token::kPunct) return t.text == "(" || t.text == "-" || t.text == "~";
  if (t.kind != Token::kName) return false;
  long long v;
  return c.AtName("NOT") || SymbolValue(c.source(), t.text, v);
}

long long EvaluatePreprocessor(const std::vector<Token>& tokens, const Source& source) {
  Cursor c(tokens, source);
  Parser p{c, true};
  const long long v = p.Logical();
  if (c.Peek().kind != Token::kEnd) c.Fail("unexpected text in #if");
  return v;
}

}  // namespace rc
