// The About box (dialog 100); its one button closes it through the default OK handling.
#pragma once

#include <afxwin.h>

#include "../resources/resource.h"

class CAboutDlg : public CDialog {
 public:
  CAboutDlg();
  virtual ~CAboutDlg();
  enum { IDD = IDD_ABOUTBOX };

 protected:
  DECLARE_MESSAGE_MAP()
};
