// The game's text lines: composed in a fixed 512-byte buffer, cut at a character boundary of code
// page 949 when a long name makes them overflow, and times shown as seconds.
#pragma once

#include <windows.h>

const size_t kTextBufferBytes = 512;

// Formats into buf (kTextBufferBytes long) and, when the text had to be cut, drops a lead byte
// left without its trail byte, so that the line never ends inside a double-byte character.
void FormatTextLine(char* buf, const char* format, ...);

// Seconds from milliseconds as every displayed time computes them: the single-precision constant
// 0.001 (slightly above one thousandth), in double precision. 1005 ms shows as 1.01.
double MillisecondsToSeconds(DWORD ms);

// Length of the longest prefix of text that ends on a character boundary of code page 949.
size_t WholeCharacterLength(const char* text);
