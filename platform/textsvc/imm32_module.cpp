// imm32.dll: an input context per window keeping its open and conversion status. No input
// method composes text on this platform, so composition and candidate queries find nothing.
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "imm.h"
#include "strsafe.h"
#include "testing/keyboard_layout_control.h"
#include "textsvc/text_service_modules.h"
#include "win_user.h"

namespace {

// Implements the imm32 calls over one process-wide table of input contexts, each known to callers
// by an opaque handle. A window gets its context the first time ImmGetContext or
// ImmAssociateContext asks about it, and the other calls look the handle up again and report
// failure when it is unknown. Open and conversion status are stored and read back unchanged in
// meaning, with no effect on typing. Calls that touch this table or the input method file names
// hold the one mutex in State(). Imm32Exports publishes the functions by name for the module
// table.
struct Context {
  INPUTCONTEXT fields{};
  int locks = 0;
};

// Handles are only keys into `contexts`, not addresses. Several windows may hold the same handle
// in `windows`, because ImmAssociateContext accepts any known one.
struct ImmState {
  std::recursive_mutex mutex;
  std::map<HIMC, std::unique_ptr<Context>> contexts;
  std::map<HWND, HIMC> windows;  // a window's context; null when disassociated
  uintptr_t next = 0x3000;
};

// Built on the first call, so other static initialisers can use it whatever their order.
ImmState& State() {
  static ImmState state;
  return state;
}

// The caller must hold the mutex. A null or unknown handle gives null, which is how the public
// functions validate their argument.
Context* Find(HIMC himc) {
  auto it = State().contexts.find(himc);
  return it == State().contexts.end() ? nullptr : it->second.get();
}

// The caller must hold the mutex. Handles step by 4 and are not reused: the first is 0x3000, the
// next 0x3004. The status fields start at zero, so a new context is closed.
HIMC NewContext(HWND owner) {
  ImmState& s = State();
  HIMC himc = reinterpret_cast<HIMC>(s.next);
  s.next += 4;
  auto c = std::make_unique<Context>();
  c->fields.hWnd = owner;
  s.contexts[himc] = std::move(c);
  return himc;
}

// Forgets windows that no longer exist, so that a recycled handle gets a fresh context.
HIMC* WindowSlot(HWND hWnd) {
  // The caller must hold the mutex and keep it while using the returned pointer, since a later
  // call may erase the entry it points into.
  if (!hWnd || !IsWindow(hWnd)) return nullptr;
  ImmState& s = State();
  for (auto stale = s.windows.begin(); stale != s.windows.end();)
    stale = IsWindow(stale->first) ? std::next(stale) : s.windows.erase(stale);
  // An entry holding null counts as found, so a disassociated window stays without a context
  // instead of being given a new one here.
  auto it = s.windows.find(hWnd);
  if (it == s.windows.end()) it = s.windows.emplace(hWnd, NewContext(hWnd)).first;
  return &it->second;
}

}  // namespace

HIMC WINAPI ImmGetContext(HWND hWnd) {
  std::lock_guard<std::recursive_mutex> lock(State().mutex);
  HIMC* slot = WindowSlot(hWnd);
  return slot ? *slot : nullptr;
}

BOOL WINAPI ImmReleaseContext(HWND hWnd, HIMC hIMC) {
  std::lock_guard<std::recursive_mutex> lock(State().mutex);
  // Only checks both handles. Contexts are not reference counted by ImmGetContext, so there is
  // nothing to free, and the context need not be the window's own.
  return hWnd && IsWindow(hWnd) && Find(hIMC) ? TRUE : FALSE;
}

HIMC WINAPI ImmAssociateContext(HWND hWnd, HIMC hIMC) {
  std::lock_guard<std::recursive_mutex> lock(State().mutex);
  HIMC* slot = WindowSlot(hWnd);
  // A null hIMC is allowed and disassociates the window; an unknown one is refused before the slot
  // changes. A null result can therefore mean failure or that the window had no context.
  if (!slot || (hIMC && !Find(hIMC))) return nullptr;
  HIMC previous = *slot;
  *slot = hIMC;
  return previous;
}

LPINPUTCONTEXT WINAPI ImmLockIMC(HIMC hIMC) {
  std::lock_guard<std::recursive_mutex> lock(State().mutex);
  Context* c = Find(hIMC);
  if (!c) return nullptr;
  // The count only pairs locks with unlocks and keeps no other caller out. The returned pointer
  // outlives the mutex, so the Context must stay at its address while a caller may use it.
  ++c->locks;
  return &c->fields;
}

BOOL WINAPI ImmUnlockIMC(HIMC hIMC) {
  std::lock_guard<std::recursive_mutex> lock(State().mutex);
  Context* c = Find(hIMC);
  // An unlock without a matching lock fails, which keeps the count from going below zero.
  if (!c || c->locks == 0) return FALSE;
  --c->locks;
  return TRUE;
}

