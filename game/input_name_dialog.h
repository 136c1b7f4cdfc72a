// The dialog that asks a player who cleared the grid for a name (template IDD_INPUT_NAME).
#pragma once

#include <afxwin.h>

#include "../resources/resource.h"

class CInputName : public CDialog {
  DECLARE_DYNAMIC(CInputName)

 public:
  explicit CInputName(CWnd* pParent = NULL);
  virtual ~CInputName();

  enum { IDD = IDD_INPUT_NAME };
  CString m_strName;

 protected:
  virtual void DoDataExchange(CDataExchange* pDX);
  DECLARE_MESSAGE_MAP()
};
