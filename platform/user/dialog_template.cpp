/*
 * Turns the packed bytes of a dialog template, plain or extended, into records that own their
 * strings and data. A cursor moves once through the bytes: header, optional font block, then the
 * items, so each field must be consumed in order even if nobody uses it. A read that runs short
 * clears a flag that stays cleared, later reads give 0, and the parser reports the flag at the
 * end. On failure the output may be partly filled.
 */
#include "user/dialog_template.h"

#include "user/resource_reader.h"
#include "user/text_codec.h"

namespace user {
namespace {

struct Reader {
  const unsigned char* start;
  const unsigned char* p;
  const unsigned char* end;
  bool ok = true;

  // Returns the lasting ok flag, so one short read makes all later calls fail too.
  bool Need(size_t n) {
    if (static_cast<size_t>(end - p) < n) ok = false;
    return ok;
  }
  WORD W() {
    if (!Need(2)) return 0;
    WORD v = Word(p);
    p += 2;
    return v;
  }
  DWORD D() {
    if (!Need(4)) return 0;
    DWORD v = Dword(p);
    p += 4;
    return v;
  }
  std::u16string Str() {
    std::u16string s;
    // A failed W() also returns 0, which ends the loop just as the terminator does.
    for (WORD c; (c = W()) != 0 && ok;) s.push_back(static_cast<char16_t>(c));
    return s;
  }
  // A string or 0xFFFF followed by a number.
  std::string StrOrOrd(WORD* ordinal) {
    if (!Need(2)) return {};
    if (Word(p) == 0xFFFF) {
      p += 2;
      *ordinal = W();
      // The number is given twice, as text and through ordinal: 0xFFFF followed by 5 yields "#5"
      // and 5.
      return "#" + std::to_string(*ordinal);
    }
    *ordinal = 0;
    return Ansi(Str());
  }
  // Padding is counted from the template's start, not from the memory address: offset 22 moves to
  // 24, and 24 stays.
  void Align4() { p += (4 - ((p - start) & 3)) & 3; }
};

std::string PredefinedClass(WORD atom) {
  switch (atom) {
    case DLGITEM_BUTTON: return "Button";
    case DLGITEM_EDIT: return "Edit";
    case DLGITEM_STATIC: return "Static";
    case DLGITEM_LISTBOX: return "ListBox";
    case DLGITEM_SCROLLBAR: return "ScrollBar";
    case DLGITEM_COMBOBOX: return "ComboBox";
    default: return "#" + std::to_string(atom);
  }
}

void ReadItemTail(Reader& r, DialogItem& item) {
  WORD ord = 0;
  std::string cls = r.StrOrOrd(&ord);
  item.className = ord ? PredefinedClass(ord) : cls;
  item.text = r.StrOrOrd(&item.textOrdinal);
  item.textIsOrdinal = item.textOrdinal != 0;
  WORD extra = r.W();
  if (extra && r.Need(extra)) {
    // Copied, so the item does not depend on the template's memory.
    item.creationData.assign(r.p, r.p + extra);
    r.p += extra;
  }
}

}  // namespace

bool ParseDialogTemplate(const void* data, size_t size, DialogTemplate* t) {
  if (!data) return false;
  auto* base = static_cast<const unsigned char*>(data);
  // A template in memory carries no length, so size 0 sets a limit of 1 MiB instead.
  Reader r{base, base, base + (size ? size : 0x100000)};
  // An extended template opens with the words 1 and 0xFFFF. It puts exStyle before style, the
  // reverse of the plain form.
  bool extended = r.Need(4) && Word(base) == 1 && Word(base + 2) == 0xFFFF;
  WORD count = 0;
  if (extended) {
    r.p += 4;
    r.D();  // help id
    t->exStyle = r.D();
    t->style = r.D();
  } else {
    t->style = r.D();
    t->exStyle = r.D();
  }
  count = r.W();
  // Coordinates are signed: 0xFFFB is -5.
  t->x = static_cast<short>(r.W());
  t->y = static_cast<short>(r.W());
  t->cx = static_cast<short>(r.W());
  t->cy = static_cast<short>(r.W());
  t->menu = r.StrOrOrd(&t->menuOrdinal);
  WORD classOrd = 0;
  t->className = r.StrOrOrd(&classOrd);
  t->title = Ansi(r.Str());
  if (t->style & DS_SETFONT) {
    t->hasFont = true;
    t->pointSize = r.W();
    if (extended) {
      t->weight = r.W();
      if (r.Need(2)) {
        t->italic = r.p[0] != 0;
        t->charset = r.p[1];
        r.p += 2;
      }
    }
    t->face = r.Str();
  }
  for (WORD i = 0; i < count && r.ok; ++i) {
    r.Align4();
    DialogItem item;
    if (extended) {
      r.D();  // help id
      item.exStyle = r.D();
      item.style = r.D();
    } else {
      item.style = r.D();
      item.exStyle = r.D();
    }
    item.x = static_cast<short>(r.W());
    item.y = static_cast<short>(r.W());
    item.cx = static_cast<short>(r.W());
    item.cy = static_cast<short>(r.W());
    // The id is 32 bits wide in the extended form and 16 in the plain one; reading the wrong width
    // would shift everything after it.
    item.id = extended ? r.D() : r.W();
    ReadItemTail(r, item);
    if (r.ok) t->items.push_back(std::move(item));
  }
  return r.ok;
}

}  // namespace user
