/*
 * Exercises the D3DX font functions by measuring text, drawing it on a 320x160 device and
 * examining the pixels read back. Most drawing tests follow one path: BeginFrame clears to black
 * and opens a scene, the text is drawn, EndScene closes it, and LitBox reduces the image to the
 * bounds of the lit pixels. Checks use tolerances because glyph ink does not fill its cell
 * exactly. Fonts and sprites made by a test are released by that test, before the fixture destroys
 * the device.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "d3dx9/face_names.h"
#include "d3dx9/font.h"
#include "device_fixture.h"
#include "native/glyph_raster.h"

namespace {

// This file is compiled to code page 949, so Korean literals are the bytes the game passes.
const char kGulimChe[] = "굴림체";
const char kPrompt[] = "스페이스바를 누르면 시작합니다";

// The corners start inverted, so the first lit pixel replaces all four through min and max.
struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive; right < 0 when empty
};

// Looks at the green channel alone, so text must have green in its colour to be found. Values up
// to and including the threshold count as dark, which drops the faint edges of smoothed glyphs.
Box LitBox(const DeviceFixture& f, const std::vector<uint32_t>& img, uint32_t threshold = 0x20) {
  Box b;
  for (int y = 0; y < f.height(); ++y)
    for (int x = 0; x < f.width(); ++x)
      if (((f.Pixel(img, x, y) >> 8) & 0xFF) > threshold) {
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
      }
  return b;
}

class FontTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(f_.device()); }
  // The caller owns the font and must release it. A failed creation is recorded by EXPECT, since
  // ASSERT cannot be used in a function that returns a value; the pointer may then be null, so
  // callers assert it before use.
  ID3DXFont* Make(const char* face, int height, UINT weight) {
    ID3DXFont* font = nullptr;
    EXPECT_EQ(D3DXCreateFontA(f_.device(), height, 0, weight, 1, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                              DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face, &font),
              D3D_OK);
    return font;
  }
  // Leaves the scene open: the caller draws and then calls EndScene before reading the pixels
  // back.
  void BeginFrame() {
    f_.device()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    f_.device()->BeginScene();
  }
  DeviceFixture f_{320, 160};
};

TEST(FontFaces, KnownFacesMapToTheInstalledOnes) {
  EXPECT_EQ(d3dx9::InstalledFamilyFor(kGulimChe), u"NanumGothicCoding");
  EXPECT_EQ(d3dx9::InstalledFamilyFor("Arial"), u"Liberation Sans");
  EXPECT_EQ(d3dx9::InstalledFamilyFor("arial"), u"Liberation Sans");
  for (const char16_t* family : {u"NanumGothicCoding", u"Liberation Sans"}) {
    native::FaceRequest r;
    r.family = family;
    r.height = -12;
    auto face = native::GlyphFace::Open(r);
    ASSERT_TRUE(face);
    // Open may settle for a substitute, as the unknown name below shows, so the family reported by
    // the face is compared with the one asked for.
    EXPECT_EQ(face->Metrics().family, family);
  }
  native::FaceRequest other;
  other.family = u"No Such Face Anywhere";
  other.height = 20;
  auto closest = native::GlyphFace::Open(other);
  ASSERT_TRUE(closest);
  EXPECT_FALSE(closest->Metrics().family.empty());
}

TEST_F(FontTest, DescriptionAndHeightsFollowTheRequest) {
  // A negative height asks for the character height, which is the cell height less the internal
  // leading; a positive one, as for the Arial font below, asks for the whole cell. That is why the
  // two metrics checks subtract differently.
  ID3DXFont* font = Make(kGulimChe, -12, 700);
  ASSERT_TRUE(font);
  D3DXFONT_DESCA desc{};
  ASSERT_EQ(font->GetDesc(&desc), D3D_OK);
  EXPECT_EQ(desc.Height, -12);
  EXPECT_EQ(desc.Weight, 700u);
  EXPECT_EQ(desc.MipLevels, 1u);
  EXPECT_STREQ(desc.FaceName, kGulimChe);
  TEXTMETRICA tm{};
  ASSERT_TRUE(font->GetTextMetrics(&tm));
  EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
  EXPECT_NEAR(tm.tmHeight - tm.tmInternalLeading, 12, 1);  // character height
  font->Release();

  ID3DXFont* cell = Make("Arial", 15, 400);
  ASSERT_TRUE(cell);
  ASSERT_TRUE(cell->GetTextMetrics(&tm));
  EXPECT_NEAR(tm.tmHeight, 15, 1);  // cell height
  cell->Release();

  // The pointer starts as a non-null dummy so that the null check proves the failed call wrote to
  // it. The height of 0 is what makes this first call invalid; the second fails on the null
  // device.
  ID3DXFont* none = reinterpret_cast<ID3DXFont*>(1);
  EXPECT_EQ(D3DXCreateFontA(f_.device(), 0, 0, 400, 1, FALSE, 0, 0, 0, 0, "Arial", &none), D3DERR_INVALIDCALL);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(D3DXCreateFontA(nullptr, 12, 0, 400, 1, FALSE, 0, 0, 0, 0, "Arial", &none), D3DERR_INVALIDCALL);
}

TEST_F(FontTest, CalcRectMeasuresKoreanAndEnglishLines) {
  ID3DXFont* font = Make(kGulimChe, -12, 700);
  ASSERT_TRUE(font);
  TEXTMETRICA tm{};
  font->GetTextMetrics(&tm);
  // A count of -1 means the text ends at its terminator. Both "\n" and "\r\n" break a line,
  // DT_SINGLELINE ignores the break, and the empty string measures zero lines. Only the
  // DT_WORDBREAK case needs a starting width, because wrapping is done against the rectangle's 60
  // pixels.
  struct Case { const char* text; int count; DWORD format; LONG width; int lines; } cases[] = {
      {"Score : 12.34", -1, DT_NOCLIP, 0, 1},
      {kPrompt, -1, DT_NOCLIP, 0, 1},
      {"Score : 12.34", 5, DT_LEFT, 0, 1},
      {"one\ntwo\r\nthree", -1, DT_LEFT, 0, 3},
      {"one\ntwo", -1, DT_SINGLELINE, 0, 1},
      {"several words that wrap", -1, DT_WORDBREAK, 60, 3},
      {"", -1, DT_LEFT, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The origin is not zero, so the checks can tell a right or bottom edge from a plain width or
    // height. For one line of height h, bottom must become 20 + h while left and top stay put.
    RECT r = {10, 20, 10 + c.width, 20};
    INT h = font->DrawTextA(nullptr, c.text, c.count, &r, c.format | DT_CALCRECT, 0xFFFFFFFF);
    EXPECT_EQ(h, c.lines * tm.tmHeight);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.bottom, 20 + h);
    if (c.lines) EXPECT_GT(r.right, 10);
    else EXPECT_EQ(r.right, 10);
  }
  // Five bytes of the text measure as the five characters alone; Korean is two bytes a character.
  RECT whole = {0, 0, 0, 0}, part = {0, 0, 0, 0}, korean = {0, 0, 0, 0};
  font->DrawTextA(nullptr, "Score", -1, &whole, DT_CALCRECT, 0);
  font->DrawTextA(nullptr, "Score : 12.34", 5, &part, DT_CALCRECT, 0);
  EXPECT_EQ(whole.right, part.right);
  font->DrawTextA(nullptr, kPrompt, 4, &korean, DT_CALCRECT, 0);  // two syllables
  // Four bytes are two syllables, each about one 12 pixel character wide, so the width should be
  // close to 24.
  EXPECT_NEAR(korean.right, 2 * 12, 3);
  font->Release();
}

TEST_F(FontTest, EachAlignmentPlacesTheText) {
  ID3DXFont* font = Make("Arial", 15, 400);
  ASSERT_TRUE(font);
  const RECT area = {40, 30, 280, 130};
  struct Case { DWORD format; } cases[] = {{DT_LEFT | DT_TOP}, {DT_CENTER | DT_TOP}, {DT_RIGHT | DT_TOP},
                                          {DT_LEFT | DT_VCENTER | DT_SINGLELINE}, {DT_RIGHT | DT_BOTTOM | DT_SINGLELINE},
                                          {DT_CENTER | DT_VCENTER}};
  // With DT_CALCRECT nothing is drawn; this gives the text height that every aligned draw below
  // must return as well.
  RECT size = {0, 0, 0, 0};
  int h = font->DrawTextA(nullptr, "Hello", -1, &size, DT_CALCRECT, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    BeginFrame();
    RECT r = area;
    EXPECT_EQ(font->DrawTextA(nullptr, "Hello", -1, &r, c.format, 0xFFFFFFFF), h);
    f_.device()->EndScene();
    Box b = LitBox(f_, f_.ReadBack());
    ASSERT_GE(b.right, 0);
    int cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
    // DT_LEFT and DT_TOP are both zero and cannot be tested as bits, so they are the final else
    // branches. For this area the centre is x = 160, and the last column inside the right edge is
    // 279.
    if (c.format & DT_CENTER) EXPECT_NEAR(cx, (area.left + area.right) / 2, 3);
    else if (c.format & DT_RIGHT) EXPECT_NEAR(b.right, area.right - 1, 3);
    else EXPECT_NEAR(b.left, area.left, 3);
    // The ink of "Hello" is not centred within its cell, so the middle may be off by half the text
    // height: with h = 15, up to 7 pixels from y = 80.
    if (c.format & DT_VCENTER) EXPECT_NEAR(cy, (area.top + area.bottom) / 2, h / 2);
    else if (c.format & DT_BOTTOM) EXPECT_TRUE(b.bottom < area.bottom && b.bottom > area.bottom - h);
    else EXPECT_TRUE(b.top >= area.top && b.top < area.top + h);
  }
  font->Release();
}

TEST_F(FontTest, TextIsClippedUnlessNoClipAndTakesTheColour) {
  ID3DXFont* font = Make("Arial", 15, 400);
  ASSERT_TRUE(font);
  for (DWORD format : {DWORD(DT_LEFT), DWORD(DT_NOCLIP)}) {
    BeginFrame();
    // The rectangle is 30 pixels wide, too narrow for eight W glyphs. Clipped ink must stop before
    // x = 40, while unclipped ink must run past 60.
    RECT r = {10, 10, 40, 60};
    font->DrawTextA(nullptr, "WWWWWWWW", -1, &r, format, 0xFFFFFFFF);
    f_.device()->EndScene();
    Box b = LitBox(f_, f_.ReadBack());
    if (format == DT_NOCLIP) EXPECT_GT(b.right, 60);
    else EXPECT_LT(b.right, 40);
  }
  BeginFrame();
  RECT r = {10, 10, 200, 60};
  font->DrawTextA(nullptr, "WWWW", -1, &r, DT_LEFT, 0x8000FF00);
  f_.device()->EndScene();
  std::vector<uint32_t> img = f_.ReadBack();
  uint32_t brightest = 0, red = 0;
  // The maximum over the whole image finds a fully covered glyph pixel, where smoothing does not
  // lower the value. Red staying at zero shows that the glyphs take the text colour and not white.
  for (uint32_t p : img) {
    brightest = std::max(brightest, (p >> 8) & 0xFF);
    red = std::max(red, (p >> 16) & 0xFF);
  }
  EXPECT_NEAR(int(brightest), 0x80, 3);  // green at half alpha over black
  EXPECT_EQ(red, 0u);
  font->Release();
}

TEST_F(FontTest, UnchangedTextCostsNoRasterisation) {
  ID3DXFont* font = Make(kGulimChe, -12, 700);
  ASSERT_TRUE(font);
  // The cast is valid because D3DXCreateFontA hands out d3dx9::Font objects; it reaches a counter
  // that ID3DXFont does not offer.
  auto* impl = static_cast<d3dx9::Font*>(font);
  BeginFrame();
  RECT r = {0, 0, 300, 300};
  font->DrawTextA(nullptr, kPrompt, -1, &r, DT_NOCLIP, 0xFFFFFFFF);
  size_t first = impl->RasterisedGlyphs();
  EXPECT_GT(first, 5u);
  for (int i = 0; i < 3; ++i) font->DrawTextA(nullptr, kPrompt, -1, &r, DT_NOCLIP, 0xFFFFFFFF);
  EXPECT_EQ(impl->RasterisedGlyphs(), first);
  font->DrawTextA(nullptr, "Q", -1, &r, DT_NOCLIP, 0xFFFFFFFF);
  // "Q" does not occur in the prompt, so exactly one more glyph must be rasterised. A larger step
  // would mean that cached glyphs were made again.
  EXPECT_EQ(impl->RasterisedGlyphs(), first + 1);
  f_.device()->EndScene();
  // Lost and reset around a device reset keep the font usable.
  EXPECT_EQ(font->OnLostDevice(), D3D_OK);
  EXPECT_EQ(font->OnResetDevice(), D3D_OK);
  BeginFrame();
  EXPECT_GT(font->DrawTextA(nullptr, "Q", -1, &r, DT_NOCLIP, 0xFFFFFFFF), 0);
  f_.device()->EndScene();
  EXPECT_GE(LitBox(f_, f_.ReadBack()).right, 0);
  font->Release();
}

TEST_F(FontTest, ThroughTheCallersSprite) {
  ID3DXFont* font = Make("Arial", 15, 400);
  ID3DXSprite* sprite = nullptr;
  ASSERT_EQ(D3DXCreateSprite(f_.device(), &sprite), D3D_OK);
  BeginFrame();
  ASSERT_EQ(sprite->Begin(D3DXSPRITE_ALPHABLEND), D3D_OK);
  RECT r = {20, 20, 200, 60};
  EXPECT_GT(font->DrawTextA(sprite, "Sprite text", -1, &r, DT_LEFT | DT_TOP, 0xFFFFFFFF), 0);
  // Nothing reaches the target before the sprite's batch is drawn.
  f_.device()->EndScene();
  // A negative right edge is the empty box: the text is still queued in the sprite. The scene is
  // then reopened because End is what issues the drawing.
  EXPECT_LT(LitBox(f_, f_.ReadBack()).right, 0);
  f_.device()->BeginScene();
  ASSERT_EQ(sprite->End(), D3D_OK);
  f_.device()->EndScene();
  Box b = LitBox(f_, f_.ReadBack());
  EXPECT_NEAR(b.left, 20, 3);
  sprite->Release();
  font->Release();
}

// Saves the game's title texts and a dialog text, to be looked at.
TEST_F(FontTest, TitleAndDialogTextScreenshot) {
  ID3DXFont* game = Make(kGulimChe, -12, 700);
  ID3DXFont* gui = Make("Arial", 15, 400);
  ID3DXFont* title = Make("Arial", 28, 700);
  ASSERT_TRUE(game && gui && title);
  BeginFrame();
  RECT r = {0, 0, 300, 300};
  game->DrawTextA(nullptr, kPrompt, -1, &r, DT_NOCLIP, 0xFFFFFF00);
  r = {0, 20, 300, 300};
  game->DrawTextA(nullptr, "Score : 12.34", -1, &r, DT_NOCLIP, 0xFFFFFFFF);
  // Centring still uses the rectangle when DT_NOCLIP is set, so this line is centred on x = 160.
  r = {60, 40, 260, 300};
  game->DrawTextA(nullptr, "홍길동 Score Is 3.21", -1, &r, DT_NOCLIP | DT_CENTER, 0xFF80FF80);
  r = {10, 70, 310, 110};
  title->DrawTextA(nullptr, "Display Settings", -1, &r, DT_LEFT | DT_TOP, 0xFFFFFFFF);
  r = {10, 110, 150, 150};
  gui->DrawTextA(nullptr, "Resolution:", -1, &r, DT_RIGHT | DT_VCENTER | DT_SINGLELINE, 0xFFC0C0FF);
  f_.device()->EndScene();
  std::string path = f_.Screenshot("d3dx9_font_texts");
  EXPECT_FALSE(path.empty());
  EXPECT_GE(LitBox(f_, f_.ReadBack()).right, 0);
  game->Release();
  gui->Release();
  title->Release();
}

}  // namespace
