// CWnd: creation through the library's window procedure, message-map dispatch of window
// messages, and thin members over the window manager's calls.
#include "mfc_internal.h"

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

namespace mfc {
void SetWindowBeingCreated(CWnd* pWnd);
}

CWnd::CWnd() : m_hWnd(nullptr) {}

// An object and its window have separate lives. A temporary wrapper made by FromHandle is not in
// the permanent map, so it fails this test and discarding it leaves the window in place.
CWnd::~CWnd() {
  if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
    // Destroyed as an object while its window lives: the window goes too, unbound first so
    // that no message reaches the half-destroyed object.
    HWND h = Detach();
    ::DestroyWindow(h);
  }
}

// Corners become a position and a size: (10, 20, 110, 70) gives x 10, y 20, width 100, height 50.
// For a child window the menu argument carries the control ID, hence the cast of nID.
BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, void* pContext) {
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top,
                  pParentWnd ? pParentWnd->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), pContext);
}

// With a class served by AfxWndProc, the object is bound inside CreateWindowExA, at the window's
// first message, so m_hWnd is already set when WM_CREATE is handled.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                    LPVOID lpParam) {
  CREATESTRUCT cs = {};
  cs.dwExStyle = dwExStyle;
  cs.lpszClass = lpszClassName;
  cs.lpszName = lpszWindowName;
  cs.style = LONG(dwStyle);
  cs.x = x;
  cs.y = y;
  cs.cx = nWidth;
  cs.cy = nHeight;
  cs.hwndParent = hWndParent;
  cs.hMenu = nIDorHMenu;
  cs.hInstance = AfxGetInstanceHandle();
  cs.lpCreateParams = lpParam;
  // The structure goes by reference and the creation call reads its arguments back from it, so an
  // override can change class, style or position. A refusal still runs PostNcDestroy, so an object
  // that deletes itself there is released though no window was made.
  if (!PreCreateWindow(cs)) {
    PostNcDestroy();
    return FALSE;
  }
  mfc::SetWindowBeingCreated(this);
  HWND h = CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, DWORD(cs.style), cs.x, cs.y,
                           cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance,
                           cs.lpCreateParams);
  // Empties the slot if no message consumed it, as when the class is unknown; otherwise the next
  // unbound window to reach AfxWndProc would be attached to this object.
  mfc::SetWindowBeingCreated(nullptr);
  if (!h) {
    // A window that failed during WM_CREATE has already been through PostNcDestroy.
    return FALSE;
  }
  return TRUE;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (!cs.lpszClass) cs.lpszClass = mfc::WindowClassName();
  return TRUE;
}

// AfxWndProc handles WM_NCDESTROY before the inner call returns, and PostNcDestroy may delete the
// object there, so no member is read afterwards.
BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  return ::DestroyWindow(m_hWnd);
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// The place for an override to delete the object: AfxWndProc has detached the handle by then and
// does not touch the object again.
void CWnd::PostNcDestroy() {}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam);
  // Menus (code 0) and accelerators (code 1) come without a control: both are commands.
  const int nCode = lParam == 0 ? CN_COMMAND : HIWORD(wParam);
  // A button click has code 0, equal to CN_COMMAND, so it is routed as a command too. Other
  // control notifications are left to the default procedure.
  if (nCode != CN_COMMAND) return FALSE;
  return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

