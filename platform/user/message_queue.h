// Inside user/: the thread's message queue and the window manager's own notifications.
#pragma once

#include "native/native_window.h"
#include "win_user.h"

namespace user {

void Post(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Sends to a window's procedure; 0 for a window that is gone.
LRESULT Send(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Removes every queued message for a window (it is being destroyed).
void DropMessagesFor(HWND hwnd);
// Puts a message first in the queue (the character TranslateMessage makes).
void QueueFront(const MSG& msg);
// The native event sink every window's native part reports to.
void OnNativeEvent(void* owner, const native::Event& e);
// Waits for the toolkit once (no more than `timeoutMs`, -1 = until something arrives).
void PumpNative(bool wait, int timeoutMs = -1);
// One pass of a modal loop: waits for a message, translates and dispatches it (with the
// dialog's keyboard handling when `dialog` is set). False after WM_QUIT (reposted).
bool ModalStep(HWND dialog);
// One pass of the loop under a desktop dialog (message box, file or print dialog).
void PumpUnderNativeDialog(bool* quitSeen, int* quitCode);

}  // namespace user
