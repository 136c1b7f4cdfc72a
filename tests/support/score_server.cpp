/*
 * Answers score requests on a loopback socket from one background thread, while the test thread
 * sets the table and reply modes and reads back what arrived. Run accepts a connection, gives it a
 * slot in received_ and hands it to Serve, which loops over requests until a read or send fails, a
 * reply is cut or the code is unknown. The table, modes, received bytes and finished count are
 * shared under mutex_. Stop wakes the thread through a pipe and joins it before closing the
 * descriptors.
 */
#include "score_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace score_test {

namespace {

constexpr int kIdleLimitMs = 10000;  // a client that neither sends nor closes is cut off

void AppendLe(std::string& s, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The thresholds keep the forms apart: 254 is the single byte FE, 255 becomes FF FF 00, and 65534
// already takes the long form FF FF FF FE FF 00 00, because FF FE FF is the marker
// EncodeUtf16String writes.
std::string LengthPrefix(size_t n) {
  std::string s;
  if (n < 0xFF) {
    AppendLe(s, n, 1);
  } else if (n < 0xFFFE) {
    AppendLe(s, 0xFF, 1);
    AppendLe(s, n, 2);
  } else {
    AppendLe(s, 0xFF, 1);
    AppendLe(s, 0xFFFF, 2);
    AppendLe(s, n, 4);
  }
  return s;
}

bool SendAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error here instead of a SIGPIPE that
    // would end the test process.
    ssize_t sent = ::send(fd, p, n, MSG_NOSIGNAL);
    if (sent <= 0) return false;
    p += sent;
    n -= static_cast<size_t>(sent);
  }
  return true;
}

}  // namespace

std::string EncodeString(const std::string& bytes) { return LengthPrefix(bytes.size()) + bytes; }

// The count is in UTF-16 units, not bytes: u"ab" becomes FF FE FF 02 61 00 62 00.
std::string EncodeUtf16String(const std::u16string& text) {
  std::string s;
  AppendLe(s, 0xFF, 1);
  AppendLe(s, 0xFFFE, 2);
  s += LengthPrefix(text.size());
  for (char16_t c : text) AppendLe(s, c, 2);
  return s;
}

std::string EncodeU32(uint32_t v) {
  std::string s;
  AppendLe(s, v, 4);
  return s;
}

std::string EncodeReply(const std::vector<Entry>& entries) {
  std::string s = EncodeU32(static_cast<uint32_t>(entries.size()));
  for (const Entry& e : entries) s += EncodeString(e.name) + EncodeU32(e.time);
  return s;
}

ScoreServer::ScoreServer() = default;

ScoreServer::~ScoreServer() { Stop(); }

bool ScoreServer::Start(uint16_t port) {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listenFd_ < 0) return false;
  int one = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(port);
  socklen_t len = sizeof addr;
  // With port 0 the system picks the port during bind, so getsockname reads it back into addr for
  // port_.
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listenFd_, 8) != 0 || ::pipe(wakePipe_) != 0 ||
      ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    ::close(listenFd_);
    listenFd_ = -1;
    return false;
  }
  port_ = ntohs(addr.sin_port);
  // Started last, so Run finds the listening socket and the pipe already open.
  thread_ = std::thread([this] { Run(); });
  return true;
}

void ScoreServer::Stop() {
  if (thread_.joinable()) {
    // The byte is never read, so the pipe stays readable: it first makes a waiting ReadExact give
    // up and then makes Run return.
    char c = 0;
    (void)!::write(wakePipe_[1], &c, 1);
    thread_.join();
  }
  // The thread polls two of these descriptors, so they are closed after the join; the -1 makes a
  // second Stop do nothing.
  for (int* fd : {&listenFd_, &wakePipe_[0], &wakePipe_[1]}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
}

void ScoreServer::SetTable(std::vector<Entry> entries) {
  std::lock_guard lock(mutex_);
  table_ = std::move(entries);
}

std::vector<Entry> ScoreServer::Table() const {
  std::lock_guard lock(mutex_);
  return table_;
}

void ScoreServer::SetRawReply(std::string bytes) {
  std::lock_guard lock(mutex_);
  haveRaw_ = true;
  raw_ = std::move(bytes);
}

void ScoreServer::ClearRawReply() {
  std::lock_guard lock(mutex_);
  haveRaw_ = false;
  raw_.clear();
}

void ScoreServer::SetPieceSize(size_t bytes) {
  std::lock_guard lock(mutex_);
  pieceSize_ = bytes;
}

void ScoreServer::SetCloseAfter(size_t bytes) {
  std::lock_guard lock(mutex_);
  closeAfter_ = bytes;
}

std::vector<std::string> ScoreServer::Received() const {
  std::lock_guard lock(mutex_);
  return received_;
}

int ScoreServer::Connections() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(received_.size());
}

