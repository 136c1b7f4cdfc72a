// Loading icons and cursors: the system's own, the program's icon resources, icon files.
#include <cstdlib>
#include <cstring>
#include <map>

#include "gdi/gdi_internal.h"
#include "user/resource_reader.h"
#include "user/window_internal.h"
#include "windows.h"

namespace user {
namespace {

// The system's cursors and icons are drawn here: 32x32, created once and shared.
gdi::IconData SystemCursorImage(int id) {
  gdi::IconData d;
  d.isIcon = false;
  d.systemCursor = id;
  d.width = d.height = 32;
  d.andMask.assign(32 * 32, 1);
  d.xorMask.assign(32 * 32, 0);
  // An arrow: a black outline around a white body, tip at the hot spot (0, 0).
  for (int y = 0; y < 19; ++y) {
    int w = y < 12 ? y + 1 : 12 - (y - 12) / 2;
    for (int x = 0; x < w && x < 12; ++x) {
      size_t i = static_cast<size_t>(y) * 32 + x;
      d.andMask[i] = 0;
      bool edge = x == 0 || x == w - 1 || y == 18 || (y >= 12 && x >= w - 2);
      d.xorMask[i] = edge ? 0 : 1;
    }
  }
  return d;
}

gdi::IconData SystemIconImage(int id) {
  gdi::IconData d;
  d.systemCursor = id;
  d.width = d.height = 32;
  d.hotX = d.hotY = 16;
  d.andMask.assign(32 * 32, 0);
  d.color.assign(32 * 32, 0);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      bool frame = x < 2 || y < 2 || x > 29 || y > 29;
      bool title = y >= 2 && y < 8;
      d.color[static_cast<size_t>(y) * 32 + x] = 0xFF000000u | (frame ? 0x404040 : title ? 0x2060C0 : 0xFFFFFF);
    }
  return d;
}

HICON SharedSystemImage(int id, bool cursor) {
  static std::map<int, HICON> cursors, icons;
  auto& table = cursor ? cursors : icons;
  auto it = table.find(id);
  if (it != table.end()) return it->second;
  HICON h = gdi::NewIcon(cursor ? SystemCursorImage(id) : SystemIconImage(id));
  table[id] = h;
  return h;
}

// Picks the entry of an icon or cursor group nearest to 32x32, then the deepest colour.
HICON FromGroup(const platform::ResourceEntry* group, bool cursor) {
  if (group->size < 6) return nullptr;
  const unsigned char* p = group->data;
  int count = Word(p + 4);
  int best = -1, bestScore = 1 << 30;
  for (int i = 0; i < count && 6 + (i + 1) * 14 <= static_cast<int>(group->size); ++i) {
    const unsigned char* e = p + 6 + i * 14;
    int w = cursor ? Word(e) : (e[0] ? e[0] : 256);
    int bpp = Word(e + 6);
    int score = std::abs(w - 32) * 64 - bpp;
    if (score < bestScore) {
      bestScore = score;
      best = i;
    }
  }
  if (best < 0) return nullptr;
  uint16_t id = Word(p + 6 + best * 14 + 12);
  const platform::ResourceEntry* image = platform::FindResourceEntry(cursor ? 1 : 3, id);
  gdi::IconData d;
  if (!image || !gdi::DecodeIconImage(image->data, image->size, cursor, &d)) return nullptr;
  return gdi::NewIcon(std::move(d));
}

HICON LoadGroup(LPCSTR name, bool cursor) {
  const platform::ResourceEntry* group = FindResourceByName(cursor ? 12 : 14, name);
  if (!group) return nullptr;
  HICON h = FromGroup(group, cursor);
  if (!h) SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
  return h;
}

native::CursorShape ShapeOf(int id) {
  switch (id) {
    case 32513: return native::CursorShape::kIBeam;
    case 32514: return native::CursorShape::kWait;
    case 32515: return native::CursorShape::kCross;
    case 32516: return native::CursorShape::kUpArrow;
    case 32642: return native::CursorShape::kSizeNWSE;
    case 32643: return native::CursorShape::kSizeNESW;
    case 32644: return native::CursorShape::kSizeWE;
    case 32645: return native::CursorShape::kSizeNS;
    case 32646: return native::CursorShape::kSizeAll;
    case 32648: return native::CursorShape::kNo;
    case 32649: return native::CursorShape::kHand;
    case 32650: return native::CursorShape::kBusy;
    default: return native::CursorShape::kArrow;
  }
}

}  // namespace

