// D3DX core: version check, sprite, font and the effect interface, in their published method
// order. Sprites and fonts draw through the device they were made from and keep it alive until
// they are released.
#pragma once

#include "d3d9.h"
#include "d3dx9math.h"
#include "win_gdi.h"

#define D3DX_VERSION 0x0902
#define D3DX_SDK_VERSION 23

// TRUE exactly for D3D_SDK_VERSION (32) and D3DX_SDK_VERSION (23).
BOOL WINAPI D3DXCheckVersion(UINT D3DSdkVersion, UINT D3DXSdkVersion);

#define D3DXSPRITE_DONOTSAVESTATE (1 << 0)
#define D3DXSPRITE_DONOTMODIFY_RENDERSTATE (1 << 1)
#define D3DXSPRITE_OBJECTSPACE (1 << 2)
#define D3DXSPRITE_BILLBOARD (1 << 3)
#define D3DXSPRITE_ALPHABLEND (1 << 4)
#define D3DXSPRITE_SORT_TEXTURE (1 << 5)
#define D3DXSPRITE_SORT_DEPTH_FRONTTOBACK (1 << 6)
#define D3DXSPRITE_SORT_DEPTH_BACKTOFRONT (1 << 7)
#define D3DXSPRITE_DO_NOT_ADDREF_TEXTURE (1 << 8)

inline const IID IID_ID3DXSprite = {0xba0b762d, 0x7d28, 0x43ec, {0xb9, 0xdc, 0x2f, 0x84, 0x44, 0x3b, 0x06, 0x14}};
inline const IID IID_ID3DXFont = {0xd79dbb70, 0x5f21, 0x4d36, {0xbb, 0xc2, 0xff, 0x52, 0x5c, 0x21, 0x3c, 0xdc}};

struct ID3DXSprite : public IUnknown {
  virtual HRESULT GetDevice(IDirect3DDevice9** ppDevice) = 0;
  virtual HRESULT GetTransform(D3DXMATRIX* pTransform) = 0;
  virtual HRESULT SetTransform(const D3DXMATRIX* pTransform) = 0;
  virtual HRESULT SetWorldViewRH(const D3DXMATRIX* pWorld, const D3DXMATRIX* pView) = 0;  // not provided
  virtual HRESULT SetWorldViewLH(const D3DXMATRIX* pWorld, const D3DXMATRIX* pView) = 0;  // not provided
  // Starts a batch; fails with D3DERR_INVALIDCALL inside a batch or while the device is lost.
  virtual HRESULT Begin(DWORD Flags) = 0;
  // Queues the source rectangle (null: the whole texture) with its centre at pPosition (nulls:
  // the origin), transformed, modulated by Color. D3DERR_INVALIDCALL without a texture or
  // outside a batch.
  virtual HRESULT Draw(IDirect3DTexture9* pTexture, const RECT* pSrcRect, const D3DXVECTOR3* pCenter,
                       const D3DXVECTOR3* pPosition, D3DCOLOR Color) = 0;
  virtual HRESULT Flush() = 0;
  virtual HRESULT End() = 0;
  virtual HRESULT OnLostDevice() = 0;
  virtual HRESULT OnResetDevice() = 0;
};
typedef ID3DXSprite* LPD3DXSPRITE;

// Fails with D3DERR_INVALIDCALL for a null device or out pointer (*ppSprite stays null).
HRESULT WINAPI D3DXCreateSprite(IDirect3DDevice9* pDevice, ID3DXSprite** ppSprite);

typedef struct _D3DXFONT_DESCA {
  INT Height;
  UINT Width;
  UINT Weight;
  UINT MipLevels;
  BOOL Italic;
  BYTE CharSet;
  BYTE OutputPrecision;
  BYTE Quality;
  BYTE PitchAndFamily;
  CHAR FaceName[LF_FACESIZE];
} D3DXFONT_DESCA, *LPD3DXFONT_DESCA;

