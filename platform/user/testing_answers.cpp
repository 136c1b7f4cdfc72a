// Answers for message boxes and dialogs that tests queue, and the record of what was shown.
#include <deque>
#include <map>

#include "native/native_app.h"
#include "native/native_window.h"
#include "testing/dialog_control.h"
#include "testing/input_control.h"
#include "testing/message_box_control.h"
#include "user/dialog_state.h"
#include "user/test_answers.h"
#include "user/text_codec.h"
#include "user/window_internal.h"
#include "windows.h"

namespace platform::testing {
namespace {

// Everything the tests queued and everything that was shown, kept for the life of the process. The
// queues are first in, first out: each dialog shown takes the oldest answer of its kind.
struct Answers {
  std::deque<int> boxes;
  std::vector<MessageBoxRecord> shownBoxes;
  int answerUnanswered = -1;  // -1: headless decides
  std::deque<DialogAnswer> dialogs;
  std::vector<ShownDialog> shownDialogs;
  // Dialogs between AnswerModalDialog and RecordDialogResult, by handle, so nested dialogs keep
  // separate snapshots.
  std::map<HWND, ShownDialog> open;
  // Same three states as answerUnanswered, for dialogs.
  int cancelUnanswered = -1;
  std::deque<std::string> files;
  std::vector<ShownFileDialog> shownFiles;
  std::deque<std::string> prints;
  int printsShown = 0;
};

Answers& A() {
  static Answers a;
  return a;
}

// A negative setting leaves the choice to headless mode; otherwise 0 is no and anything else yes.
bool Decide(int setting) { return setting < 0 ? native::IsHeadless() : setting != 0; }

// Copies what the dialog looks like into plain values, which stay readable after its windows are
// destroyed. Texts are cut to fit the 1024-byte buffer.
ShownDialog Snapshot(HWND dlg, HWND owner) {
  ShownDialog s{};
  char text[1024];
  GetWindowTextA(dlg, text, sizeof(text));
  s.caption = text;
  s.owner = owner;
  s.ownerDisabled = owner && !IsWindowEnabled(owner);
  GetWindowRect(dlg, &s.windowRect);
  if (owner) GetWindowRect(owner, &s.ownerRect);
  s.focusId = GetFocus() ? GetDlgCtrlID(GetFocus()) : 0;
  // Walks the direct children only; controls nested inside another control are not listed.
  for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    ShownControl sc{};
    sc.id = GetDlgCtrlID(c);
    char cls[64];
    GetClassNameA(c, cls, sizeof(cls));
    sc.className = cls;
    GetWindowTextA(c, text, sizeof(text));
    sc.text = text;
    sc.style = static_cast<DWORD>(GetWindowLongA(c, GWL_STYLE));
    GetWindowRect(c, &sc.rect);
    // Converts from screen to dialog client coordinates, treating the rectangle as its two corner
    // points.
    MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&sc.rect), 2);
    s.controls.push_back(sc);
  }
  return s;
}

}  // namespace

void AnswerNextMessageBox(int result) { A().boxes.push_back(result); }
void SetAnswerUnansweredMessageBoxes(bool answer) { A().answerUnanswered = answer ? 1 : 0; }
const std::vector<MessageBoxRecord>& MessageBoxesShown() { return A().shownBoxes; }
void ClearMessageBoxesShown() { A().shownBoxes.clear(); }

void AnswerNextDialog(const DialogAnswer& answer) { A().dialogs.push_back(answer); }
const std::vector<ShownDialog>& ShownDialogs() { return A().shownDialogs; }
void ClearShownDialogs() { A().shownDialogs.clear(); }
void SetCancelUnansweredDialogs(bool cancel) { A().cancelUnanswered = cancel ? 1 : 0; }