LPVOID WINAPI ImmLockIMCC(HIMCC hIMCC) {
  (void)hIMCC;  // no context of this platform has components
  return nullptr;
}

BOOL WINAPI ImmUnlockIMCC(HIMCC hIMCC) {
  (void)hIMCC;
  return FALSE;
}

BOOL WINAPI ImmDisableTextFrameService(DWORD idThread) {
  (void)idThread;
  return TRUE;
}

namespace {
constexpr DWORD kStringIndexes = GCS_COMPREADSTR | GCS_COMPREADATTR | GCS_COMPREADCLAUSE |
                                 GCS_COMPSTR | GCS_COMPATTR | GCS_COMPCLAUSE | GCS_CURSORPOS |
                                 GCS_DELTASTART | GCS_RESULTREADSTR | GCS_RESULTREADCLAUSE |
                                 GCS_RESULTSTR | GCS_RESULTCLAUSE;

// Shared by the narrow and wide forms, since an empty string has the same length in both. Zero
// means no data, while a negative error means a bad context or index.
LONG CompositionString(HIMC hIMC, DWORD dwIndex) {
  std::lock_guard<std::recursive_mutex> lock(State().mutex);
  if (!Find(hIMC)) return IMM_ERROR_GENERAL;
  // Exactly one known index at a time; the composition is always empty.
  if (dwIndex == 0 || (dwIndex & ~kStringIndexes) || (dwIndex & (dwIndex - 1))) return IMM_ERROR_GENERAL;
  return 0;
}
}  // namespace

LONG WINAPI ImmGetCompositionStringA(HIMC hIMC, DWORD dwIndex, LPVOID lpBuf, DWORD dwBufLen) {
  (void)lpBuf;
  (void)dwBufLen;
  return CompositionString(hIMC, dwIndex);
}

LONG WINAPI ImmGetCompositionStringW(HIMC hIMC, DWORD dwIndex, LPVOID lpBuf, DWORD dwBufLen) {
  (void)lpBuf;
  (void)dwBufLen;
  return CompositionString(hIMC, dwIndex);
}

DWORD WINAPI ImmGetCandidateListA(HIMC hIMC, DWORD deIndex, LPCANDIDATELIST lpCandList,
                                  DWORD dwBufLen) {
  (void)hIMC;
  (void)deIndex;
  (void)lpCandList;
  (void)dwBufLen;
  return 0;
}

DWORD WINAPI ImmGetCandidateListW(HIMC hIMC, DWORD deIndex, LPCANDIDATELIST lpCandList,
                                  DWORD dwBufLen) {
  return ImmGetCandidateListA(hIMC, deIndex, lpCandList, dwBufLen);
}

BOOL WINAPI ImmGetOpenStatus(HIMC hIMC) {
  std::lock_guard<std::recursive_mutex> lock(State().mutex);
  Context* c = Find(hIMC);
  return c && c->fields.fOpen ? TRUE : FALSE;
}

BOOL WINAPI ImmSetOpenStatus(HIMC hIMC, BOOL fOpen) {
  std::lock_guard<std::recursive_mutex> lock(State().mutex);
  Context* c = Find(hIMC);
  if (!c) return FALSE;
  // Any non-zero value is stored as TRUE.
  c->fields.fOpen = fOpen ? TRUE : FALSE;
  return TRUE;
}

BOOL WINAPI ImmGetConversionStatus(HIMC hIMC, LPDWORD lpfdwConversion, LPDWORD lpfdwSentence) {
  std::lock_guard<std::recursive_mutex> lock(State().mutex);
  Context* c = Find(hIMC);
  if (!c) return FALSE;
  // Either output pointer may be null when the caller wants only the other value.
  if (lpfdwConversion) *lpfdwConversion = c->fields.fdwConversion;
  if (lpfdwSentence) *lpfdwSentence = c->fields.fdwSentence;
  return TRUE;
}

BOOL WINAPI ImmSetConversionStatus(HIMC hIMC, DWORD fdwConversion, DWORD fdwSentence) {
  std::lock_guard<std::recursive_mutex> lock(State().mutex);
  Context* c = Find(hIMC);
  if (!c) return FALSE;
  c->fields.fdwConversion = fdwConversion;
  c->fields.fdwSentence = fdwSentence;
  return TRUE;
}

HWND WINAPI ImmGetDefaultIMEWnd(HWND hWnd) {
  (void)hWnd;
  return nullptr;
}

namespace {
// The caller must hold the State() mutex, which guards this map too.
std::map<HKL, std::string>& ImeFiles() {
  static std::map<HKL, std::string> files;  // none unless a test gives a layout one
  return files;
}
}  // namespace

