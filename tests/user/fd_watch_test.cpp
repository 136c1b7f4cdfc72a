// Socket readiness arrives only inside the message loop.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include "user/fd_watch.h"
#include "windows.h"

// One end of a socket pair is watched and the other written to, which shows that the callback runs
// from PeekMessageA and not at the moment data arrives, and that it stops after UnwatchFd.
TEST(UserFdWatch, ReadinessIsDeliveredFromPeekMessage) {
  int fds[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
  int reads = 0;
  int id = platform::WatchFd(fds[0], platform::kFdRead, [&](int fd, unsigned ready) {
    char c;
    EXPECT_EQ(fd, fds[0]);
    EXPECT_TRUE(ready & platform::kFdRead);
    EXPECT_EQ(read(fd, &c, 1), 1);
    ++reads;
  });
  ASSERT_GT(id, 0);
  ASSERT_EQ(write(fds[1], "x", 1), 1);
  EXPECT_EQ(reads, 0);  // nothing outside the loop
  MSG m;
  // Waits up to about 100 ms, since readiness need not be seen on the first call.
  for (int i = 0; i < 100 && reads == 0; ++i) {
    PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE);
    usleep(1000);
  }
  EXPECT_EQ(reads, 1);
  platform::UnwatchFd(id);
  ASSERT_EQ(write(fds[1], "y", 1), 1);
  for (int i = 0; i < 20; ++i) PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE);
  EXPECT_EQ(reads, 1);  // unwatched: no more callbacks
  close(fds[0]);
  close(fds[1]);
}
