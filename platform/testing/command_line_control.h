// Test control of the command line GetCommandLineA returns.
#pragma once

#include <string>
#include <vector>

namespace platform::testing {

// As if the program had been started with these arguments (argv[0] first), UTF-8 as main gets
// them.
void SetCommandLineArgs(const std::vector<std::string>& argv);
// Takes a whole line as it stands, for quoting cases the argument form cannot show.
void SetRawCommandLine(const std::string& line);

}  // namespace platform::testing
