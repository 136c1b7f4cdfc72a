// Test control of the registry store.
#pragma once

#include <string>

namespace platform::testing {

// Uses the store in `path` from now on (read on first use); open keys become invalid. An empty
// path means the location from the environment again.
void UseRegistryFile(const std::string& path);
// The file the registry reads and writes.
std::string RegistryFilePath();
// Forgets what is in memory, so that the next call reads the file again (as a new process would).
void ReloadRegistry();
// Where the last unreadable store was moved (empty when none).
std::string LastCorruptRegistryBackup();

}  // namespace platform::testing
