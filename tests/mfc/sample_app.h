// Ids of the sample application the class-library tests run.
#pragma once

#define IDR_SAMPLEFRAME 128
#define IDD_NAME 130
#define IDC_NAME_EDIT 1000
#define IDS_SOCKETS_FAILED 103
#define ID_VIEW_ONLY 32001
#define ID_DOC_ONLY 32002
#define ID_FRAME_ONLY 32003
#define ID_APP_ONLY 32004
#define ID_EVERYONE 32005
#define ID_THROWS 32006
