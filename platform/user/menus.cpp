// Menus: built in code or from RT_MENU templates, shown as the window's native menu bar.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "user/frame_metrics.h"
#include "user/resource_reader.h"
#include "user/text_codec.h"
#include "user/window_internal.h"
#include "strsafe.h"
#include "windows.h"

namespace user {
namespace {

// An item has either a command in id or a popup in sub; with a popup, id stays 0. The popup is
// held by handle, so its Menu lives in the table and must be looked up.
struct MenuItemRec {
  UINT flags = 0;
  UINT_PTR id = 0;
  HMENU sub = nullptr;
  std::string text;
};
struct Menu {
  bool popup = false;
  std::vector<MenuItemRec> items;
};

std::map<HMENU, std::unique_ptr<Menu>>& Menus() {
  // Allocated once and not freed, so that handles still resolve while other static objects are
  // destroyed at exit.
  static auto* m = new std::map<HMENU, std::unique_ptr<Menu>>;
  return *m;
}

// The pointer stays valid while other menus are created, since the table holds each Menu through a
// unique_ptr; it dies with DestroyMenu. Callers rely on the error set here.
Menu* FindMenu(HMENU h) {
  auto it = Menus().find(h);
  if (it == Menus().end()) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return nullptr;
  }
  return it->second.get();
}

HMENU NewMenu(bool popup) {
  static uintptr_t next = 0x30000;
  // Handles count up from 0x30002 in steps of 2 and are not reused, so a destroyed menu's handle
  // is not mistaken for a newer menu.
  next += 2;
  HMENU h = reinterpret_cast<HMENU>(next);
  auto m = std::make_unique<Menu>();
  m->popup = popup;
  Menus()[h] = std::move(m);
  return h;
}

std::vector<native::MenuItem> NativeItems(HMENU h, int depth) {
  std::vector<native::MenuItem> out;
  Menu* m = FindMenu(h);
  // The depth limit ends the recursion if a menu contains itself, directly or through a popup;
  // levels past 16 come out empty.
  if (!m || depth > 16) return out;
  for (const MenuItemRec& it : m->items) {
    native::MenuItem n;
    n.separator = (it.flags & MF_SEPARATOR) != 0;
    n.text = Wide(it.text);
    n.command = it.id;
    n.grayed = (it.flags & (MF_GRAYED | MF_DISABLED)) != 0;
    n.checked = (it.flags & MF_CHECKED) != 0;
    if (it.sub) {
      // The token is the popup's handle; PopupItems turns it back into a menu to read the current
      // items when the popup opens.
      n.popupToken = reinterpret_cast<uintptr_t>(it.sub);
      n.children = NativeItems(it.sub, depth + 1);
    }
    out.push_back(std::move(n));
  }
  return out;
}

std::vector<native::MenuItem> PopupItems(uintptr_t token) {
  // A handle destroyed in the meantime gives an empty list, through FindMenu.
  return NativeItems(reinterpret_cast<HMENU>(token), 0);
}

// The item by command (searching popups) or by position.
MenuItemRec* Locate(HMENU h, UINT item, UINT flags, HMENU* owner = nullptr, size_t* index = nullptr) {
  Menu* m = FindMenu(h);
  if (!m) return nullptr;
  // A position counts in h alone, without entering popups. The pointer returned here or below
  // refers into the items vector, so inserting or erasing items invalidates it.
  if (flags & MF_BYPOSITION) {
    if (item >= m->items.size()) return nullptr;
    if (owner) *owner = h;
    if (index) *index = item;
    return &m->items[item];
  }
  // Depth first in item order, so the first of several items with the same command wins. Items
  // that open popups are not matched themselves. owner receives the menu directly holding the
  // item, which may be a popup below h.
  for (size_t i = 0; i < m->items.size(); ++i) {
    MenuItemRec& it = m->items[i];
    if (!it.sub && it.id == item && !(it.flags & MF_SEPARATOR)) {
      if (owner) *owner = h;
      if (index) *index = i;
      return &it;
    }
    if (it.sub)
      if (MenuItemRec* found = Locate(it.sub, item, flags, owner, index)) return found;
  }
  return nullptr;
}

MenuItemRec MakeItem(UINT flags, UINT_PTR id, LPCSTR text) {
  MenuItemRec it;
  // These bits tell a call how to find or treat an item; they are not part of the item's state and
  // must not be stored.
  it.flags = flags & ~(MF_BYPOSITION | MF_APPEND | MF_CHANGE | MF_DELETE | MF_REMOVE);
  // With MF_POPUP the id argument carries the submenu's handle.
  if (flags & MF_POPUP) it.sub = reinterpret_cast<HMENU>(id);
  else it.id = id;
  // For bitmap and owner-drawn items the text argument is not a string, so it must not be read as
  // one.
  if (!(flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) && text) it.text = text;
  return it;
}

// Menu bars show changes at once; popups are read again each time they open.
void RefreshOwners(HMENU h) {
  for (HWND top : TopLevelWindows())
    if (Window* w = Find(top); w && w->menu == h) RefreshMenuBar(*w);
}

const unsigned char* ParseItems(HMENU menu, const unsigned char* p, const unsigned char* end);

const unsigned char* ParseItem(HMENU menu, const unsigned char* p, const unsigned char* end, bool* last) {
  // A truncated item returns end, which also stops the loop in ParseItems.
  if (p + 2 > end) return end;
  UINT flags = Word(p);
  p += 2;
  UINT id = 0;
  // Popup items carry no id in a plain template: their text follows the flags at once, and their
  // own items follow the text.
  if (!(flags & MF_POPUP)) {
    if (p + 2 > end) return end;
    id = Word(p);
    p += 2;
  }
  std::string text = Ansi(ReadResourceString(p, end));
  *last = (flags & MF_END) != 0;
  flags &= ~MF_END;
  if (flags & MF_POPUP) {
    HMENU sub = NewMenu(true);
    // The nested call reads up to the submenu's own last item and returns where the parent's next
    // item starts. The parent's last flag is separate, so the end of a submenu does not end its
    // parent.
    p = ParseItems(sub, p, end);
    AppendMenuA(menu, flags, reinterpret_cast<UINT_PTR>(sub), text.c_str());
  } else if (id == 0 && text.empty() && !(flags & ~MF_END)) {
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  } else {
    AppendMenuA(menu, flags, id, text.c_str());
  }
  return p;
}

const unsigned char* ParseItems(HMENU menu, const unsigned char* p, const unsigned char* end) {
  bool last = false;
  while (p < end && !last) p = ParseItem(menu, p, end, &last);
  return p;
}

const unsigned char* ParseExItems(HMENU menu, const unsigned char* p, const unsigned char* end) {
  const unsigned char* start = p;
  bool last = false;
  // The fixed part is 14 bytes: type, state and id of 4 each, then a 2-byte word of flags. With
  // fewer left, parsing stops.
  while (!last && p + 14 <= end) {
    DWORD type = Dword(p), state = Dword(p + 4), id = Dword(p + 8);
    WORD resInfo = Word(p + 12);
    p += 14;
    std::string text = Ansi(ReadResourceString(p, end));
    // A text of three letters takes 8 bytes with its terminator, so the item ends at 22 and 2
    // bytes of padding lead to 24; an end at 24 already gets none.
    p += (4 - ((p - start) & 3)) & 3;  // items are aligned to 4 bytes
    last = (resInfo & 0x80) != 0;
    // The extended type and state values coincide with the MF_ bits kept here; others are dropped.
    UINT flags = (type & MF_SEPARATOR) | (state & (MF_GRAYED | MF_CHECKED));
    if (resInfo & 0x01) {
      p += 4;  // help id
      // The id read for a popup is not kept, because AppendMenuA takes the submenu's handle in its
      // place.
      HMENU sub = NewMenu(true);
      p = ParseExItems(sub, p, end);
      AppendMenuA(menu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), text.c_str());
    } else {
      AppendMenuA(menu, flags, id, text.c_str());
    }
  }
  return p;
}

}  // namespace

