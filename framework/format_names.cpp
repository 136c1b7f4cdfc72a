// Printable names of the surface formats the framework shows.
#include "framework/format_names.h"

#include <cstring>

namespace {

struct FormatName {
  D3DFORMAT format;
  const char* name;
};

// The argument is pasted and stringized unexpanded, so value and text come from one spelling:
// FW_FORMAT(D16) becomes {D3DFMT_D16, "D3DFMT_D16"}.
#define FW_FORMAT(name) {D3DFMT_##name, "D3DFMT_" #name}

// D3DFMT_UNKNOWN is a row of its own and yields "D3DFMT_UNKNOWN"; "Unknown format" is left for
// values without a row.
const FormatName kFormatNames[] = {
    FW_FORMAT(UNKNOWN), FW_FORMAT(R8G8B8), FW_FORMAT(A8R8G8B8), FW_FORMAT(X8R8G8B8),
    FW_FORMAT(R5G6B5), FW_FORMAT(X1R5G5B5), FW_FORMAT(A1R5G5B5), FW_FORMAT(A4R4G4B4),
    FW_FORMAT(R3G3B2), FW_FORMAT(A8), FW_FORMAT(A8R3G3B2), FW_FORMAT(X4R4G4B4),
    FW_FORMAT(A2B10G10R10), FW_FORMAT(A8B8G8R8), FW_FORMAT(X8B8G8R8), FW_FORMAT(G16R16),
    FW_FORMAT(A2R10G10B10), FW_FORMAT(A16B16G16R16), FW_FORMAT(A8P8), FW_FORMAT(P8),
    FW_FORMAT(L8), FW_FORMAT(A8L8), FW_FORMAT(A4L4), FW_FORMAT(V8U8), FW_FORMAT(L6V5U5),
    FW_FORMAT(X8L8V8U8), FW_FORMAT(Q8W8V8U8), FW_FORMAT(V16U16), FW_FORMAT(A2W10V10U10),
    FW_FORMAT(D16_LOCKABLE), FW_FORMAT(D32), FW_FORMAT(D15S1), FW_FORMAT(D24S8),
    FW_FORMAT(D24X8), FW_FORMAT(D24X4S4), FW_FORMAT(D16), FW_FORMAT(L16),
    FW_FORMAT(VERTEXDATA), FW_FORMAT(INDEX16), FW_FORMAT(INDEX32), FW_FORMAT(Q16W16V16U16),
    FW_FORMAT(R16F), FW_FORMAT(G16R16F), FW_FORMAT(A16B16G16R16F), FW_FORMAT(R32F),
    FW_FORMAT(G32R32F), FW_FORMAT(A32B32G32R32F), FW_FORMAT(CxV8U8), FW_FORMAT(MULTI2_ARGB8),
    FW_FORMAT(DXT1), FW_FORMAT(DXT2), FW_FORMAT(DXT3), FW_FORMAT(DXT4), FW_FORMAT(DXT5),
    FW_FORMAT(YUY2), FW_FORMAT(UYVY),
};

#undef FW_FORMAT

const char kUnknownFormat[] = "Unknown format";
const char kPrefix[] = "D3DFMT_";

}  // namespace

const char* FwFormatName(D3DFORMAT format, bool withPrefix) {
  const char* name = kUnknownFormat;
  for (const FormatName& entry : kFormatNames) {
    if (entry.format == format) {
      name = entry.name;
      break;
    }
  }
  if (withPrefix) return name;
  // sizeof counts the terminator, so the length is 8 - 1 = 7.
  const size_t prefixLength = sizeof(kPrefix) - 1;
  // Skipping the prefix only moves the pointer within the literal: "D3DFMT_R5G6B5" plus 7 is
  // "R5G6B5". The comparison guards the fallback text, which has no prefix and would otherwise
  // lose its first seven characters.
  return std::strncmp(name, kPrefix, prefixLength) == 0 ? name + prefixLength : name;
}
