/*
 * Converts code-page-949 bytes to Unicode and swaps face names listed in a small table for
 * installed ones. Both public functions go through ToUtf16; one then searches the alias table, the
 * other joins surrogate pairs into code points.
 */
#include "d3dx9/face_names.h"

#include <cstring>
#include <vector>

#include "win_kernel.h"

namespace d3dx9 {
namespace {

// Converts in two calls, the first only to learn the length. The count is in bytes and excludes
// the terminator, so none ends up in the result; a failed conversion gives an empty string.
std::u16string ToUtf16(const char* text, int count) {
  if (count == 0) return {};
  int n = MultiByteToWideChar(949, 0, text, count, nullptr, 0);
  if (n <= 0) return {};
  std::u16string out(size_t(n), u'\0');
  n = MultiByteToWideChar(949, 0, text, count, out.data(), n);
  out.resize(n > 0 ? size_t(n) : 0);
  return out;
}

// Folds only ASCII letters, so "ARIAL" matches "Arial" while Hangul must match exactly.
bool EqualNoCase(const std::u16string& a, const char16_t* b) {
  size_t n = std::char_traits<char16_t>::length(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'A' && x <= u'Z') x = char16_t(x + 32);
    if (y >= u'A' && y <= u'Z') y = char16_t(y + 32);
    if (x != y) return false;
  }
  return true;
}

struct Alias {
  const char16_t* asked;
  const char16_t* installed;
};

// Faces the system names and the installed faces that stand in for them.
constexpr Alias kAliases[] = {
    {u"\uAD74\uB9BC\uCCB4", u"NanumGothicCoding"},  // the fixed-pitch Korean face
    {u"Arial", u"Liberation Sans"},
};

}  // namespace

std::u16string InstalledFamilyFor(const char* faceName) {
  std::u16string name = ToUtf16(faceName, int(std::strlen(faceName)));
  for (const Alias& a : kAliases)
    if (EqualNoCase(name, a.asked)) return a.installed;
  return name;
}

std::u32string DecodeCp949(const char* text, int count) {
  // Null gives empty text, and a negative count means the text is zero-terminated.
  if (!text) return {};
  int length = count < 0 ? int(std::strlen(text)) : count;
  std::u16string wide = ToUtf16(text, length);
  std::u32string out;
  out.reserve(wide.size());
  for (size_t i = 0; i < wide.size(); ++i) {
    char32_t c = wide[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
      ++i;
    }
    out += c;
  }
  return out;
}

}  // namespace d3dx9
