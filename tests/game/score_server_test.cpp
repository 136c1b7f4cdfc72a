// The test score server against a plain socket client: what it answers, what it keeps, and the
// reply shapes the game's client must survive.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "score_server.h"

using score_test::Entry;
using score_test::ScoreServer;

namespace {

// A blocking loopback client that owns its socket. Leaving the scope closes the connection, which
// is how a test ends one exchange before it looks at what the server kept.
class Client {
 public:
  explicit Client(uint16_t port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  }
  ~Client() { Close(); }
  bool Connected() const { return connected_; }
  void Send(const std::string& s) { ASSERT_EQ(::send(fd_, s.data(), s.size(), 0), ssize_t(s.size())); }
  // Reads until the server closes or `limit` bytes arrived.
  std::string ReadAll(size_t limit = SIZE_MAX) {
    std::string out;
    char buf[512];
    while (out.size() < limit) {
      // Asks only for what is still missing, so the result never passes the limit: with a limit of
      // 600 and 512 bytes read, at most 88 more are taken. A close and an error both end the loop.
      ssize_t n = ::recv(fd_, buf, std::min(sizeof buf, limit - out.size()), 0);
      if (n <= 0) break;
      out.append(buf, size_t(n));
    }
    return out;
  }
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
  bool connected_ = false;
};

// The length is explicit because both characters are zero; from the literal alone the string would
// be empty.
const std::string kRequest("\0\0", 2);

std::string Submission(const std::string& name, uint32_t time) {
  return std::string("\1\0", 2) + score_test::EncodeString(name) + score_test::EncodeU32(time);
}

}  // namespace

// Lengths up to 254 take one byte, and up to 65533 take FF and 16 bits, low byte first. 65534
// would read FF FE FF there, which is how the UTF-16 form starts, so it moves on to 32 bits.
TEST(ScoreWireFormat, StringPrefixesFollowTheLengthBands) {
  struct Case { size_t n; std::string prefix; } cases[] = {
      {0, std::string("\x00", 1)},
      {254, "\xFE"},
      {255, std::string("\xFF\xFF\x00", 3)},
      {65533, "\xFF\xFD\xFF"},
      {65534, std::string("\xFF\xFF\xFF\xFE\xFF\x00\x00", 7)},
  };
  for (const Case& c : cases) {
    std::string enc = score_test::EncodeString(std::string(c.n, 'a'));
    EXPECT_EQ(enc.substr(0, c.prefix.size()), c.prefix) << c.n;
    EXPECT_EQ(enc.size(), c.prefix.size() + c.n) << c.n;
  }
  EXPECT_EQ(score_test::EncodeUtf16String(u"ab"), std::string("\xFF\xFE\xFF\x02" "a\0b\0", 8));
}

TEST(ScoreServer, AnswersTheTableAndKeepsSubmissions) {
  ScoreServer server;
  ASSERT_TRUE(server.Start());
  server.SetTable({{"kim", 1500}});
  {
    Client c(server.Port());
    ASSERT_TRUE(c.Connected());
    // Submission and request go out in one send, so the server has to find the boundary in the
    // stream itself.
    c.Send(Submission("lee", 900) + kRequest);
    std::string expected = score_test::EncodeReply({{"kim", 1500}, {"lee", 900}});
    EXPECT_EQ(c.ReadAll(expected.size()), expected);
  }
  ASSERT_TRUE(server.WaitForFinished(1, 5000));
  ASSERT_EQ(server.Table().size(), 2u);
  EXPECT_EQ(server.Table()[1].name, "lee");
  EXPECT_EQ(server.Table()[1].time, 900u);
  EXPECT_EQ(server.Received()[0], Submission("lee", 900) + kRequest);
}

TEST(ScoreServer, ShapesTheReply) {
  ScoreServer server;
  ASSERT_TRUE(server.Start());
  server.SetTable({{"a", 1}, {"b", 2}});
  const std::string full = score_test::EncodeReply(server.Table());

  server.SetPieceSize(1);
  {
    Client c(server.Port());
    c.Send(kRequest);
    EXPECT_EQ(c.ReadAll(full.size()), full);
  }
  // The server's settings outlast a connection: replies still go out in pieces of one byte, now
  // cut after six.
  server.SetCloseAfter(6);
  {
    Client c(server.Port());
    c.Send(kRequest);
    EXPECT_EQ(c.ReadAll(), full.substr(0, 6));  // then the server closes
  }
  server.SetCloseAfter(0);
  {
    Client c(server.Port());
    c.Send(kRequest);
    EXPECT_EQ(c.ReadAll(), "");
  }
  server.SetCloseAfter(SIZE_MAX);
  server.SetPieceSize(0);
  // As a little-endian count these four bytes announce 2147483647 entries, with none following.
  server.SetRawReply("\xFF\xFF\xFF\x7F");
  {
    Client c(server.Port());
    c.Send(kRequest);
    EXPECT_EQ(c.ReadAll(4), "\xFF\xFF\xFF\x7F");
  }
  EXPECT_TRUE(server.WaitForFinished(4, 5000));
}
