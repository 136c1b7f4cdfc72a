// The thread's message queue: posting, sending, reading (with the toolkit pumped underneath),
// painting and timers.
#include "user/message_queue.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <string>
#include <vector>

#include "native/native_app.h"
#include "user/input_state.h"
#include "user/window_internal.h"
#include "windows.h"

namespace user {
namespace {

// Holds posted messages in a deque and hands them to the program's loop, making WM_QUIT, WM_PAINT
// and WM_TIMER on demand from a flag, the windows' paint marks and a timer list. GetMessageA and
// PeekMessageA first pump the toolkit, then ask Peek, which tries posted messages, quit, paint and
// timers in that order. The loop then passes the message to TranslateMessage, which may put a
// character at the front, and to DispatchMessageA, which reaches the window procedure through
// Send. The shared state has no locks, so it all belongs on one thread.
std::deque<MSG>& Queue() {
  static auto* q = new std::deque<MSG>;
  return *q;
}
// Quit is a flag, not a queue entry, so matching posted messages are read before WM_QUIT no matter
// when PostQuitMessage ran.
bool g_quit = false;
int g_quitCode = 0;
MSG g_last{};
int g_sendDepth = 0;

struct Timer {
  HWND hwnd;
  UINT_PTR id;
  UINT elapse;
  TIMERPROC proc;
  std::chrono::steady_clock::time_point due;
};
std::vector<Timer>& Timers() {
  static auto* t = new std::vector<Timer>;
  return *t;
}

// Steady-clock milliseconds cut to 32 bits, so the value wraps after about 49.7 days; compare two
// times by unsigned subtraction.
DWORD Now() {
  using namespace std::chrono;
  return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool InRange(UINT msg, UINT lo, UINT hi) { return (lo == 0 && hi == 0) || (msg >= lo && msg <= hi); }

bool ForWindow(HWND target, HWND filter) {
  if (!filter) return true;
  if (filter == reinterpret_cast<HWND>(static_cast<intptr_t>(-1))) return target == nullptr;
  return target == filter || IsChild(filter, target);
}

bool TakeQueued(MSG* out, HWND filter, UINT lo, UINT hi, bool remove) {
  auto& q = Queue();
  for (auto it = q.begin(); it != q.end(); ++it) {
    if (it->hwnd && !IsWindow(it->hwnd)) continue;  // dropped below
    if (!ForWindow(it->hwnd, filter) || !InRange(it->message, lo, hi)) continue;
    *out = *it;
    if (remove) q.erase(it);
    return true;
  }
  return false;
}

// Walks each visible tree with a stack, parent before children; a hidden window hides its whole
// subtree. The paint mark is left set, so WM_PAINT keeps coming back until BeginPaint or
// ValidateRect clears it.
bool TakePaint(MSG* out, HWND filter, UINT lo, UINT hi) {
  if (!InRange(WM_PAINT, lo, hi)) return false;
  for (HWND top : TopLevelWindows()) {
    std::vector<HWND> pending{top};
    while (!pending.empty()) {
      HWND h = pending.back();
      pending.pop_back();
      Window* w = Find(h);
      if (!w || !w->visible) continue;
      if (w->needsPaint && ForWindow(h, filter)) {
        *out = MSG{h, WM_PAINT, 0, 0, Now(), {}};
        return true;
      }
      pending.insert(pending.end(), w->children.begin(), w->children.end());
    }
  }
  return false;
}

bool TakeTimer(MSG* out, HWND filter, UINT lo, UINT hi, bool remove) {
  if (!InRange(WM_TIMER, lo, hi)) return false;
  auto now = std::chrono::steady_clock::now();
  for (Timer& t : Timers()) {
    if (t.due > now || !ForWindow(t.hwnd, filter)) continue;
    *out = MSG{t.hwnd, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc), Now(), {}};
    // Counting from now rather than from the old due time merges missed ticks: a 100 ms timer read
    // 350 ms late gives one message, and the next falls due 100 ms after that read.
    if (remove) t.due = now + std::chrono::milliseconds(t.elapse);
    return true;
  }
  return false;
}

// The timeout for PumpNative: -1 when there are no timers, and 0 for a timer overdue by a
// millisecond or more. The cast cuts fractions off, so 1 is added: 4.6 ms left becomes 5, and the
// wait does not end just before the timer is due.
int MsUntilNextTimer() {
  if (Timers().empty()) return -1;
  auto now = std::chrono::steady_clock::now();
  auto next = Timers().front().due;
  for (const Timer& t : Timers()) next = std::min(next, t.due);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count();
  return ms < 0 ? 0 : static_cast<int>(ms) + 1;
}

bool Peek(MSG* msg, HWND filter, UINT lo, UINT hi, bool remove) {
  // Messages for windows that are gone are dropped, never delivered.
  auto& q = Queue();
  for (auto it = q.begin(); it != q.end();) {
    if (it->hwnd && !IsWindow(it->hwnd)) it = q.erase(it);
    else ++it;
  }
  if (TakeQueued(msg, filter, lo, hi, remove)) {
    if (remove) NoteMessageRead(*msg);
    return true;
  }
  // A window filter does not hold back WM_QUIT, but a message range can. Removing it clears the
  // flag, so it is seen once and a nested loop must post it again.
  if (g_quit && InRange(WM_QUIT, lo, hi)) {
    *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(g_quitCode), 0, Now(), {}};
    if (remove) g_quit = false;
    return true;
  }
  if (TakePaint(msg, filter, lo, hi)) return true;
  return TakeTimer(msg, filter, lo, hi, remove);
}

}  // namespace

