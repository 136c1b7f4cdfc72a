// CAsyncSocket over non-blocking POSIX sockets (IPv4). Readiness of the handle, reported by the
// message loop, becomes FD_... notifications posted to the thread's socket window.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "socket_internal.h"
#include "testing/socket_control.h"
#include "user/fd_watch.h"

// Wraps a non-blocking IPv4 socket and turns readiness of its handle into notifications. Create,
// or Accept for the peer's socket, attaches a handle, which registers the object under a key and
// starts a watch. The watch callback OnHandleReady posts FD_ codes under that key, and
// DispatchEvent maps such a code to a virtual handler. The armed, connecting, listening and
// peer-closed flags are the shared state from which UpdateWatch computes the watch mask, so a
// change to them takes effect only once UpdateWatch has run.
IMPLEMENT_DYNAMIC(CAsyncSocket, CObject)

namespace {

int Fd(SOCKET s) { return s == INVALID_SOCKET ? -1 : int(s); }

// Counts calls of Connect, failed ones too, since the increment comes before the first check.
std::atomic<int> g_connectAttempts{0};

// The IPv4 address of a dotted address or a name that resolves to one; false when none.
bool ResolveIPv4(LPCSTR host, in_addr* out) {
  // A null or empty host means every local address, which suits binding. Connect turns such a host
  // away before it gets here.
  if (!host || !*host) {
    out->s_addr = htonl(INADDR_ANY);
    return true;
  }
  if (inet_pton(AF_INET, host, out) == 1) return true;
  addrinfo hints = {};
  // The hint limits the results to IPv4, so the cast of ai_addr to sockaddr_in below is valid. The
  // first result is taken.
  hints.ai_family = AF_INET;
  addrinfo* found = nullptr;
  if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found) return false;
  *out = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
  freeaddrinfo(found);
  return true;
}

}  // namespace

CAsyncSocket::CAsyncSocket() : m_hSocket(INVALID_SOCKET) {}

CAsyncSocket::~CAsyncSocket() { CAsyncSocket::Close(); }

// The watch starts with an empty mask because UpdateWatch does nothing until m_nWatch is set; the
// call after it installs the real mask. On failure the key stays registered until DetachHandle,
// which Create then calls.
bool CAsyncSocket::AttachHandle(int fd, long lEvent) {
  m_hSocket = SOCKET(fd);
  m_lEvent = lEvent;
  m_nKey = mfc::RegisterSocket(this);
  const UINT_PTR key = m_nKey;
  // The callback holds a bare pointer to this object, so the watch must be gone before the object
  // is. The destructor sees to that through Close.
  m_nWatch = platform::WatchFd(fd, 0, [key, this](int, unsigned ready) {
    (void)key;
    OnHandleReady(ready);
  });
  UpdateWatch();
  return m_nWatch > 0;
}

// Copes with a half-finished attach: the watch and the key are each released only if they were
// obtained, and zeroing them makes a second call harmless. The descriptor itself stays open for
// the caller to close.
void CAsyncSocket::DetachHandle() {
  if (m_nWatch > 0) platform::UnwatchFd(m_nWatch);
  m_nWatch = 0;
  if (m_nKey) mfc::UnregisterSocket(m_nKey);
  m_nKey = 0;
}

void CAsyncSocket::UpdateWatch() {
  if (m_nWatch <= 0) return;
  unsigned mask = 0;
  // Incoming data, the end of the stream and a waiting connection all show up as readability, so
  // any of the three events asks for it. After the peer has closed, the handle would stay readable
  // for good, hence the m_bPeerClosed test.
  const bool wantsRead = (m_lEvent & (FD_READ | FD_CLOSE | FD_ACCEPT)) != 0;
  if (wantsRead && m_bReadArmed && !m_bPeerClosed) mask |= platform::kFdRead;
  // The end of a pending connect shows as writability, so the write bit is needed then even if
  // FD_WRITE was not asked for.
  if (m_bConnecting || (m_bWriteArmed && (m_lEvent & FD_WRITE))) mask |= platform::kFdWrite;
  platform::ChangeFdWatch(m_nWatch, mask);
}

