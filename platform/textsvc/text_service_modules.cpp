// Registers usp10.dll, imm32.dll and version.dll as built-in modules.
#include "textsvc/text_service_modules.h"

namespace platform {

void RegisterTextServiceModules() {
  RegisterBuiltinModule("usp10.dll", Usp10Exports());
  RegisterBuiltinModule("imm32.dll", Imm32Exports());
  RegisterBuiltinModule("version.dll", VersionExports());
}

}  // namespace platform
