/*
 * Formats a line into a fixed buffer and, only when the formatter reports a cut, walks the text
 * from its start to find where the last whole character ends.
 */
#include "game_text.h"

#include <stdarg.h>
#include <strsafe.h>

namespace {

bool IsLeadByte949(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

}  // namespace

size_t WholeCharacterLength(const char* text) {
  size_t i = 0;
  for (;;) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    if (b == 0) return i;
    if (IsLeadByte949(b)) {
      // A lead byte right before the terminator has lost its partner: for the bytes 41 B0 00 the
      // result is 1.
      if (text[i + 1] == 0) return i;
      i += 2;
    } else {
      i += 1;
    }
  }
}

void FormatTextLine(char* buf, const char* format, ...) {
  va_list args;
  va_start(args, format);
  HRESULT hr = StringCchVPrintfA(buf, kTextBufferBytes, format, args);
  va_end(args);
  if (hr == STRSAFE_E_INSUFFICIENT_BUFFER) buf[WholeCharacterLength(buf)] = '\0';
}

double MillisecondsToSeconds(DWORD ms) { return double(ms) * double(0.001f); }
