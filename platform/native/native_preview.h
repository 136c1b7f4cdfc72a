// The desktop's print-preview window: pages already drawn, shown as the printer's pages.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace native {

struct NativeWindow;

struct PreviewPage {
  int width = 0;   // pixels at `dpi`
  int height = 0;
  std::vector<uint32_t> xrgb;  // top row first
};

struct PreviewResult {
  // The window as it first painted, X8R8G8B8 (empty when it never did).
  int width = 0;
  int height = 0;
  std::vector<uint32_t> windowImage;
};

// Shows `pages` (drawn at `dpi`, every page the size of the first) in a modal preview over
// `owner` until the user closes it, or at once once it has painted when `closeWhenShown`.
// `pump` keeps the caller's message loop going meanwhile.
PreviewResult ShowPrintPreview(NativeWindow* owner, const std::u16string& title,
                               const std::vector<PreviewPage>& pages, int dpi, bool closeWhenShown,
                               const std::function<void()>& pump);

}  // namespace native
