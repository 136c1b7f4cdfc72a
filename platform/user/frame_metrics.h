// Inside user/: the platform's own fixed non-client sizes. The desktop draws its own decorations
// around a top-level window; these are the sizes the window manager reports, so that
// GetWindowRect - GetClientRect is always what AdjustWindowRectEx adds.
#pragma once

#include "win_user.h"

namespace user {

constexpr int kCaptionHeight = 23;   // SM_CYCAPTION
constexpr int kSizeFrame = 4;        // SM_CXSIZEFRAME, SM_CYSIZEFRAME
constexpr int kFixedFrame = 3;       // SM_CXFIXEDFRAME, SM_CYFIXEDFRAME
constexpr int kBorder = 1;           // SM_CXBORDER
constexpr int kEdge = 2;             // SM_CXEDGE
constexpr int kMenuHeight = 20;      // SM_CYMENU

// Non-client insets (left, top, right, bottom) of a window of that style.
RECT NonClientInsets(DWORD style, DWORD exStyle, bool menu);
bool HasMenuBar(DWORD style, HMENU menu);

}  // namespace user
