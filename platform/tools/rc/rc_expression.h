// Constant expressions of resource scripts: numbers, #define'd and built-in names, the C
// operators rc scripts use, and style lists where NOT clears bits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rc_tokens.h"

namespace rc {

class Cursor {
 public:
  Cursor(const std::vector<Token>& tokens, const Source& source) : t_(tokens), src_(source) {}
  const Token& Peek(size_t ahead = 0) const;
  const Token& Next();
  bool AtPunct(const char* p) const { return Peek().kind == Token::kPunct && Peek().text == p; }
  bool AtName(const char* n) const;  // keyword, case-insensitive
  bool Accept(const char* p);        // punctuation
  void Expect(const char* p);
  [[noreturn]] void Fail(const std::string& message) const;
  const Source& source() const { return src_; }

 private:
  const std::vector<Token>& t_;
  const Source& src_;
  size_t i_ = 0;
};

// One constant expression (stops before ',' and anything that cannot continue it).
long long ParseExpression(Cursor& c);
// A style: `defaults` with the expression's bits set, and those after NOT cleared.
uint32_t ParseStyle(Cursor& c, uint32_t defaults);
// True when the next tokens start an expression (a number, a name that has a value, '(', '-',
// '~', or NOT).
bool StartsExpression(const Cursor& c);
// A #if expression; unknown names are 0.
long long EvaluatePreprocessor(const std::vector<Token>& tokens, const Source& source);
// The value of a name: its #define (evaluated) or a built-in; false when it has none.
bool SymbolValue(const Source& source, const std::string& name, long long& value);

}  // namespace rc
