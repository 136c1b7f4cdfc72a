// CFrameWnd: the main window made from one resource id (menu, accelerators, icon, title), its
// one view filling the client area, command routing through the view, and its title.
#include "mfc_internal.h"

// LoadFrame loads the resources and calls CreateEx, and the rest happens inside that call:
// PreCreateWindow supplies the class, WM_CREATE reaches OnCreate, and CreateView makes the view,
// binds it to the document and records it in m_pViewActive. That pointer then drives layout,
// command routing, the title and closing; without a view the frame still stands as an empty
// window. InitialUpdateFrame comes after loading, since it fills the view before showing the
// frame.
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_CLOSE()
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

namespace {

HICON g_frameIcon = nullptr;  // of the frame being loaded, for its window class

}  // namespace

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                          CCreateContext* pContext) {
  HINSTANCE inst = AfxGetResourceHandle();
  m_nIDHelp = nIDResource;
  CString title;
  if (title.LoadString(nIDResource)) {
    // Only the part before the first line break is the title: for "Pad\nText" Find gives 3 and
    // m_strTitle becomes "Pad".
    const int cut = title.Find('\n');
    m_strTitle = cut >= 0 ? title.Left(cut) : title;
  }
  // Set before CreateEx, because PreCreateWindow reads it while the window is being made.
  g_frameIcon = LoadIconA(inst, MAKEINTRESOURCEA(nIDResource));
  HMENU menu = LoadMenuA(inst, MAKEINTRESOURCEA(nIDResource));
  // The title flag is the library's: the window manager never sees it.
  m_bAddToTitle = (dwDefaultStyle & FWS_ADDTOTITLE) != 0;
  const DWORD style = dwDefaultStyle & ~DWORD(FWS_ADDTOTITLE);
  if (!CreateEx(0, NULL, m_strTitle, style, rectDefault.left, rectDefault.top,
                CW_USEDEFAULT, CW_USEDEFAULT, pParentWnd ? pParentWnd->m_hWnd : nullptr, menu,
                pContext)) {
    if (menu) DestroyMenu(menu);
    return FALSE;
  }
  m_hAccelTable = LoadAcceleratorsA(inst, MAKEINTRESOURCEA(nIDResource));
  return TRUE;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (!cs.lpszClass) cs.lpszClass = mfc::FrameOrViewClassName(g_frameIcon);
  return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs) {
  if (CWnd::OnCreate(lpcs) == -1) return -1;
  auto* context = static_cast<CCreateContext*>(lpcs->lpCreateParams);
  // A -1 from here makes the window's creation fail, and with it LoadFrame.
  if (!OnCreateClient(lpcs, context)) return -1;
  RecalcLayout();
  return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
  // A frame without a view class counts as success, not failure.
  if (!pContext || !pContext->m_pNewViewClass) return TRUE;
  return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
  CObject* object = pContext->m_pNewViewClass->CreateObject();
  CView* view = object && object->IsKindOf(RUNTIME_CLASS(CView)) ? static_cast<CView*>(object)
                                                                 : nullptr;
  if (!view) {
    delete object;
    return nullptr;
  }
  // Bound before its window exists, so CView::OnCreate finds a document already set and does not
  // add the view a second time.
  if (pContext->m_pCurrentDoc) pContext->m_pCurrentDoc->AddView(view);
  // A view that fails to be created deletes itself (PostNcDestroy).
  if (!view->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, nID, pContext))
    return nullptr;
  SetActiveView(view, FALSE);
  return view;
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL) { m_pViewActive = pViewNew; }

CDocument* CFrameWnd::GetActiveDocument() {
  return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::RecalcLayout(BOOL) {
  if (!m_hWnd || !m_pViewActive || !m_pViewActive->m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  m_pViewActive->MoveWindow(0, 0, rc.Width(), rc.Height(), TRUE);
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // A minimized frame has no client area to share out, so the view keeps its size.
  if (nType != SIZE_MINIMIZED) RecalcLayout();
}

void CFrameWnd::OnClose() {
  CDocument* doc = GetActiveDocument();
  if (doc && !doc->CanCloseFrame(this)) return;
  if (doc) {
    // Closing the document destroys its frame and deletes both.
    doc->OnCloseDocument();
    // This frame may be deleted by now, so no member is touched after the call.
    return;
  }
  DestroyWindow();
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
  // TRUE keeps the message loop from translating and dispatching the key as well.
  if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hAccelTable)
    return TranslateAcceleratorA(m_hWnd, m_hAccelTable, pMsg) != 0;
  return FALSE;
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) { return CWnd::OnCommand(wParam, lParam); }

// Commands go to the active view (and its document) first, then the frame, then the
// application.
BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CView* view = m_pViewActive)
    if (view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  CWinApp* app = AfxGetApp();
  return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// The frame must come from new, as it frees itself once its window is gone.
void CFrameWnd::PostNcDestroy() { delete this; }

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
  // Sent, not posted, so the view has been updated before the window appears.
  if (m_pViewActive) m_pViewActive->SendMessage(WM_INITIALUPDATE, 0, 0);
  OnUpdateFrameTitle(TRUE);
  (void)pDoc;
  if (bMakeVisible) {
    CWinApp* app = AfxGetApp();
    ShowWindow(app && app->m_pMainWnd == this ? app->m_nCmdShow : SW_SHOW);
    UpdateWindow();
  }
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  CDocument* doc = GetActiveDocument();
  if (!m_bAddToTitle || !bAddToTitle || !doc) {
    SetWindowText(m_strTitle);
    return;
  }
  // A document titled "a.txt" in a frame titled "Pad" shows "a.txt - Pad".
  SetWindowText(doc->GetTitle() + " - " + m_strTitle);
}
