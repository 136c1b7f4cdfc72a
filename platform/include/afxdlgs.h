// Common dialogs of the class library: the file dialog over GetOpenFileNameA/GetSaveFileNameA.
#pragma once

#include "afxwin.h"

class CFileDialog : public CDialog {
  DECLARE_DYNAMIC(CFileDialog)

 public:
  CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = NULL, LPCSTR lpszFileName = NULL,
              DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR lpszFilter = NULL,
              CWnd* pParentWnd = NULL);
  // IDOK with the chosen path, IDCANCEL when the user cancelled.
  INT_PTR DoModal() override;
  CString GetPathName() const { return m_strPath; }

  OPENFILENAMEA m_ofn;

 private:
  BOOL m_bOpenFileDialog;
  CString m_strFilter;  // '|' pairs turned into the zero-separated form
  CString m_strTitle;
  CString m_strDefExt;
  char m_szFileName[MAX_PATH];
  CString m_strPath;
};
