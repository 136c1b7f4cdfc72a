// The device resources every dialog shares: fonts, textures, the sprite and the state block,
// following the device through the framework's four hooks.
// Depends on: <windows.h>, <d3d9.h>, <d3dx9.h>, framework/grow_array.h.
#pragma once

#include <windows.h>
#include <d3d9.h>
#include <d3dx9.h>

#include "framework/grow_array.h"

const int GUI_MAX_NAME = 260;  // room of a face or file name; 259 characters are significant

struct GuiFontEntry {
  char strFace[GUI_MAX_NAME];
  ID3DXFont* pFont;
  int nHeight;
  int nWeight;
};

struct GuiTextureEntry {
  char strFilename[GUI_MAX_NAME];
  IDirect3DTexture9* pTexture;
  UINT dwWidth;
  UINT dwHeight;
};

class CGuiResourceManager {
 public:
  CGuiResourceManager();
  ~CGuiResourceManager();

  HRESULT OnCreateDevice(IDirect3DDevice9* device);
  HRESULT OnResetDevice();
  void OnLostDevice();
  void OnDestroyDevice();

  // Manager index of the entry (an existing equal one is shared), or -1.
  int AddFont(const char* face, int height, int weight);
  int AddTexture(const char* filename);

  // What the destructor does: deletes every entry and empties both lists.
  void FreeEntries();

  HRESULT CreateFontObject(int index);
  HRESULT CreateTextureObject(int index);

  IDirect3DStateBlock9* m_pStateBlock;
  ID3DXSprite* m_pSprite;
  CGrowArray<GuiTextureEntry*> m_TextureCache;
  CGrowArray<GuiFontEntry*> m_FontCache;
  IDirect3DDevice9* m_pDevice;
};

// The process-wide manager; its storage outlives the framework's teardown at process exit.
CGuiResourceManager* GuiGetResourceManager();
