// File-descriptor readiness delivered through the thread's message loop: what the class
// library's sockets use to turn socket events into window messages. Callbacks run only from
// inside GetMessageA / PeekMessageA (and the modal loops built on them), never from elsewhere.
#pragma once

#include <functional>

namespace platform {

enum FdEvent : unsigned { kFdRead = 1, kFdWrite = 2 };

// Watches `fd` for the events in `mask`; returns an id (> 0). The callback gets the events that
// are ready. GetMessageA wakes up for them.
int WatchFd(int fd, unsigned mask, std::function<void(int fd, unsigned ready)> callback);
void ChangeFdWatch(int id, unsigned mask);
void UnwatchFd(int id);

}  // namespace platform
