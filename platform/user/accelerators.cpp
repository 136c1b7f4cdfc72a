// Accelerator tables (RT_ACCELERATOR or built in code) and their translation into WM_COMMAND.
#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "user/resource_reader.h"
#include "user/text_codec.h"
#include "user/window_internal.h"
#include "strsafe.h"
#include "windows.h"

namespace user {
namespace {

// The map is allocated once and never deleted, so it is still usable while static objects are
// being destroyed at exit.
std::map<HACCEL, std::vector<ACCEL>>& Tables() {
  static auto* t = new std::map<HACCEL, std::vector<ACCEL>>;
  return *t;
}

// Handles are plain numbers and not pointers: the first is 0x50002 and each next one is 2 higher.
// A destroyed table's number is not given out again.
HACCEL NewTable(std::vector<ACCEL> entries) {
  static uintptr_t next = 0x50000;
  next += 2;
  HACCEL h = reinterpret_cast<HACCEL>(next);
  Tables()[h] = std::move(entries);
  return h;
}

bool Matches(const ACCEL& a, const MSG& msg) {
  bool shift = GetKeyState(VK_SHIFT) < 0, control = GetKeyState(VK_CONTROL) < 0;
  // Bit 29 of lParam is the message's own record that Alt was down, used besides the current key
  // state.
  bool alt = GetKeyState(VK_MENU) < 0 || (msg.lParam & (1 << 29));
  if (a.fVirt & FVIRTKEY) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    if ((msg.wParam & 0xFF) != a.key) return false;
    // Modifiers must match exactly, both ways: an entry for Ctrl+S does not fire on Ctrl+Shift+S.
    return shift == ((a.fVirt & FSHIFT) != 0) && control == ((a.fVirt & FCONTROL) != 0) &&
           alt == ((a.fVirt & FALT) != 0);
  }
  if (msg.message != WM_CHAR && msg.message != WM_SYSCHAR) return false;
  if ((msg.wParam & 0xFFFF) != a.key) return false;
  // A character entry ignores Shift and Control because they have already shaped the character in
  // wParam; only Alt is compared.
  return alt == ((a.fVirt & FALT) != 0);
}

}  // namespace
}  // namespace user

using namespace user;

// A table from RT_ACCELERATOR (8-byte entries); null with ERROR_RESOURCE_NAME_NOT_FOUND.
HACCEL WINAPI LoadAcceleratorsA(HINSTANCE, LPCSTR name) {
  const platform::ResourceEntry* e = FindResourceByName(9 /* RT_ACCELERATOR */, name);
  if (!e) return nullptr;
  std::vector<ACCEL> entries;
  // A trailing piece shorter than 8 bytes is ignored.
  for (size_t off = 0; off + 8 <= e->size; off += 8) {
    const unsigned char* p = e->data + off;
    WORD flags = Word(p);
    entries.push_back(ACCEL{static_cast<BYTE>(flags & 0x7F), Word(p + 2), Word(p + 4)});
    // Tested after the push, since the entry carrying the mark is itself part of the table.
    if (flags & ACCEL_LAST_ENTRY) break;
  }
  return NewTable(std::move(entries));
}

// Null with ERROR_INVALID_PARAMETER for no entries.
HACCEL WINAPI CreateAcceleratorTableA(LPACCEL entries, int count) {
  if (!entries || count <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // The entries are copied, so the caller may release its array afterwards.
  return NewTable(std::vector<ACCEL>(entries, entries + count));
}

BOOL WINAPI DestroyAcceleratorTable(HACCEL h) { return Tables().erase(h) != 0; }

int WINAPI CopyAcceleratorTableA(HACCEL h, LPACCEL out, int count) {
  auto it = Tables().find(h);
  if (it == Tables().end()) return 0;
  int n = static_cast<int>(it->second.size());
  // A null `out` asks for the number of entries; otherwise at most `count` are copied and that
  // number is returned.
  if (!out) return n;
  int copied = std::min(n, count);
  for (int i = 0; i < copied; ++i) out[i] = it->second[static_cast<size_t>(i)];
  return copied;
}

// Non-zero when the message was an accelerator: WM_COMMAND (high word 1) went to the window.
// 0 otherwise, or with ERROR_INVALID_WINDOW_HANDLE / ERROR_INVALID_ACCEL_HANDLE.
int WINAPI TranslateAcceleratorA(HWND hwnd, HACCEL h, LPMSG msg) {
  if (!Find(hwnd)) return 0;
  auto it = Tables().find(h);
  if (it == Tables().end()) {
    SetLastError(ERROR_INVALID_ACCEL_HANDLE);
    return 0;
  }
  if (!msg) return 0;
  // Entries are tried in table order and the first match wins.
  for (const ACCEL& a : it->second) {
    if (!Matches(a, *msg)) continue;
    if (!IsWindowEnabled(hwnd)) return 1;  // eaten while a modal window is up
    // WM_INITMENU goes first so that the window can update its menu's state before the command
    // arrives.
    if (HMENU menu = GetMenu(hwnd)) SendMessageA(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
    return 1;
  }
  return 0;
}

// The length copied (terminated, truncated to the buffer), or 0 with
// ERROR_RESOURCE_NAME_NOT_FOUND for a string that does not exist.
int WINAPI LoadStringA(HINSTANCE, UINT id, LPSTR buffer, int max) {
  if (!buffer || max <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Emptied first, so the later failures leave an empty string in the buffer.
  buffer[0] = '\0';
  // Strings are stored in blocks of 16, numbered from 1: id 100 is in block 100 / 16 + 1 = 7, at
  // position 100 % 16 = 4.
  const platform::ResourceEntry* e = platform::FindResourceEntry(6 /* RT_STRING */, static_cast<uint16_t>(id / 16 + 1));
  if (!e) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
  }
  const unsigned char* p = e->data;
  const unsigned char* end = e->data + e->size;
  // Strings have no index, so the earlier ones are stepped over: a length word, then two bytes per
  // character. An unused slot is just a zero length word.
  for (UINT i = 0; i < id % 16; ++i) {
    if (p + 2 > end) return 0;
    p += 2 + 2 * static_cast<size_t>(Word(p));
  }
  if (p + 2 > end) return 0;
  size_t len = Word(p);
  p += 2;
  if (len == 0 || p + 2 * len > end) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
  }
  std::u16string wide;
  for (size_t i = 0; i < len; ++i) wide.push_back(static_cast<char16_t>(Word(p + 2 * i)));
  std::string text = Ansi(wide);
  StringCchCopyA(buffer, static_cast<size_t>(max), text.c_str());
  // Counted in the buffer, after conversion and truncation, so it can differ from the stored
  // length.
  return static_cast<int>(std::strlen(buffer));
}
