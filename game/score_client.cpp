// The view's side of the score server: requests, submissions, the reply, and the table the game
// keeps by itself while no server answers.
#include <iterator>

#include "quorbent_view.h"
#include "score_reply.h"
#include "score_socket.h"

namespace {

const WORD SCORE_CMD_GET_TABLE = 0;
const WORD SCORE_CMD_SUBMIT = 1;
const size_t kOfflineTableSize = 5;

}  // namespace

bool CquorbentView::ConnectScoreSocket() {
  m_pScoreSocket = new CScoreSocket;
  if (m_pScoreSocket->ConnectToServer()) return true;
  delete m_pScoreSocket;
  m_pScoreSocket = NULL;
  return false;
}

void CquorbentView::CloseScoreSocket() {
  if (!m_pScoreSocket) return;
  m_pScoreSocket->Close();
  delete m_pScoreSocket;
  m_pScoreSocket = NULL;
}

void CquorbentView::ApplyOfflineTable() {
  if (!m_scoreTable.empty()) return;
  m_scoreTable.emplace(100000, CString("꾸몽1"));
  m_scoreTable.emplace(200000, CString("꾸몽2"));
  m_scoreTable.emplace(300000, CString("꾸몽3"));
  m_scoreTable.emplace(400000, CString("꾸몽4"));
  m_scoreTable.emplace(500000, CString("꾸몽5"));
}

void CquorbentView::ApplyOfflineSubmission(const CString& strName, DWORD dwTime) {
  m_scoreTable.emplace(dwTime, strName);
  while (m_scoreTable.size() > kOfflineTableSize)
    m_scoreTable.erase(std::next(m_scoreTable.begin(), kOfflineTableSize));
}

// Runs inside the frame step, where no command handling would catch a failed write: a broken
// connection is dropped here and the game goes on as if no server had answered.
void CquorbentView::RequestScores() {
  if (!m_pScoreSocket && !ConnectScoreSocket()) {
    ApplyOfflineTable();
    return;
  }
  try {
    *m_pScoreSocket->m_pArchiveOut << SCORE_CMD_GET_TABLE;
    m_pScoreSocket->m_pArchiveOut->Flush();
  } catch (CException* e) {
    e->Delete();
    CloseScoreSocket();
    ApplyOfflineTable();
  }
}

void CquorbentView::SubmitScore(CString strName, DWORD dwTime) {
  if (!m_pScoreSocket && !ConnectScoreSocket()) {
    ApplyOfflineSubmission(strName, dwTime);
    return;
  }
  try {
    CArchive& ar = *m_pScoreSocket->m_pArchiveOut;
    ar << SCORE_CMD_SUBMIT;
    ar << strName;
    ar << dwTime;
    ar.Flush();
  } catch (CException* e) {
    e->Delete();
    CloseScoreSocket();
    ApplyOfflineSubmission(strName, dwTime);
  }
}

// A reply that breaks off leaves the entries read so far; the error goes on to the class
// library's command handling, which reports it. Either way the connection is finished.
void CquorbentView::OnScoresReceived() {
  if (!m_pScoreSocket) return;
  try {
    ReadScoreReply(*m_pScoreSocket->m_pArchiveIn, m_scoreTable);
  } catch (...) {
    CloseScoreSocket();
    throw;
  }
  CloseScoreSocket();
}

void CquorbentView::OnSocketClosed() { CloseScoreSocket(); }
