/*
 * Turns a string into positioned characters: text is split at hard line ends, optionally wrapped
 * at spaces, measured, and only then placed. Measuring comes first because vertical alignment
 * needs the total height and horizontal alignment needs each line's width. Wrapping, measuring and
 * placing all call the same `advance`, so it must give one steady answer per character during a
 * call.
 */
#include "d3dx9/text_layout.h"

#include <algorithm>

#include "win_gdi.h"

namespace d3dx9 {
namespace {

struct Line {
  std::u32string text;
  int width = 0;
};

std::vector<std::u32string> SplitHardLines(const std::u32string& text, bool single) {
  // Begins with one empty line, so "a" gives one line and "a\n" gives two, the second empty.
  std::vector<std::u32string> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c == U'\r' || c == U'\n') {
      // Single-line mode drops the break characters without putting a space in their place: "a\nb"
      // becomes "ab".
      if (single) continue;
      if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
      lines.emplace_back();
      continue;
    }
    lines.back() += c;
  }
  return lines;
}

int Width(const std::u32string& s, const std::function<int(char32_t)>& advance) {
  int w = 0;
  for (char32_t c : s) w += advance(c);
  return w;
}

// Breaks one line at spaces so that each piece fits `limit`; a word wider than the limit stays
// whole on its own line.
void WrapLine(const std::u32string& line, int limit, const std::function<int(char32_t)>& advance,
              std::vector<Line>& out) {
  size_t start = 0;
  while (true) {
    size_t end = start, lastBreak = std::u32string::npos;
    int w = 0;
    while (end < line.size()) {
      int a = advance(line[end]);
      // Spaces never force a break, so they may hang past the limit. With a limit of 5 and unit
      // advances, "abc def" overflows at 'e' and is cut at the space into "abc" and "def".
      if (w + a > limit && line[end] != U' ' && lastBreak != std::u32string::npos) break;
      if (line[end] == U' ') lastBreak = end;
      w += a;
      ++end;
    }
    if (end >= line.size()) {
      out.push_back({line.substr(start), 0});
      return;
    }
    out.push_back({line.substr(start, lastBreak - start), 0});
    start = lastBreak + 1;
    while (start < line.size() && line[start] == U' ') ++start;
  }
}

}  // namespace

TextLayout LayOutText(const std::u32string& text, const RECT& rect, DWORD format, int lineHeight,
                      const std::function<int(char32_t)>& advance) {
  std::vector<Line> lines;
  TextLayout layout;
  if (text.empty()) return layout;  // no line at all: nothing drawn, height 0
  for (const std::u32string& hard : SplitHardLines(text, (format & DT_SINGLELINE) != 0)) {
    if (format & DT_WORDBREAK && !(format & DT_SINGLELINE)) WrapLine(hard, std::max<LONG>(0, rect.right - rect.left), advance, lines);
    else lines.push_back({hard, 0});
  }
  for (Line& l : lines) {
    l.width = Width(l.text, advance);
    layout.width = std::max(layout.width, l.width);
  }
  layout.height = int(lines.size()) * lineHeight;
  int top = rect.top;
  // Vertical centring takes precedence over bottom alignment. Text taller than the rectangle gives
  // a negative difference and starts above its top.
  if (format & DT_VCENTER) top = rect.top + (rect.bottom - rect.top - layout.height) / 2;
  else if (format & DT_BOTTOM) top = rect.bottom - layout.height;
  for (size_t i = 0; i < lines.size(); ++i) {
    int x = rect.left;
    if (format & DT_CENTER) x = rect.left + (rect.right - rect.left - lines[i].width) / 2;
    else if (format & DT_RIGHT) x = rect.right - lines[i].width;
    int y = top + int(i) * lineHeight;
    for (char32_t c : lines[i].text) {
      layout.chars.push_back({c, x, y});
      x += advance(c);
    }
  }
  return layout;
}

}  // namespace d3dx9