// Each report is posted once; the next waits for the handle's owner to act (Receive re-arms
// reading, a send that would block re-arms writing), so a level-triggered handle cannot flood.
void CAsyncSocket::OnHandleReady(unsigned ready) {
  const int fd = Fd(m_hSocket);
  if (fd < 0) return;
  // The end of a connect and plain writability are separate branches: a successful connect posts
  // FD_CONNECT with 0 on this pass and arms writing, and a later pass posts FD_WRITE.
  if ((ready & platform::kFdWrite) && m_bConnecting) {
    int error = 0;
    socklen_t len = sizeof error;
    // SO_ERROR holds the outcome of the pending connect; 0 means it succeeded.
    getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len);
    m_bConnecting = false;
    const int code = error ? mfc::SetSocketErrorFromErrno(error) : 0;
    if (m_lEvent & FD_CONNECT) mfc::PostSocketNotification(m_nKey, FD_CONNECT, code);
    m_bWriteArmed = code == 0;
  } else if ((ready & platform::kFdWrite) && m_bWriteArmed) {
    m_bWriteArmed = false;
    mfc::PostSocketNotification(m_nKey, FD_WRITE, 0);
  }
  if ((ready & platform::kFdRead) && m_bReadArmed) {
    m_bReadArmed = false;
    if (m_bListening) {
      if (m_lEvent & FD_ACCEPT) mfc::PostSocketNotification(m_nKey, FD_ACCEPT, 0);
    } else {
      char probe;
      // Peeking at one byte tells data (1), an orderly close (0) and an error (-1) apart without
      // consuming anything, so the Receive that follows still gets that byte.
      const ssize_t n = recv(fd, &probe, 1, MSG_PEEK | MSG_DONTWAIT);
      if (n > 0) {
        if (m_lEvent & FD_READ) mfc::PostSocketNotification(m_nKey, FD_READ, 0);
      } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
        const int code = n == 0 ? 0 : mfc::SetSocketErrorFromErrno(errno);
        m_bPeerClosed = true;
        if (m_lEvent & FD_CLOSE) mfc::PostSocketNotification(m_nKey, FD_CLOSE, code);
      } else {
        // Nothing was posted, so no Receive will come to re-arm reading; it has to stay armed
        // here.
        m_bReadArmed = true;
      }
    }
  }
  UpdateWatch();
}

BOOL CAsyncSocket::Create(UINT nSocketPort, int nSocketType, long lEvent,
                          LPCSTR lpszSocketAddress) {
  if (mfc::SocketsDisabled()) {
    mfc::SetSocketError(WSANOTINITIALISED);
    return FALSE;
  }
  if (m_hSocket != INVALID_SOCKET) {
    mfc::SetSocketError(WSAEINVAL);
    return FALSE;
  }
  // Any type other than SOCK_DGRAM gives a stream socket.
  const int type = nSocketType == SOCK_DGRAM ? SOCK_DGRAM : SOCK_STREAM;
  const int fd = socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    mfc::SetSocketErrorFromErrno(errno);
    return FALSE;
  }
  // With port 0 and no address the socket stays unbound, and the system picks a local address when
  // it is needed.
  if (nSocketPort || (lpszSocketAddress && *lpszSocketAddress)) {
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(uint16_t(nSocketPort));
    if (!ResolveIPv4(lpszSocketAddress, &addr.sin_addr)) {
      ::close(fd);
      mfc::SetSocketError(WSAEADDRNOTAVAIL);
      return FALSE;
    }
    const int yes = 1;
    // Must come before bind to have an effect. It lets a server take its port again while old
    // connections on it are still timing out.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
      mfc::SetSocketErrorFromErrno(errno);
      ::close(fd);
      return FALSE;
    }
  }
  // The flags are set before AttachHandle because that computes the first watch mask from them.
  m_bConnecting = m_bListening = m_bPeerClosed = m_bWriteArmed = false;
  m_bReadArmed = true;
  if (!AttachHandle(fd, lEvent)) {
    DetachHandle();
    ::close(fd);
    m_hSocket = INVALID_SOCKET;
    mfc::SetSocketError(WSAENOBUFS);
    return FALSE;
  }
  return TRUE;
}

