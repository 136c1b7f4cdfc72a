// Window classes: registration, lookup, class longs, and the predefined control classes.
#include <cctype>
#include <cstring>

#include "user/controls.h"
#include "user/window_table.h"
#include "strsafe.h"
#include "windows.h"

namespace user {
namespace {

// Registered classes by the key ClassKey makes. Allocated once and never freed, so the table is
// still usable while other static objects are destroyed at exit.
std::map<std::string, std::shared_ptr<WindowClass>>& Classes() {
  static auto* classes = new std::map<std::string, std::shared_ptr<WindowClass>>;
  return *classes;
}
// Leads from an atom to the key in Classes(). A built-in class can have two atoms here.
std::map<ATOM, std::string>& Atoms() {
  static auto* atoms = new std::map<ATOM, std::string>;
  return *atoms;
}
// Counts up with each registration; UnregisterClassA does not give a number back.
ATOM g_nextAtom = 0xC000;

// Checks everything before it touches a table, so a failed registration leaves no trace. Both
// tables are filled together: the atom leads to the key and the key to the class.
std::shared_ptr<WindowClass> Register(const WNDCLASSEXA& wc) {
  if (!wc.lpszClassName || !wc.lpfnWndProc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::string key = ClassKey(wc.lpszClassName);
  if (key.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (Classes().count(key)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return nullptr;
  }
  auto c = std::make_shared<WindowClass>();
  // The name keeps the caller's spelling for GetClassNameA, while the lookup key is in lower case.
  c->name = IS_INTRESOURCE(wc.lpszClassName) ? key : std::string(wc.lpszClassName);
  c->style = wc.style;
  c->proc = wc.lpfnWndProc;
  c->clsExtra = wc.cbClsExtra < 0 ? 0 : wc.cbClsExtra;
  c->wndExtra = wc.cbWndExtra < 0 ? 0 : wc.cbWndExtra;
  c->instance = wc.hInstance;
  c->icon = wc.hIcon;
  c->iconSmall = wc.hIconSm;
  c->cursor = wc.hCursor;
  c->background = wc.hbrBackground;
  // A numeric menu id is stored in its text form, so one string holds both kinds: id 101 becomes
  // "#101".
  if (wc.lpszMenuName)
    c->menuName = IS_INTRESOURCE(wc.lpszMenuName) ? "#" + std::to_string(LOWORD(wc.lpszMenuName))
                                                  : std::string(wc.lpszMenuName);
  // Extra class bytes are kept in slots of 8 bytes, rounded up: 12 bytes give (12 + 7) / 8 = 2
  // slots, and 0 bytes give none.
  c->extra.assign(static_cast<size_t>(c->clsExtra + 7) / 8, 0);
  c->atom = g_nextAtom++;
  Atoms()[c->atom] = key;
  Classes()[key] = c;
  return c;
}

}  // namespace

// Class names compare without regard to case, as the window manager does; an atom names its class.
std::string ClassKey(LPCSTR name) {
  if (!name) return {};
  if (IS_INTRESOURCE(name)) {
    auto it = Atoms().find(LOWORD(name));
    // An unknown atom still yields a key, "#" and its number, so callers need no separate error
    // case and their lookup simply finds nothing.
    return it == Atoms().end() ? "#" + std::to_string(LOWORD(name)) : it->second;
  }
  std::string key(name);
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

// Registers the predefined controls first, so they are found even before the program has
// registered a class. A null name gives an empty key, which Register refuses, so the result is
// null.
std::shared_ptr<WindowClass> FindClass(LPCSTR name) {
  RegisterBuiltinClasses();
  auto it = Classes().find(ClassKey(name));
  return it == Classes().end() ? nullptr : it->second;
}

void RegisterBuiltinClasses() {
  static bool done = false;
  if (done) return;
  // Set before the loop, so a call that came back here meanwhile would return at once instead of
  // registering twice.
  done = true;
  for (const BuiltinClass& b : BuiltinClasses()) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
    wc.lpfnWndProc = b.proc;
    wc.cbWndExtra = b.extraBytes;
    wc.lpszClassName = b.name;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // The result is used without a check, so each entry of the built-in table needs a procedure
    // and a name of its own.
    auto c = Register(wc);
    c->builtin = true;
    c->kind = b.kind;
    // A further, fixed atom for the same class, beside the one Register handed out.
    if (b.atom) Atoms()[b.atom] = ClassKey(b.name);
  }
}

}  // namespace user

using namespace user;

// Returns the class atom, or 0 with ERROR_CLASS_ALREADY_EXISTS or ERROR_INVALID_PARAMETER.
ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* wc) {
  // The predefined classes go in first, so a program class that reuses one of their names is
  // refused as already existing.
  RegisterBuiltinClasses();
  if (!wc || wc->cbSize != sizeof(WNDCLASSEXA)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto c = Register(*wc);
  return c ? c->atom : 0;
}

// Returns the class atom, or 0 with ERROR_CLASS_ALREADY_EXISTS or ERROR_INVALID_PARAMETER.
ATOM WINAPI RegisterClassA(const WNDCLASSA* wc) {
  RegisterBuiltinClasses();
  if (!wc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The older structure has no small icon, hence the null at the end; the rest is carried over so
  // both calls share Register.
  WNDCLASSEXA ex{sizeof(WNDCLASSEXA), wc->style, wc->lpfnWndProc, wc->cbClsExtra, wc->cbWndExtra,
                 wc->hInstance, wc->hIcon, wc->hCursor, wc->hbrBackground, wc->lpszMenuName,
                 wc->lpszClassName, nullptr};
  auto c = Register(ex);
  return c ? c->atom : 0;
}

// FALSE with ERROR_CLASS_DOES_NOT_EXIST, or ERROR_CLASS_HAS_WINDOWS while windows of it live.
BOOL WINAPI UnregisterClassA(LPCSTR name, HINSTANCE) {
  auto c = FindClass(name);
  // Predefined classes are reported as unknown, which keeps a program from removing them.
  if (!c || c->builtin) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  for (HWND h : TopLevelWindows()) {
    Window* w = Find(h);
    if (w && w->cls == c) {
      SetLastError(ERROR_CLASS_HAS_WINDOWS);
      return FALSE;
    }
  }
  Atoms().erase(c->atom);
  Classes().erase(ClassKey(name));
  return TRUE;
}

// FALSE with ERROR_CLASS_DOES_NOT_EXIST for an unknown class.
BOOL WINAPI GetClassInfoA(HINSTANCE, LPCSTR name, LPWNDCLASSA out) {
  auto c = FindClass(name);
  if (!c || !out) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  *out = WNDCLASSA{c->style, c->proc, c->clsExtra, c->wndExtra, c->instance, c->icon, c->cursor,
                   c->background, nullptr, c->name.c_str()};
  return TRUE;
}

// The class name's length copied (terminated), or 0 with ERROR_INVALID_WINDOW_HANDLE.
int WINAPI GetClassNameA(HWND hwnd, LPSTR buffer, int max) {
  Window* w = Find(hwnd);
  if (!w || !buffer || max <= 0) return 0;
  // A name that does not fit is cut and still counts: "Button" with max = 4 gives "But" and
  // returns 3.
  if (FAILED(StringCchCopyA(buffer, static_cast<size_t>(max), w->cls->name.c_str())) && max <= 1) return 0;
  return static_cast<int>(std::strlen(buffer));
}

// The value, or 0 with ERROR_INVALID_WINDOW_HANDLE / ERROR_INVALID_INDEX.
ULONG_PTR WINAPI GetClassLongPtrA(HWND hwnd, int index) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  // The values belong to the class and are shared by all its windows; hwnd only leads to it.
  WindowClass& c = *w->cls;
  switch (index) {
    case GCL_HCURSOR: return reinterpret_cast<ULONG_PTR>(c.cursor);
    case GCL_HICON: return reinterpret_cast<ULONG_PTR>(c.icon);
    case GCL_HICONSM: return reinterpret_cast<ULONG_PTR>(c.iconSmall);
    case GCL_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(c.background);
    case GCL_WNDPROC: return reinterpret_cast<ULONG_PTR>(c.proc);
    case GCL_STYLE: return c.style;
    case GCW_ATOM: return c.atom;
    default:
      // A non-negative index is a byte offset into the extra data: 0 to 7 read slot 0, and 8 reads
      // slot 1. The sign is tested first because -5 / 8 is 0 in C++ and would pass for slot 0.
      if (index >= 0 && static_cast<size_t>(index / 8) < c.extra.size()) return c.extra[index / 8];
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
  }
}

DWORD WINAPI GetClassLongA(HWND hwnd, int index) { return static_cast<DWORD>(GetClassLongPtrA(hwnd, index)); }

// The previous value, or 0 with ERROR_INVALID_WINDOW_HANDLE / ERROR_INVALID_INDEX.
ULONG_PTR WINAPI SetClassLongPtrA(HWND hwnd, int index, LONG_PTR value) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  WindowClass& c = *w->cls;
  // Read before the change, through the same index rules, so the caller can restore the value
  // later.
  ULONG_PTR old = GetClassLongPtrA(hwnd, index);
  switch (index) {
    case GCL_HCURSOR: c.cursor = reinterpret_cast<HCURSOR>(value); break;
    case GCL_HICON: c.icon = reinterpret_cast<HICON>(value); break;
    case GCL_HICONSM: c.iconSmall = reinterpret_cast<HICON>(value); break;
    case GCL_HBRBACKGROUND: c.background = reinterpret_cast<HBRUSH>(value); break;
    case GCL_WNDPROC: c.proc = reinterpret_cast<WNDPROC>(value); break;
    case GCL_STYLE: c.style = static_cast<UINT>(value); break;
    default:
      if (index >= 0 && static_cast<size_t>(index / 8) < c.extra.size()) {
        // Writes the whole 8-byte slot, whichever of its bytes the index names.
        c.extra[index / 8] = value;
        break;
      }
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
  }
  return old;
}

DWORD WINAPI SetClassLongA(HWND hwnd, int index, LONG value) {
  return static_cast<DWORD>(SetClassLongPtrA(hwnd, index, value));
}
