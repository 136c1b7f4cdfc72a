// Inside textsvc: each module's export list, registered together by RegisterTextServiceModules.
#pragma once

#include <vector>

#include "kernel/module_table.h"

namespace platform {

std::vector<ModuleExport> Usp10Exports();
std::vector<ModuleExport> Imm32Exports();
std::vector<ModuleExport> VersionExports();

}  // namespace platform
