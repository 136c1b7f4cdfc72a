// Built-in modules: the table behind LoadLibraryA, GetProcAddress, FreeLibrary and
// GetModuleHandleA. Platform components register the modules they provide (d3d9.dll, winmm.dll,
// usp10.dll, …); tests hide a module or register one with chosen exports (platform/testing).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform {

struct ModuleExport {
  const char* name;  // exact, case-sensitive, as GetProcAddress compares it
  void* address;
};

// Registers (or replaces) a module by its file name ("d3d9.dll"). The name is matched
// case-insensitively, with or without the system folder in front, as LoadLibraryA is called.
void RegisterBuiltinModule(const std::string& fileName, std::vector<ModuleExport> exports);

}  // namespace platform

// Defined in platform/builtin_modules.cpp, which is compiled into every program: registers every
// built-in module. The module table calls it once, on first use.
extern "C" void PlatformRegisterBuiltinModules() __attribute__((weak));

// Each component's registration, called from PlatformRegisterBuiltinModules.
namespace platform {
void RegisterWinmmModule();        // platform/kernel
void RegisterD3D9Module();         // platform/d3d9
void RegisterTextServiceModules(); // platform/textsvc: usp10.dll, imm32.dll, version.dll
}  // namespace platform
