// Sockets against a loopback server in the test: a reply in pieces, a server that closes in the
// middle of a reply or before one, a port nobody listens on, notifications through the message
// loop (also inside a modal dialog), nothing for a closed socket, and the private wait loop.
#include <afxsock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "sample_classes.h"
#include "score_server.h"
#include "testing/dialog_control.h"
#include "testing/socket_control.h"

namespace {

using score_test::Entry;
using score_test::ScoreServer;

// A client as the game builds it: a blocking socket, a socket file and an archive each way.
// OnReceive reads one reply; the outcome is recorded for the test.
class Client : public CSocket {
 public:
  ~Client() override {
    delete in;
    try {
      delete out;
    } catch (CException* e) {
      e->Delete();
    }
    delete file;
  }
  bool Open(UINT port) {
    if (!Create(0, SOCK_STREAM, FD_ALL_EVENTS, NULL) || !Connect("localhost", port)) return false;
    file = new CSocketFile(this, TRUE);
    in = new CArchive(file, CArchive::load, 4096);
    out = new CArchive(file, CArchive::store, 4096);
    return true;
  }
  void Request() {
    *out << WORD(0);
    out->Flush();
  }
  void OnReceive(int) override {
    ++receives;
    try {
      int count;
      *in >> count;
      for (int i = 0; i < count; ++i) {
        CString name;
        DWORD time;
        *in >> name >> time;
        table.emplace(time, name);
      }
      done = true;
    } catch (CArchiveException* e) {
      archiveError = e->m_cause;
      e->Delete();
    }
    // A copy: the handler may delete this object, and with it the member.
    if (auto handler = onReceive) handler();
  }
  void OnClose(int) override {
    ++closes;
    if (auto handler = onClose) handler();
  }

  CSocketFile* file = nullptr;
  CArchive* in = nullptr;
  CArchive* out = nullptr;
  std::map<DWORD, CString> table;
  int receives = 0, closes = 0, archiveError = -1;
  bool done = false;
  std::function<void()> onReceive, onClose;
};

// Dispatches messages until `until` holds or `ms` milliseconds have passed.
bool Pump(const std::function<bool()>& until, DWORD ms = 2000) {
  const DWORD start = GetTickCount();
  while (!until()) {
    if (GetTickCount() - start > ms) return false;
    MSG msg;
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    Sleep(1);
  }
  return true;
}

class SocketTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(AfxSocketInit());
    ASSERT_TRUE(server_.Start());
    server_.SetTable({{"꾸몽1", 100000}, {"second", 200000}, {"third", 50}});
  }
  ScoreServer server_;
};

TEST_F(SocketTest, ReplyInPiecesIsReadInsideTheReceiveNotification) {
  server_.SetPieceSize(3);
  Client client;
  ASSERT_TRUE(client.Open(server_.Port()));
  client.Request();
  ASSERT_TRUE(Pump([&] { return client.done; }));
  EXPECT_EQ(client.receives, 1);
  ASSERT_EQ(client.table.size(), 3u);
  EXPECT_STREQ(client.table[100000], "꾸몽1");
  EXPECT_STREQ(client.table[50], "third");
  client.Close();
  ASSERT_TRUE(server_.WaitForFinished(1, 2000));
  EXPECT_EQ(server_.Received()[0], std::string("\0\0", 2));
}

TEST_F(SocketTest, ServerClosingMidReplyEndsTheReadWithEndOfFile) {
  server_.SetCloseAfter(9);
  Client client;
  ASSERT_TRUE(client.Open(server_.Port()));
  client.Request();
  ASSERT_TRUE(Pump([&] { return client.archiveError != -1; }));
  EXPECT_EQ(client.archiveError, CArchiveException::endOfFile);
  EXPECT_FALSE(client.done);
}

TEST_F(SocketTest, ServerClosingBeforeAnyReplyIsOnClose) {
  server_.SetCloseAfter(0);
  Client client;
  ASSERT_TRUE(client.Open(server_.Port()));
  client.Request();
  ASSERT_TRUE(Pump([&] { return client.closes > 0; }));
  EXPECT_EQ(client.receives, 0);
}

TEST_F(SocketTest, HandlerMayDeleteItsSocket) {
  auto* client = new Client;
  ASSERT_TRUE(client->Open(server_.Port()));
  bool deleted = false;
  client->onReceive = [&] {
    client->Close();
    delete client;
    deleted = true;
  };
  client->Request();
  ASSERT_TRUE(Pump([&] { return deleted; }));
  // A close that arrives afterwards finds no socket: pumping on must not touch the object.
  Pump([] { return false; }, 200);
}

