// Lays text out in a rectangle as the DT_ formats ask: lines, word breaks, alignment.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "win_base.h"

namespace d3dx9 {

struct PlacedChar {
  char32_t ch;
  int x;  // pen position of the character's cell, left edge
  int y;  // top of its line
};

struct TextLayout {
  std::vector<PlacedChar> chars;
  int width = 0;   // widest line
  int height = 0;  // lines * line height
};

// `advance` gives a character's pen movement. Line breaks are "\n", "\r\n" and "\r" unless
// DT_SINGLELINE; DT_WORDBREAK breaks after spaces to keep lines within the rectangle's width.
TextLayout LayOutText(const std::u32string& text, const RECT& rect, DWORD format, int lineHeight,
                      const std::function<int(char32_t)>& advance);

}  // namespace d3dx9
