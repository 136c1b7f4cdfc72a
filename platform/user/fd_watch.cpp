// Socket readiness for the class library's sockets, delivered from the toolkit's loop (and so
// only from inside GetMessageA, PeekMessageA and the modal loops).
#include "user/fd_watch.h"

#include "native/native_app.h"

namespace platform {

int WatchFd(int fd, unsigned mask, std::function<void(int fd, unsigned ready)> callback) {
  return native::WatchFd(fd, mask, std::move(callback));
}

void ChangeFdWatch(int id, unsigned mask) { native::ChangeFdWatch(id, mask); }

void UnwatchFd(int id) { native::UnwatchFd(id); }

}  // namespace platform
