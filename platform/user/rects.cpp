// Rectangle arithmetic: left and top edges are inside, right and bottom edges outside.
#include <algorithm>

#include "windows.h"

// The members are set one by one from plain coordinates with no ordering check, so a rectangle
// whose right edge lies left of its left edge is stored as given and later counts as empty.
BOOL WINAPI SetRect(LPRECT r, int l, int t, int rt, int b) {
  if (!r) return FALSE;
  *r = RECT{l, t, rt, b};
  return TRUE;
}

BOOL WINAPI SetRectEmpty(LPRECT r) { return SetRect(r, 0, 0, 0, 0); }

BOOL WINAPI CopyRect(LPRECT dst, const RECT* src) {
  if (!dst || !src) return FALSE;
  *dst = *src;
  return TRUE;
}

// Both edges of each axis move by the same amount, so the size is kept.
BOOL WINAPI OffsetRect(LPRECT r, int dx, int dy) {
  if (!r) return FALSE;
  r->left += dx;
  r->right += dx;
  r->top += dy;
  r->bottom += dy;
  return TRUE;
}

// Opposite edges move apart, so the width grows by twice dx and the height by twice dy: {10, 10,
// 20, 20} inflated by 3, 3 becomes {7, 7, 23, 23}. Negative amounts shrink it.
BOOL WINAPI InflateRect(LPRECT r, int dx, int dy) {
  if (!r) return FALSE;
  r->left -= dx;
  r->right += dx;
  r->top -= dy;
  r->bottom += dy;
  return TRUE;
}

BOOL WINAPI PtInRect(const RECT* r, POINT p) {
  return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}

// A null pointer counts as empty, and so does a negative width or height.
BOOL WINAPI IsRectEmpty(const RECT* r) { return !r || r->right <= r->left || r->bottom <= r->top; }

BOOL WINAPI EqualRect(const RECT* a, const RECT* b) {
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

// FALSE (and an empty result) when they do not overlap.
BOOL WINAPI IntersectRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  // Worked out in a local first, so dst may be the same rectangle as a or b.
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  if (IsRectEmpty(&r)) {
    *dst = RECT{};
    return FALSE;
  }
  *dst = r;
  return TRUE;
}

// An empty rectangle adds nothing; FALSE when the union is empty.
BOOL WINAPI UnionRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  // Empty inputs are sorted out before the min and max, because their coordinates would still
  // stretch the result: {0, 0, 0, 0} joined with {100, 100, 200, 200} must give the second
  // rectangle, not {0, 0, 200, 200}.
  if (IsRectEmpty(a)) *dst = IsRectEmpty(b) ? RECT{} : *b;
  else if (IsRectEmpty(b)) *dst = *a;
  else *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                   std::max(a->bottom, b->bottom)};
  return !IsRectEmpty(dst);
}
