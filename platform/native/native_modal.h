// Running a toolkit dialog modally without a nested event loop of its own: the caller's pump keeps
// the program's message loop going until the dialog finishes.
#pragma once

#include <QDialog>

#include <functional>

namespace native {

// Shows `dialog` application-modal and pumps until it finishes; returns its result code.
int RunModal(QDialog& dialog, const std::function<void()>& pump);

}  // namespace native
