// The handle map between HWNDs and CWnd objects, the library's window procedure, and the
// window classes it registers.
#include <memory>
#include <string>
#include <unordered_map>

#include "mfc_internal.h"

namespace {

// Windows bound to objects through Attach. The map does not own the objects, and it is the one
// AfxWndProc consults to route messages.
std::unordered_map<HWND, CWnd*>& Permanent() {
  static std::unordered_map<HWND, CWnd*> map;
  return map;
}

// Wrappers made on demand by FromHandle for windows without an object of their own. This map owns
// them, and no messages are routed to them.
std::unordered_map<HWND, std::unique_ptr<CWnd>>& Temporary() {
  static std::unordered_map<HWND, std::unique_ptr<CWnd>> map;
  return map;
}

// The object whose window is being created: bound to the handle at its first message.
CWnd* g_pWndInit = nullptr;
// The message being handled, kept here rather than in the object: a handler may delete it.
MSG g_lastSentMsg = {};

}  // namespace

namespace mfc {

// Returns the outer message so that nested sends can unwind: the caller keeps it and puts it back
// when its own handling ends.
MSG SwapCurrentMessage(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  const MSG outer = g_lastSentMsg;
  g_lastSentMsg = MSG{};
  g_lastSentMsg.hwnd = hWnd;
  g_lastSentMsg.message = nMsg;
  g_lastSentMsg.wParam = wParam;
  g_lastSentMsg.lParam = lParam;
  return outer;
}

void RestoreCurrentMessage(const MSG& outer) { g_lastSentMsg = outer; }

void SetWindowBeingCreated(CWnd* pWnd) { g_pWndInit = pWnd; }

void FreeTemporaryWindows() {
  // Handles are cleared before the objects are deleted, so the CWnd destructor sees no window to
  // destroy. Pointers obtained earlier from FromHandle for these windows dangle afterwards.
  for (auto& [hwnd, wnd] : Temporary()) wnd->m_hWnd = nullptr;
  Temporary().clear();
}

LPCSTR WindowClassName() {
  static const char kName[] = "AfxWnd";
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc = {};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = AfxWndProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
    wc.lpszClassName = kName;
    // The flag is set only on success, so a failed registration is tried again at the next call.
    registered = RegisterClassA(&wc) != 0;
  }
  return kName;
}

LPCSTR FrameOrViewClassName(HICON hIcon) {
  // One class per icon, named after it, as each frame's icon lives in its class.
  static std::unordered_map<HICON, std::string> names;
  auto found = names.find(hIcon);
  if (found != names.end()) return found->second.c_str();
  // The map's size serves as a serial number: the first icon gets AfxFrameOrView0, the second
  // AfxFrameOrView1.
  std::string name = "AfxFrameOrView" + std::to_string(names.size());
  WNDCLASSA wc = {};
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = AfxWndProc;
  wc.hInstance = AfxGetInstanceHandle();
  wc.hIcon = hIcon;
  wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = name.c_str();
  RegisterClassA(&wc);
  // The returned pointer stays valid because entries are never erased and an unordered_map does
  // not move its elements when it grows.
  return names.emplace(hIcon, std::move(name)).first->second.c_str();
}

}  // namespace mfc

const MSG* PASCAL CWnd::GetCurrentMessage() { return &g_lastSentMsg; }

CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd) {
  auto found = Permanent().find(hWnd);
  return found == Permanent().end() ? nullptr : found->second;
}

// Repeated calls for one handle return the same wrapper until the temporary map is cleared.
CWnd* PASCAL CWnd::FromHandle(HWND hWnd) {
  if (!hWnd) return nullptr;
  if (CWnd* w = FromHandlePermanent(hWnd)) return w;
  auto& temp = Temporary()[hWnd];
  if (!temp) {
    temp = std::make_unique<CWnd>();
    temp->m_hWnd = hWnd;
  }
  return temp.get();
}

// Refuses a null handle or an object that already has a window, so an object is bound to one
// handle at a time.
BOOL CWnd::Attach(HWND hWndNew) {
  if (!hWndNew || m_hWnd) return FALSE;
  m_hWnd = hWndNew;
  Permanent()[hWndNew] = this;
  return TRUE;
}

HWND CWnd::Detach() {
  HWND h = m_hWnd;
  if (h) {
    auto found = Permanent().find(h);
    if (found != Permanent().end() && found->second == this) Permanent().erase(found);
  }
  m_hWnd = nullptr;
  return h;
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
  // The slot is emptied before the message is dispatched, so a child window created by a handler
  // cannot be bound to its parent's object.
  if (!pWnd && g_pWndInit) {
    pWnd = g_pWndInit;
    g_pWndInit = nullptr;
    pWnd->Attach(hWnd);
  }
  if (!pWnd) return DefWindowProcA(hWnd, nMsg, wParam, lParam);

  const MSG outer = mfc::SwapCurrentMessage(hWnd, nMsg, wParam, lParam);
  LRESULT result = pWnd->WindowProc(nMsg, wParam, lParam);
  g_lastSentMsg = outer;
  // The last message of a window. The handle is unbound and the main window pointer cleared before
  // PostNcDestroy, which may delete the object and therefore comes last.
  if (nMsg == WM_NCDESTROY) {
    pWnd->Detach();
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == pWnd) {
      app->m_pMainWnd = nullptr;
      PostQuitMessage(0);
    }
    pWnd->PostNcDestroy();
  }
  return result;
}
