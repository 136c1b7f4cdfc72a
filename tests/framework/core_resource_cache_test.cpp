/*
 * Checks how the resource cache treats its textures, effects and fonts when a device is lost,
 * reset or destroyed. The tests put entries straight into the cache's lists through a test door,
 * call the device hooks by hand and then look at list sizes, reference counts and the calls the
 * effects recorded. The cache is obtained from FwGetResourceCache and not built per test, so each
 * test has to leave it empty.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core_device.h"
#include "core_test_doors.h"
#include "framework/resource_cache.h"

namespace {

// Release returns the count after its decrement, so the pair reports the current count and leaves
// it unchanged.
ULONG Refs(IUnknown* object) {
  object->AddRef();
  return object->Release();
}

class ResourceCache : public ::testing::Test {
protected:
  void SetUp() override {
    cache = FwGetResourceCache();
    d3d = Direct3DCreate9(D3D_SDK_VERSION);
    window = core_test::MakeWindow(64, 64);
    device = core_test::MakeDevice(d3d, window, 64, 64, TRUE);
    ASSERT_NE(device, nullptr);
  }
  void TearDown() override {
    // Drops the cached references before the device goes, and empties the lists for the next test.
    cache->OnDestroyDevice();
    if (device != nullptr) device->Release();
    DestroyWindow(window);
    d3d->Release();
  }
  // The texture comes back with two references, one for the cache entry and one that the caller
  // has to release.
  IDirect3DTexture9* AddTexture(D3DPOOL pool) {
    IDirect3DTexture9* texture = nullptr;
    device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, pool, &texture, nullptr);
    CacheTexture entry{};
    entry.Pool = pool;
    entry.pTexture = texture;
    texture->AddRef();  // the cache's reference; the test keeps its own
    CResourceCacheTestDoor::Textures(cache).Add(entry);
    return texture;
  }
  // Takes no reference of its own, unlike AddTexture: the effects are locals of the test, and the
  // cache's Release on them is read from the log.
  void AddEffect(RecordingEffect* effect) {
    CacheEffect entry{};
    entry.pEffect = effect;
    CResourceCacheTestDoor::Effects(cache).Add(entry);
  }

  CResourceCache* cache = nullptr;
  IDirect3D9* d3d = nullptr;
  HWND window = nullptr;
  IDirect3DDevice9* device = nullptr;
  // Shared by the effects of a test, so that it shows the order of calls across them.
  std::vector<std::string> log;
};

}  // namespace

TEST_F(ResourceCache, EmptyListsMakeEveryHookANoOp) {
  EXPECT_EQ(cache->OnCreateDevice(device), S_OK);
  EXPECT_EQ(cache->OnResetDevice(device), S_OK);
  EXPECT_EQ(cache->OnLostDevice(), S_OK);
  EXPECT_EQ(cache->OnDestroyDevice(), S_OK);
  EXPECT_EQ(CResourceCacheTestDoor::Textures(cache).GetSize(), 0);
}

TEST_F(ResourceCache, LostDeviceDropsOnlyDefaultPoolTexturesKeepingOrder) {
  IDirect3DTexture9* first = AddTexture(D3DPOOL_MANAGED);
  IDirect3DTexture9* lost = AddTexture(D3DPOOL_DEFAULT);
  IDirect3DTexture9* last = AddTexture(D3DPOOL_SYSTEMMEM);
  ASSERT_EQ(Refs(lost), 2u);
  EXPECT_EQ(cache->OnLostDevice(), S_OK);
  CGrowArray<CacheTexture>& textures = CResourceCacheTestDoor::Textures(cache);
  ASSERT_EQ(textures.GetSize(), 2);
  EXPECT_EQ(textures[0].pTexture, first);
  EXPECT_EQ(textures[1].pTexture, last);
  // The cache let go of its reference with the entry; the remaining one is the test's.
  EXPECT_EQ(Refs(lost), 1u);
  EXPECT_EQ(Refs(first), 2u);
  cache->OnDestroyDevice();
  EXPECT_EQ(Refs(first), 1u);
  EXPECT_EQ(Refs(last), 1u);
  for (IDirect3DTexture9* texture : {first, lost, last}) texture->Release();
}

TEST_F(ResourceCache, EffectsThenFontsFollowLossAndReset) {
  RecordingEffect a(&log, "a"), b(&log, "b");
  AddEffect(&a);
  AddEffect(&b);
  ID3DXFont* font = nullptr;
  ASSERT_EQ(D3DXCreateFontA(device, 12, 0, FW_NORMAL, 1, FALSE, DEFAULT_CHARSET,
                            OUT_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial", &font),
            S_OK);
  CacheFont fontEntry{};
  fontEntry.pFont = font;
  // One reference for the cache, one for the test, as with the textures.
  font->AddRef();
  CResourceCacheTestDoor::Fonts(cache).Add(fontEntry);

  cache->OnLostDevice();
  cache->OnResetDevice(device);
  EXPECT_EQ(log, (std::vector<std::string>{"a.Lost", "b.Lost", "a.Reset", "b.Reset"}));
  // Loss and reset keep effects and fonts listed, whereas a default-pool texture loses its entry.
  EXPECT_EQ(CResourceCacheTestDoor::Effects(cache).GetSize(), 2);
  EXPECT_EQ(CResourceCacheTestDoor::Fonts(cache).GetSize(), 1);

  log.clear();
  cache->OnDestroyDevice();
  EXPECT_EQ(log, (std::vector<std::string>{"b.Release", "a.Release"}));  // last to first
  // The font writes nothing to the log, so its release by the cache is read from the count falling
  // to 1.
  EXPECT_EQ(Refs(font), 1u);
  EXPECT_EQ(CResourceCacheTestDoor::Effects(cache).GetSize(), 0);
  EXPECT_EQ(CResourceCacheTestDoor::Fonts(cache).GetSize(), 0);
  font->Release();
}

TEST_F(ResourceCache, DestroyRemovesNullEntriesAndRepeatsHarmlessly) {
  // An entry without an object has nothing to release but must still leave the list.
  CacheTexture empty{};
  empty.Pool = D3DPOOL_MANAGED;
  CResourceCacheTestDoor::Textures(cache).Add(empty);
  CacheEffect noEffect{};
  CResourceCacheTestDoor::Effects(cache).Add(noEffect);
  EXPECT_EQ(cache->OnDestroyDevice(), S_OK);
  EXPECT_EQ(CResourceCacheTestDoor::Textures(cache).GetSize(), 0);
  EXPECT_EQ(CResourceCacheTestDoor::Effects(cache).GetSize(), 0);
  // The second call finds empty lists and must succeed all the same.
  EXPECT_EQ(cache->OnDestroyDevice(), S_OK);
}
