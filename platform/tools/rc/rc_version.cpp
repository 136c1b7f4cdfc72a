// VERSIONINFO as VS_VERSIONINFO: the fixed file information, then StringFileInfo and
// VarFileInfo blocks; every node is length, value length, type, key, then its value and
// children on 4-byte boundaries.
#include "rc_resources.h"

namespace rc {

namespace {

// One node: header, key, value, children; wLength covers all of it.
std::vector<uint8_t> Node(const Token& at, const std::string& key, const std::vector<uint8_t>& value,
                          uint16_t valueLength, uint16_t type,
                          const std::vector<std::vector<uint8_t>>& children) {
  Bytes out;
  // The total length is known only at the end, so a zero holds its place until PatchWord fills it
  // in.
  out.Word(0);
  out.Word(valueLength);
  out.Word(type);
  out.Text(Utf16(at, key));
  // The header is 6 bytes and the key has any length, so the value needs padding. VS_VERSION_INFO
  // takes 32 bytes with its terminator, which makes 38, and its value starts at 40.
  out.Align4();
  out.b.insert(out.b.end(), value.begin(), value.end());
  for (const auto& child : children) {
    // Padding goes in before each child, so it counts in this node's length but not in the length
    // of the child before it.
    out.Align4();
    out.b.insert(out.b.end(), child.begin(), child.end());
  }
  // wLength has 16 bits; the check comes before the cast so that an oversized node is reported and
  // not cut.
  if (out.b.size() > 0xFFFF) throw Error(at.file, at.line, "version information too large");
  out.PatchWord(0, uint16_t(out.b.size()));
  return out.b;
}

}  // namespace

// Reads one body and returns its finished nodes in script order. A BLOCK calls this again for its
// own body, so the innermost nodes are built first and their parents wrap them.
std::vector<std::vector<uint8_t>> Compiler::VersionChildren() {
  std::vector<std::vector<uint8_t>> children;
  Begin();
  while (!AtEnd()) {
    const Token& itemAt = c.Peek();
    if (c.AtName("BLOCK")) {
      c.Next();
      const std::string name = String("the block's name");
      // A block has no value of its own, hence length 0; type 1 marks it as text.
      children.push_back(Node(itemAt, name, {}, 0, 1, VersionChildren()));
    } else if (c.AtName("VALUE")) {
      c.Next();
      const std::string name = String("the value's name");
      Bytes value;
      bool text = false;
      uint16_t length = 0;
      std::u16string joined;
      while (c.Accept(",")) {
        if (c.Peek().kind == Token::kString) {
          // Several strings in one VALUE are joined with nothing between them.
          joined += Utf16(c.Peek(), c.Next().text);
          text = true;
        } else {
          // Each number becomes one 16-bit word, so VALUE "Translation", 0x409, 1200 gives 4
          // bytes, length 4 and type 0.
          value.Word(uint16_t(ParseExpression(c)));
        }
      }
      // One string makes the whole value text, and numbers gathered beside it are dropped. Text
      // length counts characters: "Foo" gives 4.
      if (text) {
        value.b.clear();
        value.Text(joined);
        length = uint16_t(joined.size() + 1);  // characters, with the terminator
      } else {
        length = uint16_t(value.b.size());     // bytes
      }
      children.push_back(Node(itemAt, name, value.b, length, text ? 1 : 0, {}));
    } else {
      c.Fail("expected BLOCK, VALUE or END");
    }
  }
  return children;
}

void Compiler::VersionInfo(uint16_t id) {
  uint32_t fileMS = 0, fileLS = 0, productMS = 0, productLS = 0;
  // Defaults for statements the script leaves out: the values of VOS__WINDOWS32 for `os` and
  // VFT_APP for `type`.
  uint32_t flagsMask = 0x3F, flags = 0, os = 0x4, type = 0x1, subtype = 0;
  // Packs up to four parts into two words: 1,2,3,4 gives ms 0x00010002 and ls 0x00030004. Parts
  // left out stay 0, and each is cut to 16 bits.
  auto version = [&](uint32_t& ms, uint32_t& ls) {
    uint32_t part[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
      part[i] = uint32_t(ParseExpression(c)) & 0xFFFF;
      if (!c.Accept(",")) break;
    }
    ms = (part[0] << 16) | part[1];
    ls = (part[2] << 16) | part[3];
  };
  // The statements may come in any order and a repeated one overrides the earlier; the first other
  // token ends the list and must open the body.
  for (;;) {
    if (c.AtName("FILEVERSION")) c.Next(), version(fileMS, fileLS);
    else if (c.AtName("PRODUCTVERSION")) c.Next(), version(productMS, productLS);
    else if (c.AtName("FILEFLAGSMASK")) c.Next(), flagsMask = uint32_t(ParseExpression(c));
    else if (c.AtName("FILEFLAGS")) c.Next(), flags = uint32_t(ParseExpression(c));
    else if (c.AtName("FILEOS")) c.Next(), os = uint32_t(ParseExpression(c));
    else if (c.AtName("FILETYPE")) c.Next(), type = uint32_t(ParseExpression(c));
    else if (c.AtName("FILESUBTYPE")) c.Next(), subtype = uint32_t(ParseExpression(c));
    else break;
  }
  const Token& at = c.Peek();
  Bytes fixed;
  fixed.Dword(0xFEEF04BD);  // signature
  fixed.Dword(0x00010000);  // structure version
  fixed.Dword(fileMS);
  fixed.Dword(fileLS);
  fixed.Dword(productMS);
  fixed.Dword(productLS);
  fixed.Dword(flagsMask);
  fixed.Dword(flags);
  fixed.Dword(os);
  fixed.Dword(type);
  fixed.Dword(subtype);
  fixed.Dword(0);  // date
  fixed.Dword(0);
  const std::vector<std::vector<uint8_t>> children = VersionChildren();
  Add(kRtVersion, id, Node(at, "VS_VERSION_INFO", fixed.b, uint16_t(fixed.b.size()), 0, children));
}

}  // namespace rc