TEST_F(SocketTest, ClosedSocketGetsNoNotifications) {
  Client client;
  ASSERT_TRUE(client.Open(server_.Port()));
  client.Request();
  Sleep(50);  // the reply is waiting in the socket
  // Let the loop see the handle ready (its notification is queued, not dispatched), then close.
  MSG msg;
  PeekMessageA(&msg, NULL, WM_PAINT, WM_PAINT, PM_NOREMOVE);
  client.Close();
  Pump([] { return false; }, 300);
  EXPECT_EQ(client.receives, 0);
  EXPECT_EQ(client.closes, 0);
}

TEST_F(SocketTest, ConnectToAPortWithoutListenerFailsAtOnce) {
  const UINT port = server_.Port();
  server_.Stop();
  Client client;
  const DWORD start = GetTickCount();
  EXPECT_FALSE(client.Open(port));
  EXPECT_LT(GetTickCount() - start, 500u);
  EXPECT_EQ(WSAGetLastError(), WSAECONNREFUSED);
}

TEST_F(SocketTest, BlockingWaitDispatchesOnlyPaintMessages) {
  // A window that records what reaches it while the socket waits for a slow reply.
  static std::vector<UINT>* seen;
  std::vector<UINT> messages;
  seen = &messages;
  WNDCLASSA wc = {};
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_USER + 7) seen->push_back(m);
    return DefWindowProcA(h, m, w, l);
  };
  wc.hInstance = GetModuleHandleA(NULL);
  wc.lpszClassName = "SocketWaitProbe";
  RegisterClassA(&wc);
  HWND probe = CreateWindowExA(0, "SocketWaitProbe", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL,
                               wc.hInstance, NULL);
  ASSERT_TRUE(probe);
  server_.SetPieceSize(2);
  Client client;
  ASSERT_TRUE(client.Open(server_.Port()));
  client.Request();
  PostMessageA(probe, WM_USER + 7, 0, 0);
  int count = 0;
  *client.in >> count;  // blocks in the private loop until the count has arrived
  EXPECT_EQ(count, 3);
  EXPECT_TRUE(messages.empty()) << "a posted message waits for the loop after the call";
  Pump([&] { return !messages.empty(); });
  EXPECT_EQ(messages.size(), 1u);
  client.Close();
  DestroyWindow(probe);
}

TEST_F(SocketTest, NotificationsReachTheSocketWhileAModalDialogRuns) {
  platform::testing::SetCancelUnansweredDialogs(false);
  Client client;
  ASSERT_TRUE(client.Open(server_.Port()));
  client.Request();
  // Should the notification never come, the dialog still ends.
  struct Timeout {
    static void CALLBACK Fire(HWND h, UINT, UINT_PTR, DWORD) { EndDialog(h, 99); }
  };
  class TimedDialog : public CDialog {
   public:
    using CDialog::CDialog;
    BOOL OnInitDialog() override {
      SetTimer(m_hWnd, 1, 3000, Timeout::Fire);
      return CDialog::OnInitDialog();
    }
  } timed(IDD_NAME);
  client.onReceive = [&] { timed.EndDialog(IDOK); };
  EXPECT_EQ(timed.DoModal(), IDOK);
  platform::testing::SetCancelUnansweredDialogs(true);
  EXPECT_TRUE(client.done);
  EXPECT_EQ(client.table.size(), 3u);
}

// An asynchronous socket: Connect returns at once and OnConnect, then OnReceive, arrive
// through the message loop.
class AsyncClient : public CAsyncSocket {
 public:
  void OnConnect(int error) override { events.push_back("connect:" + std::to_string(error)); }
  void OnReceive(int) override {
    char buffer[64];
    const int n = Receive(buffer, sizeof buffer);
    events.push_back("receive:" + std::to_string(n));
  }
  void OnClose(int) override { events.push_back("close"); }
  std::vector<std::string> events;
};

TEST_F(SocketTest, AsyncConnectAndReceiveArriveThroughTheLoop) {
  server_.SetTable({});
  AsyncClient client;
  ASSERT_TRUE(client.Create(0, SOCK_STREAM, FD_ALL_EVENTS, NULL));
  if (!client.Connect("127.0.0.1", server_.Port())) {
    ASSERT_EQ(client.GetLastError(), WSAEWOULDBLOCK);
  }
  ASSERT_TRUE(Pump([&] { return !client.events.empty(); }));
  EXPECT_EQ(client.events[0], "connect:0");
  ASSERT_EQ(client.Send("\0\0", 2), 2);
  ASSERT_TRUE(Pump([&] { return client.events.size() >= 2; }));
  EXPECT_EQ(client.events[1], "receive:4") << "a reply with count 0";
  client.Close();
}

TEST(SocketInit, DisabledSocketsFail) {
  platform::testing::SetSocketsDisabled(true);
  EXPECT_FALSE(AfxSocketInit());
  CAsyncSocket s;
  EXPECT_FALSE(s.Create());
  EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);
  platform::testing::SetSocketsDisabled(false);
  EXPECT_TRUE(AfxSocketInit());
}

}  // namespace
