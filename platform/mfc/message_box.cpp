// AfxMessageBox: owned by the main window, captioned with the application's title, with the
// icon the library chooses when the caller named none.
#include "mfc_internal.h"

#ifndef MB_ICONMASK
#define MB_ICONMASK 0x000000F0L
#endif
#ifndef MB_TYPEMASK
#define MB_TYPEMASK 0x0000000FL
#endif

namespace {

UINT g_lastHelpContext = 0;

}  // namespace

int AFXAPI AfxMessageBox(LPCSTR lpszText, UINT nType, UINT nIDHelp) {
  if ((nType & MB_ICONMASK) == 0) {
    const UINT buttons = nType & MB_TYPEMASK;
    nType |= (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) ? MB_ICONQUESTION
                                                                : MB_ICONEXCLAMATION;
  }
  g_lastHelpContext = nIDHelp;
  CWnd* main = AfxGetMainWnd();
  HWND owner = main ? main->m_hWnd : nullptr;
  return ::MessageBoxA(owner, lpszText ? lpszText : "", AfxGetAppName(), nType);
}

int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
  CString text;
  text.LoadString(nIDPrompt);
  return AfxMessageBox(text, nType, nIDHelp == UINT(-1) ? nIDPrompt : nIDHelp);
}

UINT AFXAPI AfxGetLastMessageBoxHelpContext() { return g_lastHelpContext; }