void Post(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  POINT pt{};
  GetCursorPos(&pt);
  Queue().push_back(MSG{hwnd, msg, wParam, lParam, Now(), pt});
  native::Wake();
}

// Runs the procedure before returning, with no trip through the queue. The procedure may destroy
// windows, so a caller must look up its Window pointers again afterwards.
LRESULT Send(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto hold = Hold(hwnd);
  if (!hold || hold->destroyed || !hold->proc) return 0;
  ++g_sendDepth;
  LRESULT r = CallWindowProcA(hold->proc, hwnd, msg, wParam, lParam);
  --g_sendDepth;
  return r;
}

void DropMessagesFor(HWND hwnd) {
  auto& q = Queue();
  for (auto it = q.begin(); it != q.end();) {
    if (it->hwnd == hwnd) it = q.erase(it);
    else ++it;
  }
  // The window's timers go too; otherwise they would keep falling due for a dead handle.
  auto& t = Timers();
  for (auto it = t.begin(); it != t.end();) {
    if (it->hwnd == hwnd) it = t.erase(it);
    else ++it;
  }
}

void PumpNative(bool wait, int timeoutMs) {
  native::ProcessEvents(wait, timeoutMs);
  CheckAppActivation();
}

bool ModalStep(HWND dialog) {
  MSG msg;
  // GetMessageA's -1 cannot occur here, as the filter is null and msg is not, so a false result
  // means WM_QUIT. Posting it again lets the outer loops end as well.
  if (!GetMessageA(&msg, nullptr, 0, 0)) {
    PostQuitMessage(static_cast<int>(msg.wParam));
    return false;
  }
  // IsWindow is asked on each pass because an earlier message may have destroyed the dialog. A
  // message the dialog handles must not be dispatched a second time.
  if (dialog && IsWindow(dialog) && IsDialogMessageA(dialog, &msg)) return true;
  TranslateMessage(&msg);
  DispatchMessageA(&msg);
  return true;
}

void QueueFront(const MSG& msg) { Queue().push_front(msg); }

}  // namespace user

using namespace user;

// FALSE with ERROR_INVALID_WINDOW_HANDLE. A null window posts a thread message.
BOOL WINAPI PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (hwnd && hwnd != HWND_BROADCAST && !Find(hwnd)) return FALSE;
  if (hwnd == HWND_BROADCAST) {
    for (HWND h : TopLevelWindows()) Post(h, msg, wParam, lParam);
    return TRUE;
  }
  Post(hwnd, msg, wParam, lParam);
  return TRUE;
}

