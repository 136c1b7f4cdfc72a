// Inside user/: keyboard state (asynchronous and as of the messages read), focus, capture and
// activation bookkeeping.
#pragma once

#include "win_user.h"

namespace user {

// A native key event: the asynchronous state changes at once.
void NoteAsyncKey(int vk, bool down);
// A key or mouse message leaves the queue: the synchronous state follows it.
void NoteMessageRead(const MSG& msg);
bool AsyncDown(int vk);
// Focus moved by the toolkit (a click, the desktop): the messages without moving it back.
void FocusChangedNatively(HWND hwnd, bool gained);
void ActivationChangedNatively(HWND hwnd, bool active);
// Called after each pass of the toolkit: reports the application losing activation.
void CheckAppActivation();
HWND CaptureWindow();
// While a menu of the menu bar is open the program's own loop waits, as in a modal menu loop;
// messages still reach their windows.
void SetMenuOpen(bool open);
void WaitWhileMenuOpen();

}  // namespace user
