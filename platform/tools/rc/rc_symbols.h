// Names every resource script may use without including a header: window, dialog and control
// styles, virtual keys, languages and version-resource constants, with their published values.
#pragma once

#include <string>

namespace rc {

// True with the value when `name` is one of the built-in constants.
bool BuiltinSymbol(const std::string& name, long long& value);

}  // namespace rc
