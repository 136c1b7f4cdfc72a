// The class library's windowing classes: command targets and message maps, windows, the frame,
// documents, views and their template, dialogs with data exchange, the application object.
#pragma once

#include "afx.h"
#include "afxres.h"
#include "commdlg.h"

class CCmdTarget;
class CWnd;
class CFrameWnd;
class CView;
class CDocument;
class CDocTemplate;
class CWinApp;
class CDataExchange;

// ---- Geometry helpers ----

class CPoint : public tagPOINT {
 public:
  CPoint() { x = y = 0; }
  CPoint(int initX, int initY) { x = initX, y = initY; }
};

class CSize : public tagSIZE {
 public:
  CSize() { cx = cy = 0; }
  CSize(int initCX, int initCY) { cx = initCX, cy = initCY; }
};

class CRect : public tagRECT {
 public:
  CRect() { left = top = right = bottom = 0; }
  CRect(int l, int t, int r, int b) { left = l, top = t, right = r, bottom = b; }
  CRect(const RECT& rc) { *static_cast<RECT*>(this) = rc; }
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  BOOL IsRectEmpty() const { return right <= left || bottom <= top; }
  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }
};

// ---- Message maps ----

#define AFX_MSG_CALL
typedef void (AFX_MSG_CALL CCmdTarget::*AFX_PMSG)();
typedef void (AFX_MSG_CALL CWnd::*AFX_PMSGW)();

// How a map entry's handler is called.
enum AfxSig : UINT_PTR {
  AfxSig_end = 0,
  AfxSigCmd_v,    // void ()            : WM_COMMAND
  AfxSig_is,      // int (LPCREATESTRUCT): WM_CREATE
  AfxSig_vwii,    // void (UINT, int, int): WM_SIZE
  AfxSig_vv,      // void ()            : WM_DESTROY, WM_PAINT, WM_CLOSE
  AfxSig_bv,      // BOOL ()            : WM_ERASEBKGND stand-ins
  AfxSig_lwl,     // LRESULT (WPARAM, LPARAM): ON_MESSAGE
};

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;
  UINT nCode;
  UINT nID;
  UINT nLastID;
  UINT_PTR nSig;
  AFX_PMSG pfn;
};

// A window-message handler stored in a map entry; the entry's signature tells how it is called back.
template <class F>
inline AFX_PMSG AfxWndHandler(F f) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcast-function-type"
  return reinterpret_cast<AFX_PMSG>(f);
#pragma GCC diagnostic pop
}

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

#define CN_COMMAND 0

#define DECLARE_MESSAGE_MAP()                           \
 protected:                                             \
  static const AFX_MSGMAP* PASCAL GetThisMessageMap();  \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                        \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }    \
  const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap() {                            \
    typedef theClass ThisClass;                                                       \
    typedef baseClass TheBaseClass;                                                   \
    (void)sizeof(ThisClass);                                                          \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                             \
  {0, 0, 0, 0, AfxSig_end, (AFX_PMSG)0}};                                             \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap,             \
                                        &_messageEntries[0]};                         \
  return &messageMap;                                                                 \
  }

#define ON_COMMAND(id, memberFxn) \
  {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(id), AfxSigCmd_v, static_cast<AFX_PMSG>(memberFxn)},

#define ON_COMMAND_RANGE(id, idLast, memberFxn)                          \
  {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(idLast), AfxSigCmd_v,      \
   static_cast<AFX_PMSG>(memberFxn)},

#define ON_WM_CREATE()                                                                   \
  {WM_CREATE, 0, 0, 0, AfxSig_is,                                                        \
   AfxWndHandler(                                                           \
       static_cast<int (AFX_MSG_CALL CWnd::*)(LPCREATESTRUCT)>(&ThisClass::OnCreate))},

#define ON_WM_SIZE()                                                                     \
  {WM_SIZE, 0, 0, 0, AfxSig_vwii,                                                        \
   AfxWndHandler(                                                           \
       static_cast<void (AFX_MSG_CALL CWnd::*)(UINT, int, int)>(&ThisClass::OnSize))},

