// Code page 949 through two lookup tables built once from iconv; UTF-8 by hand.
#include "kernel/codepage.h"

#include <iconv.h>

#include <mutex>
#include <vector>

namespace {

// Converts text between code page 949, UTF-16 and UTF-8, with UTF-16 as the middle form: the
// direct calls between 949 and UTF-8 chain two conversions. The 949 side looks characters up in
// tables that the first use fills and later calls only read, so they need no lock afterwards. The
// UTF-8 side works by bit arithmetic. Bad input does not stop a conversion: what 949 cannot map
// becomes '?' or the caller's default, and malformed UTF-8 or a lone surrogate becomes U+FFFD.
constexpr char16_t kReplacement = 0xFFFD;

struct Cp949Tables {
  std::vector<char16_t> toWide;    // index lead << 8 | trail (lead 0 = single byte); 0 = none
  std::vector<uint16_t> fromWide;  // UTF-16 unit -> 949 code (<= 0xFF single byte); 0 = none
};

// Asks iconv for the UTF-16 unit of one 949 character; 0 means that the bytes form none. B0 A1
// comes out as the bytes 00 AC, which are joined low byte first to U+AC00 whatever the host's byte
// order.
char16_t ConvertOne(iconv_t cd, const unsigned char* bytes, size_t count) {
  char in[2] = {static_cast<char>(bytes[0]), count > 1 ? static_cast<char>(bytes[1]) : '\0'};
  char out[8];
  char* inPtr = in;
  char* outPtr = out;
  size_t inLeft = count, outLeft = sizeof out;
  // Clears any state that the previous, possibly failed, conversion left in the shared descriptor.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0)
    return 0;
  if (sizeof out - outLeft != 2) return 0;  // outside the basic plane: not in 949
  return static_cast<char16_t>(static_cast<unsigned char>(out[0]) |
                               (static_cast<unsigned char>(out[1]) << 8));
}

const Cp949Tables& Tables() {
  static Cp949Tables tables;
  static std::once_flag once;
  std::call_once(once, [] {
    tables.toWide.assign(0x10000, 0);
    tables.fromWide.assign(0x10000, 0);
    for (unsigned b = 0; b < 0x80; ++b) {
      tables.toWide[b] = static_cast<char16_t>(b);
      tables.fromWide[b] = static_cast<uint16_t>(b);
    }
    iconv_t cd = iconv_open("UTF-16LE", "CP949");
    if (cd == reinterpret_cast<iconv_t>(-1)) return;  // ASCII only
    for (unsigned b = 0x80; b < 0x100; ++b) {
      unsigned char one = static_cast<unsigned char>(b);
      if (char16_t w = ConvertOne(cd, &one, 1)) {
        tables.toWide[b] = w;
        if (!tables.fromWide[w]) tables.fromWide[w] = static_cast<uint16_t>(b);
      }
    }
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
      for (unsigned trail = 0x41; trail <= 0xFE; ++trail) {
        unsigned char two[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
        char16_t w = ConvertOne(cd, two, 2);
        if (!w) continue;
        uint16_t code = static_cast<uint16_t>(lead << 8 | trail);
        tables.toWide[code] = w;
        // Codes are tried in rising order and the first one keeps the reverse entry, so a
        // character reachable from two codes converts back to the lower.
        if (!tables.fromWide[w]) tables.fromWide[w] = code;
      }
    }
    iconv_close(cd);
  });
  return tables;
}

bool IsLead(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
// Trail bytes of 949 are letters and 0x81..0xFE: never '\\', '/' or a digit.
bool IsTrail(unsigned char c) {
  return (c >= 0x41 && c <= 0x5A) || (c >= 0x61 && c <= 0x7A) || (c >= 0x81 && c <= 0xFE);
}

// Expects a code point up to U+10FFFF that is not a surrogate; WideToUtf8 sees to both. U+AC00
// becomes EA B0 80.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 sequence at s[i]; returns its length (at least 1), cp = U+FFFD when invalid.
size_t DecodeUtf8(std::string_view s, size_t i, uint32_t& cp) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  // Length 0 marks bytes that cannot start a sequence: continuation bytes, C0 and C1 (overlong),
  // and F5 to FF (beyond U+10FFFF).
  size_t len = c < 0x80 ? 1 : c >= 0xC2 && c < 0xE0 ? 2 : c >= 0xE0 && c < 0xF0 ? 3
             : c >= 0xF0 && c < 0xF5 ? 4 : 0;
  if (len == 0) {
    cp = kReplacement;
    return 1;
  }
  if (len == 1) {
    cp = c;
    return 1;
  }
  // Strips the length marker: the mask is 0x1F for two bytes, 0x0F for three and 0x07 for four.
  uint32_t value = c & (0x7F >> len);
  for (size_t k = 1; k < len; ++k) {
    if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
      cp = kReplacement;
      // Only the bytes before the mismatch are consumed, so the mismatching one is decoded afresh:
      // E2 41 gives U+FFFD and then 'A'.
      return k;
    }
    value = value << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  }
  static const uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  // Refuses overlong forms such as E0 80 80 for 0, values above U+10FFFF and encoded surrogates;
  // the whole sequence then counts as one bad character.
  bool bad = value < kMin[len] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF);
  cp = bad ? kReplacement : value;
  return len;
}

}  // namespace

