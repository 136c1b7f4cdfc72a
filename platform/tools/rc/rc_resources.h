// Compiled resources: each one's type, id, language and bytes in the published binary format
// of its type, and the builders the parser uses.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "rc_expression.h"

namespace rc {

enum ResourceType : uint16_t {
  kRtIcon = 3,
  kRtMenu = 4,
  kRtDialog = 5,
  kRtString = 6,
  kRtAccelerator = 9,
  kRtGroupIcon = 14,
  kRtVersion = 16,
};

struct Resource {
  uint16_t type;
  uint16_t id;
  uint16_t language;
  std::vector<uint8_t> data;
};

// Little-endian output with the alignment resource formats need.
struct Bytes {
  std::vector<uint8_t> b;
  void Byte(uint8_t v) { b.push_back(v); }
  void Word(uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
  }
  void Dword(uint32_t v) {
    Word(uint16_t(v));
    Word(uint16_t(v >> 16));
  }
  void Text(const std::u16string& s) {  // with its terminator
    for (char16_t c : s) Word(uint16_t(c));
    Word(0);
  }
  void Align4() {
    while (b.size() % 4) b.push_back(0);
  }
  void PatchWord(size_t at, uint16_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
  }
};

// UTF-8 text as UTF-16; invalid UTF-8 is an error at the token's place.
std::u16string Utf16(const Token& where, const std::string& utf8);

struct Compiler {
  explicit Compiler(Cursor& cursor) : c(cursor) {}
  Cursor& c;
  std::vector<Resource> resources;
  std::set<std::string> filesRead;  // for the build's dependency list
  uint16_t language = 0x0409;
  uint16_t nextIconId = 1;
  // Strings of every STRINGTABLE by language, then id.
  std::vector<std::pair<uint16_t, std::vector<std::pair<uint16_t, std::u16string>>>> strings;

  void Run();
  void Statement();
  uint16_t ResourceId();
  void SkipMemoryOptions();
  void CommonOptions();  // LANGUAGE, CHARACTERISTICS, VERSION before BEGIN
  void Begin();
  bool AtEnd();          // END or '}' (consumed)
  std::string String(const char* what);

  void Menu(uint16_t id);
  void MenuItems(Bytes& out);
  void Accelerators(uint16_t id);
  void Dialog(uint16_t id, bool extended);
  struct Item Control(bool extended);
  void StringTable();
  void Icon(uint16_t id);
  void VersionInfo(uint16_t id);
  std::vector<std::vector<uint8_t>> VersionChildren();  // BEGIN ... END of a block
  void EmitStrings();
  void Add(uint16_t type, uint16_t id, std::vector<uint8_t> data);
};

// The table source: every resource and a registration that runs at start.
std::string EmitTable(const std::vector<Resource>& resources, const std::string& script);

}  // namespace rc