#define ON_WM_DESTROY()                                                                  \
  {WM_DESTROY, 0, 0, 0, AfxSig_vv,                                                       \
   AfxWndHandler(static_cast<void (AFX_MSG_CALL CWnd::*)()>(&ThisClass::OnDestroy))},

#define ON_WM_CLOSE()                                                                    \
  {WM_CLOSE, 0, 0, 0, AfxSig_vv,                                                         \
   AfxWndHandler(static_cast<void (AFX_MSG_CALL CWnd::*)()>(&ThisClass::OnClose))},

#define ON_WM_PAINT()                                                                    \
  {WM_PAINT, 0, 0, 0, AfxSig_vv,                                                         \
   AfxWndHandler(static_cast<void (AFX_MSG_CALL CWnd::*)()>(&ThisClass::OnPaint))},

#define ON_MESSAGE(message, memberFxn)                                                   \
  {message, 0, 0, 0, AfxSig_lwl,                                                         \
   AfxWndHandler(                                                           \
       static_cast<LRESULT (AFX_MSG_CALL CWnd::*)(WPARAM, LPARAM)>(memberFxn))},

struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget;
  AFX_PMSG pmf;
};

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)

 public:
  CCmdTarget() = default;
  // Runs the handler of command nID from this object's map (or its bases'); FALSE when none.
  // An exception the handler throws is caught here and shown in the standard message box.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

 protected:
  static const AFX_MSGMAP* PASCAL GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
};

// ---- Device contexts and printing ----

class CDC : public CObject {
  DECLARE_DYNAMIC(CDC)

 public:
  CDC() = default;
  ~CDC() override;
  BOOL Attach(HDC hDC);
  HDC Detach();
  BOOL IsPrinting() const { return m_bPrinting; }
  operator HDC() const { return m_hDC; }
  HDC GetSafeHdc() const { return m_hDC; }

  HDC m_hDC = nullptr;
  HDC m_hAttribDC = nullptr;
  BOOL m_bPrinting = FALSE;
};

class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* pWnd);
  ~CPaintDC() override;

  PAINTSTRUCT m_ps;

 protected:
  HWND m_hWnd;
};

class CPrintDialog;

struct CPrintInfo {
  CPrintInfo();
  ~CPrintInfo();
  void SetMinPage(UINT nMinPage) { m_nMinPage = nMinPage; }
  void SetMaxPage(UINT nMaxPage) { m_nMaxPage = nMaxPage; }
  UINT GetMinPage() const { return m_nMinPage; }
  UINT GetMaxPage() const { return m_nMaxPage; }

  PRINTDLGA m_pd;         // the print dialog's settings and, after it, the printer DC
  BOOL m_bDirect;         // print without the dialog
  BOOL m_bPreview;
  BOOL m_bContinuePrinting;
  UINT m_nCurPage;
  UINT m_nMinPage;
  UINT m_nMaxPage;
  CRect m_rectDraw;
};

// ---- Windows ----

class CWnd : public CCmdTarget {
  DECLARE_DYNCREATE(CWnd)

 public:
  CWnd();
  ~CWnd() override;

  // The CWnd attached to hWnd, or null.
  static CWnd* PASCAL FromHandlePermanent(HWND hWnd);
  static CWnd* PASCAL FromHandle(HWND hWnd);
  BOOL Attach(HWND hWndNew);
  HWND Detach();
  HWND GetSafeHwnd() const { return m_hWnd; }
  operator HWND() const { return m_hWnd; }

