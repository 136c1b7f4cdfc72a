// The cache's device hooks and its process-wide instance.
#include "framework/resource_cache.h"

#include <cstdlib>
#include <new>

CResourceCache::~CResourceCache() {
  OnDestroyDevice();
  m_textureCache.RemoveAll();
  m_effectCache.RemoveAll();
  m_fontCache.RemoveAll();
}

HRESULT CResourceCache::OnCreateDevice(IDirect3DDevice9*) { return S_OK; }

HRESULT CResourceCache::OnResetDevice(IDirect3DDevice9*) {
  for (int i = 0; i < m_effectCache.GetSize(); i++) {
    if (m_effectCache[i].pEffect != nullptr) m_effectCache[i].pEffect->OnResetDevice();
  }
  for (int i = 0; i < m_fontCache.GetSize(); i++) {
    if (m_fontCache[i].pFont != nullptr) m_fontCache[i].pFont->OnResetDevice();
  }
  return S_OK;
}

HRESULT CResourceCache::OnLostDevice() {
  for (int i = 0; i < m_effectCache.GetSize(); i++) {
    if (m_effectCache[i].pEffect != nullptr) m_effectCache[i].pEffect->OnLostDevice();
  }
  for (int i = 0; i < m_fontCache.GetSize(); i++) {
    if (m_fontCache[i].pFont != nullptr) m_fontCache[i].pFont->OnLostDevice();
  }
  // Default-pool textures do not survive a lost device; the others are kept by the runtime.
  for (int i = m_textureCache.GetSize() - 1; i >= 0; i--) {
    CacheTexture& entry = m_textureCache[i];
    if (entry.Pool != D3DPOOL_DEFAULT) continue;
    if (entry.pTexture != nullptr) entry.pTexture->Release();
    entry.pTexture = nullptr;
    m_textureCache.Remove(i);
  }
  return S_OK;
}

HRESULT CResourceCache::OnDestroyDevice() {
  for (int i = m_effectCache.GetSize() - 1; i >= 0; i--) {
    if (m_effectCache[i].pEffect != nullptr) m_effectCache[i].pEffect->Release();
    m_effectCache[i].pEffect = nullptr;
    m_effectCache.Remove(i);
  }
  for (int i = m_fontCache.GetSize() - 1; i >= 0; i--) {
    if (m_fontCache[i].pFont != nullptr) m_fontCache[i].pFont->Release();
    m_fontCache[i].pFont = nullptr;
    m_fontCache.Remove(i);
  }
  for (int i = m_textureCache.GetSize() - 1; i >= 0; i--) {
    if (m_textureCache[i].pTexture != nullptr) m_textureCache[i].pTexture->Release();
    m_textureCache[i].pTexture = nullptr;
    m_textureCache.Remove(i);
  }
  return S_OK;
}

CResourceCache* FwGetResourceCache() {
  // Static storage with its destruction on the exit list, so that it runs after the exit
  // routines of everything built later (the framework state first of all).
  static bool constructed = false;
  alignas(CResourceCache) static unsigned char storage[sizeof(CResourceCache)];
  CResourceCache* cache = reinterpret_cast<CResourceCache*>(storage);
  if (!constructed) {
    constructed = true;
    new (storage) CResourceCache();
    std::atexit([] { reinterpret_cast<CResourceCache*>(storage)->~CResourceCache(); });
  }
  return cache;
}
