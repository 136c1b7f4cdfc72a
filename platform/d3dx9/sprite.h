// The sprite: batches textured, coloured quads and draws them through the device as
// pre-transformed vertices.
#pragma once

#include <vector>

#include "d3dx9core.h"

namespace d3dx9 {

class Sprite final : public ID3DXSprite {
 public:
  explicit Sprite(IDirect3DDevice9* device);
  ~Sprite() override;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  HRESULT GetDevice(IDirect3DDevice9** ppDevice) override;
  HRESULT GetTransform(D3DXMATRIX* pTransform) override;
  HRESULT SetTransform(const D3DXMATRIX* pTransform) override;
  HRESULT SetWorldViewRH(const D3DXMATRIX* pWorld, const D3DXMATRIX* pView) override;
  HRESULT SetWorldViewLH(const D3DXMATRIX* pWorld, const D3DXMATRIX* pView) override;
  HRESULT Begin(DWORD Flags) override;
  HRESULT Draw(IDirect3DTexture9* pTexture, const RECT* pSrcRect, const D3DXVECTOR3* pCenter,
               const D3DXVECTOR3* pPosition, D3DCOLOR Color) override;
  HRESULT Flush() override;
  HRESULT End() override;
  HRESULT OnLostDevice() override;
  HRESULT OnResetDevice() override;

 private:
  // The field order matches the Direct3D vertex layout for transformed position, diffuse colour
  // and one texture coordinate pair, 28 bytes in all, so reordering or inserting members would
  // change what the device reads.
  struct Vertex {
    float x, y, z, rhw;
    D3DCOLOR color;
    float u, v;
  };
  // Six full corners let a quad go out as a plain triangle list with no index buffer, at the cost
  // of storing two corners twice.
  struct Quad {
    IDirect3DTexture9* texture;
    Vertex corners[6];  // two triangles
  };

  void SetDrawingState();
  void ReleaseQueued();

  // Starts at one because the creator already holds the first reference.
  ULONG refs_ = 1;
  IDirect3DDevice9* device_;
  D3DXMATRIX transform_;
  bool inBatch_ = false;
  DWORD flags_ = 0;
  IDirect3DStateBlock9* saved_ = nullptr;
  // Quads hold raw texture pointers, so clearing this vector does not release any texture by
  // itself.
  std::vector<Quad> queued_;
};

}  // namespace d3dx9