// FALSE means unhandled and makes WindowProc call DefWindowProc. WM_COMMAND is split off first
// because it is routed by ID through OnCmdMsg, not by message number.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT result = 0;
  if (message == WM_COMMAND) {
    if (!OnCommand(wParam, lParam)) return FALSE;
    if (pResult) *pResult = 0;
    return TRUE;
  }
  const AFX_MSGMAP_ENTRY* entry = nullptr;
  // The search starts at the most derived class and stops at the first match, so a derived entry
  // hides a base entry for the same message.
  for (const AFX_MSGMAP* map = GetMessageMap(); map && !entry;
       map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nSig != AfxSig_end; ++e) {
      if (e->nMessage == message && message != WM_COMMAND) {
        entry = e;
        break;
      }
    }
  }
  if (!entry) return FALSE;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcast-function-type"
  // Entries store their handlers under one generic pointer type, and nSig selects the real
  // signature to cast back to. It must agree with the handler, or the call passes the wrong
  // arguments.
  switch (entry->nSig) {
    case AfxSig_is:
      result = (this->*reinterpret_cast<int (CWnd::*)(LPCREATESTRUCT)>(entry->pfn))(
          reinterpret_cast<LPCREATESTRUCT>(lParam));
      break;
    // The casts to short keep the sign: a low word of 0xFFF0 arrives as -16, not 65520.
    case AfxSig_vwii:
      (this->*reinterpret_cast<void (CWnd::*)(UINT, int, int)>(entry->pfn))(
          UINT(wParam), short(LOWORD(lParam)), short(HIWORD(lParam)));
      break;
    case AfxSig_vv:
      (this->*reinterpret_cast<void (CWnd::*)()>(entry->pfn))();
      break;
    case AfxSig_lwl:
      result = (this->*reinterpret_cast<LRESULT (CWnd::*)(WPARAM, LPARAM)>(entry->pfn))(wParam,
                                                                                        lParam);
      break;
    default:
      return FALSE;
  }
#pragma GCC diagnostic pop
  if (pResult) *pResult = result;
  return TRUE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pfnSuper) return CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

// Takes the message from the record kept by AfxWndProc, so changes a handler makes to its own
// parameters are not passed on. It is meaningful only while a message is being handled.
LRESULT CWnd::Default() {
  const MSG* msg = GetCurrentMessage();
  return DefWindowProc(msg->message, msg->wParam, msg->lParam);
}

int CWnd::OnCreate(LPCREATESTRUCT) { return int(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::PostMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, NULL, bErase); }

// A failed call yields an empty rectangle, so the caller does not read uninitialised values.
void CWnd::GetClientRect(LPRECT lpRect) const {
  if (!::GetClientRect(m_hWnd, lpRect)) *lpRect = RECT{0, 0, 0, 0};
}

void CWnd::GetWindowRect(LPRECT lpRect) const {
  if (!::GetWindowRect(m_hWnd, lpRect)) *lpRect = RECT{0, 0, 0, 0};
}

BOOL CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
  return ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::SetWindowText(LPCSTR lpszString) { ::SetWindowTextA(m_hWnd, lpszString); }

int CWnd::GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const {
  return ::GetWindowTextA(m_hWnd, lpszStringBuf, nMaxCount);
}

void CWnd::GetWindowText(CString& rString) const {
  const int n = ::GetWindowTextLengthA(m_hWnd);
  if (n <= 0) {
    rString.Empty();
    return;
  }
  LPSTR buffer = rString.GetBufferSetLength(n);
  // The count includes the terminating null, hence n + 1. The text copied can be shorter than the
  // length reported, so the string is cut to what was received.
  const int got = ::GetWindowTextA(m_hWnd, buffer, n + 1);
  rString.ReleaseBuffer(got > 0 ? got : 0);
}

// The result may be a temporary wrapper, which lasts only until FreeTemporaryWindows runs, so
// callers should not store it.
CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
  RECT self, over;
  if (!::GetWindowRect(m_hWnd, &self)) return;
  HWND owner = pAlternateOwner ? pAlternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
  if (!owner || !::GetWindowRect(owner, &over)) {
    over = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  const int w = self.right - self.left, h = self.bottom - self.top;
  // With an owner from 100 to 900 and a window 300 wide, x is 100 + (800 - 300) / 2 = 350. A
  // window wider than the owner gets a negative offset and overhangs both sides.
  const int x = over.left + ((over.right - over.left) - w) / 2;
  const int y = over.top + ((over.bottom - over.top) - h) / 2;
  ::SetWindowPos(m_hWnd, NULL, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int CWnd::MessageBox(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType) {
  return ::MessageBoxA(m_hWnd, lpszText, lpszCaption ? lpszCaption : AfxGetAppName(), nType);
}
