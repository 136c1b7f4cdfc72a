// Document templates: the document string's fields, making the frame with its view, and the
// single-document template that reuses its one frame, document and view.
#include "library_strings.h"
#include "mfc_internal.h"

// Builds a document, its frame and its view from their runtime classes; the single-document
// template keeps one document and reuses it for later opens. OpenDocumentFile gets the document,
// finds or makes its frame, loads or resets the content, sets the title and then runs the frame's
// initial update. The document and view class reach LoadFrame in a CCreateContext. m_pOnlyDoc and
// the document's m_pDocTemplate point at each other, and whichever side is destroyed first clears
// the other's pointer.
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource),
      m_pDocClass(pDocClass),
      m_pFrameClass(pFrameClass),
      m_pViewClass(pViewClass) {}

CDocTemplate::~CDocTemplate() = default;

void CDocTemplate::LoadTemplate() {
  // An empty string means not loaded yet, so the resource is read on first use.
  if (m_strDocStrings.IsEmpty()) m_strDocStrings.LoadString(m_nIDResource);
}

// Fields are separated by '\n' and counted from zero. For "A\nB\nC" and index 1, the loop moves
// start to 2, the next newline is at 3, and Mid(2, 1) gives "B". A missing or empty field returns
// FALSE.
BOOL CDocTemplate::GetDocString(CString& rString, enum DocStringIndex index) const {
  const_cast<CDocTemplate*>(this)->LoadTemplate();
  rString.Empty();
  int start = 0;
  for (int field = 0; field < int(index); ++field) {
    const int next = m_strDocStrings.Find('\n', start);
    if (next < 0) return FALSE;
    start = next + 1;
  }
  const int end = m_strDocStrings.Find('\n', start);
  rString = end < 0 ? m_strDocStrings.Mid(start) : m_strDocStrings.Mid(start, end - start);
  return !rString.IsEmpty();
}

CDocument* CDocTemplate::CreateNewDocument() {
  if (!m_pDocClass) return nullptr;
  CObject* object = m_pDocClass->CreateObject();
  // The static_cast relies on this class check; an object of another class is deleted and the
  // caller gets null.
  auto* doc = object && object->IsKindOf(RUNTIME_CLASS(CDocument)) ? static_cast<CDocument*>(object)
                                                                   : nullptr;
  if (!doc) {
    delete object;
    return nullptr;
  }
  doc->m_pDocTemplate = this;
  return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
  CCreateContext context;
  context.m_pCurrentFrame = pOther;
  context.m_pCurrentDoc = pDoc;
  context.m_pNewViewClass = m_pViewClass;
  context.m_pNewDocTemplate = this;
  if (!m_pFrameClass) return nullptr;
  CObject* object = m_pFrameClass->CreateObject();
  auto* frame = object && object->IsKindOf(RUNTIME_CLASS(CFrameWnd))
                    ? static_cast<CFrameWnd*>(object)
                    : nullptr;
  if (!frame) {
    delete object;
    return nullptr;
  }
  // A frame that fails to load has already deleted itself (PostNcDestroy).
  if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
    return nullptr;
  return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
  pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

void CDocTemplate::SetDefaultTitle(CDocument* pDocument) {
  CString title;
  if (!GetDocString(title, docName)) title = mfc_text::kUntitled;
  pDocument->SetTitle(title);
}

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass,
                                       CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}

CSingleDocTemplate::~CSingleDocTemplate() {
  if (m_pOnlyDoc) m_pOnlyDoc->m_pDocTemplate = nullptr;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc) {
  if (m_pOnlyDoc == pDoc) m_pOnlyDoc = nullptr;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible) {
  CDocument* doc = m_pOnlyDoc;
  CFrameWnd* frame = nullptr;
  bool created = false;
  if (doc) {
    // Cancel or a failed save stops the open with the old document still in place.
    if (!doc->SaveModified()) return nullptr;
    // The frame is the view's parent window. A document without a view leaves frame null, and a
    // new one is made below.
    if (CView* view = doc->GetFirstView())
      frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(view->m_hWnd)));
  } else {
    doc = CreateNewDocument();
    if (!doc) return nullptr;
    m_pOnlyDoc = doc;
    created = true;
  }
  if (!frame) {
    frame = CreateNewFrame(doc, nullptr);
    if (!frame) {
      // Deleting doc also clears m_pOnlyDoc, through CDocument's destructor and RemoveDocument, so
      // the next call starts afresh.
      if (created) delete doc;
      return nullptr;
    }
  }
  // The frame already exists here, but gets its initial update only once the document has its
  // content.
  const bool opened = lpszPathName ? doc->OnOpenDocument(lpszPathName) : doc->OnNewDocument();
  // Only a document created by this call is closed; a reused one stays with the template.
  if (!opened) {
    if (created) doc->OnCloseDocument();  // destroys the new frame and view, deletes doc
    return nullptr;
  }
  if (lpszPathName)
    doc->SetPathName(lpszPathName);
  else
    SetDefaultTitle(doc);
  CWinApp* app = AfxGetApp();
  if (created && app && !app->m_pMainWnd) app->m_pMainWnd = frame;
  InitialUpdateFrame(frame, doc, bMakeVisible);
  return doc;
}