  // FALSE when the window could not be made.
  virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                      const RECT& rect, CWnd* pParentWnd, UINT nID, void* pContext = NULL);
  virtual BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName,
                        DWORD dwStyle, int x, int y, int nWidth, int nHeight, HWND hWndParent,
                        HMENU nIDorHMenu, LPVOID lpParam = NULL);
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  virtual BOOL DestroyWindow();
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  virtual void PostNcDestroy();
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Default processing of the message being handled.
  LRESULT Default();
  // The message the library's window procedure is handling on this thread.
  static const MSG* PASCAL GetCurrentMessage();

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL ShowWindow(int nCmdShow);
  void UpdateWindow();
  void Invalidate(BOOL bErase = TRUE);
  void GetClientRect(LPRECT lpRect) const;
  void GetWindowRect(LPRECT lpRect) const;
  BOOL MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
  void SetWindowText(LPCSTR lpszString);
  int GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const;
  void GetWindowText(CString& rString) const;
  CWnd* GetDlgItem(int nID) const;
  int GetDlgCtrlID() const;
  CWnd* GetParent() const;
  CWnd* SetFocus();
  BOOL EnableWindow(BOOL bEnable = TRUE);
  BOOL IsWindowVisible() const;
  void CenterWindow(CWnd* pAlternateOwner = NULL);
  // Box owned by this window; a null caption is the application title.
  int MessageBox(LPCSTR lpszText, LPCSTR lpszCaption = NULL, UINT nType = MB_OK);

  HWND m_hWnd;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();
  afx_msg void OnClose();
  afx_msg void OnPaint();

  friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
  WNDPROC m_pfnSuper = nullptr;  // the procedure default processing calls

  DECLARE_MESSAGE_MAP()
};

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);

// What a frame needs to make its view and bind its document.
struct CCreateContext {
  CRuntimeClass* m_pNewViewClass = nullptr;
  CDocument* m_pCurrentDoc = nullptr;
  CDocTemplate* m_pNewDocTemplate = nullptr;
  CView* m_pLastView = nullptr;
  CFrameWnd* m_pCurrentFrame = nullptr;
};

#define FWS_ADDTOTITLE 0x00008000L
#define AFX_IDW_PANE_FIRST 0xE900

class CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)

 public:
  static const CRect rectDefault;
  CFrameWnd();
  ~CFrameWnd() override;

  // Creates the frame with menu, accelerators, icon and title (string) of resource nIDResource.
  virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                         CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL);
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;
  virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
  virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
  virtual void RecalcLayout(BOOL bNotify = TRUE);
  CView* GetActiveView() const { return m_pViewActive; }
  void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
  virtual CDocument* GetActiveDocument();

  CString m_strTitle;

 protected:
  virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
  CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnClose();

  CView* m_pViewActive = nullptr;
  HACCEL m_hAccelTable = nullptr;
  UINT m_nIDHelp = 0;
  bool m_bAddToTitle = true;

  DECLARE_MESSAGE_MAP()
};

class CView : public CWnd {
  DECLARE_DYNAMIC(CView)

 public:
  CDocument* GetDocument() const { return m_pDocument; }
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  void PostNcDestroy() override;
  virtual void OnInitialUpdate();
  virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
  virtual void OnDraw(CDC* pDC) = 0;
  virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL);

  afx_msg void OnFilePrint();
  afx_msg void OnFilePrintPreview();

 protected:
  CView();
  ~CView() override;
  virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
  virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
  virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
  virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
  // Shows the print dialog (none when printing directly); FALSE when cancelled or no printer.
  BOOL DoPreparePrinting(CPrintInfo* pInfo);
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnPaint();
  afx_msg LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);

  CDocument* m_pDocument = nullptr;
  friend class CDocument;

  DECLARE_MESSAGE_MAP()
};

// ---- Documents and templates ----

class CDocument : public CCmdTarget {
  DECLARE_DYNAMIC(CDocument)

 public:
  CDocument();
  ~CDocument() override;

  const CString& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(LPCSTR lpszTitle);
  const CString& GetPathName() const { return m_strPathName; }
  virtual void SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU = TRUE);
  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
  virtual BOOL IsModified() { return m_bModified; }
  virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

  void AddView(CView* pView);
  void RemoveView(CView* pView);
  CView* GetFirstView() const { return m_pView; }
  void UpdateAllViews(CView* pSender, LPARAM lHint = 0L, CObject* pHint = NULL);

  virtual BOOL OnNewDocument();
  virtual BOOL OnOpenDocument(LPCSTR lpszPathName);
  virtual BOOL OnSaveDocument(LPCSTR lpszPathName);
  virtual void OnCloseDocument();
  virtual void DeleteContents();
  virtual BOOL SaveModified();
  virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  virtual BOOL DoSave(LPCSTR lpszPathName, BOOL bReplace = TRUE);

  afx_msg void OnFileSave();
  afx_msg void OnFileSaveAs();

  CString m_strTitle;
  CString m_strPathName;
  CDocTemplate* m_pDocTemplate = nullptr;
  BOOL m_bModified = FALSE;
  BOOL m_bAutoDelete = TRUE;

 protected:
  CView* m_pView = nullptr;  // one view per document in this library

  DECLARE_MESSAGE_MAP()
};

