// CDialog: modal and modeless dialogs from a template resource, the default initialisation,
// OK and Cancel, and commands routed through the dialog's message map.
#include "mfc_internal.h"

// Runs dialogs from template resources, modal through DoModal and modeless through Create. Both
// pass the CDialog as the creation parameter, and AfxDlgProc attaches it to the window at
// WM_INITDIALOG; later messages find it by its handle. OnInitDialog fills the controls and OnOK
// reads them back, both through UpdateData and DoDataExchange. m_bModal is set before the window
// exists, since it decides how EndDialog closes it and whether PostNcDestroy runs.
IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
END_MESSAGE_MAP()

namespace {

LPCDLGTEMPLATEA FindTemplate(LPCSTR name) {
  HINSTANCE inst = AfxGetResourceHandle();
  HRSRC found = FindResourceA(inst, name, RT_DIALOG);
  if (!found) return nullptr;
  HGLOBAL loaded = LoadResource(inst, found);
  // The locked resource belongs to its module, so callers do not free it.
  return loaded ? static_cast<LPCDLGTEMPLATEA>(LockResource(loaded)) : nullptr;
}

}  // namespace

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCEA(nIDTemplate)),
      m_nIDHelp(nIDTemplate),
      m_pParentWnd(pParentWnd) {}

CDialog::CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() {
  if (m_hWnd) DestroyWindow();
}

INT_PTR CDialog::DoModal() {
  LPCDLGTEMPLATEA tmpl = FindTemplate(m_lpszTemplateName);
  if (!tmpl) return -1;
  CWnd* parent = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
  HWND owner = parent ? parent->m_hWnd : nullptr;
  m_bModal = true;
  const INT_PTR result = DialogBoxIndirectParamA(AfxGetInstanceHandle(), tmpl, owner, AfxDlgProc,
                                                 reinterpret_cast<LPARAM>(this));
  m_bModal = false;
  // AfxDlgProc detaches at WM_NCDESTROY; this covers a handle still attached when the box returns.
  if (m_hWnd) Detach();
  return result;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
  LPCDLGTEMPLATEA tmpl = FindTemplate(MAKEINTRESOURCEA(nIDTemplate));
  if (!tmpl) return FALSE;
  m_pParentWnd = pParentWnd;
  HWND owner = pParentWnd ? pParentWnd->m_hWnd
                          : (AfxGetMainWnd() ? AfxGetMainWnd()->m_hWnd : nullptr);
  m_bModal = false;
  HWND h = CreateDialogIndirectParamA(AfxGetInstanceHandle(), tmpl, owner, AfxDlgProc,
                                      reinterpret_cast<LPARAM>(this));
  return h != nullptr;
}

void CDialog::EndDialog(int nResult) {
  if (!m_hWnd) return;
  // A modal dialog has to leave through ::EndDialog, which stops the loop inside
  // DialogBoxIndirectParamA and supplies DoModal's result. A modeless one has no such loop, and
  // nResult is dropped.
  if (m_bModal)
    ::EndDialog(m_hWnd, nResult);
  else
    DestroyWindow();
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  try {
    DoDataExchange(&dx);
  } catch (CException* e) {
    // A failed exchange becomes FALSE, which keeps OnOK from closing the dialog.
    e->Delete();
    return FALSE;
  }
  return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;  // the dialog manager focuses the first tab stop
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::NextDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 0, 0); }

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The message map goes first, so a handler mapped for IDOK or IDCANCEL replaces the default
  // below.
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  if (nCode != CN_COMMAND || pHandlerInfo) return FALSE;
  if (nID == IDOK) {
    OnOK();
    return TRUE;
  }
  if (nID == IDCANCEL) {
    OnCancel();
    return TRUE;
  }
  return FALSE;
}

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* dlg = reinterpret_cast<CDialog*>(lParam);
    if (!dlg) return TRUE;
    dlg->Attach(hWnd);
    RECT before = {}, after = {};
    ::GetWindowRect(hWnd, &before);
    BOOL focusDefault = TRUE;
    try {
      focusDefault = dlg->OnInitDialog();
    } catch (CException* e) {
      mfc::ReportCaughtException(e);
    }
    ::GetWindowRect(hWnd, &after);
    // A dialog its initialisation did not place comes up centred over its owner.
    if (before.left == after.left && before.top == after.top) dlg->CenterWindow();
    return focusDefault;
  }
  CWnd* wnd = CWnd::FromHandlePermanent(hWnd);
  auto* dlg = dynamic_cast<CDialog*>(wnd);
  // Some messages, such as WM_SETFONT, arrive before WM_INITDIALOG has attached the object, and
  // get default handling.
  if (!dlg) return FALSE;
  LRESULT result = 0;
  // Messages nest when a handler sends another, so the outer one is put back afterwards.
  const MSG outer = mfc::SwapCurrentMessage(hWnd, message, wParam, lParam);
  const BOOL handled = dlg->OnWndMsg(message, wParam, lParam, &result);
  mfc::RestoreCurrentMessage(outer);
  if (message == WM_NCDESTROY) {
    dlg->Detach();
    // DoModal still uses its object after the box closes, so only modeless dialogs get
    // PostNcDestroy.
    if (!dlg->m_bModal) dlg->PostNcDestroy();
    return FALSE;
  }
  // The return value only says whether the message was handled; its own result travels in
  // DWLP_MSGRESULT.
  if (handled && message != WM_COMMAND) SetWindowLongPtrA(hWnd, DWLP_MSGRESULT, result);
  return handled;
}
