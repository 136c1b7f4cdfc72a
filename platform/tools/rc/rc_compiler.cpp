// The script's statements: LANGUAGE, STRINGTABLE, and `id TYPE ...` resources.
#include <algorithm>

#include "rc_resources.h"

namespace rc {

// Turns a resource script into a list of binary resources, one statement at a time. Run hands each
// statement to Statement, which reads the id and type and calls the parser for that type; Dialog,
// for one, finishes by calling Add. The current language is shared state: Add stamps it on each
// resource, so a LANGUAGE option has to be read before the resource is added. EmitStrings runs
// once, after the last statement. Utf16 converts the script's UTF-8 text and reports malformed
// input at the given token's position.
std::u16string Utf16(const Token& where, const std::string& s) {
  std::u16string out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    uint32_t cp;
    size_t n;
    if (c < 0x80) cp = c, n = 1;
    else if ((c & 0xE0) == 0xC0) cp = c & 0x1F, n = 2;
    else if ((c & 0xF0) == 0xE0) cp = c & 0x0F, n = 3;
    else if ((c & 0xF8) == 0xF0) cp = c & 0x07, n = 4;
    else throw Error(where.file, where.line, "text is not UTF-8");
    if (i + n > s.size()) throw Error(where.file, where.line, "text is not UTF-8");
    for (size_t k = 1; k < n; ++k) {
      const unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) throw Error(where.file, where.line, "text is not UTF-8");
      cp = (cp << 6) | (cc & 0x3F);
    }
    i += n;
    if (cp >= 0x10000) {
      // Beyond 16 bits a surrogate pair is needed: 0x1F600 leaves 0xF600, giving 0xD83D and
      // 0xDE00.
      cp -= 0x10000;
      out += char16_t(0xD800 + (cp >> 10));
      out += char16_t(0xDC00 + (cp & 0x3FF));
    } else {
      out += char16_t(cp);
    }
  }
  return out;
}

void Compiler::Run() {
  while (c.Peek().kind != Token::kEnd) Statement();
  EmitStrings();
}

void Compiler::Add(uint16_t type, uint16_t id, std::vector<uint8_t> data) {
  // The same type and id may appear again under another language.
  for (const Resource& r : resources)
    if (r.type == type && r.id == id && r.language == language)
      c.Fail("resource " + std::to_string(id) + " of this type is defined twice");
  resources.push_back(Resource{type, id, language, std::move(data)});
}

uint16_t Compiler::ResourceId() {
  const Token& t = c.Peek();
  long long v = 0;
  // Catches an undefined name before the expression parser sees it, so the message can name the
  // missing #define.
  if (t.kind == Token::kName && !SymbolValue(c.source(), t.text, v))
    c.Fail("resource name '" + t.text + "' is not a number (no #define gives it one)");
  v = ParseExpression(c);
  if (v < 0 || v > 0xFFFF) c.Fail("resource id out of range");
  return uint16_t(v);
}

void Compiler::SkipMemoryOptions() {
  static const char* const kOptions[] = {"DISCARDABLE", "PRELOAD", "LOADONCALL", "MOVEABLE",
                                         "FIXED", "PURE", "IMPURE", "SHARED", "NONSHARED"};
  // Repeats until a whole pass matches nothing, so options are accepted in any order: PURE FIXED
  // needs a second pass to take FIXED.
  for (bool again = true; again;) {
    again = false;
    for (const char* o : kOptions)
      if (c.AtName(o)) {
        c.Next();
        again = true;
      }
  }
}

void Compiler::CommonOptions() {
  for (;;) {
    if (c.AtName("LANGUAGE")) {
      c.Next();
      const long long primary = ParseExpression(c);
      c.Expect(",");
      const long long sub = ParseExpression(c);
      // The sublanguage sits above the low ten bits: primary 0x12 with sub 1 gives 0x412.
      language = uint16_t((sub << 10) | primary);
    } else if (c.AtName("CHARACTERISTICS") || c.AtName("VERSION")) {
      c.Next();
      // Parsed only to move past the value; the result is dropped.
      ParseExpression(c);
    } else {
      return;
    }
  }
}

void Compiler::Begin() {
  if (c.AtName("BEGIN") || c.AtPunct("{")) {
    c.Next();
    return;
  }
  c.Fail("expected BEGIN");
}

// Consumes the closing token when it returns true, so callers can loop on it directly. The
// end-of-input check reports a block that is never closed.
bool Compiler::AtEnd() {
  if (c.AtName("END") || c.AtPunct("}")) {
    c.Next();
    return true;
  }
  if (c.Peek().kind == Token::kEnd) c.Fail("missing END");
  return false;
}

std::string Compiler::String(const char* what) {
  if (c.Peek().kind != Token::kString) c.Fail(std::string("expected ") + what);
  return c.Next().text;
}

void Compiler::Statement() {
  // Returns before the language is saved below, so a LANGUAGE statement on its own stays in force
  // for the statements after it.
  if (c.AtName("LANGUAGE")) {
    CommonOptions();
    return;
  }
  if (c.AtName("STRINGTABLE")) {
    c.Next();
    StringTable();
    return;
  }
  const uint16_t id = ResourceId();
  const Token& type = c.Peek();
  if (type.kind != Token::kName) c.Fail("expected a resource type");
  std::string kind = type.text;
  std::transform(kind.begin(), kind.end(), kind.begin(), ::toupper);
  c.Next();
  SkipMemoryOptions();
  const uint16_t saved = language;
  if (kind == "MENU") Menu(id);
  else if (kind == "ACCELERATORS") Accelerators(id);
  else if (kind == "DIALOG") Dialog(id, false);
  else if (kind == "DIALOGEX") Dialog(id, true);
  else if (kind == "ICON") Icon(id);
  else if (kind == "VERSIONINFO") VersionInfo(id);
  else throw Error(type.file, type.line, "unsupported resource type '" + type.text + "'");
  // A LANGUAGE inside one resource applies to that resource only.
  language = saved;
}

}  // namespace rc
