// Resource ids of the program (quorbent.rc) and its own command ids.
#pragma once

#define IDR_MAINFRAME        128
#define IDD_ABOUTBOX         100
#define IDP_SOCKETS_INIT_FAILED 103
#define IDD_INPUT_NAME       130
#define IDC_EDIT_NAME        1000

// Commands the score socket sends to the main window.
#define ID_SCORES_RECEIVED   3001
#define ID_SCORES_CLOSED     3002