BOOL CAsyncSocket::Connect(LPCSTR lpszHostAddress, UINT nHostPort) {
  ++g_connectAttempts;
  const int fd = Fd(m_hSocket);
  if (fd < 0) {
    mfc::SetSocketError(WSAENOTSOCK);
    return FALSE;
  }
  sockaddr_in addr = {};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(uint16_t(nHostPort));
  if (!lpszHostAddress || !*lpszHostAddress || !ResolveIPv4(lpszHostAddress, &addr.sin_addr)) {
    mfc::SetSocketError(WSAHOST_NOT_FOUND);
    return FALSE;
  }
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
    if (m_lEvent & FD_CONNECT) mfc::PostSocketNotification(m_nKey, FD_CONNECT, 0);
    m_bWriteArmed = true;
    UpdateWatch();
    return TRUE;
  }
  // Saved at once, since later calls may change errno.
  const int err = errno;
  mfc::SetSocketErrorFromErrno(err);
  // The connect goes on in the background. The caller gets FALSE with the error set, and
  // OnHandleReady reports the outcome once the handle turns writable.
  if (err == EINPROGRESS) {
    m_bConnecting = true;
    UpdateWatch();
  }
  return FALSE;
}

namespace platform::testing {

int ConnectAttempts() { return g_connectAttempts; }
void ResetConnectAttempts() { g_connectAttempts = 0; }

}  // namespace platform::testing

BOOL CAsyncSocket::Listen(int nConnectionBacklog) {
  const int fd = Fd(m_hSocket);
  if (fd < 0 || listen(fd, nConnectionBacklog) != 0) {
    if (fd < 0) mfc::SetSocketError(WSAENOTSOCK);
    else mfc::SetSocketErrorFromErrno(errno);
    return FALSE;
  }
  // Makes OnHandleReady post FD_ACCEPT instead of peeking for data, which a listening socket
  // cannot deliver.
  m_bListening = true;
  m_bReadArmed = true;
  UpdateWatch();
  return TRUE;
}

