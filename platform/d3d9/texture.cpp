/*
 * Builds a texture as a chain of surfaces, one per mip level, and hands the sampler 32-bit texels
 * for them. Application calls on a level are range-checked here and passed to that level's
 * surface, whose unlock hook marks the level dirty. SamplingLevels later reads the same flags and
 * decodes only the dirty levels. Default-pool textures also keep a count on the device that is
 * dropped and restored as public references end and return.
 */
#include "d3d9/texture.h"

#include "d3d9/com_ids.h"
#include "d3d9/device.h"
#include "d3d9/formats.h"

namespace d3d9 {

// Halves both sides until each is 1, so 8x2 gives 8x2, 4x1, 2x1 and 1x1, four levels. A request
// for 0 or for more than that gets the full chain, and the result is at least 1.
UINT Texture::LevelCountFor(UINT width, UINT height, UINT levels) {
  UINT full = 1;
  for (UINT w = width, h = height; w > 1 || h > 1; w = w > 1 ? w / 2 : 1, h = h > 1 ? h / 2 : 1) ++full;
  return (levels == 0 || levels > full) ? full : levels;
}

Texture::Texture(Device* device, UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                 D3DPOOL pool)
    : DeviceChild(device), format_(format), pool_(pool), usage_(usage) {
  UINT count = LevelCountFor(width, height, levels);
  bool lockable = pool != D3DPOOL_DEFAULT || (usage & D3DUSAGE_DYNAMIC);
  for (UINT i = 0; i < count; ++i) {
    D3DSURFACE_DESC d = {format, D3DRTYPE_SURFACE, usage, pool, D3DMULTISAMPLE_NONE, 0,
                         width >> i ? width >> i : 1, height >> i ? height >> i : 1};
    Surface::Params p = {d, lockable, static_cast<IDirect3DTexture9*>(this), IID_IDirect3DTexture9};
    levels_.push_back(std::make_unique<Surface>(device, this, p));
    // The hook indexes dirty_, which gets its size only after this loop, so no level may be
    // unlocked before the constructor is done.
    levels_.back()->SetUnlockHook([this, i] { dirty_[i] = true; });
  }
  decoded_.resize(count);
  // Every level starts dirty, so the first sampling decodes it.
  dirty_.assign(count, true);
  if (pool == D3DPOOL_DEFAULT) device->CountResetBlocker(+1);
}

Texture::~Texture() = default;

// Takes back the count added by the constructor, and OnPublicRevived adds it again. Both test the
// same pool as the constructor, which keeps the count balanced.
void Texture::OnPublicReleased() {
  if (pool_ == D3DPOOL_DEFAULT) OwningDevice()->CountResetBlocker(-1);
}

void Texture::OnPublicRevived() {
  if (pool_ == D3DPOOL_DEFAULT) OwningDevice()->CountResetBlocker(+1);
}

HRESULT Texture::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (riid == IID_IDirect3DTexture9 || riid == IID_IDirect3DBaseTexture9 || riid == IID_IDirect3DResource9 ||
      riid == kIidUnknown) {
    *ppv = static_cast<IDirect3DTexture9*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

HRESULT Texture::GetDevice(IDirect3DDevice9** ppDevice) {
  if (!ppDevice) return D3DERR_INVALIDCALL;
  *ppDevice = OwningDevice();
  OwningDevice()->AddRef();
  return D3D_OK;
}

// SetLOD: managed textures only (others keep 0); returns the previous LOD.
DWORD Texture::SetLOD(DWORD LODNew) {
  DWORD old = lod_;
  // Clamping to the last level keeps lod_ a valid index, so SamplingLevels returns at least one
  // level. With four levels, a request for 9 stores 3.
  if (pool_ == D3DPOOL_MANAGED) lod_ = LODNew < levels_.size() ? LODNew : (DWORD)levels_.size() - 1;
  return old;
}

// GetLevelDesc: D3DERR_INVALIDCALL for a level past the chain or a null pointer.
HRESULT Texture::GetLevelDesc(UINT Level, D3DSURFACE_DESC* pDesc) {
  if (Level >= levels_.size() || !pDesc) return D3DERR_INVALIDCALL;
  *pDesc = levels_[Level]->Desc();
  return D3D_OK;
}

// GetSurfaceLevel: D3DERR_INVALIDCALL for a level past the chain; the surface holds a reference
// on the texture.
HRESULT Texture::GetSurfaceLevel(UINT Level, IDirect3DSurface9** ppSurfaceLevel) {
  if (Level >= levels_.size() || !ppSurfaceLevel) return D3DERR_INVALIDCALL;
  *ppSurfaceLevel = levels_[Level].get();
  levels_[Level]->AddRef();
  return D3D_OK;
}

// LockRect: D3DERR_INVALIDCALL for a level past the chain, a default-pool texture that is not
// dynamic, a level already locked or a bad rectangle.
HRESULT Texture::LockRect(UINT Level, D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags) {
  if (Level >= levels_.size()) return D3DERR_INVALIDCALL;
  return levels_[Level]->LockRect(pLockedRect, pRect, Flags);
}

HRESULT Texture::UnlockRect(UINT Level) {
  if (Level >= levels_.size()) return D3DERR_INVALIDCALL;
  return levels_[Level]->UnlockRect();
}

std::vector<TextureLevel> Texture::SamplingLevels() {
  std::vector<TextureLevel> out;
  for (size_t i = lod_; i < levels_.size(); ++i) {
    Surface& s = *levels_[i];
    int w = (int)s.Desc().Width, h = (int)s.Desc().Height;
    // The sampler is given no pitch, so the surface's own bytes serve only when rows have no
    // padding. Otherwise even A8R8G8B8 goes through the decoded copy.
    if (format_ == D3DFMT_A8R8G8B8 && s.PitchBytes() == w * 4) {
      out.push_back({reinterpret_cast<const uint32_t*>(s.Bytes()), w, h});
      continue;
    }
    if (dirty_[i]) {
      // The size is the same on each decode of a level, so pointers returned earlier stay valid
      // and see the new texels.
      decoded_[i].resize((size_t)w * h);
      for (int y = 0; y < h; ++y)
        DecodeRow(format_, s.Bytes() + (size_t)y * s.PitchBytes(), decoded_[i].data() + (size_t)y * w, w);
      dirty_[i] = false;
    }
    out.push_back({decoded_[i].data(), w, h});
  }
  return out;
}

}  // namespace d3d9
