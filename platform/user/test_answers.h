// Inside user/: where the system's dialogs look for answers a test queued
// (platform/testing/*_control.h) and record what they showed.
#pragma once

#include <optional>
#include <string>

#include "win_user.h"

namespace user {

// Message boxes: the queued answer, or the default button when unanswered boxes are answered.
std::optional<int> MessageBoxAnswer(int defaultButton);
void RecordMessageBox(HWND owner, const std::string& caption, const std::string& text, UINT style, int result);

// File dialogs: a queued path (empty = cancel); nothing when the user is to be asked.
std::optional<std::string> FileDialogAnswer(bool save, const std::string& title, const std::string& filter, HWND owner);
// Print dialogs: a queued output file (empty = cancel); nothing when the user is to be asked.
std::optional<std::string> PrintDialogAnswer();

}  // namespace user
