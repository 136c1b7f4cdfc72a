// The application object: the one instance the library starts, its title, its stock commands
// and its templates.
#include <strsafe.h>

#include <cstring>

#include "library_strings.h"
#include "mfc_internal.h"

// The constructor publishes the object in g_pApp, which AfxGetApp and the other free functions at
// the end read, giving null or a fallback while no application exists. Documents go through one
// template: AddDocTemplate takes it over, and the New and Open commands pass their requests to it.
// Leaving starts in OnAppExit, which asks the main window to close, and ends in ExitInstance,
// which saves settings; the destructor frees the template and the recent file list.
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
  ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
END_MESSAGE_MAP()

namespace {

CWinApp* g_pApp = nullptr;

}  // namespace

namespace mfc {
void SetCurrentApp(CWinApp* pApp) { g_pApp = pApp; }
}  // namespace mfc

CWinApp::CWinApp(LPCSTR lpszAppName) {
  if (lpszAppName) {
    m_strAppName = lpszAppName;
    // Points into m_strAppName, so it has to be set again whenever that string changes.
    m_pszAppName = m_strAppName;
  }
  // The title from string AFX_IDS_APP_TITLE is looked up at start-up, when the program's
  // resources are certain to be registered.
  g_pApp = this;
}

CWinApp::~CWinApp() {
  delete m_pDocTemplate;
  m_pDocTemplate = nullptr;
  delete m_pRecentFileList;
  m_pRecentFileList = nullptr;
  // Cleared only while it still names this object, so another that took its place stays current.
  if (g_pApp == this) g_pApp = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::Run() { return CWinThread::Run(); }

BOOL CWinApp::OnIdle(LONG lCount) { return CWinThread::OnIdle(lCount); }

int CWinApp::ExitInstance() {
  if (m_pRecentFileList) m_pRecentFileList->WriteList();
  // A count of zero is not written, so a value stored earlier stays.
  if (m_nNumPreviewPages != 0) WriteProfileInt("Settings", "PreviewPages", int(m_nNumPreviewPages));
  return CWinThread::ExitInstance();
}

void CWinApp::EndRun(int nExitCode) { PostQuitMessage(nExitCode); }

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
  // One template: a second one replaces the first.
  if (m_pDocTemplate && m_pDocTemplate != pTemplate) delete m_pDocTemplate;
  m_pDocTemplate = pTemplate;
  pTemplate->LoadTemplate();
}

CDocument* CWinApp::OpenDocumentFile(LPCSTR lpszFileName) {
  if (!m_pDocTemplate) return nullptr;
  return m_pDocTemplate->OpenDocumentFile(lpszFileName);
}

void CWinApp::OnFileNew() {
  // A null name asks the template for a new document.
  if (m_pDocTemplate) m_pDocTemplate->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen() {
  CString path;
  if (!DoPromptFileName(path, 0, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr)) return;
  OpenDocumentFile(path);
}

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT, DWORD lFlags, BOOL bOpenFileDialog,
                               CDocTemplate*) {
  char path[MAX_PATH];
  // Opening starts with an empty name, saving with the current one, cut short if it does not fit
  // path.
  StringCchCopyA(path, sizeof path, bOpenFileDialog ? "" : fileName.GetString());
  // The filter's pairs are separated by zero bytes and end with two.
  static const char kFilter[] = "All Files (*.*)\0*.*\0";
  OPENFILENAMEA ofn = {};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
  ofn.lpstrFilter = kFilter;
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = path;
  ofn.nMaxFile = sizeof path;
  ofn.lpstrTitle = bOpenFileDialog ? mfc_text::kOpenTitle : mfc_text::kSaveAsTitle;
  ofn.Flags = lFlags | OFN_EXPLORER | OFN_ENABLESIZING;
  const BOOL ok = bOpenFileDialog ? GetOpenFileNameA(&ofn) : GetSaveFileNameA(&ofn);
  // Cancelling or failure leaves fileName as the caller passed it.
  if (!ok) return FALSE;
  fileName = path;
  return TRUE;
}

void CWinApp::OnFilePrintSetup() {
  PRINTDLGA pd = {};
  pd.lStructSize = sizeof pd;
  pd.hwndOwner = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
  pd.Flags = PD_PRINTSETUP;
  if (PrintDlgA(&pd)) {
    if (pd.hDC) DeleteDC(pd.hDC);
  }
  // These blocks are the caller's to free, whether or not the dialog was confirmed.
  if (pd.hDevMode) GlobalFree(pd.hDevMode);
  if (pd.hDevNames) GlobalFree(pd.hDevNames);
}

void CWinApp::OnAppExit() {
  // Asks with WM_CLOSE instead of destroying the window, so CFrameWnd::OnClose can still refuse on
  // behalf of the document.
  if (m_pMainWnd) m_pMainWnd->SendMessage(WM_CLOSE);
}

int CWinApp::DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT nIDPrompt) {
  return AfxMessageBox(lpszPrompt, nType, nIDPrompt);
}

CWinApp* AFXAPI AfxGetApp() { return g_pApp; }

CWnd* AFXAPI AfxGetMainWnd() { return g_pApp ? g_pApp->m_pMainWnd : nullptr; }

HINSTANCE AFXAPI AfxGetInstanceHandle() {
  // Falls back to the program's own module while there is no application object or its handle is
  // unset.
  return g_pApp && g_pApp->m_hInstance ? g_pApp->m_hInstance : GetModuleHandleA(NULL);
}

HINSTANCE AFXAPI AfxGetResourceHandle() { return AfxGetInstanceHandle(); }

LPCSTR AFXAPI AfxGetAppName() { return g_pApp && g_pApp->m_pszAppName ? g_pApp->m_pszAppName : ""; }
