// String analysis of usp10.dll, reached only through run-time loading. This platform analyses
// simple left-to-right text: one glyph per character, no shaping, no reordering.
#pragma once

#include "win_gdi.h"

typedef void* SCRIPT_STRING_ANALYSIS;

typedef struct tag_SCRIPT_CONTROL {
  DWORD uDefaultLanguage : 16;
  DWORD fContextDigits : 1;
  DWORD fInvertPreBoundDir : 1;
  DWORD fInvertPostBoundDir : 1;
  DWORD fLinkStringBefore : 1;
  DWORD fLinkStringAfter : 1;
  DWORD fNeutralOverride : 1;
  DWORD fNumericOverride : 1;
  DWORD fLegacyBidiClass : 1;
  DWORD fMergeNeutralItems : 1;
  DWORD fReserved : 7;
} SCRIPT_CONTROL;

typedef struct tag_SCRIPT_STATE {
  WORD uBidiLevel : 5;
  WORD fOverrideDirection : 1;
  WORD fInhibitSymSwap : 1;
  WORD fCharShape : 1;
  WORD fDigitSubstitute : 1;
  WORD fInhibitLigate : 1;
  WORD fDisplayZWG : 1;
  WORD fArabicNumContext : 1;
  WORD fGcpClusters : 1;
  WORD fReserved : 1;
  WORD fEngineReserved : 2;
} SCRIPT_STATE;

typedef struct tag_SCRIPT_LOGATTR {
  BYTE fSoftBreak : 1;
  BYTE fWhiteSpace : 1;
  BYTE fCharStop : 1;
  BYTE fWordStop : 1;
  BYTE fInvalid : 1;
  BYTE fReserved : 3;
} SCRIPT_LOGATTR;

typedef struct tag_SCRIPT_DIGITSUBSTITUTE {
  DWORD NationalDigitLanguage : 16;
  DWORD TraditionalDigitLanguage : 16;
  DWORD DigitSubstitute : 8;
  DWORD dwReserved;
} SCRIPT_DIGITSUBSTITUTE;

typedef struct tag_SCRIPT_TABDEF {
  int cTabStops;
  int iScale;
  int* pTabStops;
  int iTabOrigin;
} SCRIPT_TABDEF;

#define SCRIPT_DIGITSUBSTITUTE_CONTEXT 0
#define SCRIPT_DIGITSUBSTITUTE_NONE 1
#define SCRIPT_DIGITSUBSTITUTE_NATIONAL 2
#define SCRIPT_DIGITSUBSTITUTE_TRADITIONAL 3

#define SSA_PASSWORD 0x00000001
#define SSA_TAB 0x00000002
#define SSA_CLIP 0x00000004
#define SSA_FIT 0x00000008
#define SSA_DZWG 0x00000010
#define SSA_FALLBACK 0x00000020
#define SSA_BREAK 0x00000040
#define SSA_GLYPHS 0x00000080
#define SSA_RTL 0x00000100
#define SSA_LINK 0x00001000

#define USP_E_SCRIPT_NOT_IN_FONT ((HRESULT)0x80040200L)

// Fills the control and state for the digit substitution given (null: the user's, which is
// "none" here). E_INVALIDARG for null psc or pss.
HRESULT WINAPI ScriptApplyDigitSubstitution(const SCRIPT_DIGITSUBSTITUTE* psds,
                                            SCRIPT_CONTROL* psc, SCRIPT_STATE* pss);
// iCharset -1: pString is UTF-16, otherwise code page 949 bytes (converted first; positions then
// count the converted characters). Advances come from piDx when given, else a fixed pitch
// (half-width 8 pixels, full-width 16). E_INVALIDARG for a null string, cString <= 0 or null pssa.
HRESULT WINAPI ScriptStringAnalyse(HDC hdc, const void* pString, int cString, int cGlyphs,
                                   int iCharset, DWORD dwFlags, int iReqWidth,
                                   SCRIPT_CONTROL* psControl, SCRIPT_STATE* psState,
                                   const int* piDx, SCRIPT_TABDEF* pTabdef, const BYTE* pbInClass,
                                   SCRIPT_STRING_ANALYSIS* pssa);
// The x of a character's leading (or trailing) edge. E_INVALIDARG for a bad analysis or position.
HRESULT WINAPI ScriptStringCPtoX(SCRIPT_STRING_ANALYSIS ssa, int icp, BOOL fTrailing, int* pX);
// The character at x and whether x is in its trailing half; left of the text gives -1 / 1, right
// of it the length / 0. E_INVALIDARG for a bad analysis.
HRESULT WINAPI ScriptStringXtoCP(SCRIPT_STRING_ANALYSIS ssa, int iX, int* piCh, int* piTrailing);
// Frees the analysis and nulls it. E_INVALIDARG for a null pointer or analysis.
HRESULT WINAPI ScriptStringFree(SCRIPT_STRING_ANALYSIS* pssa);
// One entry per character; null for a bad analysis.
const SCRIPT_LOGATTR* WINAPI ScriptString_pLogAttr(SCRIPT_STRING_ANALYSIS ssa);
// The number of characters analysed; null for a bad analysis.
const int* WINAPI ScriptString_pcOutChars(SCRIPT_STRING_ANALYSIS ssa);
