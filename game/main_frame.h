// The main window: a 600 x 600 frame without tool bar or status bar.
#pragma once

#include <afxwin.h>

class CMainFrame : public CFrameWnd {
  DECLARE_DYNCREATE(CMainFrame)

 public:
  CMainFrame();
  virtual ~CMainFrame();
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  DECLARE_MESSAGE_MAP()
};