void RefreshMenuBar(Window& w) {
  // Installed before the bar is set, so popups in it can be filled through PopupItems when opened.
  native::SetPopupSource(&PopupItems);
  if (IsChildStyle(w)) return;
  // Without a menu an empty list is passed, which leaves no items in the bar.
  native::SetMenuBar(w.native, w.menu ? NativeItems(w.menu, 0) : std::vector<native::MenuItem>{});
}

}  // namespace user

using namespace user;

HMENU WINAPI CreateMenu() { return NewMenu(false); }
HMENU WINAPI CreatePopupMenu() { return NewMenu(true); }
BOOL WINAPI IsMenu(HMENU h) { return Menus().count(h) != 0; }

// FALSE with ERROR_INVALID_MENU_HANDLE. Submenus go with it.
BOOL WINAPI DestroyMenu(HMENU h) {
  Menu* m = FindMenu(h);
  if (!m) return FALSE;
  // Collected first, because erasing h destroys the items. Erasing before the recursion also lets
  // a menu that contains itself end: IsMenu finds it already gone.
  std::vector<HMENU> subs;
  for (auto& it : m->items)
    if (it.sub) subs.push_back(it.sub);
  Menus().erase(h);
  for (HMENU s : subs)
    if (IsMenu(s)) DestroyMenu(s);
  for (HWND top : TopLevelWindows())
    if (Window* w = Find(top); w && w->menu == h) {
      w->menu = nullptr;
      RefreshMenuBar(*w);
    }
  return TRUE;
}

