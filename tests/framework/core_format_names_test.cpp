/*
 * Checks that FwFormatName returns a listed format's enumerator name, with or without its prefix,
 * and one fixed text for the rest.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "framework/format_names.h"

TEST(FormatNames, NamesWithAndWithoutPrefix) {
  struct Case {
    D3DFORMAT format;
    const char* full;
  };
  const Case cases[] = {
      {D3DFMT_D24S8, "D3DFMT_D24S8"},       {D3DFMT_X8R8G8B8, "D3DFMT_X8R8G8B8"},
      {D3DFMT_UNKNOWN, "D3DFMT_UNKNOWN"},   {D3DFMT_CxV8U8, "D3DFMT_CxV8U8"},
      {D3DFMT_MULTI2_ARGB8, "D3DFMT_MULTI2_ARGB8"}, {D3DFMT_DXT5, "D3DFMT_DXT5"},
      {D3DFMT_UYVY, "D3DFMT_UYVY"},         {D3DFMT_A32B32G32R32F, "D3DFMT_A32B32G32R32F"},
      {D3DFMT_D16_LOCKABLE, "D3DFMT_D16_LOCKABLE"}, {D3DFMT_INDEX32, "D3DFMT_INDEX32"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(FwFormatName(c.format, true), c.full);
    // The short name must equal the full one without its first 7 characters, so "D3DFMT_D24S8"
    // gives "D24S8".
    EXPECT_STREQ(FwFormatName(c.format, false), c.full + std::strlen("D3DFMT_"));
  }
}

TEST(FormatNames, UnlistedFormatsAreUnknownEitherWay) {
  const D3DFORMAT unlisted[] = {D3DFMT_D32F_LOCKABLE, D3DFMT_D24FS8, D3DFMT_R8G8_B8G8,
                                D3DFMT_G8R8_G8B8, static_cast<D3DFORMAT>(12345)};
  // The fallback text carries no prefix to strip, so the flag must make no difference; the last
  // value, 12345, goes in through a cast.
  for (D3DFORMAT format : unlisted) {
    EXPECT_STREQ(FwFormatName(format, true), "Unknown format");
    EXPECT_STREQ(FwFormatName(format, false), "Unknown format");
  }
}
