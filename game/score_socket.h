// The connection to the score server: a blocking socket with a socket file and one archive for
// each direction. Its two notifications become commands to the main window, which routes them
// to the view.
#pragma once

#include <afxsock.h>

class CScoreSocket : public CSocket {
 public:
  CScoreSocket();
  virtual ~CScoreSocket();
  // Creates the socket and connects it to the server named in the application's profile
  // (section "Score Server", values "Host" and "Port"; defaults 127.0.0.1 and 9999).
  bool ConnectToServer();
  virtual void OnReceive(int nErrorCode);
  virtual void OnClose(int nErrorCode);

  CSocketFile* m_pFile;
  CArchive* m_pArchiveIn;
  CArchive* m_pArchiveOut;
};
