// The command-line overrides read by FwInit.
#include "framework/framework_init.h"

#include <strsafe.h>

#include <cstdlib>
#include <cstring>

#include "framework/framework_state.h"

namespace {

// Every value buffer handed to CopyToken or FwReadOptionValue must have this size, as neither is
// told the real one.
const int kValueRoom = 256;

// Blank, tab and the other control characters, and every byte from 0x80 up.
bool IsSeparator(char c) { return c != '\0' && (signed char)c <= 32; }

void CutAtSeparator(char* text) {
  for (char* p = text; *p != '\0'; p++) {
    if (IsSeparator(*p)) {
      *p = '\0';
      return;
    }
  }
}

// Copies at most 255 characters of the token at the cursor, up to its first separator.
void CopyToken(const char* cursor, char* value) {
  // A longer token is cut at 255 characters; the callers advance by the copied length, so the rest
  // is read as further input.
  StringCchCopyNA(value, kValueRoom, cursor, kValueRoom - 1);
  CutAtSeparator(value);
}

// The framework's trace output; nothing in this system listens to it.
void FwTrace(const char* format, const char* text) {
  (void)format;
  (void)text;
}

// Handles a quoted program path with blanks: from "C:\My App\a.exe" -width:640 it returns the part
// after the closing quote. Without a closing quote it returns the end of the text, and no option
// is read.
const char* SkipProgramName(const char* cursor) {
  if (*cursor == '"') {
    const char* closing = strchr(cursor + 1, '"');
    return closing != nullptr ? closing + 1 : cursor + strlen(cursor);
  }
  while (*cursor != '\0' && !IsSeparator(*cursor)) cursor++;
  return cursor;
}

enum OptionKind { OPTION_FLAG, OPTION_INTEGER, OPTION_FRAME_TIME };

struct Option {
  const char* word;
  OptionKind kind;
  // Null for OPTION_FRAME_TIME, which ReadOption passes to ReadFrameTime instead. For a flag the
  // value is 0 and unused.
  void (*store)(CFrameworkState* state, int value);
};

// ReadOption takes the first word that the input starts with, so a word that begins another one
// must stand after it: "window" would have to follow "windowed".
const Option kOptions[] = {
    {"adapter", OPTION_INTEGER, [](CFrameworkState* s, int v) { s->SetOverrideAdapterOrdinal(v); }},
    {"windowed", OPTION_FLAG, [](CFrameworkState* s, int) { s->SetOverrideWindowed(true); }},
    {"fullscreen", OPTION_FLAG, [](CFrameworkState* s, int) { s->SetOverrideFullScreen(true); }},
    {"forcehal", OPTION_FLAG, [](CFrameworkState* s, int) { s->SetOverrideForceHAL(true); }},
    {"forceref", OPTION_FLAG, [](CFrameworkState* s, int) { s->SetOverrideForceREF(true); }},
    {"forcepurehwvp", OPTION_FLAG,
     [](CFrameworkState* s, int) { s->SetOverrideForcePureHWVP(true); }},
    {"forcehwvp", OPTION_FLAG, [](CFrameworkState* s, int) { s->SetOverrideForceHWVP(true); }},
    {"forceswvp", OPTION_FLAG, [](CFrameworkState* s, int) { s->SetOverrideForceSWVP(true); }},
    {"width", OPTION_INTEGER, [](CFrameworkState* s, int v) { s->SetOverrideWidth(v); }},
    {"height", OPTION_INTEGER, [](CFrameworkState* s, int v) { s->SetOverrideHeight(v); }},
    {"startx", OPTION_INTEGER, [](CFrameworkState* s, int v) { s->SetOverrideStartX(v); }},
    {"starty", OPTION_INTEGER, [](CFrameworkState* s, int v) { s->SetOverrideStartY(v); }},
    {"constantframetime", OPTION_FRAME_TIME, nullptr},
    {"quitafterframe", OPTION_INTEGER,
     [](CFrameworkState* s, int v) { s->SetOverrideQuitAfterFrame(v); }},
    {"noerrormsgboxes", OPTION_FLAG, [](CFrameworkState* s, int) { s->SetShowMsgBoxOnError(false); }},
};

// Without a colon the default of 0.0333 s, about 30 frames per second, applies. With a colon the
// text is converted as it stands, so an empty or non-numeric value gives 0.
void ReadFrameTime(CFrameworkState* state, char** cursor, int wordLength) {
  char value[kValueRoom] = {};
  float seconds = 0.0333f;
  if (FwReadOptionValue(cursor, value, wordLength)) seconds = (float)strtod(value, nullptr);
  state->SetOverrideConstantFrameTime(true);
  state->SetOverrideConstantTimePerFrame(seconds);
  FwSetConstantFrameTime(true, seconds);
}

// Handles the option at the cursor; false when no word of the table starts there.
bool ReadOption(CFrameworkState* state, char** cursor) {
  for (const Option& option : kOptions) {
    int wordLength = (int)strlen(option.word);
    // Ignores case and compares only the length of the word, so "WindowedWidth:800" is read as two
    // options.
    if (_strnicmp(*cursor, option.word, (size_t)wordLength) != 0) continue;
    if (option.kind == OPTION_FLAG) {
      *cursor += wordLength;
      option.store(state, 0);
    } else if (option.kind == OPTION_INTEGER) {
      char value[kValueRoom] = {};
      // "-width 640" has no colon: the word is consumed, nothing is stored, and "640" is then
      // skipped as unrecognized. "width:" stores 0, which FwApplyCommandLineToSettings treats as
      // not given.
      if (FwReadOptionValue(cursor, value, wordLength)) option.store(state, atoi(value));
    } else {
      ReadFrameTime(state, cursor, wordLength);
    }
    return true;
  }
  return false;
}

}  // namespace

// The cursor moves past the word even when no value follows; otherwise the loop in
// FwParseCommandLine would match the same word forever.
bool FwReadOptionValue(char** cursor, char* value, int wordLength) {
  *cursor += wordLength;
  if (**cursor != ':') {
    value[0] = '\0';
    return false;
  }
  (*cursor)++;
  // Only a separator ends the value. In "width:640-height:480" the whole rest is the value, so
  // atoi gives 640 and the height is never seen.
  CopyToken(*cursor, value);
  *cursor += strlen(value);
  return true;
}

// The const_cast is only for the cursor's type: the parsing moves the pointer and writes to its
// own buffers, never to the command line.
void FwParseCommandLine() {
  CFrameworkState* state = FwGetState();
  char* cursor = const_cast<char*>(SkipProgramName(GetCommandLineA()));
  for (;;) {
    while (IsSeparator(*cursor)) cursor++;
    if (*cursor == '\0') return;
    // One leading dash or slash is optional and skipped. In "--width:640" the second dash stays,
    // no word matches, and the token is passed over.
    if (*cursor == '-' || *cursor == '/') cursor++;
    // The characters right after a matched word begin the next token, even without a separator.
    if (ReadOption(state, &cursor)) continue;
    char value[kValueRoom] = {};
    CopyToken(cursor, value);
    FwTrace("Unrecognized flag: %s", value);
    cursor += strlen(value);
  }
}
