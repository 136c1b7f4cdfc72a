// The game itself, run once per frame from the framework's frame-move callback: keyboard, paddle,
// ball, collisions, lives, the cleared grid and the hand-over to the score client.
#include <mmsystem.h>

#include "game_geometry.h"
#include "input_name_dialog.h"
#include "quorbent_view.h"

namespace {

// A key counts as down when it is held now or was pressed since the last query.
bool KeyDown(int vk) { return GetAsyncKeyState(vk) != 0; }

}  // namespace

// The arena centre in ball-frame units.
D3DXVECTOR2 CquorbentView::BallFrameCentre() const {
  float inv = 1.0f / m_fScale;
  return Vec2(inv * m_fCenterX, inv * m_fCenterY);
}

// Where the ball sits while it rides on the paddle, in the ball frame.
D3DXVECTOR2 CquorbentView::OnPaddle() const {
  return Add(TurnPoint(0.0f, m_fRingRadius - m_fBallRadius - m_fPaddleHalfThickness, m_fPaddleAngle),
             BallFrameCentre());
}

void CquorbentView::OnFrameMove(IDirect3DDevice9*, double, float) {
  if (g_pGameView) g_pGameView->FrameMove();
}

void CquorbentView::FrameMove() {
  if (m_bTitleScreen) {
    TitleFrameMove();
    return;
  }
  UpdateMetrics();
  DWORD now = timeGetTime();
  DWORD dt = now - m_dwPrevTime;
  ProcessInput(dt);
  StepBall(dt);
  m_dwPrevTime = now;
}

void CquorbentView::TitleFrameMove() {
  UpdateMetrics();
  m_bSpaceLatched = KeyDown(VK_SPACE) ? 1 : 0;
  DWORD now = timeGetTime();
  DWORD dt = now - m_dwPrevTime;
  ProcessInput(dt);
  StepBall(dt);
  m_dwPrevTime = now;
  if (m_bSpaceLatched) NewGame();
}

void CquorbentView::NewGame() {
  m_fPaddleAngle = 0.0f;
  m_dwLivesLeft = m_dwLivesPerGame;
  m_bBallAttached = 1;
  m_dwStartTime = 0;
  m_bTitleScreen = 0;
  m_dwPrevTime = timeGetTime();
  m_dwLastResult = 0;
  m_bSpaceLatched = 1;
  const float h = m_fBlockHalfSize;
  for (unsigned i = 0; i < 25; ++i) {
    m_bBlockAlive[i] = 1;
    m_vBlocks[i] = Vec2((float(int(i % 5)) - 2.0f) * h * 2.0f, (float(int(i / 5)) - 2.0f) * h * 2.0f);
  }
}

void CquorbentView::ProcessInput(DWORD dt) {
  bool space = KeyDown(VK_SPACE);
  if (!space) m_bSpaceLatched = 0;
  bool left = KeyDown(VK_LEFT);
  bool right = KeyDown(VK_RIGHT);

  if (!m_bSpaceLatched && space && m_bBallAttached && !m_bTitleScreen) {
    m_fBallAngle = m_fPaddleAngle + 180.0f;
    m_bBallAttached = 0;
    if (m_dwStartTime == 0) m_dwStartTime = timeGetTime();
  }

  // Of two held arrows the one pressed later wins; pressed in the same poll, Right wins.
  if (left && right) {
    if (!m_bRightWasDown)
      m_bRotatingRight = 1;
    else if (!m_bLeftWasDown)
      m_bRotatingRight = 0;
  } else if (left) {
    m_bRotatingRight = 0;
  } else if (right) {
    m_bRotatingRight = 1;
  }

  const float turn = float(dt) * 0.5f;
  if (left && !m_bRotatingRight) m_fPaddleAngle = m_fPaddleAngle + turn;
  if (right && m_bRotatingRight) m_fPaddleAngle = m_fPaddleAngle + 360.0f - turn;

  m_bLeftWasDown = left ? 1 : 0;
  m_bRightWasDown = right ? 1 : 0;
}

void CquorbentView::StepBall(DWORD dt) {
  m_vBallPrev = m_vBall;
  if (m_bBallAttached) {
    // Kept in range here too: with Right held every frame adds 360, and a growing angle would
    // lose the small per-frame turn to rounding.
    NormaliseAngle(m_fPaddleAngle);
    m_vBall = OnPaddle();
    return;
  }
  float d = float(dt) * m_fBallSpeed;
  m_vBall = Add(m_vBall, TurnPoint(0.0f, d, m_fBallAngle));

  NormaliseAngle(m_fBallAngle);
  NormaliseAngle(m_fPaddleAngle);

  CollidePaddle();
  CollideBlocks();

  float x = m_vBall.x * m_fScale, y = m_vBall.y * m_fScale;
  float w = float(m_rcClient.right - m_rcClient.left), h = float(m_rcClient.bottom - m_rcClient.top);
  if (x < 0.0f || y < 0.0f || x > w || y > h) OnBallLost();
}

