// The sample application's classes: a frame, a document and a view made by one template, each
// with a command of its own and one they all handle, logging what runs.
#pragma once

#include <afxwin.h>

#include <functional>
#include <string>
#include <vector>

#include "sample_app.h"

namespace sample {

// What ran, in order ("view:ID_EVERYONE", "init-update", "idle:0" ...).
std::vector<std::string>& Log();

class SampleDoc : public CDocument {
  DECLARE_DYNCREATE(SampleDoc)

 public:
  afx_msg void OnDocOnly() { Log().push_back("doc"); }
  afx_msg void OnEveryone() { Log().push_back("doc:everyone"); }
  DECLARE_MESSAGE_MAP()
};

class SampleView : public CView {
  DECLARE_DYNCREATE(SampleView)

 public:
  void OnDraw(CDC*) override {}
  void OnInitialUpdate() override {
    CView::OnInitialUpdate();
    CRect rc;
    GetClientRect(&rc);
    Log().push_back("init-update " + std::to_string(rc.Width()) + "x" + std::to_string(rc.Height()));
  }
  afx_msg void OnViewOnly() { Log().push_back("view"); }
  afx_msg void OnEveryone() { Log().push_back("view:everyone"); }
  afx_msg void OnThrows() { AfxThrowArchiveException(CArchiveException::endOfFile); }
  afx_msg void OnSize(UINT nType, int cx, int cy) {
    Default();
    (void)nType;
    lastSize = CSize(cx, cy);
  }
  CSize lastSize;
  DECLARE_MESSAGE_MAP()
};

class SampleFrame : public CFrameWnd {
  DECLARE_DYNCREATE(SampleFrame)

 public:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override {
    cs.cx = 600;
    cs.cy = 600;
    return CFrameWnd::PreCreateWindow(cs);
  }
  afx_msg void OnFrameOnly() { Log().push_back("frame"); }
  afx_msg void OnEveryone() { Log().push_back("frame:everyone"); }
  DECLARE_MESSAGE_MAP()
};

// Runs `steps` one per idle pass (after the library's own), then closes the frame.
class SampleApp : public CWinApp {
 public:
  std::vector<std::function<void(SampleApp&)>> steps;
  std::vector<LONG> idleCounts;
  BOOL InitInstance() override;
  BOOL OnIdle(LONG lCount) override;
  afx_msg void OnAppOnly() { Log().push_back("app"); }
  afx_msg void OnEveryone() { Log().push_back("app:everyone"); }
  SampleFrame* Frame() const { return static_cast<SampleFrame*>(m_pMainWnd); }
  SampleView* View() const { return static_cast<SampleView*>(Frame()->GetActiveView()); }
  DECLARE_MESSAGE_MAP()

 private:
  size_t next_ = 0;
};

}  // namespace sample
