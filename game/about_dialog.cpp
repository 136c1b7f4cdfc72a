/*
 * Builds the dialog from its template and adds no message handlers of its own, leaving all input
 * to CDialog.
 */
#include "about_dialog.h"

CAboutDlg::CAboutDlg() : CDialog(CAboutDlg::IDD) {}

CAboutDlg::~CAboutDlg() {}

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()
