// The print preview's modal window over its owner, and the answers tests queue for it.
#include "user/print_preview.h"

#include <utility>

#include "native/native_app.h"
#include "native/native_preview.h"
#include "testing/print_preview_control.h"
#include "user/message_queue.h"
#include "user/text_codec.h"
#include "user/window_table.h"
#include "windows.h"

namespace platform::testing {
namespace {

// Shows pages in a modal preview window and records each showing for tests. RunPrintPreview takes
// a queued answer if there is one, disables the owner's root window, runs the native window with
// the program's messages pumped beneath it, then restores the owner and stores the record. Tests
// steer it and read the records through the one PreviewAnswers object that P returns.
struct PreviewAnswers {
  int queued = 0;
  int closeUnanswered = -1;  // -1: headless decides
  std::vector<ShownPrintPreview> shown;
};

PreviewAnswers& P() {
  static PreviewAnswers p;
  return p;
}

}  // namespace

void AnswerNextPrintPreview() { P().queued++; }
const std::vector<ShownPrintPreview>& ShownPrintPreviews() { return P().shown; }
void ClearShownPrintPreviews() { P().shown.clear(); }
// After this call the headless check no longer decides; nothing here sets -1 again.
void SetCloseUnansweredPrintPreviews(bool close) { P().closeUnanswered = close ? 1 : 0; }

}  // namespace platform::testing

namespace user {
namespace {

using platform::testing::P;

native::NativeWindow* NativeOf(HWND root) {
  Window* w = root ? RootOf(Find(root)) : nullptr;
  return w ? w->native : nullptr;
}

platform::testing::PreviewPageImage ImageOf(int width, int height, std::vector<uint32_t> pixels) {
  platform::testing::PreviewPageImage image;
  image.width = width;
  image.height = height;
  image.pixels = std::move(pixels);
  return image;
}

}  // namespace

void RunPrintPreview(HWND owner, const std::string& caption, std::vector<PreviewPageBits> pages, int dpi) {
  platform::testing::ShownPrintPreview record{};
  record.caption = caption;
  record.answered = P().queued > 0;
  if (record.answered) P().queued--;
  // A queued answer wins, then the setting from tests, then the headless check.
  bool closeAtOnce = record.answered || (P().closeUnanswered < 0 ? native::IsHeadless() : P().closeUnanswered != 0);

  record.pageCount = static_cast<int>(pages.size());
  std::vector<native::PreviewPage> nativePages;
  for (PreviewPageBits& page : pages) {
    // The copy must come before the move below takes the pixels away.
    if (closeAtOnce) record.pages.push_back(ImageOf(page.width, page.height, page.xrgb));
    nativePages.push_back(native::PreviewPage{page.width, page.height, std::move(page.xrgb)});
  }
  HWND root = owner && IsWindow(owner) ? GetAncestor(owner, GA_ROOT) : nullptr;
  record.owner = root;
  // Remembered so that an owner that was already disabled stays disabled afterwards.
  bool enabled = root && IsWindowEnabled(root);
  if (enabled) EnableWindow(root, FALSE);
  record.ownerDisabled = root && !IsWindowEnabled(root);
  bool quitSeen = false;
  int quitCode = 0;
  native::PreviewResult shown = native::ShowPrintPreview(
      NativeOf(root), Wide(caption), nativePages, dpi, closeAtOnce,
      [&] { PumpUnderNativeDialog(&quitSeen, &quitCode); });
  if (enabled && IsWindow(root)) EnableWindow(root, TRUE);
  // The nested loop swallowed WM_QUIT, so it is posted again for the outer loop.
  if (quitSeen) PostQuitMessage(quitCode);
  if (closeAtOnce) record.window = ImageOf(shown.width, shown.height, std::move(shown.windowImage));
  P().shown.push_back(std::move(record));
}

}  // namespace user
