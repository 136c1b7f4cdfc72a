// Data exchange between a dialog's members and its controls.
#include <cstdio>
#include <cstdlib>

#include "mfc_internal.h"

// Moves values between a dialog's controls and its members, with m_bSaveAndValidate choosing the
// direction. Each DDX_Text call first looks up its control, which is remembered so that Fail can
// put the focus back on it. A missing control, or text that does not start with a number, ends the
// exchange with an exception.
HWND CDataExchange::PrepareCtrl(int nIDC) {
  HWND h = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
  if (!h) AfxThrowNotSupportedException();
  m_idLastControl = h;
  return h;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) { return PrepareCtrl(nIDC); }

void CDataExchange::Fail() {
  if (m_idLastControl) ::SetFocus(m_idLastControl);
  AfxThrowNotSupportedException();
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  HWND h = pDX->PrepareEditCtrl(nIDC);
  if (!pDX->m_bSaveAndValidate) {
    ::SetWindowTextA(h, value);
    return;
  }
  const int n = ::GetWindowTextLengthA(h);
  if (n <= 0) {
    value.Empty();
    return;
  }
  LPSTR buffer = value.GetBufferSetLength(n);
  // The size passed includes the terminator, which n does not count.
  const int got = ::GetWindowTextA(h, buffer, n + 1);
  value.ReleaseBuffer(got > 0 ? got : 0);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
  HWND h = pDX->PrepareEditCtrl(nIDC);
  if (!pDX->m_bSaveAndValidate) {
    char text[32];
    std::snprintf(text, sizeof text, "%d", value);
    ::SetWindowTextA(h, text);
    return;
  }
  char text[64] = {0};
  ::GetWindowTextA(h, text, int(sizeof text));
  char* end = nullptr;
  const long parsed = std::strtol(text, &end, 10);
  // With no digits strtol leaves end at text, so "abc" fails while "12abc" gives 12.
  if (end == text) pDX->Fail();
  value = int(parsed);
}