BOOL WINAPI PostThreadMessageA(DWORD, UINT msg, WPARAM wParam, LPARAM lParam) {
  Post(nullptr, msg, wParam, lParam);
  return TRUE;
}

void WINAPI PostQuitMessage(int code) {
  g_quit = true;
  g_quitCode = code;
  native::Wake();
}

// The procedure's result; 0 with ERROR_INVALID_WINDOW_HANDLE for a window that is gone (harmless).
LRESULT WINAPI SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (hwnd == HWND_BROADCAST) {
    for (HWND h : TopLevelWindows()) Send(h, msg, wParam, lParam);
    return 0;
  }
  if (!Find(hwnd)) return 0;
  return Send(hwnd, msg, wParam, lParam);
}

// Pumps the toolkit without waiting. TRUE when a message was found.
BOOL WINAPI PeekMessageA(LPMSG msg, HWND hwnd, UINT lo, UINT hi, UINT flags) {
  if (!msg) return FALSE;
  PumpNative(false);
  // Must follow the pump, which is where a menu-enter event marks the menu as open.
  WaitWhileMenuOpen();
  if (!Peek(msg, hwnd, lo, hi, (flags & PM_REMOVE) != 0)) return FALSE;
  g_last = *msg;
  return TRUE;
}

// Waits in the toolkit's loop until a message arrives. FALSE for WM_QUIT, -1 with
// ERROR_INVALID_WINDOW_HANDLE for a bad filter window.
BOOL WINAPI GetMessageA(LPMSG msg, HWND hwnd, UINT lo, UINT hi) {
  if (!msg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  // Callers must tell -1 from TRUE, since both count as true in a plain while loop.
  if (hwnd && !Find(hwnd)) return -1;
  PumpNative(false);
  WaitWhileMenuOpen();
  while (!Peek(msg, hwnd, lo, hi, true)) PumpNative(true, MsUntilNextTimer());
  g_last = *msg;
  return msg->message != WM_QUIT;
}

BOOL WINAPI WaitMessage() {
  MSG msg;
  PumpNative(false);
  while (!Peek(&msg, nullptr, 0, 0, false)) PumpNative(true, MsUntilNextTimer());
  return TRUE;
}

DWORD WINAPI GetMessageTime() { return g_last.time; }
DWORD WINAPI GetMessagePos() { return static_cast<DWORD>(MAKELONG(g_last.pt.x, g_last.pt.y)); }
BOOL WINAPI InSendMessage() { return FALSE; }  // one thread: nothing is sent from another

DWORD WINAPI GetQueueStatus(UINT flags) {
  DWORD status = 0;
  for (const MSG& m : Queue()) {
    // WM_MOUSEMOVE must be tested before the mouse range, which starts with it.
    if (m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST) status |= QS_KEY;
    else if (m.message == WM_MOUSEMOVE) status |= QS_MOUSEMOVE;
    else if (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) status |= QS_MOUSEBUTTON;
    else status |= QS_POSTMESSAGE;
  }
  MSG paint;
  if (TakePaint(&paint, nullptr, 0, 0)) status |= QS_PAINT;
  return (status & flags) | ((status & flags) << 16);
}

// WM_CHAR (WM_SYSCHAR with Alt) for keys that make a character; TRUE when one was made.
BOOL WINAPI TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  int vk = static_cast<int>(msg->wParam & 0xFF);
  bool shift = GetKeyState(VK_SHIFT) < 0, control = GetKeyState(VK_CONTROL) < 0;
  bool caps = GetKeyState(VK_CAPITAL) & 1;
  int ch = 0;
  // Letter key codes equal the capital's ASCII code. Control+C gives 67 - 65 + 1 = 3; otherwise
  // Shift and Caps Lock cancel each other, and adding 32 makes the small letter, 65 to 97.
  if (vk >= 'A' && vk <= 'Z') ch = control ? vk - 'A' + 1 : (shift != caps) ? vk : vk + 32;
  else if (vk >= '0' && vk <= '9' && !control) ch = shift ? ")!@#$%^&*("[vk - '0'] : vk;
  else if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) ch = '0' + vk - VK_NUMPAD0;
  else if (vk == VK_SPACE || vk == VK_RETURN || vk == VK_TAB || vk == VK_ESCAPE) ch = vk;
  else if (vk == VK_BACK) ch = control ? 0x7F : 0x08;
  else if (!control) {
    static const struct { int vk; char plain, shifted; } kPunct[] = {
        {VK_OEM_1, ';', ':'}, {VK_OEM_PLUS, '=', '+'}, {VK_OEM_COMMA, ',', '<'},
        {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},
        {VK_OEM_3, '`', '~'}, {VK_OEM_4, '[', '{'}, {VK_OEM_5, '\\', '|'},
        {VK_OEM_6, ']', '}'}, {VK_OEM_7, '\'', '"'}, {VK_MULTIPLY, '*', '*'},
        {VK_ADD, '+', '+'}, {VK_SUBTRACT, '-', '-'}, {VK_DECIMAL, '.', '.'}, {VK_DIVIDE, '/', '/'}};
    for (auto& p : kPunct)
      if (p.vk == vk) ch = shift ? p.shifted : p.plain;
  }
  if (!ch) return FALSE;
  UINT charMsg = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  // Goes to the front so the character is read before keys already waiting behind this one, and
  // keeps the key's time and position.
  QueueFront(MSG{msg->hwnd, charMsg, static_cast<WPARAM>(ch), msg->lParam, msg->time, msg->pt});
  return TRUE;
}

