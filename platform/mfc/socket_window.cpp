// The thread's socket window: notifications posted to it reach their socket's handlers when
// a message loop dispatches them, and are dropped once the socket is closed.
#include <cerrno>
#include <unordered_map>

#include "mfc_internal.h"
#include "socket_internal.h"
#include "testing/socket_control.h"

namespace {

// Turns socket events into window messages: PostSocketNotification queues a message naming a
// socket by key, and SocketWndProc looks the key up in this map and calls the socket's handler
// once a message loop dispatches it. RegisterSocket and UnregisterSocket bracket the time in which
// a key can be found; the map does not own the sockets. Error codes travel separately, through a
// per-thread value that WSAGetLastError reads.
std::unordered_map<UINT_PTR, CAsyncSocket*>& Sockets() {
  static std::unordered_map<UINT_PTR, CAsyncSocket*> map;
  return map;
}

// Keys count up and are not handed out again, so a late message for a closed socket does not reach
// a newer one.
UINT_PTR g_nextKey = 1;
HWND g_socketWindow = nullptr;
thread_local int t_lastError = 0;
bool g_disabled = false;

LRESULT CALLBACK SocketWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

HWND SocketWindow() {
  if (g_socketWindow && IsWindow(g_socketWindow)) return g_socketWindow;
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = SocketWndProc;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.lpszClassName = "AfxSocketWnd";
    // Stays false when registration fails, so the next call tries again.
    registered = RegisterClassA(&wc) != 0;
  }
  g_socketWindow = CreateWindowExA(0, "AfxSocketWnd", "", WS_POPUP, 0, 0, 0, 0, NULL, NULL,
                                   GetModuleHandleA(NULL), NULL);
  return g_socketWindow;
}

}  // namespace

struct SocketEvents {
  static void Deliver(CAsyncSocket* s, long event, int error) { s->DispatchEvent(event, error); }
};

namespace {

LRESULT CALLBACK SocketWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_SOCKET_NOTIFY) return DefWindowProcA(hWnd, message, wParam, lParam);
  auto found = Sockets().find(UINT_PTR(wParam));
  if (found == Sockets().end()) return 0;
  // The low word is the event and the high word the error: 0x27460020 gives event 0x20 (FD_CLOSE)
  // and error 0x2746, which is 10054 (WSAECONNRESET).
  const long event = long(LOWORD(lParam));
  const int error = int(HIWORD(lParam));
  try {
    // The handler may close its own socket and so erase the map entry, which is why found is not
    // used afterwards.
    SocketEvents::Deliver(found->second, event, error);
  } catch (CException* e) {
    mfc::ReportCaughtException(e);
  }
  return 0;
}

}  // namespace

namespace mfc {

UINT_PTR RegisterSocket(CAsyncSocket* pSocket) {
  const UINT_PTR key = g_nextKey++;
  Sockets()[key] = pSocket;
  return key;
}

void UnregisterSocket(UINT_PTR key) { Sockets().erase(key); }

void PostSocketNotification(UINT_PTR key, long event, int error) {
  // Without a window the notification is dropped.
  if (HWND w = SocketWindow())
    PostMessageA(w, WM_SOCKET_NOTIFY, WPARAM(key), MAKELPARAM(WORD(event), WORD(error)));
}

void SetSocketError(int wsaError) { t_lastError = wsaError; }

int SetSocketErrorFromErrno(int err) {
  // An errno value with no case below is reported as this.
  int code = WSAEINVAL;
  switch (err) {
    case 0: code = 0; break;
    case EINTR: code = WSAEINTR; break;
    case EBADF: code = WSAEBADF; break;
    case EACCES: code = WSAEACCES; break;
    case EFAULT: code = WSAEFAULT; break;
    case EMFILE: code = WSAEMFILE; break;
    case EAGAIN: code = WSAEWOULDBLOCK; break;
    // Winsock reports a non-blocking connect that is under way as WSAEWOULDBLOCK, not
    // WSAEINPROGRESS.
    case EINPROGRESS: code = WSAEWOULDBLOCK; break;
    case EALREADY: code = WSAEALREADY; break;
    case ENOTSOCK: code = WSAENOTSOCK; break;
    case EMSGSIZE: code = WSAEMSGSIZE; break;
    case EADDRINUSE: code = WSAEADDRINUSE; break;
    case EADDRNOTAVAIL: code = WSAEADDRNOTAVAIL; break;
    case ENETDOWN: code = WSAENETDOWN; break;
    case ENETUNREACH: code = WSAENETUNREACH; break;
    case ECONNABORTED: code = WSAECONNABORTED; break;
    case ECONNRESET: code = WSAECONNRESET; break;
    // Winsock has no broken-pipe code, so writing to a closed connection counts as a reset.
    case EPIPE: code = WSAECONNRESET; break;
    case ENOBUFS: code = WSAENOBUFS; break;
    case EISCONN: code = WSAEISCONN; break;
    case ENOTCONN: code = WSAENOTCONN; break;
    case ESHUTDOWN: code = WSAESHUTDOWN; break;
    case ETIMEDOUT: code = WSAETIMEDOUT; break;
    case ECONNREFUSED: code = WSAECONNREFUSED; break;
    case EHOSTUNREACH: code = WSAEHOSTUNREACH; break;
    default: break;
  }
  t_lastError = code;
  return code;
}

bool SocketsDisabled() { return g_disabled; }

}  // namespace mfc

int WSAGetLastError() { return t_lastError; }

namespace platform::testing {

void SetSocketsDisabled(bool disabled) { g_disabled = disabled; }

}  // namespace platform::testing

BOOL AFXAPI AfxSocketInit(WSADATA* lpwsaData) {
  if (mfc::SocketsDisabled()) {
    mfc::SetSocketError(WSANOTINITIALISED);
    return FALSE;
  }
  if (lpwsaData) {
    *lpwsaData = WSADATA{};
    lpwsaData->wVersion = MAKEWORD(1, 1);
    lpwsaData->wHighVersion = MAKEWORD(2, 2);
    lpwsaData->iMaxSockets = 32767;
  }
  return TRUE;
}
