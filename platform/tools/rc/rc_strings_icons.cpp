// String tables (blocks of 16 counted UTF-16 strings, block id = id / 16 + 1) and icons (each
// image of the .ico file its own RT_ICON, and a group directory that names them).
#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

#include "rc_resources.h"

namespace rc {

void Compiler::StringTable() {
  SkipMemoryOptions();
  CommonOptions();
  Begin();
  // Looked up after the options, which may change the language. Tables of the same language share
  // one group.
  auto group = std::find_if(strings.begin(), strings.end(),
                            [&](const auto& g) { return g.first == language; });
  if (group == strings.end()) {
    strings.push_back({language, {}});
    // push_back may move the elements, so the iterator is taken afresh.
    group = strings.end() - 1;
  }
  while (!AtEnd()) {
    const long long id = ParseExpression(c);
    // Checked while still a long long, before the id is narrowed to 16 bits.
    if (id < 0 || id > 0xFFFF) c.Fail("string id out of range");
    c.Accept(",");
    const Token& at = c.Peek();
    std::string text = String("the string");
    while (c.Peek().kind == Token::kString) text += c.Next().text;  // adjacent strings join
    // Ids must be unique within a language; another language may reuse them.
    for (const auto& [existing, s] : group->second)
      if (existing == id)
        throw Error(at.file, at.line, "string " + std::to_string(id) + " is defined twice");
    group->second.push_back({uint16_t(id), Utf16(at, text)});
  }
}

// Blocks are built from the collected groups because the 16 strings of one block may come from
// several tables. Id 35 goes to block 35 / 16 + 1 = 3, slot 35 % 16 = 3.
void Compiler::EmitStrings() {
  const uint16_t saved = language;
  for (const auto& [lang, entries] : strings) {
    std::map<uint16_t, std::map<uint16_t, const std::u16string*>> blocks;
    for (const auto& [id, text] : entries) blocks[uint16_t(id / 16 + 1)][uint16_t(id % 16)] = &text;
    // Add takes no language argument, so the member is switched for each group and restored at the
    // end.
    language = lang;
    for (const auto& [block, texts] : blocks) {
      Bytes out;
      for (uint16_t i = 0; i < 16; ++i) {
        auto found = texts.find(i);
        const std::u16string* s = found == texts.end() ? nullptr : found->second;
        // Every block has 16 slots. An unused one is a zero count, and the counted strings carry
        // no terminator.
        out.Word(s ? uint16_t(s->size()) : 0);
        if (s)
          for (char16_t ch : *s) out.Word(uint16_t(ch));
      }
      Add(kRtString, block, std::move(out.b));
    }
  }
  language = saved;
}

namespace {

// Does no bounds check; callers make sure that at + 1 lies inside the data.
uint16_t Word(const std::vector<uint8_t>& d, size_t at) {
  return uint16_t(d[at] | (d[at + 1] << 8));
}
uint32_t Dword(const std::vector<uint8_t>& d, size_t at) {
  return uint32_t(Word(d, at)) | (uint32_t(Word(d, at + 2)) << 16);
}

// Relative names start from the directory of the file holding the statement, not the working
// directory: res\app.ico in src/app.rc becomes src/res/app.ico.
std::string Resolve(const Token& at, std::string name) {
  for (char& ch : name)
    if (ch == '\\') ch = '/';
  if (!name.empty() && name[0] == '/') return name;
  const size_t slash = at.file.find_last_of('/');
  return (slash == std::string::npos ? std::string(".") : at.file.substr(0, slash)) + "/" + name;
}

}  // namespace

void Compiler::Icon(uint16_t id) {
  const Token& at = c.Peek();
  const std::string path = Resolve(at, String("the icon's file name"));
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Error(at.file, at.line, "cannot read icon file '" + path + "'");
  filesRead.insert(path);
  const std::vector<uint8_t> d((std::istreambuf_iterator<char>(in)), {});
  auto bad = [&](const char* why) { return Error(at.file, at.line, path + ": " + why); };
  // The size test comes first, so the header words are read only when all 6 bytes are there.
  if (d.size() < 6 || Word(d, 0) != 0 || Word(d, 2) != 1) throw bad("not an icon file");
  const uint16_t count = Word(d, 4);
  if (count == 0) throw bad("the icon file holds no image");
  if (d.size() < 6 + size_t(count) * 16) throw bad("the icon directory is cut short");
  Bytes group;
  group.Word(0);
  group.Word(1);
  group.Word(count);
  for (uint16_t i = 0; i < count; ++i) {
    const size_t e = 6 + size_t(i) * 16;
    const uint32_t size = Dword(d, e + 8), offset = Dword(d, e + 12);
    // The offset is tested first, so the subtraction cannot wrap, as offset + size could in 32
    // bits.
    if (offset > d.size() || size > d.size() - offset || size == 0)
      throw bad("an image lies outside the file");
    // The counter runs on across icons, so images of different groups do not share an id.
    const uint16_t imageId = nextIconId++;
    Add(kRtIcon, imageId, std::vector<uint8_t>(d.begin() + offset, d.begin() + offset + size));
    // The first 8 bytes of the 16-byte file entry are kept. The 4-byte file offset gives way to
    // the 2-byte image id, which makes a group entry 14 bytes.
    for (size_t k = 0; k < 8; ++k) group.Byte(d[e + k]);  // size, colours, planes, bits
    group.Dword(size);
    group.Word(imageId);
  }
  Add(kRtGroupIcon, id, std::move(group.b));
}

}  // namespace rc
