// A loopback score server for the tests. It speaks the game's score protocol on 127.0.0.1:
//   table request   00 00                      -> count (i32) then count x (string, time u32)
//   submission      01 00, string, time (u32)  -> no reply; the entry joins the kept table
// Strings carry the archive prefix (one byte below FF; FF + u16 below FFFF; FF FF FF + u32).
// Connections are served one after another. Modes let a test shape the reply: in pieces, cut
// after some bytes (or before any), or replaced by raw bytes such as a huge announced length.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace score_test {

struct Entry {
  std::string name;  // 8-bit bytes as they crossed the wire
  uint32_t time = 0;
};

// Encoders for the wire format, shared by the server and by tests that build raw replies.
std::string EncodeString(const std::string& bytes);
std::string EncodeUtf16String(const std::u16string& text);  // FF FE FF prefix, UTF-16LE units
std::string EncodeU32(uint32_t v);
std::string EncodeReply(const std::vector<Entry>& entries);

class ScoreServer {
 public:
  ScoreServer();
  ~ScoreServer();
  ScoreServer(const ScoreServer&) = delete;
  ScoreServer& operator=(const ScoreServer&) = delete;

  // Listens on 127.0.0.1 at `port` (0 picks a free one). False when the port cannot be bound.
  bool Start(uint16_t port = 0);
  void Stop();
  uint16_t Port() const { return port_; }

  void SetTable(std::vector<Entry> entries);
  std::vector<Entry> Table() const;
  // Replies with exactly these bytes instead of the encoded table.
  void SetRawReply(std::string bytes);
  // Back to replying with the encoded table.
  void ClearRawReply();
  // Sends the reply this many bytes at a time, pausing between pieces.
  void SetPieceSize(size_t bytes);
  // Closes the connection after this many reply bytes (0: on the request, before any reply).
  void SetCloseAfter(size_t bytes);

  // Bytes received on each finished or running connection, in order of connection.
  std::vector<std::string> Received() const;
  int Connections() const;
  // Waits until `count` connections have ended (the peer closed or the server cut them).
  bool WaitForFinished(int count, int timeoutMs) const;

 private:
  void Run();
  void Serve(int fd, size_t index);
  bool ReadExact(int fd, size_t index, void* out, size_t n);
  bool ReadString(int fd, size_t index, std::string& out);
  bool SendReply(int fd);

  int listenFd_ = -1;
  int wakePipe_[2] = {-1, -1};
  uint16_t port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<Entry> table_;
  bool haveRaw_ = false;
  std::string raw_;
  size_t pieceSize_ = 0;
  size_t closeAfter_ = SIZE_MAX;
  std::vector<std::string> received_;
  int finished_ = 0;
};

}  // namespace score_test
