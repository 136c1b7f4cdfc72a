// The framework's window procedure, size and monitor changes, and the mode switches.
// Depends on: <windows.h>.
#pragma once

#include <windows.h>

// The framework window class registered by FwCreateWindow.
#define FW_WINDOW_CLASS_NAME "Direct3DWindowClass"

LRESULT CALLBACK FwWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// FwWindowProc followed by the default window procedure for every message it answers with 0;
// the procedure of the framework's own window class and of a focus window bound with message
// handling on, which have no other default processing.
LRESULT CALLBACK FwWindowProcWithDefaults(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void FwHandleSizeChange();
class CFrameworkState;
// Stores the window's current client and outer rectangles in the state.
void StoreWindowRects(CFrameworkState* state, HWND window);
void FwCheckMonitorChange();
HRESULT FwSwitchFullScreen();
HRESULT FwSwitchReferenceDevice();
