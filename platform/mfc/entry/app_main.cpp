// The program's entry point: the command line from main's arguments, then the class library's
// start-up with the program's one application object.
#include <afxwin.h>

#include "kernel/command_line.h"

int main(int argc, char** argv) {
  platform::SetCommandLineFromArgs(argc, argv);
  return AfxWinMain(GetModuleHandleA(NULL), NULL, GetCommandLineA(), SW_SHOWNORMAL);
}
