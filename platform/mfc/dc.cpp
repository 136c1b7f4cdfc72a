// Device-context wrappers: CDC over a handle it does not own, CPaintDC over BeginPaint.
#include <afxwin.h>

IMPLEMENT_DYNAMIC(CDC, CObject)

CDC::~CDC() = default;

BOOL CDC::Attach(HDC hDC) {
  if (!hDC) return FALSE;
  m_hDC = m_hAttribDC = hDC;
  return TRUE;
}

HDC CDC::Detach() {
  HDC h = m_hDC;
  m_hDC = m_hAttribDC = nullptr;
  return h;
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_ps(), m_hWnd(pWnd->m_hWnd) {
  Attach(BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC() {
  EndPaint(m_hWnd, &m_ps);
  Detach();
}
