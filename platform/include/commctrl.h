// Common controls: the library's start-up call.
#pragma once

#include "win_base.h"

typedef struct tagINITCOMMONCONTROLSEX {
  DWORD dwSize;
  DWORD dwICC;
} INITCOMMONCONTROLSEX, *LPINITCOMMONCONTROLSEX;

#define ICC_LISTVIEW_CLASSES 0x00000001
#define ICC_TREEVIEW_CLASSES 0x00000002
#define ICC_BAR_CLASSES 0x00000004
#define ICC_TAB_CLASSES 0x00000008
#define ICC_UPDOWN_CLASS 0x00000010
#define ICC_PROGRESS_CLASS 0x00000020
#define ICC_WIN95_CLASSES 0x000000FF
#define ICC_STANDARD_CLASSES 0x00004000

// Registers the common control classes; the standard controls need nothing more. Never fails.
void WINAPI InitCommonControls();
// TRUE, or FALSE (ERROR_INVALID_PARAMETER) for a null pointer or a wrong dwSize.
BOOL WINAPI InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce);
