// Inside the platform: the class library's print preview hands its drawn pages to the window
// manager, which shows them in a modal window over the owner (or answers for a test).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win_base.h"

namespace user {

struct PreviewPageBits {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> xrgb;  // top row first
};

// Shows the pages (drawn at `dpi` dots per inch) modally over `owner`'s top-level window, which
// is disabled meanwhile; returns when the preview closes. A WM_QUIT seen meanwhile is posted
// again. `caption` is code page 949.
void RunPrintPreview(HWND owner, const std::string& caption, std::vector<PreviewPageBits> pages, int dpi);

}  // namespace user
