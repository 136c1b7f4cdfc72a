// Inside user/: what a dialog window keeps beside its window record.
#pragma once

#include <string>

#include "win_user.h"

namespace user {

struct DialogState {
  DLGPROC proc = nullptr;
  LONG_PTR msgResult = 0;  // DWL_MSGRESULT
  LONG_PTR user = 0;       // DWL_USER
  bool modal = false;
  bool ended = false;
  bool shownOnce = false;  // test answers act when a modal dialog first comes up
  INT_PTR result = 0;
  int defaultId = IDOK;
  HWND lastFocus = nullptr;
  int baseX = 6, baseY = 13;  // dialog base units of its font, pixels
  std::u16string fontFace;
  int fontPoints = 0;
  int fontWeight = 400;
  bool fontItalic = false;
};

}  // namespace user

namespace user {

struct Window;
// A dialog window being created picks up the state its creator prepared.
void AttachPendingDialog(Window& w);

// Test answers (platform/testing/dialog_control.h): called when a modal dialog first shows,
// whoever runs its loop. True when an answer was applied or the dialog was cancelled for want
// of one.
bool AnswerModalDialog(HWND dialog, HWND owner);
void RecordDialogResult(HWND dialog, INT_PTR result);

}  // namespace user
