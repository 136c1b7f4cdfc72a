/*
 * Drives the sample application from its own idle passes, so that a test needs no second thread.
 * InitInstance registers the template and lets the command line make the frame, document and view;
 * after that each OnIdle call runs one queued step, and when none are left it closes the frame.
 * Commands sent by a step go through the message maps to handlers that write to the shared log.
 */
#include "sample_classes.h"

namespace sample {

// Built on the first call and kept for the whole process, so a test that counts entries has to
// clear it first.
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// The template creates document, frame and view from their runtime classes, which DYNCREATE
// provides; the application is constructed by the tests and needs none.
IMPLEMENT_DYNCREATE(SampleDoc, CDocument)
BEGIN_MESSAGE_MAP(SampleDoc, CDocument)
  ON_COMMAND(ID_DOC_ONLY, &SampleDoc::OnDocOnly)
  ON_COMMAND(ID_EVERYONE, &SampleDoc::OnEveryone)
END_MESSAGE_MAP()

IMPLEMENT_DYNCREATE(SampleView, CView)
BEGIN_MESSAGE_MAP(SampleView, CView)
  ON_COMMAND(ID_VIEW_ONLY, &SampleView::OnViewOnly)
  ON_COMMAND(ID_EVERYONE, &SampleView::OnEveryone)
  ON_COMMAND(ID_THROWS, &SampleView::OnThrows)
  ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint)
  ON_WM_SIZE()
END_MESSAGE_MAP()

IMPLEMENT_DYNCREATE(SampleFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(SampleFrame, CFrameWnd)
  ON_COMMAND(ID_FRAME_ONLY, &SampleFrame::OnFrameOnly)
  ON_COMMAND(ID_EVERYONE, &SampleFrame::OnEveryone)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(SampleApp, CWinApp)
  ON_COMMAND(ID_APP_ONLY, &SampleApp::OnAppOnly)
  ON_COMMAND(ID_EVERYONE, &SampleApp::OnEveryone)
  ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
  ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen)
END_MESSAGE_MAP()

BOOL SampleApp::InitInstance() {
  CWinApp::InitInstance();
  // Has to come before the profile settings are loaded, as it decides where they are read from.
  SetRegistryKey("QuorbentTests");
  LoadStdProfileSettings(4);
  AddDocTemplate(new CSingleDocTemplate(IDR_SAMPLEFRAME, RUNTIME_CLASS(SampleDoc),
                                        RUNTIME_CLASS(SampleFrame), RUNTIME_CLASS(SampleView)));
  CCommandLineInfo cmdInfo;
  ParseCommandLine(cmdInfo);
  // A failed open ends start-up here, before m_pMainWnd is used below and before any step can run.
  if (!ProcessShellCommand(cmdInfo)) return FALSE;
  m_pMainWnd->ShowWindow(SW_SHOW);
  m_pMainWnd->UpdateWindow();
  return TRUE;
}

BOOL SampleApp::OnIdle(LONG lCount) {
  CWinApp::OnIdle(lCount);
  idleCounts.push_back(lCount);
  if (next_ < steps.size()) {
    // next_ is raised before the step is entered, so a nested idle pass would go on with the next
    // step and not repeat this one.
    steps[next_++](*this);
  } else if (m_pMainWnd) {
    // Closing the frame ends the program, as a user closing the window would.
    m_pMainWnd->SendMessage(WM_CLOSE);
  } else {
    // Reached when the steps are used up and there is no main window left to close.
    EndRun(0);
    return FALSE;
  }
  // TRUE asks for another idle pass, so the steps follow one another without waiting for a
  // message.
  return TRUE;
}

}  // namespace sample
