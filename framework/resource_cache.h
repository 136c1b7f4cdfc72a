// Process-wide cache of shareable device resources (textures, effects, fonts) that follows the
// device through its create, reset, lost and destroy hooks. The cache owns one reference to
// every interface it holds.
#pragma once

#include <windows.h>
#include <d3d9.h>
#include <d3dx9.h>

#include "framework/grow_array.h"

constexpr int kFwCacheSourceSize = 260;

struct CacheTexture {
  char szSource[kFwCacheSourceSize];
  UINT Width;
  UINT Height;
  UINT MipLevels;
  DWORD Usage;
  D3DFORMAT Format;
  D3DPOOL Pool;
  IDirect3DBaseTexture9* pTexture;
};

struct CacheEffect {
  char szSource[kFwCacheSourceSize];
  DWORD Flags;
  ID3DXEffect* pEffect;
};

struct CacheFont {
  D3DXFONT_DESCA Desc;
  ID3DXFont* pFont;
};

class CResourceCache {
public:
  ~CResourceCache();

  HRESULT OnCreateDevice(IDirect3DDevice9* device);  // S_OK, nothing else
  HRESULT OnResetDevice(IDirect3DDevice9* device);   // effects, then fonts re-acquire
  HRESULT OnLostDevice();     // effects, then fonts release; default-pool textures go
  HRESULT OnDestroyDevice();  // every entry is released and removed

private:
  friend CResourceCache* FwGetResourceCache();
  friend struct CResourceCacheTestDoor;  // tests place entries; the system never adds any
  CResourceCache() = default;
  CResourceCache(const CResourceCache&) = delete;
  CResourceCache& operator=(const CResourceCache&) = delete;

  CGrowArray<CacheTexture> m_textureCache;
  CGrowArray<CacheEffect> m_effectCache;
  CGrowArray<CacheFont> m_fontCache;
};

// The process-wide cache, built empty on the first call and destroyed at process exit.
CResourceCache* FwGetResourceCache();