// FALSE with ERROR_INVALID_MENU_HANDLE.
BOOL WINAPI AppendMenuA(HMENU h, UINT flags, UINT_PTR id, LPCSTR text) {
  Menu* m = FindMenu(h);
  if (!m) return FALSE;
  m->items.push_back(MakeItem(flags, id, text));
  RefreshOwners(h);
  return TRUE;
}

BOOL WINAPI InsertMenuA(HMENU h, UINT position, UINT flags, UINT_PTR id, LPCSTR text) {
  Menu* m = FindMenu(h);
  if (!m) return FALSE;
  // A position past the end means append: position 5 in a menu of two items inserts at index 2.
  size_t index = m->items.size();
  HMENU owner = h;
  if (flags & MF_BYPOSITION) {
    if (position < m->items.size()) index = position;
  } else if (!Locate(h, position, flags, &owner, &index)) {
    // An unknown command is no failure: the item goes to the end of h.
    return AppendMenuA(h, flags, id, text);
  }
  // The command may have been found in a popup, so the new item goes before it there and not into
  // h.
  Menu* target = FindMenu(owner);
  target->items.insert(target->items.begin() + static_cast<long>(index), MakeItem(flags, id, text));
  RefreshOwners(h);
  return TRUE;
}

BOOL WINAPI ModifyMenuA(HMENU h, UINT position, UINT flags, UINT_PTR id, LPCSTR text) {
  // The record is replaced whole, so a check mark or graying not repeated in flags is lost.
  MenuItemRec* it = Locate(h, position, flags);
  if (!it) return FALSE;
  *it = MakeItem(flags, id, text);
  RefreshOwners(h);
  return TRUE;
}

static BOOL RemoveItem(HMENU h, UINT position, UINT flags, bool destroySub) {
  HMENU owner = nullptr;
  size_t index = 0;
  MenuItemRec* it = Locate(h, position, flags, &owner, &index);
  if (!it) return FALSE;
  // Copied before the erase, which invalidates it. The item goes first, so this menu no longer
  // refers to the submenu when it is destroyed; RemoveMenu leaves the submenu alive for the
  // caller.
  HMENU sub = it->sub;
  Menu* m = FindMenu(owner);
  m->items.erase(m->items.begin() + static_cast<long>(index));
  if (destroySub && sub) DestroyMenu(sub);
  RefreshOwners(h);
  return TRUE;
}