namespace platform {

// The index i must be less than s.size(); only the byte after it is checked against the end.
size_t Cp949CharLength(std::string_view s, size_t i) {
  if (IsLead(static_cast<unsigned char>(s[i])) && i + 1 < s.size() &&
      IsTrail(static_cast<unsigned char>(s[i + 1])))
    return 2;
  return 1;
}

size_t Cp949SafeCut(const char* s, size_t limit) {
  // Reads nothing at or past s[limit]: a lead byte in the last place is taken for a cut
  // character, since its trail byte would not fit anyway.
  size_t i = 0;
  while (i < limit) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == 0) return i;
    if (!IsLead(c)) {
      ++i;
      continue;
    }
    // For the bytes 41 B0 A1, limit 2 ends here and keeps 1 byte, while limit 3 keeps all 3.
    if (i + 1 >= limit) return i;
    i += IsTrail(static_cast<unsigned char>(s[i + 1])) ? 2 : 1;
  }
  return i;
}

std::u16string AnsiToWide(std::string_view ansi) {
  const Cp949Tables& t = Tables();
  std::u16string out;
  out.reserve(ansi.size());
  for (size_t i = 0; i < ansi.size();) {
    size_t len = Cp949CharLength(ansi, i);
    unsigned code = static_cast<unsigned char>(ansi[i]);
    if (len == 2) code = code << 8 | static_cast<unsigned char>(ansi[i + 1]);
    char16_t w = t.toWide[code];
    // A table value of 0 means no character, except for the NUL byte, which must pass through as
    // itself.
    out += (w || code == 0) ? w : u'?';
    i += len;
  }
  return out;
}

std::string WideToAnsi(std::u16string_view wide, char defaultChar, bool* usedDefault) {
  const Cp949Tables& t = Tables();
  std::string out;
  out.reserve(wide.size() * 2);
  for (size_t i = 0; i < wide.size(); ++i) {
    char16_t w = wide[i];
    uint16_t code = t.fromWide[w];
    if (code == 0 && w != 0) {
      out += defaultChar;
      // Only ever set to true, so the caller must clear it first.
      if (usedDefault) *usedDefault = true;
      // A surrogate pair is one character, and one default byte.
      if (w >= 0xD800 && w < 0xDC00 && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 &&
          wide[i + 1] < 0xE000)
        ++i;
      continue;
    }
    if (code > 0xFF) out += static_cast<char>(code >> 8);
    out += static_cast<char>(code & 0xFF);
  }
  return out;
}

std::u16string Utf8ToWide(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    uint32_t cp;
    i += DecodeUtf8(utf8, i, cp);
    if (cp >= 0x10000) {
      cp -= 0x10000;
      // U+1F600 leaves 0xF600, which splits into 0x3D and 0x200 and gives D83D DE00.
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string WideToUtf8(std::u16string_view wide) {
  std::string out;
  out.reserve(wide.size() * 3);
  for (size_t i = 0; i < wide.size(); ++i) {
    uint32_t cp = wide[i];
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 &&
        wide[i + 1] < 0xE000) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp < 0xE000) {
      cp = kReplacement;
    }
    AppendUtf8(out, cp);
  }
  return out;
}

std::string AnsiToUtf8(std::string_view ansi) { return WideToUtf8(AnsiToWide(ansi)); }

// Malformed UTF-8 ends up as '?', since U+FFFD has no 949 form.
std::string Utf8ToAnsi(std::string_view utf8) { return WideToAnsi(Utf8ToWide(utf8)); }

}  // namespace platform
