// The class library's sockets: asynchronous sockets whose events arrive as notifications in
// the thread's message loop, blocking sockets that wait in a private loop, and a file over a
// socket for archives. TCP/UDP over IPv4.
#pragma once

#include "afxwin.h"

#ifndef SOCK_STREAM
#define SOCK_STREAM 1
#define SOCK_DGRAM 2
#endif
#define FD_READ 0x01
#define FD_WRITE 0x02
#define FD_OOB 0x04
#define FD_ACCEPT 0x08
#define FD_CONNECT 0x10
#define FD_CLOSE 0x20
#define FD_ALL_EVENTS 0x3F

typedef UINT_PTR SOCKET;
#define INVALID_SOCKET ((SOCKET)(~0))
#define SOCKET_ERROR (-1)

#define WSABASEERR 10000
#define WSAEINTR 10004L
#define WSAEBADF 10009L
#define WSAEACCES 10013L
#define WSAEFAULT 10014L
#define WSAEINVAL 10022L
#define WSAEMFILE 10024L
#define WSAEWOULDBLOCK 10035L
#define WSAEINPROGRESS 10036L
#define WSAEALREADY 10037L
#define WSAENOTSOCK 10038L
#define WSAEMSGSIZE 10040L
#define WSAEADDRINUSE 10048L
#define WSAEADDRNOTAVAIL 10049L
#define WSAENETDOWN 10050L
#define WSAENETUNREACH 10051L
#define WSAECONNABORTED 10053L
#define WSAECONNRESET 10054L
#define WSAENOBUFS 10055L
#define WSAEISCONN 10056L
#define WSAENOTCONN 10057L
#define WSAESHUTDOWN 10058L
#define WSAETIMEDOUT 10060L
#define WSAECONNREFUSED 10061L
#define WSAEHOSTUNREACH 10065L
#define WSANOTINITIALISED 10093L
#define WSAHOST_NOT_FOUND 11001L

struct WSAData {
  WORD wVersion;
  WORD wHighVersion;
  char szDescription[257];
  char szSystemStatus[129];
  unsigned short iMaxSockets;
  unsigned short iMaxUdpDg;
  char* lpVendorInfo;
};
typedef WSAData WSADATA;
typedef WSADATA* LPWSADATA;

// Starts the socket layer (version 1.1 or later); FALSE when sockets are unavailable.
BOOL AFXAPI AfxSocketInit(WSADATA* lpwsaData = NULL);
// The last socket error of this thread (a WSAE... code), 0 when none.
int WSAGetLastError();

class CAsyncSocket : public CObject {
  DECLARE_DYNAMIC(CAsyncSocket)

 public:
  CAsyncSocket();
  ~CAsyncSocket() override;  // closes the socket

  // A socket bound to nSocketPort (0: any) whose events in lEvent reach the On... handlers;
  // FALSE with WSAGetLastError set on failure.
  BOOL Create(UINT nSocketPort = 0, int nSocketType = SOCK_STREAM,
              long lEvent = FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE,
              LPCSTR lpszSocketAddress = NULL);
  // Starts a connection (an address or a name that resolves); FALSE with WSAEWOULDBLOCK while
  // it is under way (OnConnect reports the end), FALSE with another error when it failed.
  virtual BOOL Connect(LPCSTR lpszHostAddress, UINT nHostPort);
  BOOL Listen(int nConnectionBacklog = 5);
  virtual BOOL Accept(CAsyncSocket& rConnectedSocket);
  // Bytes sent or received, 0 on Receive after the peer closed, SOCKET_ERROR on failure.
  virtual int Send(const void* lpBuf, int nBufLen, int nFlags = 0);
  virtual int Receive(void* lpBuf, int nBufLen, int nFlags = 0);
  BOOL AsyncSelect(long lEvent = FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE);
  BOOL GetSockName(CString& rSocketAddress, UINT& rSocketPort);
  BOOL ShutDown(int nHow = 1);
  // Closes the handle; notifications not yet delivered for it are dropped.
  virtual void Close();
  static int PASCAL GetLastError() { return WSAGetLastError(); }

  // Notifications; the base does nothing. The handler may delete the socket.
  virtual void OnReceive(int nErrorCode);
  virtual void OnSend(int nErrorCode);
  virtual void OnOutOfBandData(int nErrorCode);
  virtual void OnAccept(int nErrorCode);
  virtual void OnConnect(int nErrorCode);
  virtual void OnClose(int nErrorCode);

  SOCKET m_hSocket;

 protected:
  friend struct SocketEvents;
  // Delivers one event (FD_...) to its handler; what the thread's socket window does.
  virtual void DispatchEvent(long lEvent, int nErrorCode);
  bool AttachHandle(int fd, long lEvent);
  void DetachHandle();
  // Watches the handle for what the selected events still need (read re-armed by Receive).
  void UpdateWatch();
  void OnHandleReady(unsigned ready);

  long m_lEvent = 0;
  int m_nWatch = 0;
  UINT_PTR m_nKey = 0;          // names the socket in posted notifications
  bool m_bConnecting = false;   // an asynchronous connect is under way
  bool m_bListening = false;
  bool m_bReadArmed = true;     // FD_READ / FD_CLOSE not yet reported since the last Receive
  bool m_bWriteArmed = false;   // FD_WRITE owed (after a connect or a send that would block)
  bool m_bPeerClosed = false;
};

class CSocket : public CAsyncSocket {
  DECLARE_DYNAMIC(CSocket)

 public:
  CSocket();
  ~CSocket() override;

  // Blocks until connected or failed; FALSE on failure.
  BOOL Connect(LPCSTR lpszHostAddress, UINT nHostPort) override;
  BOOL Accept(CAsyncSocket& rConnectedSocket) override;
  // Block until something was sent / received; the waits dispatch only paint messages and keep
  // other socket notifications for later.
  int Send(const void* lpBuf, int nBufLen, int nFlags = 0) override;
  int Receive(void* lpBuf, int nBufLen, int nFlags = 0) override;
  void Close() override;
  BOOL IsBlocking() const { return m_bBlocking; }
  void CancelBlockingCall();

 protected:
  void DispatchEvent(long lEvent, int nErrorCode) override;
  // Waits until the socket is ready for `events` (FD_READ / FD_WRITE) while dispatching only
  // paint messages; FALSE (WSAEINTR) when cancelled.
  BOOL PumpUntil(long events);

  bool m_bBlocking = false;
  bool m_bCancelled = false;
};

class CSocketFile : public CFile {
  DECLARE_DYNAMIC(CSocketFile)

 public:
  explicit CSocketFile(CSocket* pSocket, BOOL bArchiveCompatible = TRUE);
  ~CSocketFile() override;

  // One blocking receive: what arrived, 0 after the peer closed; CFileException on failure.
  UINT Read(void* lpBuf, UINT nCount) override;
  // Sends everything, blocking as needed; CFileException on failure.
  void Write(const void* lpBuf, UINT nCount) override;
  void Flush() override {}
  void Close() override;
  void Abort() override;
  ULONGLONG Seek(LONGLONG, UINT) override;
  ULONGLONG GetPosition() const override { return 0; }
  ULONGLONG GetLength() const override { return 0; }

  CSocket* m_pSocket;
  BOOL m_bArchiveCompatible;
};