class CDocTemplate : public CCmdTarget {
  DECLARE_DYNAMIC(CDocTemplate)

 public:
  enum DocStringIndex {
    windowTitle,
    docName,
    fileNewName,
    filterName,
    filterExt,
    regFileTypeId,
    regFileTypeName
  };
  ~CDocTemplate() override;
  // Field `index` of the document string (fields separated by '\n'); FALSE when empty.
  virtual BOOL GetDocString(CString& rString, enum DocStringIndex index) const;
  virtual CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
  virtual CDocument* CreateNewDocument();
  virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
  virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
  virtual void SetDefaultTitle(CDocument* pDocument);
  virtual void LoadTemplate();

  UINT m_nIDResource;
  CRuntimeClass* m_pDocClass;
  CRuntimeClass* m_pFrameClass;
  CRuntimeClass* m_pViewClass;
  CString m_strDocStrings;

 protected:
  CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
               CRuntimeClass* pViewClass);
};

class CSingleDocTemplate : public CDocTemplate {
  DECLARE_DYNAMIC(CSingleDocTemplate)

 public:
  CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                     CRuntimeClass* pViewClass);
  ~CSingleDocTemplate() override;
  // New (null path) or Open: the one frame, document and view are made once and reused; the
  // view's initial update runs each time. Null on failure.
  CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
  CDocument* GetDocument() const { return m_pOnlyDoc; }
  void RemoveDocument(CDocument* pDoc);

 protected:
  CDocument* m_pOnlyDoc = nullptr;
};

// ---- The application ----

class CCommandLineInfo : public CObject {
 public:
  enum {
    FileNew,
    FileOpen,
    FilePrint,
    FilePrintTo,
    FileDDE,
    AppRegister,
    AppUnregister,
    RestartByRestartManager,
    FileNothing = -1
  } m_nShellCommand;

  CCommandLineInfo();
  // One argument: bFlag when it began with '-' or '/' (which is then removed).
  virtual void ParseParam(LPCSTR pszParam, BOOL bFlag, BOOL bLast);

  BOOL m_bShowSplash;
  BOOL m_bRunEmbedded;
  BOOL m_bRunAutomated;
  CString m_strFileName;
  CString m_strPrinterName;
  CString m_strDriverName;
  CString m_strPortName;
};

class CRecentFileList {
 public:
  CRecentFileList(UINT nStart, LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize);
  void Add(LPCSTR lpszPathName);
  void Remove(int nIndex);
  int GetSize() const { return m_nSize; }
  const CString& operator[](int nIndex) const { return m_arrNames[nIndex]; }
  void ReadList();
  void WriteList();

  CString m_strSectionName;
  CString m_strEntryFormat;

 private:
  int m_nSize;
  CString m_arrNames[16];
};

class CWinThread : public CCmdTarget {
  DECLARE_DYNAMIC(CWinThread)

 public:
  CWinThread() = default;
  virtual BOOL InitInstance() { return FALSE; }
  virtual int Run();
  virtual int ExitInstance();
  virtual BOOL OnIdle(LONG lCount);
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  virtual BOOL PumpMessage();
  // Messages that do not restart the idle count (mouse moves that move nothing, timers of the
  // caret, the idle-only system messages).
  virtual BOOL IsIdleMessage(MSG* pMsg);

  CWnd* m_pMainWnd = nullptr;
  MSG m_msgCur = {};

 protected:
  POINT m_ptCursorLast = {-1, -1};
  UINT m_nMsgLast = 0;
};

class CWinApp : public CWinThread {
  DECLARE_DYNAMIC(CWinApp)

 public:
  // The application's name is lpszAppName, or string AFX_IDS_APP_TITLE when null.
  explicit CWinApp(LPCSTR lpszAppName = NULL);
  ~CWinApp() override;

