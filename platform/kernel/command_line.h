// Inside the platform: the command line GetCommandLineA returns, set once by the class library's
// entry point from main's arguments.
#pragma once

namespace platform {

// Joins argv (UTF-8, converted to code page 949) with the quoting the Windows parsers undo.
void SetCommandLineFromArgs(int argc, char** argv);

}  // namespace platform
