// Inside the kernel: what the module table tells the other kernel parts.
#pragma once

#include <string>

namespace platform {

// A built-in module of that file name exists and is not hidden.
bool IsBuiltinModuleVisible(const std::string& fileName);

}  // namespace platform