  BOOL InitInstance() override;
  int ExitInstance() override;
  BOOL OnIdle(LONG lCount) override;
  int Run() override;

  void SetRegistryKey(LPCSTR lpszRegistryKey);
  void SetRegistryKey(UINT nIDRegistryKey);
  void LoadStdProfileSettings(UINT nMaxMRU = 4);
  UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault);
  BOOL WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue);
  CString GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault = NULL);
  BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue);
  // HKCU\Software\<registry key>\<application name>\<section>, created; null without a key.
  HKEY GetSectionKey(LPCSTR lpszSection);

  void AddDocTemplate(CDocTemplate* pTemplate);
  CDocTemplate* GetFirstDocTemplate() const { return m_pDocTemplate; }
  void ParseCommandLine(CCommandLineInfo& rCmdInfo);
  BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
  virtual CDocument* OpenDocumentFile(LPCSTR lpszFileName);
  virtual void AddToRecentFileList(LPCSTR lpszPathName);
  // The standard box for an exception caught in command handling.
  virtual int DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT nIDPrompt);
  BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                        CDocTemplate* pTemplate);

  afx_msg void OnFileNew();
  afx_msg void OnFileOpen();
  afx_msg void OnFilePrintSetup();
  afx_msg void OnAppExit();

  // Ends Run with nExitCode (posts the quit message), for callers that run an application
  // in-process.
  void EndRun(int nExitCode = 0);

  LPCSTR m_pszAppName = nullptr;
  LPCSTR m_pszRegistryKey = nullptr;
  LPCSTR m_pszProfileName = nullptr;
  LPCSTR m_pszExeName = nullptr;
  HINSTANCE m_hInstance = nullptr;
  LPSTR m_lpCmdLine = nullptr;
  int m_nCmdShow = SW_SHOWNORMAL;
  CRecentFileList* m_pRecentFileList = nullptr;
  UINT m_nNumPreviewPages = 0;

 protected:
  CDocTemplate* m_pDocTemplate = nullptr;
  CString m_strAppName;
  CString m_strRegistryKey;

  DECLARE_MESSAGE_MAP()
};

// ---- Dialogs and data exchange ----

class CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
      : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}
  // The control's handle; throws CNotSupportedException when the dialog has no such control.
  HWND PrepareEditCtrl(int nIDC);
  HWND PrepareCtrl(int nIDC);
  void Fail();

  BOOL m_bSaveAndValidate;  // TRUE: controls to members
  CWnd* m_pDlgWnd;
  HWND m_idLastControl = nullptr;
};

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value);

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)

 public:
  CDialog();
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = NULL);
  explicit CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd = NULL);
  ~CDialog() override;

  // IDOK, IDCANCEL (or what EndDialog was given), -1 when the dialog could not be made.
  virtual INT_PTR DoModal();
  // A modeless dialog from template nIDTemplate; FALSE when it could not be made.
  virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = NULL);
  void EndDialog(int nResult);
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
  void NextDlgCtrl() const;

  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

 protected:
  virtual void DoDataExchange(CDataExchange* pDX);
  friend INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM);

  LPCSTR m_lpszTemplateName = nullptr;
  UINT m_nIDHelp = 0;
  CWnd* m_pParentWnd = nullptr;
  bool m_bModal = false;

  DECLARE_MESSAGE_MAP()
};

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Globals ----

CWinApp* AFXAPI AfxGetApp();
CWnd* AFXAPI AfxGetMainWnd();
LPCSTR AFXAPI AfxGetAppName();
// Box owned by the main window, captioned with the application title; an exclamation icon when
// nType names none. nIDHelp is kept as the box's help context.
int AFXAPI AfxMessageBox(LPCSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);
// The help context of the last box AfxMessageBox showed (0 before any).
UINT AFXAPI AfxGetLastMessageBoxHelpContext();

// The library's start-up on this thread: binds the application object, then runs
// InitInstance, Run (when it succeeded) and ExitInstance. The program's exit code.
int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine,
                      int nCmdShow);
// The same for an explicit application object, for programs and tests that run one in-process.
int AFXAPI AfxRunApplication(CWinApp* pApp, LPSTR lpCmdLine, int nCmdShow);
