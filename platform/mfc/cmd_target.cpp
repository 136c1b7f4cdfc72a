// Command targets: finding a command's handler in the class's message map and its bases', and
// the catch that keeps a failing handler from ending the program.
#include "mfc_internal.h"

// Finds and runs the handler for a command. OnCmdMsg searches the message map of the object's
// class and then those of its bases, and either describes the match in pHandlerInfo without
// running it or calls the handler. While a handler runs, CurrentCommandId returns its command.
IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

namespace {

UINT g_currentCommand = 0;

// The first match wins, so a derived class's entry hides its base's. An entry covers a range of
// IDs: one from 100 to 110 takes command 105.
const AFX_MSGMAP_ENTRY* FindCommandEntry(const AFX_MSGMAP* map, UINT nID, int nCode) {
  for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->nSig != AfxSig_end; ++e) {
      if (e->nMessage == WM_COMMAND && e->nCode == UINT(nCode) && nID >= e->nID &&
          nID <= e->nLastID)
        return e;
    }
  }
  return nullptr;
}

}  // namespace

// The root of the chain: no entries but the end mark and no base map, so the search stops here.
const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void*, AFX_CMDHANDLERINFO* pHandlerInfo) {
  const AFX_MSGMAP_ENTRY* entry = FindCommandEntry(GetMessageMap(), nID, nCode);
  if (!entry) return FALSE;
  if (pHandlerInfo) {
    pHandlerInfo->pTarget = this;
    pHandlerInfo->pmf = entry->pfn;
    return TRUE;
  }
  // A handler may trigger another command, so the outer ID is put back afterwards. A CException is
  // reported and still counts as handled; FALSE means only that no entry was found.
  const UINT outer = g_currentCommand;
  g_currentCommand = nID;
  try {
    (this->*entry->pfn)();
  } catch (CException* e) {
    mfc::ReportCaughtException(e);
  }
  g_currentCommand = outer;
  return TRUE;
}

namespace mfc {

UINT CurrentCommandId() { return g_currentCommand; }

void ReportCaughtException(CException* e) {
  e->ReportError(MB_ICONERROR | MB_OK);
  e->Delete();
}

}  // namespace mfc
