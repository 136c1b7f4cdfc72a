// Answers for the dialogs a test expects, and what each dialog showed. An answer waits until
// the next modal dialog is up (its WM_INITDIALOG done), then acts as a user would: types into
// controls and ends the dialog with a key or a button.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "win_base.h"

namespace platform::testing {

struct DialogAnswer {
  enum Action { kPressButton, kPressEnter, kPressEscape, kCloseBox };
  // Text typed (as the input method commits it, code page 949) into the focused control first.
  std::string typeIntoFocus;
  // Then each control's text replaced by the user: control id, code page 949 text.
  std::vector<std::pair<int, std::string>> setTexts;
  Action action = kPressEnter;
  int button = 1;  // the control id clicked for kPressButton
};

struct ShownControl {
  int id;
  std::string className;  // "Edit", "Button", "Static"
  std::string text;       // code page 949
  DWORD style;
  RECT rect;              // in the dialog's client coordinates, pixels
};

struct ShownDialog {
  std::string caption;    // code page 949
  HWND owner;
  bool ownerDisabled;     // while the dialog was up
  RECT windowRect;        // screen coordinates
  RECT ownerRect;         // the owner's window rectangle, or empty
  int focusId;            // control that had the focus when it came up
  std::vector<ShownControl> controls;
  INT_PTR result;
};

// Queues an answer for the next modal dialog.
void AnswerNextDialog(const DialogAnswer& answer);
// Modal dialogs shown since the last clear, oldest first (filled as each one ends).
const std::vector<ShownDialog>& ShownDialogs();
void ClearShownDialogs();
// Headless runs have no one to answer: a modal dialog that finds no queued answer ends at once
// with IDCANCEL (and is recorded). True by default under QT_QPA_PLATFORM=offscreen.
void SetCancelUnansweredDialogs(bool cancel);

// Common dialogs: the next file dialog returns `path` (Windows form), or is cancelled when
// `path` is empty. Records title and filter of each one.
struct ShownFileDialog {
  bool save;
  std::string title;
  std::string filter;     // pairs separated by '|' for reading ("All Files (*.*)|*.*")
  HWND owner;
};
void AnswerNextFileDialog(const std::string& path);
const std::vector<ShownFileDialog>& ShownFileDialogs();
// The next print dialog prints into `outputFile` (a PDF); cancelled when empty.
void AnswerNextPrintDialog(const std::string& outputFile);
int PrintDialogsShown();
void ClearShownFileDialogs();

}  // namespace platform::testing
