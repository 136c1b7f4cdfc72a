// The toolkit's one table of text-service entry points (complex scripts, input method manager,
// version information, the active input method's own file), the growable text buffer and the
// input-method state with its message handler.
// Depends on: <windows.h>, <imm.h>, <usp10.h>, framework/grow_array.h.
#pragma once

#include <windows.h>
#include <imm.h>
#include <usp10.h>
#include <winver.h>

#include "framework/grow_array.h"

// Each signature has to match the library's function, because the loader casts the address to the
// member's type without a check. The defaults are built from the same types.
struct GuiTextServiceTable {
  HRESULT (*ScriptApplyDigitSubstitution)(const SCRIPT_DIGITSUBSTITUTE*, SCRIPT_CONTROL*,
                                          SCRIPT_STATE*);
  HRESULT (*ScriptStringAnalyse)(HDC, const void*, int, int, int, DWORD, int, SCRIPT_CONTROL*,
                                 SCRIPT_STATE*, const int*, SCRIPT_TABDEF*, const BYTE*,
                                 SCRIPT_STRING_ANALYSIS*);
  HRESULT (*ScriptStringCPtoX)(SCRIPT_STRING_ANALYSIS, int, BOOL, int*);
  HRESULT (*ScriptStringXtoCP)(SCRIPT_STRING_ANALYSIS, int, int*, int*);
  HRESULT (*ScriptStringFree)(SCRIPT_STRING_ANALYSIS*);
  const SCRIPT_LOGATTR* (*ScriptString_pLogAttr)(SCRIPT_STRING_ANALYSIS);
  const int* (*ScriptString_pcOutChars)(SCRIPT_STRING_ANALYSIS);
  LPINPUTCONTEXT (*ImmLockIMC)(HIMC);
  BOOL (*ImmUnlockIMC)(HIMC);
  LPVOID (*ImmLockIMCC)(HIMCC);
  BOOL (*ImmUnlockIMCC)(HIMCC);
  BOOL (*ImmDisableTextFrameService)(DWORD);
  // Defaults to IMM_ERROR_GENERAL, so a caller must expect a negative result as well as a length.
  LONG (*ImmGetCompositionString)(HIMC, DWORD, LPVOID, DWORD);
  DWORD (*ImmGetCandidateList)(HIMC, DWORD, LPCANDIDATELIST, DWORD);
  HIMC (*ImmGetContext)(HWND);
  BOOL (*ImmReleaseContext)(HWND, HIMC);
  HIMC (*ImmAssociateContext)(HWND, HIMC);
  BOOL (*ImmGetOpenStatus)(HIMC);
  BOOL (*ImmSetOpenStatus)(HIMC, BOOL);
  BOOL (*ImmGetConversionStatus)(HIMC, LPDWORD, LPDWORD);
  HWND (*ImmGetDefaultIMEWnd)(HWND);
  // A result of zero means no input method file. The default gives zero too, so
  // GuiLoadImeReadingApi stops early when imm32.dll is missing.
  UINT (*ImmGetIMEFileNameA)(HKL, LPSTR, UINT);
  UINT (*ImmGetVirtualKey)(HWND);
  BOOL (*ImmNotifyIME)(HIMC, DWORD, DWORD, DWORD);
  BOOL (*ImmSetConversionStatus)(HIMC, DWORD, DWORD);
  BOOL (*ImmSimulateHotKey)(HWND, DWORD);
  BOOL (*ImmIsIME)(HKL);
  // This and ShowReadingWindow come from the active input method's own file. They hold defaults
  // after startup, but are null after GuiLoadImeReadingApi unless the file exports them.
  UINT (*GetReadingString)(HIMC, UINT, LPWSTR, PINT, BOOL*, PUINT);
  BOOL (*ShowReadingWindow)(HIMC, BOOL);
  BOOL (*VerQueryValueA)(LPCVOID, LPCSTR, LPVOID*, PUINT);
  BOOL (*GetFileVersionInfoA)(LPCSTR, DWORD, DWORD, LPVOID);
  DWORD (*GetFileVersionInfoSizeA)(LPCSTR, LPDWORD);
};

// Must equal the number of rows in kSlots: a larger value would leave rows with null functions,
// which SetDefaults would then call.
const int GUI_TEXT_SERVICE_SLOTS = 32;

// Every use of the text-service libraries goes through this table.
extern GuiTextServiceTable g_guiTextServices;

// Module handles; null while not loaded.
extern HMODULE g_hGuiUsp10;
extern HMODULE g_hGuiImm32;
extern HMODULE g_hGuiVersion;
// Loaded from the path the input method manager reports. GuiLoadImeReadingApi frees the old module
// before it loads the next one.
extern HMODULE g_hGuiImeFile;