bool ScoreServer::WaitForFinished(int count, int timeoutMs) const {
  std::unique_lock lock(mutex_);
  // The predicate is checked before waiting, so connections that ended before the call count too.
  return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                           [&] { return finished_ >= count; });
}

void ScoreServer::Run() {
  for (;;) {
    pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) continue;
    if (fds[1].revents) return;
    if (!(fds[0].revents & POLLIN)) continue;
    int fd = ::accept(listenFd_, nullptr, nullptr);
    if (fd < 0) continue;
    size_t index;
    {
      std::lock_guard lock(mutex_);
      index = received_.size();
      received_.emplace_back();
    }
    Serve(fd, index);
    ::close(fd);
    std::lock_guard lock(mutex_);
    // Counted after Serve has returned, so a test that wakes on it finds all bytes read from this
    // connection in Received().
    ++finished_;
    changed_.notify_all();
  }
}

// Waits for n bytes, giving up when the peer closes, the server is stopped or the client idles.
bool ScoreServer::ReadExact(int fd, size_t index, void* out, size_t n) {
  char* p = static_cast<char*>(out);
  while (n > 0) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
    if (::poll(fds, 2, kIdleLimitMs) <= 0 || fds[1].revents) return false;
    ssize_t got = ::recv(fd, p, n, 0);
    if (got <= 0) return false;
    {
      // Stored as they arrive, so a message that breaks off halfway still shows in Received().
      std::lock_guard lock(mutex_);
      received_[index].append(p, static_cast<size_t>(got));
    }
    p += got;
    n -= static_cast<size_t>(got);
  }
  return true;
}

bool ScoreServer::ReadString(int fd, size_t index, std::string& out) {
  uint8_t b = 0;
  if (!ReadExact(fd, index, &b, 1)) return false;
  uint64_t len = b;
  if (b == 0xFF) {
    uint16_t w = 0;
    if (!ReadExact(fd, index, &w, 2)) return false;
    len = w;
    if (w == 0xFFFF) {
      uint32_t d = 0;
      if (!ReadExact(fd, index, &d, 4)) return false;
      len = d;
    }
  }
  if (len > (1u << 20)) return false;  // no real name is that long; drop the connection
  out.assign(static_cast<size_t>(len), '\0');
  return len == 0 || ReadExact(fd, index, out.data(), out.size());
}

bool ScoreServer::SendReply(int fd) {
  std::string reply;
  size_t piece, limit;
  {
    // The settings are copied under the lock and the sending is done without it, so a setter
    // called during the pauses takes effect from the next reply.
    std::lock_guard lock(mutex_);
    reply = haveRaw_ ? raw_ : EncodeReply(table_);
    // An empty reply makes piece 0, but then the loop below does not run.
    piece = pieceSize_ ? pieceSize_ : reply.size();
    limit = closeAfter_;
  }
  if (limit < reply.size()) reply.resize(limit);
  for (size_t at = 0; at < reply.size(); at += piece) {
    if (at > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (!SendAll(fd, reply.data() + at, std::min(piece, reply.size() - at))) return false;
  }
  return limit == SIZE_MAX;  // a cut reply ends the connection
}

void ScoreServer::Serve(int fd, size_t index) {
  for (;;) {
    uint16_t code = 0;
    if (!ReadExact(fd, index, &code, 2)) return;
    if (code == 0) {
      if (!SendReply(fd)) return;
    } else if (code == 1) {
      Entry e;
      // The entry is complete before it joins the table, so a submission that breaks off leaves
      // table_ unchanged.
      if (!ReadString(fd, index, e.name) || !ReadExact(fd, index, &e.time, 4)) return;
      std::lock_guard lock(mutex_);
      table_.push_back(std::move(e));
    } else {
      return;
    }
  }
}

}  // namespace score_test