BOOL WINAPI DeleteMenu(HMENU h, UINT position, UINT flags) { return RemoveItem(h, position, flags, true); }
BOOL WINAPI RemoveMenu(HMENU h, UINT position, UINT flags) { return RemoveItem(h, position, flags, false); }

// FALSE with ERROR_INVALID_WINDOW_HANDLE or ERROR_INVALID_MENU_HANDLE. The client area keeps
// its size on the screen; the window grows or shrinks by the bar.
BOOL WINAPI SetMenu(HWND hwnd, HMENU menu) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  if (menu && !IsMenu(menu)) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  if (IsChildStyle(*w)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  bool had = w->menu != nullptr, has = menu != nullptr;
  // Measured while the old menu is still in place, since the new top edge is worked out from it.
  RECT oldClient = ClientScreenRect(*w);
  w->menu = menu;
  // For a sizable window with a caption and its client area at y 127, the top inset grows from 27
  // to 47, so the window's top moves from 100 to 80. Swapping one menu for another moves nothing.
  if (had != has) w->rect.top = oldClient.top - NonClientInsets(w->style, w->exStyle, has).top;
  RefreshMenuBar(*w);
  SyncNativeGeometry(*w);
  return TRUE;
}

HMENU WINAPI GetMenu(HWND hwnd) {
  Window* w = Find(hwnd);
  return w && !IsChildStyle(*w) ? w->menu : nullptr;
}

BOOL WINAPI DrawMenuBar(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  RefreshMenuBar(*w);
  return TRUE;
}

HMENU WINAPI GetSubMenu(HMENU h, int pos) {
  Menu* m = FindMenu(h);
  if (!m || pos < 0 || static_cast<size_t>(pos) >= m->items.size()) return nullptr;
  return m->items[static_cast<size_t>(pos)].sub;
}

// The system menu is the desktop's own: there is none to change here.
HMENU WINAPI GetSystemMenu(HWND hwnd, BOOL) {
  // Called just for the error it leaves when the window is bad.
  Find(hwnd);
  return nullptr;
}

int WINAPI GetMenuItemCount(HMENU h) {
  Menu* m = FindMenu(h);
  return m ? static_cast<int>(m->items.size()) : -1;
}

UINT WINAPI GetMenuItemID(HMENU h, int pos) {
  Menu* m = FindMenu(h);
  if (!m || pos < 0 || static_cast<size_t>(pos) >= m->items.size()) return static_cast<UINT>(-1);
  const MenuItemRec& it = m->items[static_cast<size_t>(pos)];
  // An item with a popup has no command of its own and gives the same -1 as a bad position.
  return it.sub ? static_cast<UINT>(-1) : static_cast<UINT>(it.id);
}

UINT WINAPI GetMenuState(HMENU h, UINT id, UINT flags) {
  MenuItemRec* it = Locate(h, id, flags);
  if (!it) return static_cast<UINT>(-1);
  UINT state = it->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_POPUP);
  // For a popup the item count sits above the low byte: an enabled popup of three items gives
  // 0x0310, where 0x10 is MF_POPUP.
  if (it->sub) state |= static_cast<UINT>(GetMenuItemCount(it->sub)) << 8;
  return state;
}

int WINAPI GetMenuStringA(HMENU h, UINT id, LPSTR buffer, int max, UINT flags) {
  MenuItemRec* it = Locate(h, id, flags);
  if (!it) return 0;
  // Without a buffer the result is the full length, not counting the terminator.
  if (!buffer || max <= 0) return static_cast<int>(it->text.size());
  // Long text is cut to fit: "Open" with max 4 is stored as "Ope" and returns 3.
  StringCchCopyA(buffer, static_cast<size_t>(max), it->text.c_str());
  return static_cast<int>(std::strlen(buffer));
}

