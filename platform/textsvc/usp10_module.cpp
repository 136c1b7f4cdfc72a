// usp10.dll: string analysis of simple left-to-right text, one glyph per character.
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "kernel/codepage.h"
#include "textsvc/text_service_modules.h"
#include "usp10.h"
#include "win_kernel.h"

namespace {

// Measures and classifies a string once, then answers questions about it through an opaque handle.
// ScriptStringAnalyse must come first: it builds a heap Analysis and enters it in the set behind
// All(). The other ScriptString calls find the handle in that set before touching it, so a pointer
// not in the set gives an error or null instead of being dereferenced. Pixel positions are running
// sums of the per-character advances. ScriptApplyDigitSubstitution stands apart and uses no
// analysis.
constexpr int kNarrowAdvance = 8;
constexpr int kWideAdvance = 16;

struct Analysis {
  std::u16string text;
  std::vector<int> advances;  // one per character
  std::vector<SCRIPT_LOGATTR> attributes;
  // Clipping changes this count alone. Text, advances and attributes stay whole, so position
  // queries still cover the characters cut off.
  int outChars = 0;           // characters kept after clipping
};

// The set holds raw pointers under the mutex; ScriptStringFree is what deletes them.
struct Analyses {
  std::mutex mutex;
  std::set<Analysis*> live;
};

Analyses& All() {
  static Analyses all;
  return all;
}

// Compares pointer values only, so a bad handle is never read through.
Analysis* Live(SCRIPT_STRING_ANALYSIS ssa) {
  Analyses& all = All();
  std::lock_guard<std::mutex> lock(all.mutex);
  auto it = all.live.find(static_cast<Analysis*>(ssa));
  return it == all.live.end() ? nullptr : *it;
}

// Full-width characters of the East Asian scripts take two cells of the fixed pitch.
bool IsWide(char16_t c) {
  // Tests one UTF-16 unit. Surrogate halves fall outside these ranges, so a surrogate pair counts
  // as two narrow cells, 8 + 8 = 16.
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6);
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == 0x3000; }

void FillAttributes(Analysis& a) {
  a.attributes.assign(a.text.size(), SCRIPT_LOGATTR{});
  for (size_t i = 0; i < a.text.size(); ++i) {
    SCRIPT_LOGATTR& attr = a.attributes[i];
    char16_t c = a.text[i];
    attr.fCharStop = 1;
    attr.fWhiteSpace = IsBlank(c) ? 1 : 0;
    // True only for the first character after a run of blanks: in "a  b" that is index 3, and the
    // second blank does not qualify.
    bool afterBlank = i > 0 && IsBlank(a.text[i - 1]) && !IsBlank(c);
    // A line may break after blanks and around each full-width character.
    attr.fSoftBreak = (i > 0 && (afterBlank || IsWide(c) || IsWide(a.text[i - 1]))) ? 1 : 0;
    attr.fWordStop = (i == 0 || afterBlank || attr.fSoftBreak) ? 1 : 0;
  }
}

}  // namespace

HRESULT WINAPI ScriptApplyDigitSubstitution(const SCRIPT_DIGITSUBSTITUTE* psds,
                                            SCRIPT_CONTROL* psc, SCRIPT_STATE* pss) {
  if (!psc || !pss) return E_INVALIDARG;
  SCRIPT_DIGITSUBSTITUTE none{};
  none.DigitSubstitute = SCRIPT_DIGITSUBSTITUTE_NONE;
  if (!psds) psds = &none;  // the user's setting on this platform: no substitution
  // Checked before anything is written, so a refused setting leaves both outputs as they were.
  if (psds->DigitSubstitute > SCRIPT_DIGITSUBSTITUTE_TRADITIONAL) return E_INVALIDARG;
  *psc = SCRIPT_CONTROL{};
  *pss = SCRIPT_STATE{};
  psc->uDefaultLanguage = psds->NationalDigitLanguage;
  psc->fContextDigits = psds->DigitSubstitute == SCRIPT_DIGITSUBSTITUTE_CONTEXT ? 1 : 0;
  pss->fDigitSubstitute = psds->DigitSubstitute != SCRIPT_DIGITSUBSTITUTE_NONE ? 1 : 0;
  return S_OK;
}

