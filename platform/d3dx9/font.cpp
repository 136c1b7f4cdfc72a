/*
 * Implements the font object and the two functions that create it. Creation cleans up the
 * description, opens a face and hands it to a Font, whose glyph cache then serves metrics,
 * preloading and drawing. The A and W text calls both turn their input into code points, and the
 * drawing ones meet in Draw. A sprite of the font's own exists only once text has been drawn
 * without the caller's.
 */
#include "d3dx9/font.h"

#include <algorithm>

#include "d3d9/com_ids.h"
#include "d3dx9/face_names.h"
#include "d3dx9/text_layout.h"
#include "strsafe.h"
#include "win_kernel.h"

namespace d3dx9 {

Font::Font(IDirect3DDevice9* device, const D3DXFONT_DESCA& desc, std::unique_ptr<native::GlyphFace> face)
    : device_(device), desc_(desc), cache_(device, std::move(face)) {
  // Balanced by the Release in the destructor.
  device_->AddRef();
}

Font::~Font() {
  if (ownSprite_) ownSprite_->Release();
  device_->Release();
}

HRESULT STDMETHODCALLTYPE Font::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (riid == d3d9::kIidUnknown || riid == IID_ID3DXFont) {
    *ppv = static_cast<ID3DXFont*>(this);
    // The pointer handed out carries its own reference, which the caller must release.
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE Font::AddRef() { return ++refs_; }

ULONG STDMETHODCALLTYPE Font::Release() {
  ULONG left = --refs_;
  // The count is kept in a local because no member may be read after the delete.
  if (left == 0) delete this;
  return left;
}

HRESULT Font::GetDevice(IDirect3DDevice9** ppDevice) {
  if (!ppDevice) return D3DERR_INVALIDCALL;
  // The caller gets a counted reference and has to release it.
  device_->AddRef();
  *ppDevice = device_;
  return S_OK;
}

HRESULT Font::GetDescA(D3DXFONT_DESCA* pDesc) {
  if (!pDesc) return D3DERR_INVALIDCALL;
  *pDesc = desc_;
  return S_OK;
}

HRESULT Font::GetDescW(D3DXFONT_DESCW* pDesc) {
  if (!pDesc) return D3DERR_INVALIDCALL;
  pDesc->Height = desc_.Height;
  pDesc->Width = desc_.Width;
  pDesc->Weight = desc_.Weight;
  pDesc->MipLevels = desc_.MipLevels;
  pDesc->Italic = desc_.Italic;
  pDesc->CharSet = desc_.CharSet;
  pDesc->OutputPrecision = desc_.OutputPrecision;
  pDesc->Quality = desc_.Quality;
  pDesc->PitchAndFamily = desc_.PitchAndFamily;
  // The length -1 makes the conversion include the terminator. If it fails the name becomes empty,
  // and the last element is zeroed in either case so the array always ends.
  int n = MultiByteToWideChar(949, 0, desc_.FaceName, -1, pDesc->FaceName, LF_FACESIZE);
  if (n <= 0) pDesc->FaceName[0] = 0;
  pDesc->FaceName[LF_FACESIZE - 1] = 0;
  return S_OK;
}

BOOL Font::GetTextMetricsA(TEXTMETRICA* tm) {
  if (!tm) return FALSE;
  const native::FaceMetrics& m = cache_.Metrics();
  *tm = TEXTMETRICA{};
  // Line height is ascent plus descent, the same sum Draw passes to the layout as its line height,
  // so measured and drawn lines agree.
  tm->tmHeight = m.ascent + m.descent;
  tm->tmAscent = m.ascent;
  tm->tmDescent = m.descent;
  tm->tmInternalLeading = m.internalLeading;
  tm->tmExternalLeading = m.externalLeading;
  tm->tmAveCharWidth = m.averageCharWidth;
  tm->tmMaxCharWidth = m.maxCharWidth;
  // A weight of 0 means "no preference" in the description, so it is reported as normal.
  tm->tmWeight = LONG(desc_.Weight ? desc_.Weight : FW_NORMAL);
  tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = 96;
  tm->tmFirstChar = 0x20;
  tm->tmLastChar = 0xFF;
  tm->tmDefaultChar = '?';
  tm->tmBreakChar = ' ';
  tm->tmItalic = desc_.Italic ? 1 : 0;
  tm->tmPitchAndFamily = desc_.PitchAndFamily;
  tm->tmCharSet = desc_.CharSet;
  return TRUE;
}

BOOL Font::GetTextMetricsW(TEXTMETRICW* tm) {
  TEXTMETRICA a;
  // Takes the shared values from the A version and replaces only the character range, which is
  // wider for UTF-16.
  if (!tm || !GetTextMetricsA(&a)) return FALSE;
  *tm = TEXTMETRICW{};
  tm->tmHeight = a.tmHeight;
  tm->tmAscent = a.tmAscent;
  tm->tmDescent = a.tmDescent;
  tm->tmInternalLeading = a.tmInternalLeading;
  tm->tmExternalLeading = a.tmExternalLeading;
  tm->tmAveCharWidth = a.tmAveCharWidth;
  tm->tmMaxCharWidth = a.tmMaxCharWidth;
  tm->tmWeight = a.tmWeight;
  tm->tmDigitizedAspectX = a.tmDigitizedAspectX;
  tm->tmDigitizedAspectY = a.tmDigitizedAspectY;
  tm->tmFirstChar = u' ';
  tm->tmLastChar = 0xFFFF;
  tm->tmDefaultChar = u'?';
  tm->tmBreakChar = u' ';
  tm->tmItalic = a.tmItalic;
  tm->tmPitchAndFamily = a.tmPitchAndFamily;
  tm->tmCharSet = a.tmCharSet;
  return TRUE;
}

HDC Font::GetDC() { return nullptr; }

HRESULT Font::GetGlyphData(UINT, IDirect3DTexture9**, RECT*, POINT*) { return D3DERR_INVALIDCALL; }

HRESULT Font::PreloadCharacters(UINT First, UINT Last) {
  // The upper bound also guarantees that the loop ends: with Last at the largest UINT, c would
  // wrap to 0 and never pass it.
  if (First > Last || Last > 0x10FFFF) return D3DERR_INVALIDCALL;
  // Results are ignored, so a character that cannot be made does not fail the preload.
  for (UINT c = First; c <= Last; ++c) cache_.Get(char32_t(c));
  return S_OK;
}

HRESULT Font::PreloadGlyphs(UINT, UINT) { return D3DERR_INVALIDCALL; }

HRESULT Font::PreloadTextA(LPCSTR pString, INT Count) {
  if (!pString) return D3DERR_INVALIDCALL;
  // Decodes as DrawTextA does, so the cached code points are the ones drawing will look up.
  for (char32_t c : DecodeCp949(pString, Count)) cache_.Get(c);
  return S_OK;
}

HRESULT Font::PreloadTextW(LPCWSTR pString, INT Count) {
  if (!pString) return D3DERR_INVALIDCALL;
  size_t n = Count < 0 ? std::char_traits<char16_t>::length(pString) : size_t(Count);
  for (size_t i = 0; i < n; ++i) cache_.Get(pString[i]);
  return S_OK;
}

INT Font::DrawTextA(ID3DXSprite* pSprite, LPCSTR pString, INT Count, RECT* pRect, DWORD Format, D3DCOLOR Color) {
  if (!pString || !pRect) return 0;
  return Draw(pSprite, DecodeCp949(pString, Count), pRect, Format, Color);
}

INT Font::DrawTextW(ID3DXSprite* pSprite, LPCWSTR pString, INT Count, RECT* pRect, DWORD Format, D3DCOLOR Color) {
  if (!pString || !pRect) return 0;
  size_t n = Count < 0 ? std::char_traits<char16_t>::length(pString) : size_t(Count);
  std::u32string text;
  for (size_t i = 0; i < n; ++i) {
    char32_t c = pString[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && pString[i + 1] >= 0xDC00 && pString[i + 1] <= 0xDFFF) {
      // Joins a surrogate pair into one code point: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200
      // = 0x1F600. A surrogate without its partner passes through unchanged.
      c = 0x10000 + ((c - 0xD800) << 10) + (pString[i + 1] - 0xDC00);
      ++i;
    }
    text += c;
  }
  return Draw(pSprite, text, pRect, Format, Color);
}

// Only the font's own sprite is told; a caller's sprite is the caller's to notify. The glyph
// textures are in the managed pool, which Direct3D restores after a reset.
HRESULT Font::OnLostDevice() { return ownSprite_ ? ownSprite_->OnLostDevice() : S_OK; }

HRESULT Font::OnResetDevice() { return ownSprite_ ? ownSprite_->OnResetDevice() : S_OK; }

}  // namespace d3dx9

HRESULT WINAPI D3DXCreateFontIndirectA(IDirect3DDevice9* pDevice, const D3DXFONT_DESCA* pDesc, ID3DXFont** ppFont) {
  // Cleared before the checks, so a failed call leaves a null pointer behind.
  if (ppFont) *ppFont = nullptr;
  if (!pDevice || !pDesc || !ppFont || pDesc->Height == 0) return D3DERR_INVALIDCALL;
  D3DXFONT_DESCA desc = *pDesc;
  // The caller's array may be full with no terminator, and the name lookup runs strlen on it.
  // Ending the local copy keeps that read inside the array.
  desc.FaceName[LF_FACESIZE - 1] = 0;
  native::FaceRequest request;
  request.family = d3dx9::InstalledFamilyFor(desc.FaceName);
  request.height = desc.Height;
  // Clamped while still unsigned, since a huge UINT would turn negative as an int: 0xFFFFFFFF
  // becomes 4096, not -1. The stored description keeps the caller's number, so GetDescA reports
  // what was asked for.
  request.width = int(std::min<UINT>(desc.Width, 4096));
  request.weight = int(std::min<UINT>(desc.Weight, 1000));
  request.italic = desc.Italic != FALSE;
  std::unique_ptr<native::GlyphFace> face = native::GlyphFace::Open(request);
  if (!face) return E_FAIL;
  *ppFont = new d3dx9::Font(pDevice, desc, std::move(face));
  return S_OK;
}

HRESULT WINAPI D3DXCreateFontA(IDirect3DDevice9* pDevice, INT Height, UINT Width, UINT Weight, UINT MipLevels,
                               BOOL Italic, DWORD CharSet, DWORD OutputPrecision, DWORD Quality,
                               DWORD PitchAndFamily, LPCSTR pFaceName, ID3DXFont** ppFont) {
  if (ppFont) *ppFont = nullptr;
  // Only the name is checked here because it is copied below; the other arguments are checked by
  // D3DXCreateFontIndirectA.
  if (!pFaceName) return D3DERR_INVALIDCALL;
  D3DXFONT_DESCA desc{};
  desc.Height = Height;
  desc.Width = Width;
  desc.Weight = Weight;
  desc.MipLevels = MipLevels;
  desc.Italic = Italic;
  desc.CharSet = BYTE(CharSet);
  desc.OutputPrecision = BYTE(OutputPrecision);
  desc.Quality = BYTE(Quality);
  desc.PitchAndFamily = BYTE(PitchAndFamily);
  // A longer name is cut to LF_FACESIZE - 1 bytes and terminated. The result is ignored, so such a
  // name still goes on to the face lookup.
  StringCchCopyA(desc.FaceName, LF_FACESIZE, pFaceName);
  return D3DXCreateFontIndirectA(pDevice, &desc, ppFont);
}