BOOL WINAPI GetMenuItemInfoA(HMENU h, UINT item, BOOL byPosition, LPMENUITEMINFOA info) {
  MenuItemRec* it = Locate(h, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
  if (!it || !info) return FALSE;
  if (info->fMask & MIIM_ID) info->wID = static_cast<UINT>(it->id);
  if (info->fMask & MIIM_SUBMENU) info->hSubMenu = it->sub;
  if (info->fMask & MIIM_STATE) info->fState = it->flags & (MFS_GRAYED | MFS_CHECKED);
  if (info->fMask & (MIIM_TYPE | MIIM_FTYPE)) info->fType = it->flags & MF_SEPARATOR;
  if ((info->fMask & (MIIM_TYPE | MIIM_STRING)) && info->dwTypeData && info->cch > 0) {
    StringCchCopyA(info->dwTypeData, info->cch, it->text.c_str());
    // cch comes in as the buffer's size with the terminator and goes out as the number of
    // characters copied.
    info->cch = static_cast<UINT>(std::strlen(info->dwTypeData));
  }
  return TRUE;
}

// The previous state (MF_ENABLED / MF_GRAYED / MF_DISABLED), or -1 when there is no such item.
UINT WINAPI EnableMenuItem(HMENU h, UINT id, UINT enable) {
  // The enable argument carries both the new state and the MF_BYPOSITION choice for the search.
  MenuItemRec* it = Locate(h, id, enable);
  if (!it) return static_cast<UINT>(-1);
  UINT old = it->flags & (MF_GRAYED | MF_DISABLED);
  it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  if (old != (enable & (MF_GRAYED | MF_DISABLED))) RefreshOwners(h);
  return old;
}

DWORD WINAPI CheckMenuItem(HMENU h, UINT id, UINT check) {
  MenuItemRec* it = Locate(h, id, check);
  if (!it) return static_cast<DWORD>(-1);
  DWORD old = it->flags & MF_CHECKED;
  // Nothing is pushed to the native side; NativeItems picks up the mark when the items are next
  // read.
  it->flags = (it->flags & ~MF_CHECKED) | (check & MF_CHECKED);
  return old;
}

// Context menus are not shown by this window manager: FALSE (nothing chosen).
BOOL WINAPI TrackPopupMenu(HMENU h, UINT, int, int, int, HWND hwnd, const RECT*) {
  // A bad handle keeps the error from its lookup; valid handles get ERROR_INVALID_PARAMETER.
  if (!FindMenu(h) || !Find(hwnd)) return FALSE;
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}

namespace user {
// Reads a plain or extended menu template of known size.
static HMENU MenuFromTemplate(const unsigned char* p, const unsigned char* end) {
  if (end - p < 4) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  // The offset counts from the end of this 4-byte header, so an offset of 4 puts the first item at
  // byte 8. Version 1 marks the extended format; other values are read as plain.
  WORD version = Word(p), offset = Word(p + 2);
  HMENU menu = CreateMenu();
  if (version == 1) ParseExItems(menu, p + 4 + offset, end);
  else ParseItems(menu, p + 4 + offset, end);
  return menu;
}
}  // namespace user

// A menu from an RT_MENU template (plain or extended); null with ERROR_RESOURCE_NAME_NOT_FOUND.
HMENU WINAPI LoadMenuA(HINSTANCE, LPCSTR name) {
  const platform::ResourceEntry* e = FindResourceByName(4 /* RT_MENU */, name);
  if (!e) return nullptr;
  // The resource's recorded size bounds the parsing.
  return MenuFromTemplate(e->data, e->data + e->size);
}

// A template in memory: read up to its last item.
HMENU WINAPI LoadMenuIndirectA(const void* templ) {
  if (!templ) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto* p = static_cast<const unsigned char*>(templ);
  return MenuFromTemplate(p, p + 0x10000);
}