HRESULT WINAPI ScriptStringAnalyse(HDC hdc, const void* pString, int cString, int cGlyphs,
                                   int iCharset, DWORD dwFlags, int iReqWidth,
                                   SCRIPT_CONTROL* psControl, SCRIPT_STATE* psState,
                                   const int* piDx, SCRIPT_TABDEF* pTabdef, const BYTE* pbInClass,
                                   SCRIPT_STRING_ANALYSIS* pssa) {
  (void)hdc;
  (void)cGlyphs;
  (void)psControl;
  (void)psState;
  (void)pTabdef;
  (void)pbInClass;
  if (!pssa) return E_INVALIDARG;
  *pssa = nullptr;
  if (!pString || cString <= 0) return E_INVALIDARG;
  auto a = new Analysis;
  // With charset -1 cString counts UTF-16 units, otherwise bytes. Converted text can be shorter
  // than cString, so the loops below go by text.size().
  if (iCharset == -1)
    a->text.assign(static_cast<const char16_t*>(pString), size_t(cString));
  else
    a->text = platform::AnsiToWide(std::string_view(static_cast<const char*>(pString), size_t(cString)));
  for (size_t i = 0; i < a->text.size(); ++i) {
    int advance = piDx ? piDx[i] : IsWide(a->text[i]) ? kWideAdvance : kNarrowAdvance;
    a->advances.push_back(advance);
  }
  FillAttributes(*a);
  a->outChars = static_cast<int>(a->text.size());
  // Keeps only characters that fit entirely: three narrow ones in a width of 20 end at 8, 16 and
  // 24, so two are kept.
  if ((dwFlags & SSA_CLIP) && iReqWidth > 0) {
    int x = 0, kept = 0;
    while (kept < a->outChars && x + a->advances[kept] <= iReqWidth) x += a->advances[kept++];
    a->outChars = kept;
  }
  {
    // Entered only once filled, so a lookup from another thread cannot find a half-built analysis.
    Analyses& all = All();
    std::lock_guard<std::mutex> lock(all.mutex);
    all.live.insert(a);
  }
  *pssa = a;
  return S_OK;
}

HRESULT WINAPI ScriptStringCPtoX(SCRIPT_STRING_ANALYSIS ssa, int icp, BOOL fTrailing, int* pX) {
  Analysis* a = Live(ssa);
  int count = a ? static_cast<int>(a->text.size()) : 0;
  // The leading edge at icp == count is allowed and gives the total width, but there is no
  // character there to have a trailing edge.
  if (!a || !pX || icp < 0 || icp > count || (fTrailing && icp == count)) return E_INVALIDARG;
  int end = icp + (fTrailing ? 1 : 0);
  int x = 0;
  for (int i = 0; i < end; ++i) x += a->advances[i];
  *pX = x;
  return S_OK;
}

HRESULT WINAPI ScriptStringXtoCP(SCRIPT_STRING_ANALYSIS ssa, int iX, int* piCh, int* piTrailing) {
  Analysis* a = Live(ssa);
  if (!a || !piCh || !piTrailing) return E_INVALIDARG;
  if (iX < 0) {
    *piCh = -1;
    *piTrailing = 1;
    return S_OK;
  }
  int x = 0;
  for (size_t i = 0; i < a->advances.size(); ++i) {
    int advance = a->advances[i];
    // The right half of a character counts as trailing. With advances of 8, iX 11 gives character
    // 1 leading (3 * 2 < 8) and iX 12 gives character 1 trailing (4 * 2 >= 8).
    if (iX < x + advance) {
      *piCh = static_cast<int>(i);
      *piTrailing = (iX - x) * 2 >= advance ? 1 : 0;
      return S_OK;
    }
    x += advance;
  }
  *piCh = static_cast<int>(a->text.size());
  *piTrailing = 0;
  return S_OK;
}

HRESULT WINAPI ScriptStringFree(SCRIPT_STRING_ANALYSIS* pssa) {
  if (!pssa || !*pssa) return E_INVALIDARG;
  Analyses& all = All();
  // One lock covers both the search and the removal, so of two threads freeing the same handle one
  // succeeds and the other gets E_INVALIDARG.
  std::lock_guard<std::mutex> lock(all.mutex);
  auto it = all.live.find(static_cast<Analysis*>(*pssa));
  if (it == all.live.end()) return E_INVALIDARG;
  delete *it;
  all.live.erase(it);
  *pssa = nullptr;
  return S_OK;
}

// The array belongs to the analysis, with one entry per character of the whole text, and is gone
// after ScriptStringFree.
const SCRIPT_LOGATTR* WINAPI ScriptString_pLogAttr(SCRIPT_STRING_ANALYSIS ssa) {
  Analysis* a = Live(ssa);
  return a ? a->attributes.data() : nullptr;
}

const int* WINAPI ScriptString_pcOutChars(SCRIPT_STRING_ANALYSIS ssa) {
  Analysis* a = Live(ssa);
  return a ? &a->outChars : nullptr;
}

namespace platform {

std::vector<ModuleExport> Usp10Exports() {
  return {
      {"ScriptApplyDigitSubstitution", reinterpret_cast<void*>(&ScriptApplyDigitSubstitution)},
      {"ScriptStringAnalyse", reinterpret_cast<void*>(&ScriptStringAnalyse)},
      {"ScriptStringCPtoX", reinterpret_cast<void*>(&ScriptStringCPtoX)},
      {"ScriptStringXtoCP", reinterpret_cast<void*>(&ScriptStringXtoCP)},
      {"ScriptStringFree", reinterpret_cast<void*>(&ScriptStringFree)},
      {"ScriptString_pLogAttr", reinterpret_cast<void*>(&ScriptString_pLogAttr)},
      {"ScriptString_pcOutChars", reinterpret_cast<void*>(&ScriptString_pcOutChars)},
  };
}

}  // namespace platform
