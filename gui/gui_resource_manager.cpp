#include "gui/gui_resource_manager.h"

#include <strsafe.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "framework/framework_state.h"
#include "framework/media_search.h"
#include "gui/gui_text_services.h"

namespace {

bool SameName(const char* a, const char* b) { return _strnicmp(a, b, GUI_MAX_NAME - 1) == 0; }

template <class T>
void ReleaseAndClear(T*& object) {
  if (object != nullptr) {
    object->Release();
    object = nullptr;
  }
}

}  // namespace

CGuiResourceManager::CGuiResourceManager()
    : m_pStateBlock(nullptr), m_pSprite(nullptr), m_pDevice(nullptr) {}

// Releases no Direct3D object: the framework's teardown after this still calls the lost and
// destroy hooks, which release the sprite and the state block.
CGuiResourceManager::~CGuiResourceManager() { FreeEntries(); }

void CGuiResourceManager::FreeEntries() {
  for (int i = 0; i < m_FontCache.GetSize(); i++) delete m_FontCache.GetAt(i);
  m_FontCache.RemoveAll();
  for (int i = 0; i < m_TextureCache.GetSize(); i++) delete m_TextureCache.GetAt(i);
  m_TextureCache.RemoveAll();
}

HRESULT CGuiResourceManager::OnCreateDevice(IDirect3DDevice9* device) {
  m_pDevice = device;
  for (int i = 0; i < m_FontCache.GetSize(); i++) {
    ReleaseAndClear(m_FontCache.GetAt(i)->pFont);
    HRESULT hr = CreateFontObject(i);
    if (FAILED(hr)) return hr;
  }
  for (int i = 0; i < m_TextureCache.GetSize(); i++) {
    HRESULT hr = CreateTextureObject(i);
    if (FAILED(hr)) return hr;
  }
  HRESULT hr = D3DXCreateSprite(device, &m_pSprite);
  if (FAILED(hr)) return hr;
  HWND window = FwGetDeviceWindow();
  g_guiDeviceContext = g_guiTextServices.ImmGetContext(window);
  g_guiTextServices.ImmReleaseContext(window, g_guiDeviceContext);
  return S_OK;
}

HRESULT CGuiResourceManager::OnResetDevice() {
  for (int i = 0; i < m_FontCache.GetSize(); i++) {
    GuiFontEntry* entry = m_FontCache.GetAt(i);
    if (entry->pFont != nullptr) entry->pFont->OnResetDevice();
  }
  if (m_pSprite != nullptr) m_pSprite->OnResetDevice();
  IDirect3DDevice9* device = FwGetDevice();
  if (device == nullptr) return E_FAIL;
  return device->CreateStateBlock(D3DSBT_ALL, &m_pStateBlock);
}

void CGuiResourceManager::OnLostDevice() {
  for (int i = 0; i < m_FontCache.GetSize(); i++) {
    GuiFontEntry* entry = m_FontCache.GetAt(i);
    if (entry->pFont != nullptr) entry->pFont->OnLostDevice();
  }
  if (m_pSprite != nullptr) m_pSprite->OnLostDevice();
  ReleaseAndClear(m_pStateBlock);
}

void CGuiResourceManager::OnDestroyDevice() {
  m_pDevice = nullptr;
  for (int i = 0; i < m_FontCache.GetSize(); i++) ReleaseAndClear(m_FontCache.GetAt(i)->pFont);
  for (int i = 0; i < m_TextureCache.GetSize(); i++) {
    ReleaseAndClear(m_TextureCache.GetAt(i)->pTexture);
  }
  ReleaseAndClear(m_pSprite);
}

int CGuiResourceManager::AddFont(const char* face, int height, int weight) {
  for (int i = 0; i < m_FontCache.GetSize(); i++) {
    GuiFontEntry* entry = m_FontCache.GetAt(i);
    if (SameName(entry->strFace, face) && entry->nHeight == height && entry->nWeight == weight) {
      return i;
    }
  }
  GuiFontEntry* entry = new (std::nothrow) GuiFontEntry();
  if (entry == nullptr) return -1;
  StringCchCopyA(entry->strFace, GUI_MAX_NAME, face);
  entry->nHeight = height;
  entry->nWeight = weight;
  if (FAILED(m_FontCache.Add(entry))) {
    delete entry;
    return -1;
  }
  int index = m_FontCache.GetSize() - 1;
  // A font that cannot be made now is made again by the next create hook.
  if (m_pDevice != nullptr) CreateFontObject(index);
  return index;
}

int CGuiResourceManager::AddTexture(const char* filename) {
  for (int i = 0; i < m_TextureCache.GetSize(); i++) {
    if (SameName(m_TextureCache.GetAt(i)->strFilename, filename)) return i;
  }
  GuiTextureEntry* entry = new (std::nothrow) GuiTextureEntry();
  if (entry == nullptr) return -1;
  StringCchCopyA(entry->strFilename, GUI_MAX_NAME, filename);
  if (FAILED(m_TextureCache.Add(entry))) {
    delete entry;
    return -1;
  }
  int index = m_TextureCache.GetSize() - 1;
  if (m_pDevice != nullptr) CreateTextureObject(index);
  return index;
}

HRESULT CGuiResourceManager::CreateFontObject(int index) {
  GuiFontEntry* entry = m_FontCache.GetAt(index);
  ReleaseAndClear(entry->pFont);
  return D3DXCreateFontA(m_pDevice, entry->nHeight, 0, entry->nWeight, 1, FALSE, DEFAULT_CHARSET,
                         OUT_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                         entry->strFace, &entry->pFont);
}

// Only applied to entries without a texture (new ones, and all of them after the destroy hook).
HRESULT CGuiResourceManager::CreateTextureObject(int index) {
  GuiTextureEntry* entry = m_TextureCache.GetAt(index);
  if (entry->strFilename[0] == '\0') return S_OK;
  char path[MAX_PATH] = {};
  HRESULT hr = FwFindMediaFile(path, MAX_PATH, entry->strFilename);
  if (FAILED(hr)) return hr;
  D3DXIMAGE_INFO info = {};
  hr = D3DXCreateTextureFromFileExA(m_pDevice, path, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0,
                                    D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0,
                                    &info, nullptr, &entry->pTexture);
  if (FAILED(hr)) return hr;
  entry->dwWidth = info.Width;
  entry->dwHeight = info.Height;
  return S_OK;
}

// The exit routine registered at first use frees the entries as the destructor would, but the
// object itself is never destroyed: the framework's teardown, which runs later from the state's
// exit routine, still finds a valid, emptied manager and releases only the sprite and the state
// block, exactly once.
CGuiResourceManager* GuiGetResourceManager() {
  static CGuiResourceManager* manager = nullptr;
  if (manager == nullptr) {
    manager = new CGuiResourceManager();
    atexit([] { manager->FreeEntries(); });
  }
  return manager;
}
