// CSocket: blocking calls on the non-blocking handle. While one waits, only paint messages are
// dispatched; other notifications stay queued for the loop that runs after it.
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>

#include "socket_internal.h"

// Gives blocking behaviour to the non-blocking calls of the base class. An operation is tried
// first; if it reports WSAEWOULDBLOCK, PumpUntil polls the handle until it is ready, and the
// operation is tried again or, for Connect, its outcome is read. CancelBlockingCall or Close,
// called from a paint handler during the wait, ends it with WSAEINTR. CSocketFile sits on top and
// turns Receive and Send into file reads and writes that throw on SOCKET_ERROR.
IMPLEMENT_DYNAMIC(CSocket, CAsyncSocket)

CSocket::CSocket() = default;

CSocket::~CSocket() = default;

BOOL CSocket::PumpUntil(long events) {
  const int fd = int(m_hSocket);
  m_bBlocking = true;
  // Cleared at the start of a wait, so a cancel requested earlier does not end this one.
  m_bCancelled = false;
  for (;;) {
    pollfd p = {fd, short(((events & FD_READ) ? POLLIN : 0) | ((events & FD_WRITE) ? POLLOUT : 0)),
                0};
    // Waiting in slices of 10 ms lets paint messages and a cancel be noticed between polls. A
    // result above 0 also covers an error on the handle, which the caller's next step then finds.
    const int n = poll(&p, 1, 10);
    if (n > 0) break;
    if (n < 0 && errno != EINTR) break;
    MSG msg;
    while (PeekMessageA(&msg, NULL, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageA(&msg);
    if (m_bCancelled || m_hSocket == INVALID_SOCKET) {
      m_bBlocking = false;
      mfc::SetSocketError(WSAEINTR);
      return FALSE;
    }
  }
  m_bBlocking = false;
  return TRUE;
}

void CSocket::CancelBlockingCall() { m_bCancelled = true; }

BOOL CSocket::Connect(LPCSTR lpszHostAddress, UINT nHostPort) {
  // The wait below reports the end; no FD_CONNECT is owed for a blocking connect.
  const long events = m_lEvent;
  m_lEvent &= ~FD_CONNECT;
  BOOL ok = CAsyncSocket::Connect(lpszHostAddress, nHostPort);
  if (!ok && WSAGetLastError() == WSAEWOULDBLOCK) {
    if (PumpUntil(FD_WRITE)) {
      int error = 0;
      socklen_t len = sizeof error;
      getsockopt(int(m_hSocket), SOL_SOCKET, SO_ERROR, &error, &len);
      ok = error == 0;
      if (!ok) mfc::SetSocketErrorFromErrno(error);
    }
    // The wait has already used up the outcome. Left set, the flag would make OnHandleReady take
    // the next writability for the end of a connect.
    m_bConnecting = false;
    m_bWriteArmed = ok;
  }
  m_lEvent = events;
  UpdateWatch();
  return ok;
}

BOOL CSocket::Accept(CAsyncSocket& rConnectedSocket) {
  // Loops because a ready handle is no promise: the waiting connection may be gone by the time it
  // is accepted, and then the wait starts over.
  for (;;) {
    if (CAsyncSocket::Accept(rConnectedSocket)) return TRUE;
    if (WSAGetLastError() != WSAEWOULDBLOCK || !PumpUntil(FD_READ)) return FALSE;
  }
}

int CSocket::Send(const void* lpBuf, int nBufLen, int nFlags) {
  for (;;) {
    const int n = CAsyncSocket::Send(lpBuf, nBufLen, nFlags);
    if (n != SOCKET_ERROR || WSAGetLastError() != WSAEWOULDBLOCK) return n;
    if (!PumpUntil(FD_WRITE)) return SOCKET_ERROR;
  }
}

int CSocket::Receive(void* lpBuf, int nBufLen, int nFlags) {
  for (;;) {
    const int n = CAsyncSocket::Receive(lpBuf, nBufLen, nFlags);
    if (n != SOCKET_ERROR || WSAGetLastError() != WSAEWOULDBLOCK) return n;
    if (!PumpUntil(FD_READ)) return SOCKET_ERROR;
  }
}

void CSocket::Close() {
  m_bCancelled = true;
  CAsyncSocket::Close();
}

void CSocket::DispatchEvent(long lEvent, int nErrorCode) {
  CAsyncSocket::DispatchEvent(lEvent, nErrorCode);
}

IMPLEMENT_DYNAMIC(CSocketFile, CFile)

CSocketFile::CSocketFile(CSocket* pSocket, BOOL bArchiveCompatible)
    : m_pSocket(pSocket), m_bArchiveCompatible(bArchiveCompatible) {}

CSocketFile::~CSocketFile() = default;

// A result of 0 for a non-zero count means the peer ended the stream, and CArchive::FillBuffer
// stops reading there. Counts beyond the int range are cut to 0x7FFFFFFF, which is allowed because
// a read may return less than asked.
UINT CSocketFile::Read(void* lpBuf, UINT nCount) {
  if (nCount == 0) return 0;
  const int n = m_pSocket->Receive(lpBuf, int(nCount > 0x7FFFFFFF ? 0x7FFFFFFF : nCount));
  if (n == SOCKET_ERROR) AfxThrowFileException(CFileException::genericException, WSAGetLastError());
  return UINT(n);
}

// Send may take only part of the data: if 600 of 1000 bytes go out, the loop carries on with the
// other 400. A result of 0 counts as failure, as the loop would otherwise not end.
void CSocketFile::Write(const void* lpBuf, UINT nCount) {
  const char* p = static_cast<const char*>(lpBuf);
  while (nCount) {
    const int n = m_pSocket->Send(p, int(nCount > 0x7FFFFFFF ? 0x7FFFFFFF : nCount));
    if (n == SOCKET_ERROR || n == 0)
      AfxThrowFileException(CFileException::genericException, WSAGetLastError());
    p += n;
    nCount -= UINT(n);
  }
}

// The socket belongs to its owner: closing the file leaves it open.
void CSocketFile::Close() {}

void CSocketFile::Abort() {}

// A socket stream has no position to move to.
ULONGLONG CSocketFile::Seek(LONGLONG, UINT) {
  AfxThrowNotSupportedException();
}