typedef struct _D3DXFONT_DESCW {
  INT Height;
  UINT Width;
  UINT Weight;
  UINT MipLevels;
  BOOL Italic;
  BYTE CharSet;
  BYTE OutputPrecision;
  BYTE Quality;
  BYTE PitchAndFamily;
  WCHAR FaceName[LF_FACESIZE];
} D3DXFONT_DESCW, *LPD3DXFONT_DESCW;

typedef D3DXFONT_DESCA D3DXFONT_DESC;

struct ID3DXFont : public IUnknown {
  virtual HRESULT GetDevice(IDirect3DDevice9** ppDevice) = 0;
  virtual HRESULT GetDescA(D3DXFONT_DESCA* pDesc) = 0;
  virtual HRESULT GetDescW(D3DXFONT_DESCW* pDesc) = 0;
  virtual BOOL GetTextMetricsA(TEXTMETRICA* pTextMetrics) = 0;
  virtual BOOL GetTextMetricsW(TEXTMETRICW* pTextMetrics) = 0;
  virtual HDC GetDC() = 0;  // not provided: null
  virtual HRESULT GetGlyphData(UINT Glyph, IDirect3DTexture9** ppTexture, RECT* pBlackBox,
                               POINT* pCellInc) = 0;  // not provided
  virtual HRESULT PreloadCharacters(UINT First, UINT Last) = 0;
  virtual HRESULT PreloadGlyphs(UINT First, UINT Last) = 0;  // not provided
  virtual HRESULT PreloadTextA(LPCSTR pString, INT Count) = 0;
  virtual HRESULT PreloadTextW(LPCWSTR pString, INT Count) = 0;
  // Draws (or with DT_CALCRECT measures into *pRect) Count bytes of code-page-949 text (-1: up to
  // the terminator) and returns the height of the text, 0 on failure.
  virtual INT DrawTextA(ID3DXSprite* pSprite, LPCSTR pString, INT Count, RECT* pRect, DWORD Format,
                        D3DCOLOR Color) = 0;
  virtual INT DrawTextW(ID3DXSprite* pSprite, LPCWSTR pString, INT Count, RECT* pRect, DWORD Format,
                        D3DCOLOR Color) = 0;
  virtual HRESULT OnLostDevice() = 0;
  virtual HRESULT OnResetDevice() = 0;

  HRESULT GetDesc(D3DXFONT_DESCA* pDesc) { return GetDescA(pDesc); }
  BOOL GetTextMetrics(TEXTMETRICA* pTextMetrics) { return GetTextMetricsA(pTextMetrics); }
  HRESULT PreloadText(LPCSTR pString, INT Count) { return PreloadTextA(pString, Count); }
  INT DrawText(ID3DXSprite* pSprite, LPCSTR pString, INT Count, RECT* pRect, DWORD Format, D3DCOLOR Color) {
    return DrawTextA(pSprite, pString, Count, pRect, Format, Color);
  }
};
typedef ID3DXFont* LPD3DXFONT;

// Face names are code-page-949 bytes, mapped to the closest installed face. Fails with
// D3DERR_INVALIDCALL for a null device, face or out pointer, or a height of 0; E_FAIL when no
// installed face can be opened. *ppFont stays null on failure.
HRESULT WINAPI D3DXCreateFontA(IDirect3DDevice9* pDevice, INT Height, UINT Width, UINT Weight, UINT MipLevels,
                               BOOL Italic, DWORD CharSet, DWORD OutputPrecision, DWORD Quality,
                               DWORD PitchAndFamily, LPCSTR pFaceName, ID3DXFont** ppFont);
HRESULT WINAPI D3DXCreateFontIndirectA(IDirect3DDevice9* pDevice, const D3DXFONT_DESCA* pDesc, ID3DXFont** ppFont);
#define D3DXCreateFont D3DXCreateFontA
#define D3DXCreateFontIndirect D3DXCreateFontIndirectA

// Effects are only held and told about device loss here; nothing in this layer creates one.
struct ID3DXEffect : public IUnknown {
  virtual HRESULT OnLostDevice() = 0;
  virtual HRESULT OnResetDevice() = 0;
};
typedef ID3DXEffect* LPD3DXEFFECT;
