/*
 * Starts the program and keeps it drawing. Start-up registers one document template, and the shell
 * command then normally creates document, frame and view together. From then on the idle hook
 * renders a frame whenever the message queue runs empty.
 */
#include "quorbent_app.h"

#include <afxsock.h>
#include <commctrl.h>

#include "../resources/resource.h"
#include "about_dialog.h"
#include "framework/framework.h"
#include "main_frame.h"
#include "quorbent_doc.h"
#include "quorbent_view.h"

BEGIN_MESSAGE_MAP(CquorbentApp, CWinApp)
  ON_COMMAND(ID_APP_ABOUT, &CquorbentApp::OnAppAbout)
  ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
  ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen)
  ON_COMMAND(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

CquorbentApp::CquorbentApp() {}

CquorbentApp::~CquorbentApp() {}

BOOL CquorbentApp::InitInstance() {
  InitCommonControls();
  CWinApp::InitInstance();
  if (!AfxSocketInit()) {
    AfxMessageBox(IDP_SOCKETS_INIT_FAILED, MB_OK, IDP_SOCKETS_INIT_FAILED);
    return FALSE;
  }
  SetRegistryKey("로컬 응용 프로그램 마법사에서 생성된 응용 프로그램");
  LoadStdProfileSettings(4);

  CSingleDocTemplate* pDocTemplate =
      new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CquorbentDoc), RUNTIME_CLASS(CMainFrame),
                             RUNTIME_CLASS(CquorbentView));
  if (!pDocTemplate) return FALSE;
  AddDocTemplate(pDocTemplate);

  CCommandLineInfo cmdInfo;
  ParseCommandLine(cmdInfo);
  if (!ProcessShellCommand(cmdInfo)) return FALSE;

  m_pMainWnd->ShowWindow(SW_SHOW);
  m_pMainWnd->UpdateWindow();
  return TRUE;
}

// Returning TRUE asks for another idle pass, so frames keep coming without new messages; the short
// sleep keeps that loop from occupying a whole processor core.
BOOL CquorbentApp::OnIdle(LONG lCount) {
  CWinApp::OnIdle(lCount);
  Sleep(1);
  FwRenderFrame();
  return TRUE;
}

void CquorbentApp::OnAppAbout() {
  CAboutDlg aboutDlg;
  aboutDlg.DoModal();
}
