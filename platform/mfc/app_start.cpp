// The library's start-up: the application object's title and instance, then InitInstance,
// Run and the exit code.
#include "mfc_internal.h"

namespace mfc {
void SetCurrentApp(CWinApp* pApp);
}

namespace {

// The application's name: as constructed, else string AFX_IDS_APP_TITLE, else the program's.
void BindApplication(CWinApp* app, LPSTR lpCmdLine, int nCmdShow) {
  app->m_hInstance = GetModuleHandleA(NULL);
  app->m_lpCmdLine = lpCmdLine;
  app->m_nCmdShow = nCmdShow;
  static CString title;
  if (!app->m_pszAppName) {
    if (!title.LoadString(AFX_IDS_APP_TITLE)) title = "app";
    app->m_pszAppName = title;
  }
  if (!app->m_pszExeName) app->m_pszExeName = app->m_pszAppName;
  if (app->m_pszRegistryKey) app->m_pszProfileName = app->m_pszAppName;
}

}  // namespace

int AFXAPI AfxRunApplication(CWinApp* pApp, LPSTR lpCmdLine, int nCmdShow) {
  if (!pApp) return -1;
  mfc::SetCurrentApp(pApp);
  BindApplication(pApp, lpCmdLine, nCmdShow);
  if (!pApp->InitInstance()) {
    // A window made before the failure is not left behind.
    if (pApp->m_pMainWnd && pApp->m_pMainWnd->m_hWnd) pApp->m_pMainWnd->DestroyWindow();
    return pApp->ExitInstance();
  }
  return pApp->Run();
}

int AFXAPI AfxWinMain(HINSTANCE, HINSTANCE, LPSTR lpCmdLine, int nCmdShow) {
  return AfxRunApplication(AfxGetApp(), lpCmdLine, nCmdShow);
}
