// Dialog templates: DIALOG as DLGTEMPLATE and DIALOGEX as DLGTEMPLATEEX, their controls as
// the matching item templates, each item on a 4-byte boundary.
#include <cctype>

#include "rc_resources.h"

namespace rc {

// A name or an ordinal (0xFFFF then the number).
struct NameOrId {
  bool isId = false;
  uint16_t id = 0;
  std::u16string name;
  void Write(Bytes& out) const {
    if (isId) {
      out.Word(0xFFFF);
      out.Word(id);
    } else {
      out.Text(name);
    }
  }
};

// Also holds the dialog's own styles, help id and rectangle; there id, cls and text stay unused.
struct Item {
  uint32_t style = 0, exStyle = 0, helpId = 0;
  int16_t x = 0, y = 0, cx = 0, cy = 0;
  // Written whole in the extended form and cut to 16 bits in the plain one, so -1 becomes
  // 0xFFFFFFFF or 0xFFFF.
  uint32_t id = 0;
  NameOrId cls, text;
};

namespace {

// kWsCaption is two bits and contains kWsBorder, so a captioned dialog has the border bit as well.
const uint32_t kWsChild = 0x40000000, kWsVisible = 0x10000000, kWsGroup = 0x00020000,
               kWsTabStop = 0x00010000, kWsBorder = 0x00800000, kWsCaption = 0x00C00000,
               kDsSetFont = 0x40;

struct Kind {
  const char* keyword;
  uint16_t classOrdinal;  // 0x80 Button, 0x81 Edit, 0x82 Static, 0x83 ListBox, 0x85 ComboBox
  // Low bits belong to the control's class, high bits to any window. Control adds child and
  // visible, so DEFPUSHBUTTON starts as 0x50010001.
  uint32_t style;
  // Whether a text and a comma come before the id; EDITTEXT, LISTBOX and COMBOBOX begin with the
  // id.
  bool hasText;
};

const Kind kKinds[] = {
    {"LTEXT", 0x82, 0x0 | kWsGroup, true},
    {"RTEXT", 0x82, 0x2 | kWsGroup, true},
    {"CTEXT", 0x82, 0x1 | kWsGroup, true},
    {"PUSHBUTTON", 0x80, 0x0 | kWsTabStop, true},
    {"DEFPUSHBUTTON", 0x80, 0x1 | kWsTabStop, true},
    {"CHECKBOX", 0x80, 0x2 | kWsTabStop, true},
    {"AUTOCHECKBOX", 0x80, 0x3 | kWsTabStop, true},
    {"RADIOBUTTON", 0x80, 0x4, true},
    {"AUTORADIOBUTTON", 0x80, 0x9, true},
    {"GROUPBOX", 0x80, 0x7, true},
    {"EDITTEXT", 0x81, 0x0 | kWsBorder | kWsTabStop, false},
    {"LISTBOX", 0x83, 0x1 | kWsBorder, false},
    {"COMBOBOX", 0x85, 0x0, false},
    {"ICON", 0x82, 0x3, true},
};

// The six predefined classes are matched without regard to case and become ordinals. Any other
// name is kept exactly as written.
NameOrId ClassFromName(const Token& at, const std::string& name) {
  std::string upper = name;
  for (char& ch : upper) ch = char(std::toupper(static_cast<unsigned char>(ch)));
  static const std::pair<const char*, uint16_t> kClasses[] = {
      {"BUTTON", 0x80}, {"EDIT", 0x81}, {"STATIC", 0x82}, {"LISTBOX", 0x83},
      {"SCROLLBAR", 0x84}, {"COMBOBOX", 0x85}};
  NameOrId r;
  for (const auto& [n, ord] : kClasses)
    if (upper == n) {
      r.isId = true;
      r.id = ord;
      return r;
    }
  r.name = Utf16(at, name);
  return r;
}

int16_t Coordinate(Cursor& c) {
  const long long v = ParseExpression(c);
  // Templates store coordinates as signed 16-bit values. WriteDialog's casts to uint16_t keep the
  // bits, so -1 is written as 0xFFFF.
  if (v < -32768 || v > 32767) c.Fail("coordinate out of range");
  return int16_t(v);
}

void Rect(Cursor& c, Item& item) {
  item.x = Coordinate(c);
  c.Expect(",");
  item.y = Coordinate(c);
  c.Expect(",");
  item.cx = Coordinate(c);
  c.Expect(",");
  item.cy = Coordinate(c);
}

struct DialogFont {
  uint16_t pointSize, weight;
  uint8_t italic, charset;
  std::u16string face;
};

// The template's bytes: header, menu, class, caption, font, then each item on a 4-byte boundary.
std::vector<uint8_t> WriteDialog(const Item& dlg, const NameOrId& menu, const NameOrId& cls,
                                 const std::u16string& caption, const DialogFont& font,
                                 const std::vector<Item>& items, bool extended) {
  Bytes out;
  if (extended) {
    // Version 1 and the 0xFFFF signature are what tell a reader this is DLGTEMPLATEEX. The
    // extended form also puts exStyle before style, the reverse of the plain one.
    out.Word(1);
    out.Word(0xFFFF);
    out.Dword(dlg.helpId);
    out.Dword(dlg.exStyle);
    out.Dword(dlg.style);
  } else {
    out.Dword(dlg.style);
    out.Dword(dlg.exStyle);
  }
  out.Word(uint16_t(items.size()));
  out.Word(uint16_t(dlg.x));
  out.Word(uint16_t(dlg.y));
  out.Word(uint16_t(dlg.cx));
  out.Word(uint16_t(dlg.cy));
  menu.Write(out);
  cls.Write(out);
  out.Text(caption);
  // The style bit, not the presence of a FONT line, decides whether these fields exist. A reader
  // of the template goes by the same bit, so the two must agree or everything after the caption is
  // misread.
  if (dlg.style & kDsSetFont) {
    out.Word(font.pointSize);
    if (extended) {
      out.Word(font.weight);
      out.Byte(font.italic);
      out.Byte(font.charset);
    }
    out.Text(font.face);
  }
  for (const Item& item : items) {
    // Aligning before each item rather than after it leaves no padding behind the last one.
    out.Align4();
    if (extended) {
      out.Dword(item.helpId);
      out.Dword(item.exStyle);
      out.Dword(item.style);
    } else {
      out.Dword(item.style);
      out.Dword(item.exStyle);
    }
    out.Word(uint16_t(item.x));
    out.Word(uint16_t(item.y));
    out.Word(uint16_t(item.cx));
    out.Word(uint16_t(item.cy));
    if (extended)
      out.Dword(item.id);
    else
      out.Word(uint16_t(item.id));
    item.cls.Write(out);
    item.text.Write(out);
    out.Word(0);  // no creation data
  }
  return out.b;
}

}  // namespace

void Compiler::Dialog(uint16_t id, bool extended) {
  Item dlg;
  Rect(c, dlg);
  if (extended && c.Accept(",")) dlg.helpId = uint32_t(ParseExpression(c));
  bool haveStyle = false, haveCaption = false, haveFont = false;
  std::u16string caption, face;
  NameOrId menu, cls;
  uint16_t pointSize = 0, weight = 0;
  uint8_t italic = 0, charset = 1;
  // Options come in any order, and a repeated one replaces the earlier value. The first token that
  // is not an option ends the list and should open the control block.
  for (;;) {
    const Token& at = c.Peek();
    if (c.AtName("STYLE")) {
      c.Next();
      dlg.style = ParseStyle(c, 0);
      haveStyle = true;
    } else if (c.AtName("EXSTYLE")) {
      c.Next();
      dlg.exStyle = ParseStyle(c, 0);
    } else if (c.AtName("CAPTION")) {
      c.Next();
      caption = Utf16(at, String("the caption"));
      haveCaption = true;
    } else if (c.AtName("FONT")) {
      c.Next();
      pointSize = uint16_t(ParseExpression(c));
      c.Expect(",");
      face = Utf16(at, String("the font's name"));
      // Weight, italic and charset have a place only in the extended template, so a plain DIALOG
      // does not accept them.
      if (extended && c.Accept(",")) {
        weight = uint16_t(ParseExpression(c));
        if (c.Accept(",")) italic = uint8_t(ParseExpression(c));
        if (c.Accept(",")) charset = uint8_t(ParseExpression(c));
      }
      haveFont = true;
    } else if (c.AtName("MENU")) {
      c.Next();
      menu.isId = true;
      menu.id = uint16_t(ParseExpression(c));
    } else if (c.AtName("CLASS")) {
      c.Next();
      // Kept as a name even when it spells a predefined class, unlike the class of a control.
      cls.name = Utf16(at, String("the class name"));
    } else if (c.AtName("LANGUAGE") || c.AtName("CHARACTERISTICS") || c.AtName("VERSION")) {
      CommonOptions();
    } else {
      break;
    }
  }
  if (!haveStyle) dlg.style = 0x80880000;  // WS_POPUP | WS_BORDER | WS_SYSMENU
  // These bits are added after the loop because STYLE assigns the whole style and would wipe them
  // if it came after CAPTION or FONT. With no STYLE but both others, 0x80880000 becomes
  // 0x80C80040.
  if (haveCaption) dlg.style |= kWsCaption;
  if (haveFont) dlg.style |= kDsSetFont;

  std::vector<Item> items;
  Begin();
  while (!AtEnd()) items.push_back(Control(extended));

  DialogFont font{pointSize, weight, italic, charset, face};
  // Add uses the current language, which a LANGUAGE among the options above may have changed for
  // this dialog.
  Add(kRtDialog, id, WriteDialog(dlg, menu, cls, caption, font, items, extended));
}

Item Compiler::Control(bool extended) {
  const Token& at = c.Peek();
  Item item;
  // Reads a control's text as a string or as a resource number, such as an icon's id, and takes
  // the comma after it.
  auto text = [&]() {
    NameOrId t;
    if (c.Peek().kind == Token::kString) {
      t.name = Utf16(c.Peek(), c.Next().text);
    } else {
      t.isId = true;
      t.id = uint16_t(ParseExpression(c));
    }
    c.Expect(",");
    return t;
  };
  // Reads the optional fields after the rectangle. They are positional: an extended style can
  // follow only a style, and a help id only an extended style.
  auto tail = [&](uint32_t defaults) {
    item.style = defaults;
    if (c.Accept(",")) {
      item.style = ParseStyle(c, defaults);
      if (c.Accept(",")) item.exStyle = ParseStyle(c, 0);
      if (extended && c.Accept(",")) item.helpId = uint32_t(ParseExpression(c));
    }
  };
  // Handled apart from the table because its order differs: the class is spelled out, and the
  // style is required and comes before the rectangle.
  if (c.AtName("CONTROL")) {
    c.Next();
    item.text = text();
    item.id = uint32_t(ParseExpression(c));
    c.Expect(",");
    const Token& clsAt = c.Peek();
    if (clsAt.kind != Token::kString && clsAt.kind != Token::kName) c.Fail("expected a class");
    item.cls = ClassFromName(clsAt, c.Next().text);
    c.Expect(",");
    item.style = ParseStyle(c, kWsChild | kWsVisible);
    c.Expect(",");
    Rect(c, item);
    if (c.Accept(",")) item.exStyle = ParseStyle(c, 0);
    if (extended && c.Accept(",")) item.helpId = uint32_t(ParseExpression(c));
    return item;
  }
  // The matching row supplies the class ordinal and default style, so a new keyword with this same
  // field order needs only a new row in kKinds.
  for (const Kind& k : kKinds) {
    if (!c.AtName(k.keyword)) continue;
    c.Next();
    if (k.hasText) item.text = text();
    item.cls.isId = true;
    item.cls.id = k.classOrdinal;
    item.id = uint32_t(ParseExpression(c));
    c.Expect(",");
    Rect(c, item);
    tail(k.style | kWsChild | kWsVisible);
    return item;
  }
  throw Error(at.file, at.line, "unknown dialog control '" + at.text + "'");
}

}  // namespace rc
