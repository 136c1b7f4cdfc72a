// The game view: every piece of game state, its life with the 3D framework, the rules, the drawing
// and the score client. The framework reaches the one view through g_pGameView.
#pragma once

#include <afxwin.h>
#include <d3d9.h>
#include <d3dx9.h>

#include "score_table.h"

class CScoreSocket;

// Meant for one instance at a time: the constructor overwrites g_pGameView and the destructor
// clears it, whichever view it named.
class CquorbentView : public CView {
  DECLARE_DYNCREATE(CquorbentView)

 public:
  CquorbentView();
  virtual ~CquorbentView();
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  virtual void OnInitialUpdate();
  virtual void OnDraw(CDC* pDC);

  // Lifecycle and framework binding.
  void InitRenderer();
  void UpdateMetrics();
  HRESULT CreateSwapChain(IDirect3DDevice9* pDevice);
  // The device callbacks are static because they are registered as plain functions; each looks up
  // the view itself and does nothing to it when there is none.
  static HRESULT OnCreateDevice(IDirect3DDevice9* pDevice, const D3DSURFACE_DESC* pBackBuffer);
  static HRESULT OnResetDevice(IDirect3DDevice9* pDevice, const D3DSURFACE_DESC* pBackBuffer);
  static void OnLostDevice();
  static void OnDestroyDevice();

  // Drawing.
  static void OnFrameRender(IDirect3DDevice9* pDevice, double fTime, float fElapsedTime);
  void DrawTitleScreen(IDirect3DDevice9* pDevice);
  void DrawPlayScreen(IDirect3DDevice9* pDevice);
  void DrawPaddle(IDirect3DDevice9* pDevice);
  void DrawBall(IDirect3DDevice9* pDevice);
  void DrawBlock(IDirect3DDevice9* pDevice, float cx, float cy);
  void DrawLives(IDirect3DDevice9* pDevice);

  // Rules.
  static void OnFrameMove(IDirect3DDevice9* pDevice, double fTime, float fElapsedTime);
  void FrameMove();
  void TitleFrameMove();
  void ProcessInput(DWORD dt);
  void StepBall(DWORD dt);
  static bool IntersectSegments(D3DXVECTOR2& out, const D3DXVECTOR2& a1, const D3DXVECTOR2& a2,
                                const D3DXVECTOR2& b1, const D3DXVECTOR2& b2);
  void CollidePaddle();
  void CollideBlocks();
  void OnBallLost();
  void OnLevelCleared();
  void NewGame();

  // Score client.
  void RequestScores();
  // When no connection can be made or the write fails, the result goes into the local table
  // instead.
  void SubmitScore(CString strName, DWORD dwTime);
  // Closes the connection once the reply is read, so the next request or submission connects anew.
  afx_msg void OnScoresReceived();
  afx_msg void OnSocketClosed();

  // Half the shorter client side in pixels; zero until UpdateMetrics has run.
  float m_fScale;
  float m_fCenterX;
  float m_fCenterY;
  RECT m_rcClient;
  DWORD m_dwLivesLeft;
  DWORD m_dwLivesPerGame;
  float m_fPaddleHalfLength;
  float m_fPaddleHalfThickness;
  float m_fPaddleCapLength;
  float m_fPaddleAngle;
  float m_fRingRadius;
  float m_fBallRadius;
  float m_fBallSpeed;
  float m_fBallAngle;
  float m_fBlockHalfSize;
  float m_fLifeIconSize;
  D3DXVECTOR2 m_vBall;
  D3DXVECTOR2 m_vBallPrev;
  float m_fLivesBarX;
  float m_fLivesBarY;
  // Parallel to m_bBlockAlive: one index names the same block in both arrays.
  D3DXVECTOR2 m_vBlocks[25];
  BYTE m_bBlockAlive[25];
  D3DCOLOR m_clrClear;
  D3DCOLOR m_clrBall;
  D3DCOLOR m_clrPaddle;
  D3DCOLOR m_clrBlock;
  D3DCOLOR m_clrLives;
  D3DCOLOR m_clrText;
  BYTE m_bBallAttached;
  BYTE m_bSpaceLatched;
  DWORD m_dwPrevTime;
  DWORD m_dwStartTime;
  DWORD m_dwLastResult;
  BYTE m_bLeftWasDown;
  BYTE m_bRightWasDown;
  BYTE m_bRotatingRight;
  BYTE m_bTitleScreen;
  ScoreTable m_scoreTable;
  CString m_strPlayerName;
  // Owned, and null whenever there is no connection. A request or submission creates it; a reply,
  // a close notice or a failed write deletes it.
  CScoreSocket* m_pScoreSocket;
  // Must be released before the device is reset, and is created again afterwards for the current
  // client size.
  IDirect3DSwapChain9* m_pSwapChain;
  IDirect3DTexture9* m_pPaddleTexture;
  IDirect3DTexture9* m_pBallTexture;
  IDirect3DTexture9* m_pLifeTexture;
  IDirect3DTexture9* m_pBlockTexture;
  // Outlives a lost device, unlike the textures, and is released with the device or the view.
  ID3DXFont* m_pFont;

 protected:
  virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
  virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
  virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnClose();
  DECLARE_MESSAGE_MAP()

 private:
  D3DXVECTOR2 BallFrameCentre() const;
  D3DXVECTOR2 OnPaddle() const;
  void ReleaseDeviceObjects();
  void CloseScoreSocket();
  // Leaves m_pScoreSocket set on success and null on failure.
  bool ConnectScoreSocket();
  // Fills in default entries only when the table is empty, so entries already received or earned
  // stay.
  void ApplyOfflineTable();
  // Adds the time, then drops what lies beyond the fifth place. With the default times 100000 to
  // 500000, a new 250000 pushes out 500000, while 600000 is itself dropped at once.
  void ApplyOfflineSubmission(const CString& strName, DWORD dwTime);
};

// The one view; null before it exists and after it is gone.
extern CquorbentView* g_pGameView;
