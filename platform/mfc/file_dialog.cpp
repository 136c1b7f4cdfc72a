// CFileDialog over the common file dialogs; '|' filters become the zero-separated form.
#include <afxdlgs.h>
#include <strsafe.h>

// The constructor fills the request structure, pointing it at the object's own name buffer and
// default extension; DoModal adds the filter and owner, then runs the open or save dialog on it.
// The dialog writes the chosen name into m_szFileName, and m_strPath takes it only on success, so
// cancelling leaves the former path.
IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName,
                         DWORD dwFlags, LPCSTR lpszFilter, CWnd* pParentWnd)
    : m_ofn(), m_bOpenFileDialog(bOpenFileDialog), m_strDefExt(lpszDefExt) {
  m_pParentWnd = pParentWnd;
  StringCchCopyA(m_szFileName, sizeof m_szFileName, lpszFileName ? lpszFileName : "");
  m_strFilter = lpszFilter;
  m_ofn.lStructSize = sizeof m_ofn;
  m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLESIZING;
  m_ofn.lpstrFile = m_szFileName;
  m_ofn.nMaxFile = sizeof m_szFileName;
  m_ofn.lpstrDefExt = m_strDefExt.IsEmpty() ? nullptr : m_strDefExt.GetString();
  m_ofn.nFilterIndex = 1;
}

INT_PTR CFileDialog::DoModal() {
  // The filter in place: each '|' becomes a zero byte, the final pair ends with two.
  CString filter = m_strFilter;
  LPSTR text = filter.GetBuffer(filter.GetLength() + 1);
  for (int i = 0; i < filter.GetLength(); ++i)
    if (text[i] == '|') text[i] = 0;
  text[filter.GetLength()] = 0;
  m_ofn.lpstrFilter = filter.IsEmpty() ? nullptr : text;
  CWnd* parent = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
  m_ofn.hwndOwner = parent ? parent->m_hWnd : nullptr;
  const BOOL ok = m_bOpenFileDialog ? GetOpenFileNameA(&m_ofn) : GetSaveFileNameA(&m_ofn);
  // text points into the local filter string, which is gone after the return, so the pointer is
  // not left in m_ofn.
  m_ofn.lpstrFilter = nullptr;
  if (!ok) return IDCANCEL;
  m_strPath = m_szFileName;
  return IDOK;
}
