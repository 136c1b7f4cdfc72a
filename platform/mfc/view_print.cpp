// Printing a view: the print dialog (or the default printer when printing directly), then each
// page drawn by the view into the printer's device context.
#include "mfc_internal.h"

// CPrintInfo carries one print job: DoPreparePrinting copies its page range into the dialog
// request and gets a printer context back, OnFilePrint walks the pages with m_nCurPage, and the
// destructor frees what the dialog returned. A maximum of 0xFFFF stands for an unknown page count;
// the base CView::OnPrepareDC then lets page 1 through and stops the loop at page 2.
CPrintInfo::CPrintInfo()
    : m_pd(),
      m_bDirect(FALSE),
      m_bPreview(FALSE),
      m_bContinuePrinting(TRUE),
      m_nCurPage(1),
      m_nMinPage(1),
      m_nMaxPage(0xFFFF) {
  m_pd.lStructSize = sizeof m_pd;
  m_pd.Flags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION | PD_RETURNDC;
  m_pd.nFromPage = 1;
  m_pd.nToPage = 0xFFFF;
  m_pd.nMinPage = 1;
  m_pd.nMaxPage = 0xFFFF;
}

CPrintInfo::~CPrintInfo() {
  // The device context and both memory blocks belong to the caller of PrintDlgA.
  if (m_pd.hDC) DeleteDC(m_pd.hDC);
  if (m_pd.hDevMode) GlobalFree(m_pd.hDevMode);
  if (m_pd.hDevNames) GlobalFree(m_pd.hDevNames);
}

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }
void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CView::OnEndPrinting(CDC*, CPrintInfo*) {}
void CView::OnPrint(CDC* pDC, CPrintInfo*) { OnDraw(pDC); }

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) {
  pInfo->m_pd.hwndOwner = AfxGetMainWnd() ? AfxGetMainWnd()->m_hWnd : m_hWnd;
  pInfo->m_pd.nMinPage = WORD(pInfo->m_nMinPage);
  pInfo->m_pd.nMaxPage = WORD(pInfo->m_nMaxPage);
  // Previewing, like printing directly, asks nobody: the default printer's page is the page.
  if (pInfo->m_bDirect || pInfo->m_bPreview) pInfo->m_pd.Flags |= PD_RETURNDEFAULT;
  if (!PrintDlgA(&pInfo->m_pd)) return FALSE;
  return pInfo->m_pd.hDC != nullptr;
}

void CView::OnFilePrint() {
  CPrintInfo info;
  // Both print commands share this handler, and the id tells which was chosen.
  info.m_bDirect = mfc::CurrentCommandId() == ID_FILE_PRINT_DIRECT;
  if (!OnPreparePrinting(&info)) return;
  CDC dc;
  dc.Attach(info.m_pd.hDC);
  dc.m_bPrinting = TRUE;
  OnBeginPrinting(&dc, &info);
  CString title = m_pDocument ? m_pDocument->GetTitle() : CString();
  DOCINFOA doc = {};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = title;
  if (StartDocA(dc, &doc) > 0) {
    for (info.m_nCurPage = info.GetMinPage(); info.m_nCurPage <= info.GetMaxPage();
         ++info.m_nCurPage) {
      OnPrepareDC(&dc, &info);
      // Tested before StartPage, so a refused page does not put out a blank sheet.
      if (!info.m_bContinuePrinting) break;
      StartPage(dc);
      info.m_rectDraw = CRect(0, 0, GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES));
      OnPrint(&dc, &info);
      // Zero or less is a failure, so no further pages are sent.
      if (EndPage(dc) <= 0) break;
    }
    EndDoc(dc);
  }
  OnEndPrinting(&dc, &info);
  // info still owns the device context and deletes it; detaching keeps dc from deleting it too.
  dc.Detach();
}
