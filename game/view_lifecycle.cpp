// The view's life: construction, the initial update that binds the 3D framework to the view's
// window, size changes, the four device callbacks and destruction.
#include <mmsystem.h>

#include "../resources/resource.h"
#include "framework/framework.h"
#include "quorbent_view.h"
#include "score_socket.h"

CquorbentView* g_pGameView = NULL;

IMPLEMENT_DYNCREATE(CquorbentView, CView)

BEGIN_MESSAGE_MAP(CquorbentView, CView)
  ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
  ON_COMMAND(ID_SCORES_RECEIVED, &CquorbentView::OnScoresReceived)
  ON_COMMAND(ID_SCORES_CLOSED, &CquorbentView::OnSocketClosed)
  ON_WM_SIZE()
  ON_WM_CLOSE()
END_MESSAGE_MAP()

CquorbentView::CquorbentView()
    : m_fScale(0), m_fCenterX(0), m_fCenterY(0), m_rcClient(), m_dwLivesLeft(0),
      m_dwLivesPerGame(5), m_fPaddleHalfLength(0.3f), m_fPaddleHalfThickness(0.02f),
      m_fPaddleCapLength(0.02f), m_fPaddleAngle(0), m_fRingRadius(0.8f), m_fBallRadius(0.03f),
      m_fBallSpeed(0.001f), m_fBallAngle(0), m_fBlockHalfSize(0.05f), m_fLifeIconSize(0.1f),
      m_fLivesBarX(0), m_fLivesBarY(15), m_clrClear(0xff644664), m_clrBall(0xffffffff),
      m_clrPaddle(0xffc8c8ff), m_clrBlock(0xffc8ffc8), m_clrLives(0xffff0000),
      m_clrText(0xffffffff), m_bBallAttached(1), m_bSpaceLatched(0), m_dwPrevTime(0),
      m_dwStartTime(0), m_dwLastResult(0), m_bLeftWasDown(0), m_bRightWasDown(0),
      m_bRotatingRight(0), m_bTitleScreen(1), m_pScoreSocket(NULL), m_pSwapChain(NULL),
      m_pPaddleTexture(NULL), m_pBallTexture(NULL), m_pLifeTexture(NULL), m_pBlockTexture(NULL),
      m_pFont(NULL) {
  m_vBall.x = m_vBall.y = 0;
  m_vBallPrev = m_vBall;
  for (int i = 0; i < 25; ++i) {
    m_vBlocks[i] = m_vBall;
    m_bBlockAlive[i] = 0;
  }
  // Set once the members hold their starting values, because callbacks act on whatever view this
  // names.
  g_pGameView = this;
}

namespace {

// Nulls the pointer after the release, so a second call, as when a device is lost and then
// destroyed, does nothing.
template <class T>
void SafeRelease(T*& p) {
  if (p) p->Release();
  p = NULL;
}

}  // namespace

// Drops what every reset creates anew. The font is left out because it handles loss and reset
// through its own calls.
void CquorbentView::ReleaseDeviceObjects() {
  SafeRelease(m_pSwapChain);
  SafeRelease(m_pPaddleTexture);
  SafeRelease(m_pBallTexture);
  SafeRelease(m_pLifeTexture);
  SafeRelease(m_pBlockTexture);
}

CquorbentView::~CquorbentView() {
  // Cleared first, so that a callback arriving during the teardown finds no view instead of a
  // half-destroyed one.
  g_pGameView = NULL;
  CloseScoreSocket();
  ReleaseDeviceObjects();
  SafeRelease(m_pFont);
}

BOOL CquorbentView::PreCreateWindow(CREATESTRUCT& cs) { return CView::PreCreateWindow(cs); }

// Empty because the picture comes from the framework's render callback, not from paint messages.
void CquorbentView::OnDraw(CDC*) {}

BOOL CquorbentView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

void CquorbentView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CquorbentView::OnEndPrinting(CDC*, CPrintInfo*) {}

void CquorbentView::OnInitialUpdate() {
  CView::OnInitialUpdate();
  // Asks the system for one-millisecond timer resolution, which also keeps the Sleep(1) of the
  // idle loop close to a millisecond instead of a longer system tick.
  timeBeginPeriod(1);
  InitRenderer();
  m_dwLastResult = 0;
  m_fPaddleAngle = 0;
  m_bBallAttached = 1;
  m_bTitleScreen = 1;
  m_bSpaceLatched = 0;
  // With a server, the table is filled later, when the reply arrives as a command; without one,
  // the offline entries are in place on return.
  RequestScores();
}

void CquorbentView::InitRenderer() {
  // A repeated initial update keeps the device that already exists.
  if (FwGetDevice()) return;
  CRect rc;
  GetClientRect(&rc);
  // A collapsed view has no area for a back buffer. Leaving here means that no device exists and
  // no callback is registered.
  if (rc.Width() == 0 || rc.Height() == 0) {
    MessageBox(
        "The render view must be visible when QuorbentView starts.  Please change the window "
        "size or splitters and start QuorbentView again.",
        "QuorbentView", MB_OK);
    return;
  }
  // Registered ahead of FwCreateDevice, so that the callbacks are in place when the device comes
  // up.
  FwSetDeviceCreatedCallback(OnCreateDevice);
  FwSetDeviceResetCallback(OnResetDevice);
  FwSetDeviceLostCallback(OnLostDevice);
  FwSetDeviceDestroyedCallback(OnDestroyDevice);
  FwSetFrameRenderCallback(OnFrameRender);
  FwSetFrameMoveCallback(OnFrameMove);
  FwSetFullScreenCursor(true, true);
  FwInit(true, true, true);
  FwSetWindow(m_hWnd, m_hWnd, m_hWnd, false);
  GetClientRect(&rc);
  FwCreateDevice(0, true, rc.Width(), rc.Height(), NULL, NULL);
}

