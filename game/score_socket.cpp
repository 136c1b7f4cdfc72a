/*
 * Opens the connection to the score server and owns the file and archives built on it. They exist
 * only after a successful connect, and the view reads and writes through them. Arriving data and a
 * close by the peer become commands to the main window.
 */
#include "score_socket.h"

#include "../resources/resource.h"

namespace {

const char kSection[] = "Score Server";
const UINT kDefaultPort = 9999;

}  // namespace

CScoreSocket::CScoreSocket() : m_pFile(NULL), m_pArchiveIn(NULL), m_pArchiveOut(NULL) {}

// The store archive goes after the load archive and flushes what is still pending; a flush
// that fails on a dead connection must not escape a destructor.
CScoreSocket::~CScoreSocket() {
  delete m_pArchiveIn;
  m_pArchiveIn = NULL;
  try {
    delete m_pArchiveOut;
  } catch (CException* e) {
    e->Delete();
  }
  m_pArchiveOut = NULL;
  // The file goes last because the archives work through it.
  delete m_pFile;
  m_pFile = NULL;
}

bool CScoreSocket::ConnectToServer() {
  if (!Create(0, SOCK_STREAM, FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE,
              NULL))
    return false;
  CWinApp* app = AfxGetApp();
  CString host = app ? app->GetProfileString(kSection, "Host", "127.0.0.1") : CString("127.0.0.1");
  UINT port = app ? app->GetProfileInt(kSection, "Port", kDefaultPort) : kDefaultPort;
  // A port outside 1 to 65535, such as a configured 70000, falls back to 9999.
  if (port == 0 || port > 65535) port = kDefaultPort;
  if (!Connect(host, port)) return false;
  m_pFile = new CSocketFile(this, TRUE);
  m_pArchiveIn = new CArchive(m_pFile, CArchive::load, 4096);
  m_pArchiveOut = new CArchive(m_pFile, CArchive::store, 4096);
  return true;
}

void CScoreSocket::OnReceive(int nErrorCode) {
  CSocket::OnReceive(nErrorCode);
  // The view's handler can delete this socket before SendMessage returns, so no member may be used
  // after the call.
  if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, ID_SCORES_RECEIVED, 0);
}

void CScoreSocket::OnClose(int nErrorCode) {
  CSocket::OnClose(nErrorCode);
  if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, ID_SCORES_CLOSED, 0);
}
