// Compiled into every program that links the platform: the modules LoadLibraryA can find.
#include "kernel/module_table.h"

extern "C" void PlatformRegisterBuiltinModules() {
  platform::RegisterWinmmModule();
  platform::RegisterD3D9Module();
  platform::RegisterTextServiceModules();
}