// The program's own cursors show as the arrow: the desktop gets the system shapes only.
void SetNativeCursor(Window& w, HCURSOR cursor) {
  if (!cursor) {
    native::SetCursorShape(w.native, native::CursorShape::kBlank);
    return;
  }
  const gdi::IconData* d = gdi::FindIcon(cursor);
  native::SetCursorShape(w.native, ShapeOf(d ? d->systemCursor : 0));
}

}  // namespace user

using namespace user;

// A null instance gives the system's cursors (IDC_); otherwise the program's RT_GROUP_CURSOR.
// Null with ERROR_RESOURCE_NAME_NOT_FOUND.
HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name) {
  if (!instance || (IS_INTRESOURCE(name) && LOWORD(name) >= 32512 && LOWORD(name) <= 32651)) {
    if (!IS_INTRESOURCE(name) || LOWORD(name) < 32512 || LOWORD(name) > 32651) {
      SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
      return nullptr;
    }
    return SharedSystemImage(LOWORD(name), true);
  }
  return LoadGroup(name, true);
}

// A null instance gives the system's icons (IDI_); otherwise the program's RT_GROUP_ICON.
// Null with ERROR_RESOURCE_NAME_NOT_FOUND.
HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name) {
  if (!instance && IS_INTRESOURCE(name)) {
    if (LOWORD(name) < 32512 || LOWORD(name) > 32518) {
      SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
      return nullptr;
    }
    return SharedSystemImage(LOWORD(name), false);
  }
  if (HICON h = LoadGroup(name, false)) return h;
  if (IS_INTRESOURCE(name) && LOWORD(name) >= 32512 && LOWORD(name) <= 32518)
    return SharedSystemImage(LOWORD(name), false);
  return nullptr;
}

// Icons and cursors as above; bitmaps and files are not read. Null with ERROR_INVALID_PARAMETER.
HANDLE WINAPI LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int, int, UINT flags) {
  if (flags & LR_LOADFROMFILE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (type == IMAGE_ICON) return LoadIconA(instance, name);
  if (type == IMAGE_CURSOR) return LoadCursorA(instance, name);
  SetLastError(ERROR_INVALID_PARAMETER);
  return nullptr;
}

// The running program's icons are its icon group resources, lowest id first; (UINT)-1 counts
// them. Another file gives (HICON)1 (not a program), a missing one null.
HICON WINAPI ExtractIconA(HINSTANCE, LPCSTR file, UINT index) {
  char self[260] = {};
  GetModuleFileNameA(nullptr, self, sizeof(self));
  if (!file) return nullptr;
  if (_stricmp(file, self) != 0) {
    return GetFileAttributesA(file) == INVALID_FILE_ATTRIBUTES ? nullptr : reinterpret_cast<HICON>(1);
  }
  UINT seen = 0;
  for (uint32_t id = 1; id <= 0xFFFF; ++id) {
    const platform::ResourceEntry* g = platform::FindResourceEntry(14, static_cast<uint16_t>(id));
    if (!g) continue;
    if (index != static_cast<UINT>(-1) && seen == index) return FromGroup(g, false);
    ++seen;
  }
  return index == static_cast<UINT>(-1) ? reinterpret_cast<HICON>(static_cast<uintptr_t>(seen)) : nullptr;
}
