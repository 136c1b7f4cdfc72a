/*
 * Derives the non-client thickness on each side from a window's style bits.
 */
#include "user/frame_metrics.h"

namespace user {

RECT NonClientInsets(DWORD style, DWORD exStyle, bool menu) {
  int b = 0;
  // Order matters: WS_CAPTION contains both WS_BORDER and WS_DLGFRAME, so without WS_THICKFRAME it
  // yields 3, not 1.
  if (style & WS_THICKFRAME) b = kSizeFrame;
  else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) b = kFixedFrame;
  else if (style & WS_BORDER) b = kBorder;
  if (exStyle & WS_EX_CLIENTEDGE) b += kEdge;
  if (exStyle & WS_EX_STATICEDGE) b += kBorder;
  int top = b;
  if ((style & WS_CAPTION) == WS_CAPTION) top += kCaptionHeight;
  if (menu) top += kMenuHeight;
  return RECT{b, top, b, b};
}

bool HasMenuBar(DWORD style, HMENU menu) { return menu != nullptr && !(style & WS_CHILD); }

}  // namespace user
