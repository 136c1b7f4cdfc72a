// What the class library's files share among themselves: the private messages, the window
// classes it registers, the command being routed, and the thread's temporary window wrappers.
#pragma once

#include <afxwin.h>

#define WM_INITIALUPDATE 0x0364  // sent by a frame to its view after the document is ready
#define WM_SOCKET_NOTIFY 0x0373  // to the socket window: wParam socket key, lParam event/error

namespace mfc {

// The class names (registered on first use) with the library's window procedure.
LPCSTR WindowClassName();      // plain child windows
LPCSTR FrameOrViewClassName(HICON hIcon);  // frames (with the icon) and views
// The id of the command being handled (0 when none): lets a shared handler tell which of its
// commands it runs for.
UINT CurrentCommandId();
// Drops the wrappers FromHandle made for windows the library does not own.
void FreeTemporaryWindows();
// Makes (hWnd, nMsg, wParam, lParam) the message being handled; returns the one it replaces.
MSG SwapCurrentMessage(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
void RestoreCurrentMessage(const MSG& outer);
// Reports an exception caught in command handling and frees it.
void ReportCaughtException(CException* e);

}  // namespace mfc