BOOL CAsyncSocket::Accept(CAsyncSocket& rConnectedSocket) {
  const int fd = Fd(m_hSocket);
  if (fd < 0 || rConnectedSocket.m_hSocket != INVALID_SOCKET) {
    mfc::SetSocketError(fd < 0 ? WSAENOTSOCK : WSAEINVAL);
    return FALSE;
  }
  // On Linux an accepted socket does not inherit the listener's non-blocking flag, so it is asked
  // for again.
  const int client = accept4(fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  // Re-armed whether or not a connection was taken, so that the next waiting one is reported.
  m_bReadArmed = true;
  UpdateWatch();
  if (client < 0) {
    mfc::SetSocketErrorFromErrno(errno);
    return FALSE;
  }
  // Set before AttachHandle, which reads them for the mask. The new socket takes over the
  // listener's event selection, and if that includes FD_WRITE, a first FD_WRITE follows.
  rConnectedSocket.m_bReadArmed = true;
  rConnectedSocket.m_bWriteArmed = true;
  rConnectedSocket.AttachHandle(client, m_lEvent);
  return TRUE;
}

int CAsyncSocket::Send(const void* lpBuf, int nBufLen, int nFlags) {
  const int fd = Fd(m_hSocket);
  if (fd < 0) {
    mfc::SetSocketError(WSAENOTSOCK);
    return SOCKET_ERROR;
  }
  // MSG_NOSIGNAL turns a broken connection into an error return instead of a SIGPIPE that would
  // end the process. Fewer bytes than asked may be sent, and the count returned says how many.
  const ssize_t n = send(fd, lpBuf, size_t(nBufLen < 0 ? 0 : nBufLen),
                         (nFlags & MSG_OOB) | MSG_NOSIGNAL | MSG_DONTWAIT);
  if (n < 0) {
    if (mfc::SetSocketErrorFromErrno(errno) == WSAEWOULDBLOCK) {
      m_bWriteArmed = true;
      UpdateWatch();
    }
    return SOCKET_ERROR;
  }
  return int(n);
}

int CAsyncSocket::Receive(void* lpBuf, int nBufLen, int nFlags) {
  const int fd = Fd(m_hSocket);
  if (fd < 0) {
    mfc::SetSocketError(WSAENOTSOCK);
    return SOCKET_ERROR;
  }
  const ssize_t n = recv(fd, lpBuf, size_t(nBufLen < 0 ? 0 : nBufLen),
                         (nFlags & (MSG_PEEK | MSG_OOB)) | MSG_DONTWAIT);
  // Kept because UpdateWatch below may change errno before it is translated.
  const int err = errno;
  // Reading re-arms the read notification: more data (or the close) is reported again.
  m_bReadArmed = true;
  UpdateWatch();
  if (n < 0) {
    mfc::SetSocketErrorFromErrno(err);
    return SOCKET_ERROR;
  }
  return int(n);
}

BOOL CAsyncSocket::AsyncSelect(long lEvent) {
  if (m_hSocket == INVALID_SOCKET) {
    mfc::SetSocketError(WSAENOTSOCK);
    return FALSE;
  }
  // Replaces the whole selection rather than adding to it: after AsyncSelect(FD_READ) no FD_CLOSE
  // is posted.
  m_lEvent = lEvent;
  m_bReadArmed = true;
  UpdateWatch();
  return TRUE;
}

BOOL CAsyncSocket::GetSockName(CString& rSocketAddress, UINT& rSocketPort) {
  sockaddr_in addr = {};
  socklen_t len = sizeof addr;
  if (Fd(m_hSocket) < 0 || getsockname(Fd(m_hSocket), reinterpret_cast<sockaddr*>(&addr), &len)) {
    mfc::SetSocketError(WSAENOTSOCK);
    return FALSE;
  }
  char text[INET_ADDRSTRLEN] = {0};
  inet_ntop(AF_INET, &addr.sin_addr, text, sizeof text);
  rSocketAddress = text;
  rSocketPort = ntohs(addr.sin_port);
  return TRUE;
}

BOOL CAsyncSocket::ShutDown(int nHow) {
  if (Fd(m_hSocket) < 0 || shutdown(Fd(m_hSocket), nHow) != 0) {
    mfc::SetSocketError(WSAENOTSOCK);
    return FALSE;
  }
  return TRUE;
}

// The watch goes before the descriptor is closed, because the system may hand the same number to
// another handle at once. Resetting m_hSocket lets Create be used again and makes a second Close
// do nothing.
void CAsyncSocket::Close() {
  if (m_hSocket == INVALID_SOCKET) return;
  DetachHandle();
  ::close(Fd(m_hSocket));
  m_hSocket = INVALID_SOCKET;
  m_bConnecting = m_bListening = false;
}

void CAsyncSocket::DispatchEvent(long lEvent, int nErrorCode) {
  switch (lEvent) {
    case FD_READ: OnReceive(nErrorCode); break;
    case FD_WRITE: OnSend(nErrorCode); break;
    case FD_OOB: OnOutOfBandData(nErrorCode); break;
    case FD_ACCEPT: OnAccept(nErrorCode); break;
    case FD_CONNECT: OnConnect(nErrorCode); break;
    case FD_CLOSE: OnClose(nErrorCode); break;
    default: break;
  }
}

void CAsyncSocket::OnReceive(int) {}
void CAsyncSocket::OnSend(int) {}
void CAsyncSocket::OnOutOfBandData(int) {}
void CAsyncSocket::OnAccept(int) {}
void CAsyncSocket::OnConnect(int) {}
void CAsyncSocket::OnClose(int) {}