namespace {

enum class Kind { kVertical, kHorizontal, kOther };

struct Line {
  Kind kind;
  float m = 0, c = 0;  // slope and intercept, for kOther
};

Line Classify(const D3DXVECTOR2& p1, const D3DXVECTOR2& p2) {
  if (p1.x == p2.x) return {Kind::kVertical};
  if (p1.y == p2.y) return {Kind::kHorizontal};
  float m = (p2.y - p1.y) / (p2.x - p1.x);
  return {Kind::kOther, m, p1.y - m * p1.x};
}

// The crossing point of the two lines; false when they are parallel (or both axis-aligned alike).
bool CrossLines(D3DXVECTOR2& out, const Line& a, const D3DXVECTOR2& a1, const Line& b,
                const D3DXVECTOR2& b1) {
  switch (a.kind) {
    case Kind::kVertical:
      if (b.kind == Kind::kVertical) return false;
      out = Vec2(a1.x, b.kind == Kind::kHorizontal ? b1.y : b.m * a1.x + b.c);
      return true;
    case Kind::kHorizontal:
      if (b.kind == Kind::kHorizontal) return false;
      out = Vec2(b.kind == Kind::kVertical ? b1.x : (a1.y - b.c) / b.m, a1.y);
      return true;
    case Kind::kOther:
      if (b.kind == Kind::kVertical) {
        out = Vec2(b1.x, a.m * b1.x + a.c);
      } else if (b.kind == Kind::kHorizontal) {
        out = Vec2((b1.y - a.c) / a.m, b1.y);
      } else {
        if (a.m == b.m) return false;
        float x = (b.c - a.c) / (a.m - b.m);
        out = Vec2(x, a.m * x + a.c);
      }
      return true;
  }
  return false;
}

}  // namespace

bool CquorbentView::IntersectSegments(D3DXVECTOR2& out, const D3DXVECTOR2& a1,
                                      const D3DXVECTOR2& a2, const D3DXVECTOR2& b1,
                                      const D3DXVECTOR2& b2) {
  if (!CrossLines(out, Classify(a1, a2), a1, Classify(b1, b2), b1)) return false;
  // Strictly inside both segments: an end point, or a path of length zero, never counts.
  float la = Distance(a1, a2), lb = Distance(b1, b2);
  return Distance(out, a1) < la && Distance(out, a2) < la && Distance(out, b1) < lb &&
         Distance(out, b2) < lb;
}

void CquorbentView::CollidePaddle() {
  const float reach = m_fPaddleHalfLength + m_fPaddleCapLength;
  const float inner = m_fRingRadius - m_fPaddleHalfThickness;
  D3DXVECTOR2 c = BallFrameCentre();
  D3DXVECTOR2 a1 = Add(TurnPoint(-reach, inner, m_fPaddleAngle), c);
  D3DXVECTOR2 a2 = Add(TurnPoint(reach, inner, m_fPaddleAngle), c);
  D3DXVECTOR2 hit;
  if (!IntersectSegments(hit, a1, a2, m_vBall, m_vBallPrev)) return;
  m_fBallAngle = 2.0f * m_fPaddleAngle + 180.0f - m_fBallAngle;
  m_vBall = Add(hit, TurnPoint(0.0f, Distance(hit, m_vBall), m_fBallAngle));
}

void CquorbentView::CollideBlocks() {
  int alive = 0;
  for (int i = 0; i < 25; ++i) alive += m_bBlockAlive[i] == 1;
  if (alive == 0) OnLevelCleared();

  const float h = m_fBlockHalfSize;
  for (int i = 0; i < 25; ++i) {
    if (m_bBlockAlive[i] != 1) continue;
    D3DXVECTOR2 c = BallFrameCentre();
    float x0 = m_vBlocks[i].x - h + c.x, x1 = m_vBlocks[i].x + h + c.x;
    float y0 = m_vBlocks[i].y - h + c.y, y1 = m_vBlocks[i].y + h + c.y;
    struct Edge {
      D3DXVECTOR2 from, to;
      float mirror;
    } edges[4] = {{Vec2(x0, y0), Vec2(x1, y0), 90.0f},   // top
                  {Vec2(x0, y1), Vec2(x1, y1), 90.0f},   // bottom
                  {Vec2(x0, y0), Vec2(x0, y1), 180.0f},  // left
                  {Vec2(x1, y0), Vec2(x1, y1), 180.0f}};  // right
    for (const Edge& e : edges) {
      D3DXVECTOR2 hit;
      if (!IntersectSegments(hit, e.from, e.to, m_vBall, m_vBallPrev)) continue;
      m_fBallAngle = 2.0f * e.mirror - m_fBallAngle;
      m_bBlockAlive[i] = 0;
      m_vBall = Add(hit, TurnPoint(0.0f, Distance(hit, m_vBall), m_fBallAngle));
      break;
    }
  }
}

void CquorbentView::OnBallLost() {
  m_dwLivesLeft = m_dwLivesLeft - 1;
  m_bBallAttached = 1;
  m_vBall = OnPaddle();
  m_vBallPrev = m_vBall;
  if (m_dwLivesLeft != 0) return;
  m_dwLastResult = 0;
  m_fPaddleAngle = 0.0f;
  m_bBallAttached = 1;
  m_bTitleScreen = 1;
  m_bSpaceLatched = 0;
  RequestScores();
}

void CquorbentView::OnLevelCleared() {
  m_dwLastResult = timeGetTime() - m_dwStartTime;
  {
    CInputName dlg;
    if (dlg.DoModal() == IDOK) m_strPlayerName = dlg.m_strName;
  }
  SubmitScore(m_strPlayerName, m_dwLastResult);
  m_fPaddleAngle = 0.0f;
  m_bBallAttached = 1;
  m_bTitleScreen = 1;
  m_bSpaceLatched = 0;
  RequestScores();
}
