// Menus (the menu template: header, then items with MF_POPUP / MF_END flags) and accelerator
// tables (8-byte entries, the last one flagged 0x80).
#include <cctype>

#include "rc_resources.h"

namespace rc {

namespace {

const uint16_t kMfGrayed = 0x0001, kMfDisabled = 0x0002, kMfChecked = 0x0008,
               kMfPopup = 0x0010, kMfMenuBarBreak = 0x0020, kMfMenuBreak = 0x0040,
               kMfEnd = 0x0080, kMfHelp = 0x4000;

// Commas between options are optional, and the first token that is not an option is left for the
// caller. "GRAYED, CHECKED" gives 0x0001 | 0x0008 = 0x0009.
uint16_t MenuOptions(Cursor& c) {
  uint16_t flags = 0;
  for (;;) {
    c.Accept(",");
    if (c.AtName("GRAYED")) flags |= kMfGrayed;
    else if (c.AtName("INACTIVE")) flags |= kMfDisabled;
    else if (c.AtName("CHECKED")) flags |= kMfChecked;
    else if (c.AtName("MENUBARBREAK")) flags |= kMfMenuBarBreak;
    else if (c.AtName("MENUBREAK")) flags |= kMfMenuBreak;
    else if (c.AtName("HELP")) flags |= kMfHelp;
    else return flags;
    c.Next();
  }
}

}  // namespace

void Compiler::Menu(uint16_t id) {
  CommonOptions();
  Bytes out;
  out.Word(0);  // version
  out.Word(0);  // header size
  MenuItems(out);
  Add(kRtMenu, id, std::move(out.b));
}

// Items up to END; the last item of each level carries MF_END.
void Compiler::MenuItems(Bytes& out) {
  Begin();
  size_t lastFlags = SIZE_MAX;
  while (!AtEnd()) {
    const Token& at = c.Peek();
    // An offset is kept rather than a pointer, because the buffer may move as it grows. It is
    // local to this level, so a nested popup's items do not disturb it.
    lastFlags = out.b.size();
    if (c.AtName("POPUP")) {
      c.Next();
      const std::string text = String("the popup's text");
      const uint16_t flags = MenuOptions(c);
      // A popup has no command word: its flags and text are followed directly by its own items,
      // written by the recursive call up to that level's MF_END.
      out.Word(kMfPopup | flags);
      out.Text(Utf16(at, text));
      MenuItems(out);
    } else if (c.AtName("MENUITEM")) {
      c.Next();
      if (c.AtName("SEPARATOR")) {
        c.Next();
        out.Word(0);
        out.Word(0);
        out.Text(u"");
        continue;
      }
      const std::string text = String("the item's text");
      c.Expect(",");
      const long long cmd = ParseExpression(c);
      const uint16_t flags = MenuOptions(c);
      out.Word(flags);
      // The command keeps its low 16 bits, so -1 is stored as 0xFFFF.
      out.Word(uint16_t(cmd));
      out.Text(Utf16(at, text));
    } else {
      c.Fail("expected POPUP, MENUITEM or END");
    }
  }
  // A level without items has no flags word to mark.
  if (lastFlags == SIZE_MAX) return;
  // The word is read back so that the item's other flags survive: a closing popup goes from 0x0010
  // to 0x0090.
  const uint16_t flags = uint16_t(out.b[lastFlags] | (out.b[lastFlags + 1] << 8));
  out.PatchWord(lastFlags, flags | kMfEnd);
}

void Compiler::Accelerators(uint16_t id) {
  CommonOptions();
  Begin();
  const uint8_t kVirtKey = 0x01, kNoInvert = 0x02, kShift = 0x04, kControl = 0x08, kAlt = 0x10;
  Bytes out;
  size_t last = SIZE_MAX;
  while (!AtEnd()) {
    const Token& at = c.Peek();
    long long key = 0;
    std::string keyText;
    bool isString = false;
    if (at.kind == Token::kString) {
      keyText = c.Next().text;
      isString = true;
      if (keyText.empty() || keyText.size() > 2 || (keyText.size() == 2 && keyText[0] != '^'))
        throw Error(at.file, at.line, "an accelerator key is one character or ^X");
    } else {
      key = ParseExpression(c);
    }
    c.Expect(",");
    const long long cmd = ParseExpression(c);
    uint8_t flags = 0;
    while (c.Accept(",")) {
      // VIRTKEY and ASCII switch the same bit, so the later of the two decides.
      if (c.AtName("VIRTKEY")) flags |= kVirtKey;
      else if (c.AtName("ASCII")) flags &= uint8_t(~kVirtKey);
      else if (c.AtName("NOINVERT")) flags |= kNoInvert;
      else if (c.AtName("SHIFT")) flags |= kShift;
      else if (c.AtName("CONTROL")) flags |= kControl;
      else if (c.AtName("ALT")) flags |= kAlt;
      else c.Fail("expected an accelerator option");
      c.Next();
    }
    // A quoted key is converted only after the options are read, because VIRTKEY changes its code.
    if (isString) {
      // A single '^' is an ordinary key; only two characters make a control key. ^C and ^c both
      // give 'C' - 'A' + 1 = 3.
      if (keyText[0] == '^' && keyText.size() == 2) {
        if (flags & kVirtKey) throw Error(at.file, at.line, "^X keys cannot be VIRTKEY");
        key = std::toupper(static_cast<unsigned char>(keyText[1])) - 'A' + 1;
      } else {
        key = static_cast<unsigned char>(keyText[0]);
        // A virtual key named by a letter is the upper-case letter's code.
        if (flags & kVirtKey) key = std::toupper(static_cast<int>(key));
      }
    }
    // Each entry is four words: flags, key, command and padding. The start of the latest one is
    // remembered for the end mark.
    last = out.b.size();
    out.Word(flags);
    out.Word(uint16_t(key));
    out.Word(uint16_t(cmd));
    out.Word(0);
  }
  if (last == SIZE_MAX) c.Fail("an accelerator table needs at least one entry");
  // Flags are stored low byte first, so setting the bit in the entry's first byte is enough.
  out.b[last] |= 0x80;
  Add(kRtAccelerator, id, std::move(out.b));
}

}  // namespace rc
