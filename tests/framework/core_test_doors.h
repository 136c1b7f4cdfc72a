// Test-only access to what the system never reads back: the state's write-only fields and lock,
// and entries placed into the resource cache, plus a recording effect to place there.
#pragma once

#include <string>
#include <vector>

#include <windows.h>
#include <d3dx9.h>

#include "framework/framework_state.h"
#include "framework/resource_cache.h"

struct CFrameworkStateTestDoor {
  static int ExitCode(CFrameworkState* s) { return s->m_exitCode; }
  static void SetExitCode(CFrameworkState* s, int code) { s->m_exitCode = code; }
  static CRITICAL_SECTION* Lock() { return &CFrameworkState::s_lock; }
};

struct CResourceCacheTestDoor {
  static CGrowArray<CacheTexture>& Textures(CResourceCache* c) { return c->m_textureCache; }
  static CGrowArray<CacheEffect>& Effects(CResourceCache* c) { return c->m_effectCache; }
  static CGrowArray<CacheFont>& Fonts(CResourceCache* c) { return c->m_fontCache; }
};

// An effect that writes every call it receives into a shared log, tagged with its name.
class RecordingEffect : public ID3DXEffect {
public:
  RecordingEffect(std::vector<std::string>* log, std::string name)
      : m_log(log), m_name(std::move(name)) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    m_log->push_back(m_name + ".Release");
    return --m_refs;
  }
  HRESULT STDMETHODCALLTYPE OnLostDevice() override {
    m_log->push_back(m_name + ".Lost");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnResetDevice() override {
    m_log->push_back(m_name + ".Reset");
    return S_OK;
  }
  ULONG refs() const { return m_refs; }

private:
  std::vector<std::string>* m_log;
  std::string m_name;
  ULONG m_refs = 1;
};
