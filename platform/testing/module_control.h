// Test control of the built-in module table: hide a module ("a missing library"), or register a
// module with chosen exports (a module that exports only some names).
#pragma once

#include <string>
#include <vector>

#include "kernel/module_table.h"

namespace platform::testing {

// LoadLibraryA and GetModuleHandleA no longer find the module; modules already loaded stay.
void HideModule(const std::string& fileName);
void UnhideModule(const std::string& fileName);
// Replaces (or adds) a module with exactly these exports; ResetModules puts the originals back.
void RegisterTestModule(const std::string& fileName, std::vector<ModuleExport> exports);
// GetSystemDirectoryA fails (returns 0) while set, as when the system folder cannot be found.
void FailSystemDirectory(bool fail);
// Every hidden module shown again, GetSystemDirectoryA working again and every replaced module back to the platform's own.
void ResetModules();
// References held on a module (0 when it is not loaded).
int ModuleReferenceCount(const std::string& fileName);

}  // namespace platform::testing
