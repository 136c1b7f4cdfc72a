// Inside user/: the predefined control classes ("Button", "Edit", "Static") and the dialog class.
#pragma once

#include <vector>

#include "native/native_window.h"
#include "win_user.h"

namespace user {

struct BuiltinClass {
  const char* name;
  WNDPROC proc;
  int extraBytes;
  native::Kind kind;
  ATOM atom;  // the class's number in dialog templates (0 = none)
};
const std::vector<BuiltinClass>& BuiltinClasses();

// The native kind a control of that class and style becomes.
native::Kind ControlKind(native::Kind classKind, DWORD style);
// The dialog class name (WC_DIALOG).
constexpr const char* kDialogClass = "#32770";

}  // namespace user
