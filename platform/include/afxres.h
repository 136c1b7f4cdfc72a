// The class library's stock ids: commands, the application title string, the static control.
// Resource scripts include this as well as programs.
#pragma once

#ifndef IDC_STATIC
// Parenthesised so the minus sign stays bound to the 1 in any expression; the guard keeps an
// earlier definition and avoids a redefinition.
#define IDC_STATIC (-1)
#endif

#define AFX_IDS_APP_TITLE 0xE000  // 57344
#define AFX_IDS_IDLEMESSAGE 0xE001
#define AFX_IDS_HELPMODEMESSAGE 0xE002

// Command ids must fit in 16 bits, because ON_COMMAND casts them to WORD and WM_COMMAND carries
// the id in a low word.
#define ID_FILE_NEW 0xE100           // 57600
#define ID_FILE_OPEN 0xE101          // 57601
#define ID_FILE_CLOSE 0xE102         // 57602
#define ID_FILE_SAVE 0xE103          // 57603
#define ID_FILE_SAVE_AS 0xE104       // 57604
#define ID_FILE_PAGE_SETUP 0xE105    // 57605
#define ID_FILE_PRINT_SETUP 0xE106   // 57606
#define ID_FILE_PRINT 0xE107         // 57607
#define ID_FILE_PRINT_DIRECT 0xE108  // 57608
#define ID_FILE_PRINT_PREVIEW 0xE109 // 57609
// Same value as ID_FILE_MRU_FIRST; the inclusive range to 0xE11F holds 16 ids, as many as
// CRecentFileList has names, so 0xE112 is offset 2.
#define ID_FILE_MRU_FILE1 0xE110
#define ID_FILE_MRU_FIRST 0xE110
#define ID_FILE_MRU_LAST 0xE11F

// Directly follows ID_FILE_MRU_LAST, so the recent-file range cannot grow without colliding.
#define ID_EDIT_CLEAR 0xE120
#define ID_EDIT_CLEAR_ALL 0xE121
#define ID_EDIT_COPY 0xE122   // 57634
#define ID_EDIT_CUT 0xE123    // 57635
#define ID_EDIT_FIND 0xE124
#define ID_EDIT_PASTE 0xE125  // 57637
#define ID_EDIT_REPEAT 0xE128
#define ID_EDIT_REPLACE 0xE129
#define ID_EDIT_SELECT_ALL 0xE12A
#define ID_EDIT_UNDO 0xE12B   // 57643
#define ID_EDIT_REDO 0xE12C

#define ID_WINDOW_NEW 0xE130
#define ID_APP_ABOUT 0xE140   // 57664
#define ID_APP_EXIT 0xE141    // 57665
#define ID_HELP_INDEX 0xE142
#define ID_HELP 0xE146
#define ID_CONTEXT_HELP 0xE145

#define ID_NEXT_PANE 0xE150   // 57680
#define ID_PREV_PANE 0xE151   // 57681

#define ID_VIEW_TOOLBAR 0xE800
#define ID_VIEW_STATUS_BAR 0xE801
