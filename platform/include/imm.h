// The input method manager of imm32.dll, reached only through run-time loading. This platform has
// no composing input method: each window has an input context that keeps its open and conversion
// status, and composition and candidate queries find nothing.
#pragma once

#include "win_gdi.h"

typedef int* PINT;

#define IMM_ERROR_NODATA (-1)
#define IMM_ERROR_GENERAL (-2)

#define IME_CMODE_ALPHANUMERIC 0x0000
#define IME_CMODE_NATIVE 0x0001
#define IME_CMODE_CHINESE IME_CMODE_NATIVE
#define IME_CMODE_HANGUL IME_CMODE_NATIVE
#define IME_CMODE_JAPANESE IME_CMODE_NATIVE
#define IME_CMODE_KATAKANA 0x0002
#define IME_CMODE_FULLSHAPE 0x0008
#define IME_SMODE_NONE 0x0000

#define GCS_COMPREADSTR 0x0001
#define GCS_COMPREADATTR 0x0002
#define GCS_COMPREADCLAUSE 0x0004
#define GCS_COMPSTR 0x0008
#define GCS_COMPATTR 0x0010
#define GCS_COMPCLAUSE 0x0020
#define GCS_CURSORPOS 0x0080
#define GCS_DELTASTART 0x0100
#define GCS_RESULTREADSTR 0x0200
#define GCS_RESULTREADCLAUSE 0x0400
#define GCS_RESULTSTR 0x0800
#define GCS_RESULTCLAUSE 0x1000

#define NI_OPENCANDIDATE 0x0010
#define NI_CLOSECANDIDATE 0x0011
#define NI_SELECTCANDIDATESTR 0x0012
#define NI_CHANGECANDIDATELIST 0x0013
#define NI_COMPOSITIONSTR 0x0015
#define CPS_COMPLETE 0x0001
#define CPS_CONVERT 0x0002
#define CPS_REVERT 0x0003
#define CPS_CANCEL 0x0004

#define IME_THOTKEY_IME_NONIME_TOGGLE 0x70
#define IME_KHOTKEY_ENGLISH 0x52

typedef struct tagCOMPOSITIONFORM {
  DWORD dwStyle;
  POINT ptCurrentPos;
  RECT rcArea;
} COMPOSITIONFORM, *LPCOMPOSITIONFORM;

typedef struct tagCANDIDATEFORM {
  DWORD dwIndex;
  DWORD dwStyle;
  POINT ptCurrentPos;
  RECT rcArea;
} CANDIDATEFORM, *LPCANDIDATEFORM;

typedef struct tagCANDIDATELIST {
  DWORD dwSize;
  DWORD dwStyle;
  DWORD dwCount;
  DWORD dwSelection;
  DWORD dwPageStart;
  DWORD dwPageSize;
  DWORD dwOffset[1];
} CANDIDATELIST, *LPCANDIDATELIST;

typedef struct tagINPUTCONTEXT {
  HWND hWnd;
  BOOL fOpen;
  POINT ptStatusWndPos;
  POINT ptSoftKbdPos;
  DWORD fdwConversion;
  DWORD fdwSentence;
  union {
    LOGFONTA A;
    BYTE W[92];  // room of the wide form of the font
  } lfFont;
  COMPOSITIONFORM cfCompForm;
  CANDIDATEFORM cfCandForm[4];
  HIMCC hCompStr;
  HIMCC hCandInfo;
  HIMCC hGuideLine;
  HIMCC hPrivate;
  DWORD dwNumMsgBuf;
  HIMCC hMsgBuf;
  DWORD fdwInit;
  DWORD dwReserve[3];
} INPUTCONTEXT, *LPINPUTCONTEXT;

// The window's input context (made on first request), or null for an invalid window (the error
// is the window manager's) or a window associated with no context.
HIMC WINAPI ImmGetContext(HWND hWnd);
// TRUE for a valid window and context, else FALSE.
BOOL WINAPI ImmReleaseContext(HWND hWnd, HIMC hIMC);
// Associates hIMC (null: none) with the window; returns the previous context, null for an
// invalid window.
HIMC WINAPI ImmAssociateContext(HWND hWnd, HIMC hIMC);
// The context's fields, locked; null for an unknown context. Unlock with ImmUnlockIMC.
LPINPUTCONTEXT WINAPI ImmLockIMC(HIMC hIMC);
// FALSE for an unknown context or one not locked.
BOOL WINAPI ImmUnlockIMC(HIMC hIMC);
// The component's memory; null for an unknown component (every component of this platform's
// contexts is null).
LPVOID WINAPI ImmLockIMCC(HIMCC hIMCC);
BOOL WINAPI ImmUnlockIMCC(HIMCC hIMCC);
// No text frame service exists: TRUE.
BOOL WINAPI ImmDisableTextFrameService(DWORD idThread);
// No composition: 0 bytes for every string index, IMM_ERROR_GENERAL for an unknown context or
// index.
LONG WINAPI ImmGetCompositionStringA(HIMC hIMC, DWORD dwIndex, LPVOID lpBuf, DWORD dwBufLen);
LONG WINAPI ImmGetCompositionStringW(HIMC hIMC, DWORD dwIndex, LPVOID lpBuf, DWORD dwBufLen);
// No candidates: 0.
DWORD WINAPI ImmGetCandidateListA(HIMC hIMC, DWORD deIndex, LPCANDIDATELIST lpCandList,
                                  DWORD dwBufLen);
DWORD WINAPI ImmGetCandidateListW(HIMC hIMC, DWORD deIndex, LPCANDIDATELIST lpCandList,
                                  DWORD dwBufLen);
// FALSE for an unknown context.
BOOL WINAPI ImmGetOpenStatus(HIMC hIMC);
BOOL WINAPI ImmSetOpenStatus(HIMC hIMC, BOOL fOpen);
BOOL WINAPI ImmGetConversionStatus(HIMC hIMC, LPDWORD lpfdwConversion, LPDWORD lpfdwSentence);
BOOL WINAPI ImmSetConversionStatus(HIMC hIMC, DWORD fdwConversion, DWORD fdwSentence);
// No input-method window exists: null.
HWND WINAPI ImmGetDefaultIMEWnd(HWND hWnd);
// The input method's file of a layout and its length (uBufLen 0: the length needed); 0 when the
// layout has none, which is every layout unless a test gives it one, or when it does not fit.
UINT WINAPI ImmGetIMEFileNameA(HKL hKL, LPSTR lpszFileName, UINT uBufLen);
// Nothing is being processed by an input method: 0.
UINT WINAPI ImmGetVirtualKey(HWND hWnd);
// TRUE for a known context with nothing to do (no composition to complete or cancel), else FALSE.
BOOL WINAPI ImmNotifyIME(HIMC hIMC, DWORD dwAction, DWORD dwIndex, DWORD dwValue);
// No input-method hot keys: FALSE.
BOOL WINAPI ImmSimulateHotKey(HWND hWnd, DWORD dwHotKeyID);
// TRUE for a layout whose high word marks an input method (0xE000 to 0xEFFF).
BOOL WINAPI ImmIsIME(HKL hKL);
