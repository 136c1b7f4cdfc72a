// The application: start-up, the idle hook that drives one framework frame per idle pass, and
// the About command.
#pragma once

#include <afxwin.h>

class CquorbentApp : public CWinApp {
 public:
  CquorbentApp();
  virtual ~CquorbentApp();
  virtual BOOL InitInstance();
  virtual BOOL OnIdle(LONG lCount);
  afx_msg void OnAppAbout();

 protected:
  DECLARE_MESSAGE_MAP()
};
