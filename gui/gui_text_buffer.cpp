/*
 * Holds an 8-bit string in a heap block that grows by doubling up to a fixed ceiling.
 */
#include "gui/gui_text_services.h"

#include <cstdlib>
#include <cstring>

namespace {
// The buffer never grows beyond this many bytes.
const int kMaxCapacity = 0xFFFF;
}

CGuiTextBuffer::CGuiTextBuffer(int initialCapacity)
    : m_pText(nullptr),
      m_nCapacity(0),
      m_nLength(0),
      m_pFontNode(nullptr),
      m_bAnalyseRequired(true),
      m_Analysis(nullptr) {
  // The zeroed block is already an empty text. If the allocation fails, the capacity stays 0 and
  // SetText can still start one at 256 bytes.
  if (initialCapacity > 0) {
    m_pText = static_cast<char*>(calloc((size_t)initialCapacity, 1));
    if (m_pText != nullptr) m_nCapacity = initialCapacity;
  }
}

CGuiTextBuffer::~CGuiTextBuffer() {
  free(m_pText);
  if (m_Analysis != nullptr) g_guiTextServices.ScriptStringFree(&m_Analysis);
}

bool CGuiTextBuffer::SetText(const char* text) {
  size_t textLength = strlen(text);
  // Comparing as size_t comes before the narrowing to int; the longest text accepted has 65533
  // characters.
  if (textLength + 1 >= (size_t)kMaxCapacity) return false;
  int needed = (int)textLength + 1;
  while (m_nCapacity < needed) {
    if (m_nCapacity == kMaxCapacity) break;
    int newCapacity = m_nCapacity == 0 ? 256 : m_nCapacity * 2;
    if (newCapacity > kMaxCapacity) newCapacity = kMaxCapacity;
    char* grown = static_cast<char*>(malloc((size_t)newCapacity));
    if (grown == nullptr) break;
    // The old text moves along with its terminator, so a later failed allocation still leaves it
    // whole.
    if (m_pText != nullptr) memcpy(grown, m_pText, (size_t)m_nLength + 1);
    else grown[0] = '\0';
    free(m_pText);
    m_pText = grown;
    m_nCapacity = newCapacity;
  }
  if (m_nCapacity < needed) return false;
  memcpy(m_pText, text, (size_t)needed);
  m_nLength = needed - 1;
  m_bAnalyseRequired = true;
  return true;
}
