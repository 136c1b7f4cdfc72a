#include "input_name_dialog.h"

IMPLEMENT_DYNAMIC(CInputName, CDialog)

CInputName::CInputName(CWnd* pParent) : CDialog(CInputName::IDD, pParent) {}

CInputName::~CInputName() {}

// No validation and no length limit: a name wider than the box scrolls and is taken whole.
void CInputName::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_EDIT_NAME, m_strName);
}

BEGIN_MESSAGE_MAP(CInputName, CDialog)
END_MESSAGE_MAP()
