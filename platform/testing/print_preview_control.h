// Answers for the print previews a test expects, and what each preview showed. A preview is a
// modal window over its owner; an answer closes it as soon as it is up, as the user's close box
// would.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win_base.h"

namespace platform::testing {

// One page as the view drew it for the preview: X8R8G8B8 pixels, top row first.
struct PreviewPageImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

struct ShownPrintPreview {
  std::string caption;    // code page 949
  HWND owner;
  bool ownerDisabled;     // while the preview was up
  bool answered;          // closed by a queued answer (else closed at once, unanswered)
  int pageCount;
  // The pages shown, kept only for previews that closed at once (answered or headless): a
  // preview the user closed would keep its pictures for the rest of the run.
  std::vector<PreviewPageImage> pages;
  // The preview window as it first came up (empty when it never painted), kept as the pages.
  PreviewPageImage window;
};

// Queues an answer for the next print preview: it closes once it is up.
void AnswerNextPrintPreview();
// Previews shown since the last clear, oldest first (filled as each one closes).
const std::vector<ShownPrintPreview>& ShownPrintPreviews();
void ClearShownPrintPreviews();
// Headless runs have no one to close a preview: one that finds no queued answer closes at once
// (and is recorded). True by default under QT_QPA_PLATFORM=offscreen.
void SetCloseUnansweredPrintPreviews(bool close);

}  // namespace platform::testing
