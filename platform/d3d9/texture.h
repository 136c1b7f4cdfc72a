// A 2D texture: a chain of level surfaces, decoded to ARGB for the sampler when they change.
#pragma once

#include <memory>
#include <vector>

#include "d3d9.h"
#include "d3d9/device_child.h"
#include "d3d9/draw_state.h"
#include "d3d9/private_data.h"
#include "d3d9/surface.h"

namespace d3d9 {

class Texture final : public ResourceData<IDirect3DTexture9, D3DRTYPE_TEXTURE>, public DeviceChild {
 public:
  Texture(Device* device, UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool);
  ~Texture() override;

  // Levels of a full chain down to 1x1 for `levels` 0.
  static UINT LevelCountFor(UINT width, UINT height, UINT levels);

  // IUnknown
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  ULONG AddRef() override { return AddRefChild(); }
  ULONG Release() override { return ReleaseChild(); }
  // IDirect3DResource9
  HRESULT GetDevice(IDirect3DDevice9** ppDevice) override;
  // IDirect3DBaseTexture9
  DWORD SetLOD(DWORD LODNew) override;
  DWORD GetLOD() override { return lod_; }
  DWORD GetLevelCount() override { return (DWORD)levels_.size(); }
  HRESULT SetAutoGenFilterType(D3DTEXTUREFILTERTYPE) override { return D3DERR_INVALIDCALL; }  // no autogen
  D3DTEXTUREFILTERTYPE GetAutoGenFilterType() override { return D3DTEXF_NONE; }
  void GenerateMipSubLevels() override {}
  // IDirect3DTexture9
  HRESULT GetLevelDesc(UINT Level, D3DSURFACE_DESC* pDesc) override;
  HRESULT GetSurfaceLevel(UINT Level, IDirect3DSurface9** ppSurfaceLevel) override;
  HRESULT LockRect(UINT Level, D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags) override;
  HRESULT UnlockRect(UINT Level) override;
  HRESULT AddDirtyRect(const RECT*) override { return D3D_OK; }

  Surface* Level(UINT i) { return levels_[i].get(); }
  D3DPOOL Pool() const { return pool_; }
  DWORD Usage() const { return usage_; }
  // The levels from the LOD set with SetLOD down, decoded.
  std::vector<TextureLevel> SamplingLevels();

 protected:
  void OnPublicReleased() override;
  void OnPublicRevived() override;

 private:
  std::vector<std::unique_ptr<Surface>> levels_;
  std::vector<std::vector<uint32_t>> decoded_;  // for formats other than A8R8G8B8
  std::vector<bool> dirty_;
  D3DFORMAT format_;
  D3DPOOL pool_;
  DWORD usage_;
  DWORD lod_ = 0;
};

}  // namespace d3d9
