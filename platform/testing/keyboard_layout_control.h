// Test control of the session's keyboard layouts (default: English US 0x04090409, then Korean
// 0x04120412; the first is the current one).
#pragma once

#include <string>
#include <vector>

#include "win_base.h"

namespace platform::testing {

// The layouts GetKeyboardLayoutList reports; the current one (GetKeyboardLayout) is `current`, or
// the first when `current` is null or not in the list.
void SetKeyboardLayouts(const std::vector<HKL>& layouts, HKL current = nullptr);
void ResetKeyboardLayouts();

// Gives a layout an input method's file, as ImmGetIMEFileNameA reports it (an empty name takes it
// away again). Register a module of that name (module_control.h) to make the file loadable.
void SetInputMethodFile(HKL layout, const std::string& fileName);

}  // namespace platform::testing