void CquorbentView::OnSize(UINT nType, int cx, int cy) {
  Default();
  // Before there is a device nothing needs resizing; InitRenderer measures the window itself.
  if (!FwGetDevice()) return;
  FwWindowProc(m_hWnd, WM_SIZE, nType, MAKELPARAM(cx, cy));
  // Windows sends this message to the window being dragged, which is the frame and not this child
  // view, so the end of the resize is reported to the framework by hand.
  FwWindowProc(m_hWnd, WM_EXITSIZEMOVE, 0, 0);
}

// Only the framework closes the render window, when it shuts down (after its last frame with
// -quitafterframe, or after a failure it cannot recover from). Destroying the view alone would
// leave an empty main window running; the program ends instead, once the shutdown is done.
void CquorbentView::OnClose() {
  if (CWnd* frame = AfxGetMainWnd()) frame->PostMessage(WM_CLOSE);
}

// Scaling by the shorter side keeps a square field inside the window whichever way it is
// stretched. A 600 x 400 client gives a scale of 200 and the centre (300, 200).
void CquorbentView::UpdateMetrics() {
  GetClientRect(&m_rcClient);
  int w = m_rcClient.right - m_rcClient.left, h = m_rcClient.bottom - m_rcClient.top;
  m_fScale = float(w < h ? w : h) * 0.5f;
  m_fCenterX = float(w) * 0.5f;
  m_fCenterY = float(h) * 0.5f;
}

HRESULT CquorbentView::CreateSwapChain(IDirect3DDevice9*) {
  // An existing chain is kept even if the window size has changed, so a caller that wants a new
  // size must release the old one first, as OnResetDevice does.
  if (m_pSwapChain) return S_OK;
  CRect rc;
  GetClientRect(&rc);
  D3DDISPLAYMODE mode = {};
  FwGetD3D()->GetAdapterDisplayMode(0, &mode);
  D3DPRESENT_PARAMETERS pp = {};
  pp.BackBufferWidth = rc.Width();
  pp.BackBufferHeight = rc.Height();
  pp.BackBufferFormat = mode.Format;
  // Direct3D 9 takes a count of 0 as 1, and the copy swap effect permits no more than one back
  // buffer.
  pp.BackBufferCount = 0;
  pp.MultiSampleType = D3DMULTISAMPLE_NONE;
  pp.MultiSampleQuality = 0;
  pp.SwapEffect = D3DSWAPEFFECT_COPY;
  pp.hDeviceWindow = m_hWnd;
  pp.Windowed = TRUE;
  pp.EnableAutoDepthStencil = TRUE;
  pp.AutoDepthStencilFormat = D3DFMT_D16;
  pp.Flags = 0;
  pp.FullScreen_RefreshRateInHz = 0;
  pp.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
  IDirect3DDevice9* device = FwGetDevice();
  if (!device || FAILED(device->CreateAdditionalSwapChain(&pp, &m_pSwapChain))) {
    m_pSwapChain = NULL;
    return D3DERR_NOTAVAILABLE;
  }
  return S_OK;
}

// A font that cannot be created leaves m_pFont null without failing the device; the reset and loss
// callbacks test for that.
HRESULT CquorbentView::OnCreateDevice(IDirect3DDevice9* pDevice, const D3DSURFACE_DESC*) {
  CquorbentView* v = g_pGameView;
  if (v && !v->m_pFont)
    D3DXCreateFontA(pDevice, -12, 0, 700, 1, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "굴림체", &v->m_pFont);
  return S_OK;
}

HRESULT CquorbentView::OnResetDevice(IDirect3DDevice9* pDevice, const D3DSURFACE_DESC*) {
  CquorbentView* v = g_pGameView;
  if (!v) return S_OK;
  v->ReleaseDeviceObjects();
  // Only this result decides whether the reset succeeds. A texture file that cannot be loaded
  // merely leaves its pointer null.
  HRESULT hr = v->CreateSwapChain(pDevice);
  D3DXCreateTextureFromFileA(pDevice, "bar.tga", &v->m_pPaddleTexture);
  D3DXCreateTextureFromFileA(pDevice, "ball.tga", &v->m_pBallTexture);
  D3DXCreateTextureFromFileA(pDevice, "life.tga", &v->m_pLifeTexture);
  D3DXCreateTextureFromFileA(pDevice, "block.tga", &v->m_pBlockTexture);
  if (v->m_pFont) v->m_pFont->OnResetDevice();
  return hr;
}

// Direct3D refuses to reset a device while an additional swap chain is still held, so it has to go
// here.
void CquorbentView::OnLostDevice() {
  CquorbentView* v = g_pGameView;
  if (!v) return;
  v->ReleaseDeviceObjects();
  if (v->m_pFont) v->m_pFont->OnLostDevice();
}

void CquorbentView::OnDestroyDevice() {
  CquorbentView* v = g_pGameView;
  if (!v) return;
  v->ReleaseDeviceObjects();
  // The font belongs to the dying device; with the pointer null, OnCreateDevice makes a new one
  // for the next device.
  SafeRelease(v->m_pFont);
}
