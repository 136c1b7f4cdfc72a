// CDocument: title, path and modified flag, its view, and opening and saving through
// Serialize with an archive on the file.
#include "library_strings.h"
#include "mfc_internal.h"

// Holds a document's title, path and single view, and opens and saves its content through
// Serialize. The save commands, and a Yes to the unsaved-changes question, go through DoSave,
// which asks for a path when it has none and then calls OnSaveDocument. Failures to open or save
// are reported to the user and come back as FALSE. View and document point at each other, so
// AddView, RemoveView and the destructor keep both pointers in step.
IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
  ON_COMMAND(ID_FILE_SAVE, &CDocument::OnFileSave)
  ON_COMMAND(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs)
END_MESSAGE_MAP()

CDocument::CDocument() = default;

CDocument::~CDocument() {
  if (m_pView) m_pView->m_pDocument = nullptr;
  if (auto* single = dynamic_cast<CSingleDocTemplate*>(m_pDocTemplate))
    single->RemoveDocument(this);
}

void CDocument::SetTitle(LPCSTR lpszTitle) {
  m_strTitle = lpszTitle;
  if (m_pView)
    if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(m_pView->m_hWnd))))
      frame->OnUpdateFrameTitle(TRUE);
}

void CDocument::SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU) {
  m_strPathName = lpszPathName;
  // The title is the file's name without its folder.
  int slash = m_strPathName.ReverseFind('\\');
  const int forward = m_strPathName.ReverseFind('/');
  // The later separator wins: in "C:\a/b.txt" they are at 2 and 4, so the title is "b.txt". With
  // neither, -1 + 1 = 0 keeps the whole name.
  if (forward > slash) slash = forward;
  SetTitle(m_strPathName.Mid(slash + 1));
  if (bAddToMRU)
    if (CWinApp* app = AfxGetApp()) app->AddToRecentFileList(m_strPathName);
}

void CDocument::AddView(CView* pView) {
  // A second view replaces the first, which loses its pointer to this document.
  if (m_pView && m_pView != pView) m_pView->m_pDocument = nullptr;
  m_pView = pView;
  pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView) {
  if (m_pView != pView) return;
  m_pView = nullptr;
  pView->m_pDocument = nullptr;
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
  if (m_pView && m_pView != pSender) m_pView->OnUpdate(pSender, lHint, pHint);
}

void CDocument::DeleteContents() {}

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  m_strPathName.Empty();
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCSTR lpszPathName) {
  CFile file;
  CFileException error;
  if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &error)) {
    error.ReportError(MB_OK, 0);
    return FALSE;
  }
  // The old content goes only after the file has opened, so a missing file leaves it untouched.
  DeleteContents();
  try {
    CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
    ar.m_strFileName = lpszPathName;
    Serialize(ar);
    ar.Close();
  } catch (CException* e) {
    mfc::ReportCaughtException(e);
    // Clears whatever Serialize had read before it failed.
    DeleteContents();
    return FALSE;
  }
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCSTR lpszPathName) {
  CFile file;
  CFileException error;
  if (!file.Open(lpszPathName, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive,
                 &error)) {
    error.ReportError(MB_OK, 0);
    return FALSE;
  }
  try {
    // With bNoFlushOnDelete the archive's destructor does not flush while an exception unwinds; on
    // success Close writes out the buffer.
    CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
    ar.m_strFileName = lpszPathName;
    Serialize(ar);
    ar.Close();
    // Closing inside the try makes a failed close count as a failed save. The destructor would use
    // Abort, which ignores the error.
    file.Close();
  } catch (CException* e) {
    mfc::ReportCaughtException(e);
    return FALSE;
  }
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::DoSave(LPCSTR lpszPathName, BOOL bReplace) {
  CString path = lpszPathName ? CString(lpszPathName) : CString();
  // A null or empty path means asking the user, with the title as the suggested name.
  if (path.IsEmpty()) {
    CWinApp* app = AfxGetApp();
    path = m_strTitle;
    if (!app || !app->DoPromptFileName(path, 0, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, FALSE,
                                       m_pDocTemplate))
      return FALSE;
  }
  if (!OnSaveDocument(path)) return FALSE;
  // With bReplace false the document keeps its old path and title.
  if (bReplace) SetPathName(path);
  return TRUE;
}

void CDocument::OnFileSave() { DoSave(m_strPathName.IsEmpty() ? nullptr : m_strPathName.GetString()); }

void CDocument::OnFileSaveAs() { DoSave(nullptr); }

BOOL CDocument::SaveModified() {
  if (!IsModified()) return TRUE;
  CString prompt;
  prompt.Format("Save changes to %s?", m_strTitle.GetString());
  // FALSE tells the caller to stop: it comes from Cancel, or from Yes when the save fails or its
  // file prompt is cancelled. No lets the caller go on without saving.
  switch (AfxMessageBox(prompt, MB_YESNOCANCEL, 0)) {
    case IDCANCEL: return FALSE;
    case IDYES: return DoSave(m_strPathName.IsEmpty() ? nullptr : m_strPathName.GetString());
    default: return TRUE;
  }
}

BOOL CDocument::CanCloseFrame(CFrameWnd*) { return SaveModified(); }

void CDocument::OnCloseDocument() {
  // The frame goes with its view; the document is deleted after both.
  if (m_pView) {
    HWND frame = ::GetParent(m_pView->m_hWnd);
    ::DestroyWindow(frame ? frame : m_pView->m_hWnd);
  }
  DeleteContents();
  // The object may be gone after this, so nothing may touch its members later.
  if (m_bAutoDelete) delete this;
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The document's own handlers come first, then the template's.
  if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