namespace platform::testing {
void SetInputMethodFile(HKL layout, const std::string& fileName) {
  std::lock_guard<std::recursive_mutex> lock(State().mutex);
  if (fileName.empty())
    ImeFiles().erase(layout);
  else
    ImeFiles()[layout] = fileName;
}
}  // namespace platform::testing

UINT WINAPI ImmGetIMEFileNameA(HKL hKL, LPSTR lpszFileName, UINT uBufLen) {
  std::lock_guard<std::recursive_mutex> lock(State().mutex);
  auto it = ImeFiles().find(hKL);
  // A registered name is not enough: the layout handle must also pass ImmIsIME, so a name given to
  // 0x04120412 is not reported.
  if (it == ImeFiles().end() || !ImmIsIME(hKL)) {
    if (lpszFileName && uBufLen) lpszFileName[0] = '\0';
    return 0;
  }
  const std::string& name = it->second;
  if (uBufLen == 0) return static_cast<UINT>(name.size());  // the size needed, without terminator
  // The terminator must fit as well. For a name of 5 characters, a length of 0 returns 5, a buffer
  // of 5 returns 0 and is left untouched, and a buffer of 6 is filled and returns 5.
  if (!lpszFileName || name.size() + 1 > uBufLen) return 0;
  StringCchCopyA(lpszFileName, uBufLen, name.c_str());
  return static_cast<UINT>(name.size());
}

UINT WINAPI ImmGetVirtualKey(HWND hWnd) {
  (void)hWnd;
  return 0;
}

BOOL WINAPI ImmNotifyIME(HIMC hIMC, DWORD dwAction, DWORD dwIndex, DWORD dwValue) {
  (void)dwAction;
  (void)dwIndex;
  (void)dwValue;
  std::lock_guard<std::recursive_mutex> lock(State().mutex);
  // The request itself is ignored; success means only that the context exists.
  return Find(hIMC) ? TRUE : FALSE;
}

BOOL WINAPI ImmSimulateHotKey(HWND hWnd, DWORD dwHotKeyID) {
  (void)hWnd;
  (void)dwHotKeyID;
  return FALSE;
}

BOOL WINAPI ImmIsIME(HKL hKL) {
  // Tests the top four bits of the low 32: 0xE0120412 gives 0xE and is an input method, 0x04120412
  // gives 0 and is not. The mask drops higher bits, so a sign-extended 64-bit handle gives the
  // same answer.
  return (reinterpret_cast<uintptr_t>(hKL) >> 28 & 0xF) == 0xE ? TRUE : FALSE;
}

namespace platform {

std::vector<ModuleExport> Imm32Exports() {
  // Casting to void* lets functions of different signatures share one table, so whoever fetches an
  // entry must cast it back to its exact type before calling.
  auto e = [](const char* name, auto fn) { return ModuleExport{name, reinterpret_cast<void*>(fn)}; };
  return {
      e("ImmLockIMC", &ImmLockIMC),
      e("ImmUnlockIMC", &ImmUnlockIMC),
      e("ImmLockIMCC", &ImmLockIMCC),
      e("ImmUnlockIMCC", &ImmUnlockIMCC),
      e("ImmDisableTextFrameService", &ImmDisableTextFrameService),
      // The unsuffixed names are the narrow forms.
      e("ImmGetCompositionString", &ImmGetCompositionStringA),
      e("ImmGetCompositionStringA", &ImmGetCompositionStringA),
      e("ImmGetCompositionStringW", &ImmGetCompositionStringW),
      e("ImmGetCandidateList", &ImmGetCandidateListA),
      e("ImmGetCandidateListA", &ImmGetCandidateListA),
      e("ImmGetCandidateListW", &ImmGetCandidateListW),
      e("ImmGetContext", &ImmGetContext),
      e("ImmReleaseContext", &ImmReleaseContext),
      e("ImmAssociateContext", &ImmAssociateContext),
      e("ImmGetOpenStatus", &ImmGetOpenStatus),
      e("ImmSetOpenStatus", &ImmSetOpenStatus),
      e("ImmGetConversionStatus", &ImmGetConversionStatus),
      e("ImmSetConversionStatus", &ImmSetConversionStatus),
      e("ImmGetDefaultIMEWnd", &ImmGetDefaultIMEWnd),
      e("ImmGetIMEFileNameA", &ImmGetIMEFileNameA),
      e("ImmGetVirtualKey", &ImmGetVirtualKey),
      e("ImmNotifyIME", &ImmNotifyIME),
      e("ImmSimulateHotKey", &ImmSimulateHotKey),
      e("ImmIsIME", &ImmIsIME),
  };
}

}  // namespace platform
