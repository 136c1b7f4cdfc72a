// Ids of the resource compiler's sample script.
#pragma once

#define IDR_SAMPLE 200
#define IDD_PLAIN 201
#define IDD_EXTENDED (IDD_PLAIN + 1)
#define IDC_NAME 1000
#define IDC_LABEL 1001
#define IDS_FIRST 300
#define IDS_KOREAN 301
#define IDS_LAST_IN_BLOCK 319
#define ID_CMD_ONE 40001
#define ID_CMD_TWO 40002
#ifdef NEVER_DEFINED
#error this branch is skipped
#endif
