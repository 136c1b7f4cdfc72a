// Writing and reading version blocks.
#include "textsvc/version_block.h"

#include <cstring>

#include "kernel/codepage.h"
#include "win_kernel.h"

namespace platform {

namespace {

// The version every built-in module of this platform reports.
constexpr WORD kVersion[4] = {1, 0, 0, 1};

// The tree form used for writing; Parsed is its counterpart for reading. The text flag sets both
// the type word and the unit of the value length.
struct Node {
  std::u16string key;
  bool text = false;
  std::vector<unsigned char> value;
  std::vector<Node> children;
};

// Pads relative to the start of the buffer, which matches the block's own alignment because the
// root is written at offset 0.
void Align(std::vector<unsigned char>& out) {
  while (out.size() % 4) out.push_back(0);
}

void PutWord(std::vector<unsigned char>& out, size_t at, size_t value) {
  out[at] = static_cast<unsigned char>(value & 0xFF);
  out[at + 1] = static_cast<unsigned char>((value >> 8) & 0xFF);
}

void Write(const Node& n, std::vector<unsigned char>& out) {
  Align(out);
  size_t start = out.size();
  // Room for the three header words. They are filled in at the end, since the length is known only
  // after the children are written.
  out.resize(start + 6);
  for (char16_t c : n.key + u'\0') {
    out.push_back(static_cast<unsigned char>(c & 0xFF));
    out.push_back(static_cast<unsigned char>(c >> 8));
  }
  Align(out);
  out.insert(out.end(), n.value.begin(), n.value.end());
  for (const Node& child : n.children) Write(child, out);
  PutWord(out, start, out.size() - start);
  PutWord(out, start + 2, n.text ? n.value.size() / 2 : n.value.size());  // text: in characters
  PutWord(out, start + 4, n.text ? 1 : 0);
}

// The terminator is stored as part of the value, so it counts in the value length.
Node Text(const std::u16string& key, const std::u16string& value) {
  Node n{key, true, {}, {}};
  for (char16_t c : value + u'\0') {
    n.value.push_back(static_cast<unsigned char>(c & 0xFF));
    n.value.push_back(static_cast<unsigned char>(c >> 8));
  }
  return n;
}

WORD ReadWord(const unsigned char* p) { return static_cast<WORD>(p[0] | p[1] << 8); }

// Walks one node at `at`; returns false when it does not fit the block.
struct Parsed {
  std::u16string key;
  // The offsets count from the start of the block, not of the node.
  size_t length, valueOffset, valueBytes, childrenOffset;
  bool text;
};

bool Parse(const unsigned char* block, size_t size, size_t at, Parsed& p) {
  if (at + 6 > size) return false;
  p.length = ReadWord(block + at);
  WORD valueLength = ReadWord(block + at + 2);
  p.text = ReadWord(block + at + 4) == 1;
  // A length below the header size is refused, which also guarantees that a walk over siblings
  // moves forward.
  if (p.length < 6 || at + p.length > size) return false;
  size_t i = at + 6;
  p.key.clear();
  while (true) {
    if (i + 2 > at + p.length) return false;
    char16_t c = static_cast<char16_t>(ReadWord(block + i));
    i += 2;
    if (!c) break;
    p.key += c;
  }
  i = (i + 3) & ~size_t(3);
  p.valueOffset = i;
  p.valueBytes = p.text ? size_t(valueLength) * 2 : valueLength;
  // A value claiming more than its node holds is cut to what is left. The rounding above can
  // already pass the node's end: a 10-byte node at 0 whose key ends at 10 has i = 12, so its value
  // is empty.
  if (p.valueOffset + p.valueBytes > at + p.length) p.valueBytes = at + p.length > i ? at + p.length - i : 0;
  p.childrenOffset = (p.valueOffset + p.valueBytes + 3) & ~size_t(3);
  return true;
}

// Ignores case for a to z only; other characters must match exactly.
bool KeysEqual(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i] >= u'a' && a[i] <= u'z' ? char16_t(a[i] - 32) : a[i];
    char16_t y = b[i] >= u'a' && b[i] <= u'z' ? char16_t(b[i] - 32) : b[i];
    if (x != y) return false;
  }
  return true;
}

}  // namespace

std::vector<unsigned char> BuildModuleVersionBlock(const std::string& fileName) {
  VS_FIXEDFILEINFO info{};
  info.dwSignature = VS_FFI_SIGNATURE;
  info.dwStrucVersion = VS_FFI_STRUCVERSION;
  info.dwFileVersionMS = DWORD(kVersion[0]) << 16 | kVersion[1];
  info.dwFileVersionLS = DWORD(kVersion[2]) << 16 | kVersion[3];
  info.dwProductVersionMS = info.dwFileVersionMS;
  info.dwProductVersionLS = info.dwFileVersionLS;
  info.dwFileFlagsMask = VS_FFI_FILEFLAGSMASK;
  info.dwFileOS = VOS_NT_WINDOWS32;
  info.dwFileType = VFT_DLL;
  Node root{u"VS_VERSION_INFO", false, {}, {}};
  root.value.resize(sizeof info);
  memcpy(root.value.data(), &info, sizeof info);

  std::u16string version = u"1.0.0.1";
  Node table{u"040904b0", true, {}, {}};  // text nodes with no value of their own
  table.children = {Text(u"FileDescription", u"Quorbent platform module"),
                    Text(u"FileVersion", version),
                    Text(u"InternalName", AnsiToWide(fileName)),
                    Text(u"ProductVersion", version)};
  Node strings{u"StringFileInfo", true, {}, {table}};
  // Programs commonly build the string table's name from this value, so it has to agree with the
  // 040904b0 key above.
  Node translation{u"Translation", false, {0x09, 0x04, 0xB0, 0x04}, {}};
  Node vars{u"VarFileInfo", true, {}, {translation}};
  root.children = {strings, vars};
  std::vector<unsigned char> out;
  Write(root, out);
  return out;
}

bool FindVersionValue(const unsigned char* block, size_t size, const std::string& path,
                      size_t& offset, size_t& length, bool& text) {
  Parsed node;
  if (!block || !Parse(block, size, 0, node)) return false;
  size_t end = node.length;
  std::string rest = path;
  while (true) {
    while (!rest.empty() && rest[0] == '\\') rest.erase(0, 1);
    if (rest.empty()) {
      offset = node.valueOffset;
      length = node.valueBytes;
      text = node.text;
      // A node without a value, such as StringFileInfo in the blocks built here, is reported as
      // not found.
      return length > 0;
    }
    size_t sep = rest.find('\\');
    std::u16string want = AnsiToWide(rest.substr(0, sep));
    // The separator stays at the front of the rest and is stripped on the next round, so doubled
    // backslashes are harmless.
    rest = sep == std::string::npos ? "" : rest.substr(sep);
    size_t at = node.childrenOffset;
    bool found = false;
    Parsed child;
    while (at < end && Parse(block, size, at, child)) {
      if (KeysEqual(child.key, want)) {
        found = true;
        break;
      }
      // Siblings start on 4-byte boundaries while lengths leave out the padding: a child at 40
      // with length 46 ends at 86, and the next begins at 88.
      at = (at + child.length + 3) & ~size_t(3);
    }
    if (!found) return false;
    // Narrows the search to the matched child, so the next path part cannot match one of its later
    // siblings.
    end = at + child.length;
    node = child;
  }
}

}  // namespace platform
