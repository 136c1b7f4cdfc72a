// A test host of the framework: registers every device and frame callback, records the order in
// which the framework calls them, and owns a top-level window that forwards its messages to the
// framework's window procedure.
#pragma once

#include <windows.h>
#include <d3d9.h>

#include <string>
#include <vector>

namespace life {

struct HostBehaviour {
  HRESULT createdResult = S_OK;
  HRESULT resetResult = S_OK;
  bool presentInRender = true;
  bool shutdownInMove = false;
  // Keeps a default-pool texture from creation to destruction, so that a reset of the device
  // fails and the framework has to recreate it.
  bool holdDefaultPoolTexture = false;
};

extern std::vector<std::string> g_calls;
extern HostBehaviour g_behaviour;
// While false the host window keeps its own WM_SIZE messages from the framework.
extern bool g_forwardSizeMessages;

// Registers the six callbacks; every call appends its name to g_calls. The created and reset
// callbacks also record whether the GUI resource manager's hooks ran before them.
void RegisterHostCallbacks();

// A visible top-level window of the given client size whose procedure forwards every message to
// FwWindowProc after default processing of the ones the framework answers with 0.
HWND CreateHostWindow(int clientWidth, int clientHeight, bool withMenu = false);

// The names recorded since the last call, then cleared.
std::vector<std::string> TakeCalls();

// Fresh framework for a test: manual clock, one software adapter, no error boxes, bound to a new
// host window, device created at the window's client size. Returns the window.
HWND StartHostedDevice(int clientWidth, int clientHeight, bool withMenu = false);

// Ends a test: shuts the framework down and destroys the host window if it still exists.
void StopHostedDevice(HWND window);

}  // namespace life
