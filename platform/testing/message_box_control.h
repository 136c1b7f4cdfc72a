// Answers for message boxes, and a record of every box shown (owner, caption, text, style).
#pragma once

#include <string>
#include <vector>

#include "win_base.h"

namespace platform::testing {

struct MessageBoxRecord {
  HWND owner;
  std::string caption;  // code page 949, as passed (null caption recorded as "Error")
  std::string text;     // code page 949
  UINT style;
  int result;
};

// The next box returns `result` without waiting for a user.
void AnswerNextMessageBox(int result);
// Boxes no answer is queued for: answered at once with their default button when true
// (the default under QT_QPA_PLATFORM=offscreen), shown and waited for otherwise.
void SetAnswerUnansweredMessageBoxes(bool answer);
const std::vector<MessageBoxRecord>& MessageBoxesShown();
void ClearMessageBoxesShown();

}  // namespace platform::testing