// The procedure's result; 0 for a window that is gone (the message is dropped).
LRESULT WINAPI DispatchMessageA(const MSG* msg) {
  if (!msg) return 0;
  // A timer with a callback skips the window procedure, so this also serves timers without a
  // window.
  if (msg->message == WM_TIMER && msg->lParam) {
    reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, Now());
    return 0;
  }
  if (!msg->hwnd || !IsWindow(msg->hwnd)) return 0;
  LRESULT r = Send(msg->hwnd, msg->message, msg->wParam, msg->lParam);
  // A WM_PAINT the procedure did not validate would come back at once; the default validates.
  return r;
}

// The timer id, or 0 with ERROR_INVALID_WINDOW_HANDLE.
UINT_PTR WINAPI SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  if (hwnd && !Find(hwnd)) return 0;
  static UINT_PTR nextId = 0x7000;
  if (!hwnd) id = nextId++;
  // At least 10 ms, so a timer set with 0 is not due again at every read.
  elapse = std::max<UINT>(elapse, 10);
  auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds(elapse);
  for (Timer& t : Timers()) {
    if (t.hwnd == hwnd && t.id == id) {
      t = Timer{hwnd, id, elapse, proc, due};
      return id;
    }
  }
  Timers().push_back(Timer{hwnd, id, elapse, proc, due});
  native::Wake();
  return id == 0 ? 1 : id;
}

// FALSE when there is no such timer.
BOOL WINAPI KillTimer(HWND hwnd, UINT_PTR id) {
  auto& t = Timers();
  for (auto it = t.begin(); it != t.end(); ++it) {
    // SetTimer keeps each pair of window and id unique, so the first match is the only one.
    if (it->hwnd == hwnd && it->id == id) {
      t.erase(it);
      return TRUE;
    }
  }
  return FALSE;
}

UINT WINAPI RegisterWindowMessageA(LPCSTR name) {
  static std::vector<std::string> names;
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Names are only appended, so an id stays the same for the whole run; the third name registered
  // gets 0xC002.
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<UINT>(0xC000 + i);
  names.push_back(name);
  return static_cast<UINT>(0xC000 + names.size() - 1);
}
