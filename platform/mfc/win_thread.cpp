// The message loop: idle passes with a rising count while the queue is empty, a message that
// is not idle-neutral starting the count again, and pre-translation through the windows.
#include "mfc_internal.h"

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

#ifndef WM_SYSTIMER
#define WM_SYSTIMER 0x0118  // the caret's blink timer
#endif

BOOL CWinThread::PreTranslateMessage(MSG* pMsg) {
  // From the window the message is for up through its parents, as dialogs and frames each
  // have their keys (accelerators, dialog navigation) to offer.
  for (HWND h = pMsg->hwnd; h; h = ::GetParent(h)) {
    CWnd* w = CWnd::FromHandlePermanent(h);
    if (w && w->PreTranslateMessage(pMsg)) return TRUE;
  }
  if (m_pMainWnd && m_pMainWnd->m_hWnd && (!pMsg->hwnd || !IsChild(m_pMainWnd->m_hWnd, pMsg->hwnd)) &&
      pMsg->hwnd != m_pMainWnd->m_hWnd)
    return m_pMainWnd->PreTranslateMessage(pMsg);
  return FALSE;
}

BOOL CWinThread::PumpMessage() {
  if (!GetMessageA(&m_msgCur, NULL, 0, 0)) return FALSE;
  if (!PreTranslateMessage(&m_msgCur)) {
    TranslateMessage(&m_msgCur);
    DispatchMessageA(&m_msgCur);
  }
  return TRUE;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg) {
  if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
    // A mouse move that does not move the mouse changes nothing.
    if (m_nMsgLast == pMsg->message && m_ptCursorLast.x == pMsg->pt.x &&
        m_ptCursorLast.y == pMsg->pt.y)
      return FALSE;
    m_ptCursorLast = pMsg->pt;
    m_nMsgLast = pMsg->message;
    return TRUE;
  }
  return pMsg->message != WM_PAINT && pMsg->message != WM_SYSTIMER;
}

BOOL CWinThread::OnIdle(LONG lCount) {
  if (lCount >= 1) mfc::FreeTemporaryWindows();
  return lCount < 1;
}

int CWinThread::Run() {
  BOOL idle = TRUE;
  LONG idleCount = 0;
  for (;;) {
    while (idle && !PeekMessageA(&m_msgCur, NULL, 0, 0, PM_NOREMOVE)) {
      if (!OnIdle(idleCount++)) idle = FALSE;
    }
    do {
      if (!PumpMessage()) return ExitInstance();
      if (IsIdleMessage(&m_msgCur)) {
        idle = TRUE;
        idleCount = 0;
      }
    } while (PeekMessageA(&m_msgCur, NULL, 0, 0, PM_NOREMOVE));
  }
}

int CWinThread::ExitInstance() { return int(m_msgCur.wParam); }