// Run by a static object during initialisation, so ordinary code finds the table filled without
// calling it.
void GuiTextServicesStartup();
void GuiTextServicesShutdown();
void GuiLoadUniscribe();
void GuiUnloadUniscribe();
void GuiLoadImeLibraries();
void GuiUnloadImeLibraries();
// Reads the file of g_guiKeyboardLayout, so that layout has to be current before the call.
void GuiLoadImeReadingApi();

// A growable 8-bit text buffer, always terminated.
class CGuiTextBuffer {
 public:
  // Zero or a negative capacity allocates nothing until the first SetText.
  explicit CGuiTextBuffer(int initialCapacity);
  ~CGuiTextBuffer();
  // A copy would share the text block and the analysis, and both destructors would free them.
  CGuiTextBuffer(const CGuiTextBuffer&) = delete;
  CGuiTextBuffer& operator=(const CGuiTextBuffer&) = delete;

  // True when the buffer now holds the text; false keeps the old text.
  bool SetText(const char* text);

  // The pointer holds until a SetText that has to grow the block, which frees the old one. It is
  // null while nothing is allocated.
  const char* GetText() const { return m_pText; }
  int GetCapacity() const { return m_nCapacity; }
  int GetLength() const { return m_nLength; }
  bool IsAnalysisNeeded() const { return m_bAnalyseRequired; }

 private:
  char* m_pText;
  // Counts bytes including the terminator, whereas m_nLength leaves it out.
  int m_nCapacity;
  int m_nLength;
  void* m_pFontNode;
  // Set at construction and by each successful SetText, because an existing analysis describes the
  // earlier text.
  bool m_bAnalyseRequired;
  // Owned by the buffer and null when there is none. The destructor frees it through the table, so
  // usp10.dll must still be loaded then.
  SCRIPT_STRING_ANALYSIS m_Analysis;
};

// Sizes both the first block of the composition text and the attribute array.
const int GUI_MAX_COMPSTRING = 256;
const int GUI_CANDIDATE_TEXT_SIZE = 2560;

struct GuiCandidateList {
  GuiCandidateList();
  ~GuiCandidateList();
  char awszCandidate[GUI_CANDIDATE_TEXT_SIZE];
  CGuiTextBuffer HoriCand;
  int nFirstSelected;
  int nHoriSelectedLen;
  DWORD dwCount;
  DWORD dwSelection;
  DWORD dwPageSize;
  int nReadingError;
  bool bShowWindow;
  RECT rcCandidate;
};

struct GuiInputLocale {
  HKL hKL;
  // Room for two letters and the terminator.
  char szLangAbb[3];
  char szLang[64];
};

// Language indicators: other languages, simplified Chinese, traditional Chinese, Korean, Japanese.
enum GuiIndicator {
  GUI_INDICATOR_OTHER = 0,
  GUI_INDICATOR_CHS = 1,
  GUI_INDICATOR_CHT = 2,
  GUI_INDICATOR_KOREAN = 3,
  GUI_INDICATOR_JAPANESE = 4,
  // Not an indicator but the length of g_guiIndicators, so it has to stay last.
  GUI_INDICATOR_COUNT = 5,
};

enum GuiImeState { GUI_IME_OFF = 0, GUI_IME_ON = 1, GUI_IME_ENGLISH = 2 };

extern CGuiTextBuffer g_guiCompositionText;
extern BYTE g_guiCompositionAttributes[GUI_MAX_COMPSTRING];
extern int g_guiCompositionPosition;
extern bool g_guiCompositionStarted;
extern GuiCandidateList g_guiCandidateList;
extern CGrowArray<GuiInputLocale> g_guiInputLocales;

extern HKL g_guiKeyboardLayout;
extern HKL g_guiLastKeyboardLayout;
extern char g_guiIndicators[GUI_INDICATOR_COUNT][5];
extern int g_guiCurrentIndicator;
extern bool g_guiInsertOnType;
extern bool g_guiChineseIme;
extern int g_guiImeState;
extern bool g_guiKorean;
extern HKL g_guiImeIdLayout;
extern DWORD g_guiImeId[2];
extern HIMC g_guiDeviceContext;
extern bool g_guiImeEnabled;

DWORD GuiGetImeId(UINT index);
void GuiCheckInputLocale();
void GuiCheckImeToggle();
void GuiResetComposition();
bool GuiHandleImeMessage(UINT message, WPARAM wParam, LPARAM lParam);