void AnswerNextFileDialog(const std::string& path) { A().files.push_back(path); }
const std::vector<ShownFileDialog>& ShownFileDialogs() { return A().shownFiles; }
void AnswerNextPrintDialog(const std::string& outputFile) { A().prints.push_back(outputFile); }
int PrintDialogsShown() { return A().printsShown; }
// Clears the records of file and print dialogs together; queued answers stay.
void ClearShownFileDialogs() {
  A().shownFiles.clear();
  A().printsShown = 0;
}

}  // namespace platform::testing

namespace user {

using namespace platform::testing;

// A queued answer is used up even when nobody needs it in headless mode; nullopt tells the caller
// to really show the box.
std::optional<int> MessageBoxAnswer(int defaultButton) {
  if (!A().boxes.empty()) {
    int r = A().boxes.front();
    A().boxes.pop_front();
    return r;
  }
  if (Decide(A().answerUnanswered)) return defaultButton;
  return std::nullopt;
}

void RecordMessageBox(HWND owner, const std::string& caption, const std::string& text, UINT style, int result) {
  A().shownBoxes.push_back(MessageBoxRecord{owner, caption, text, style, result});
}

// The answer acts through the toolkit, as a user's typing and key presses would; the keys
// wait in the queue for the dialog's own loop.
bool AnswerModalDialog(HWND dlg, HWND owner) {
  // Taken before any answer acts, so the record shows the dialog as it opened and not as the
  // answer left it.
  A().open[dlg] = Snapshot(dlg, owner);
  if (A().dialogs.empty()) {
    if (!Decide(A().cancelUnanswered)) return false;
    // As the close box would: whoever runs the loop ends the dialog on IDCANCEL.
    PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return true;
  }
  DialogAnswer a = A().dialogs.front();
  A().dialogs.pop_front();
  // Must come before the texts below, which move the focus away from the control the dialog chose.
  if (!a.typeIntoFocus.empty()) TypeText(a.typeIntoFocus);
  for (auto& [id, text] : a.setTexts) {
    if (HWND c = GetDlgItem(dlg, id)) {
      // TypeText goes to the focused window, so the control needs the focus first. The old text is
      // emptied so that the typed text replaces it; an id the dialog lacks is skipped.
      SetFocus(c);
      SendMessageA(c, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
      TypeText(text);
    }
  }
  switch (a.action) {
    case DialogAnswer::kPressEnter: PressKey(VK_RETURN); break;
    case DialogAnswer::kPressEscape: PressKey(VK_ESCAPE); break;
    case DialogAnswer::kCloseBox: UserClose(dlg); break;
    case DialogAnswer::kPressButton:
      // A missing button is passed over and the dialog still counts as answered, so it stays open
      // until something else ends it.
      if (HWND b = GetDlgItem(dlg, a.button)) {
        if (Window* w = Find(b)) native::ClickButton(w->native);
      }
      break;
  }
  return true;
}

// Completes the snapshot and moves it to the shown list, so that list is in closing order: an
// inner dialog comes before the one that opened it. A dialog without a snapshot is ignored.
void RecordDialogResult(HWND dlg, INT_PTR result) {
  auto it = A().open.find(dlg);
  if (it == A().open.end()) return;
  it->second.result = result;
  A().shownDialogs.push_back(it->second);
  A().open.erase(it);
}

std::optional<std::string> FileDialogAnswer(bool save, const std::string& title, const std::string& filter, HWND owner) {
  // Recorded before an answer is looked for, so cancelled dialogs are listed too.
  A().shownFiles.push_back(ShownFileDialog{save, title, filter, owner});
  if (!A().files.empty()) {
    std::string p = A().files.front();
    A().files.pop_front();
    return p;
  }
  // With nobody to ask, an unanswered dialog counts as cancelled, which the empty string stands
  // for.
  if (native::IsHeadless()) return std::string();
  return std::nullopt;
}

std::optional<std::string> PrintDialogAnswer() {
  A().printsShown++;
  if (!A().prints.empty()) {
    std::string p = A().prints.front();
    A().prints.pop_front();
    return p;
  }
  if (native::IsHeadless()) return std::string();
  return std::nullopt;
}

}  // namespace user
