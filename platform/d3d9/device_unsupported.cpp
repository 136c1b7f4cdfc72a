// What the device does not provide: volume and cube textures, vertex and index buffers,
// programmable shaders and their constants, palettes, clip planes and status, recorded state
// blocks, patches, queries, stretching copies and front-buffer reads. Each returns
// D3DERR_INVALIDCALL and leaves any output null.
#include "d3d9/device.h"

namespace d3d9 {

namespace {
// Shared by the calls that would hand back an interface: T is deduced from the pointer passed, so
// one body serves all those types. The output is cleared before failing, so a caller that ignores
// the result holds null, not a stale pointer. A null `out` is accepted and gives the same error.
template <typename T>
HRESULT Refuse(T** out) {
  if (out) *out = nullptr;
  return D3DERR_INVALIDCALL;
}
}  // namespace

HRESULT Device::CreateVolumeTexture(UINT, UINT, UINT, UINT, DWORD, D3DFORMAT, D3DPOOL, IDirect3DVolumeTexture9** p,
                                    HANDLE*) { return Refuse(p); }
HRESULT Device::CreateCubeTexture(UINT, UINT, DWORD, D3DFORMAT, D3DPOOL, IDirect3DCubeTexture9** p, HANDLE*) {
  return Refuse(p);
}
// With vertex and index buffers refused at creation, the stream, index and buffer-drawing calls
// below have nothing to work on and fail too.
HRESULT Device::CreateVertexBuffer(UINT, DWORD, DWORD, D3DPOOL, IDirect3DVertexBuffer9** p, HANDLE*) {
  return Refuse(p);
}
HRESULT Device::CreateIndexBuffer(UINT, DWORD, D3DFORMAT, D3DPOOL, IDirect3DIndexBuffer9** p, HANDLE*) {
  return Refuse(p);
}
// The surface is the caller's own object, not an interface output, so it is left as it was.
HRESULT Device::GetFrontBufferData(UINT, IDirect3DSurface9*) { return D3DERR_INVALIDCALL; }
HRESULT Device::StretchRect(IDirect3DSurface9*, const RECT*, IDirect3DSurface9*, const RECT*, D3DTEXTUREFILTERTYPE) {
  return D3DERR_INVALIDCALL;
}
HRESULT Device::SetClipPlane(DWORD, const float*) { return D3DERR_INVALIDCALL; }
// Refuse fits only interface outputs. Getters of plain data, such as this one, do not write the
// caller's buffer, so it must not be read after the error.
HRESULT Device::GetClipPlane(DWORD, float*) { return D3DERR_INVALIDCALL; }
// No recording starts, so later Set calls keep changing the live state_; CreateStateBlock is the
// way to capture state.
HRESULT Device::BeginStateBlock() { return D3DERR_INVALIDCALL; }
HRESULT Device::EndStateBlock(IDirect3DStateBlock9** p) { return Refuse(p); }
HRESULT Device::SetClipStatus(const D3DCLIPSTATUS9*) { return D3DERR_INVALIDCALL; }
HRESULT Device::GetClipStatus(D3DCLIPSTATUS9*) { return D3DERR_INVALIDCALL; }
HRESULT Device::SetPaletteEntries(UINT, const PALETTEENTRY*) { return D3DERR_INVALIDCALL; }
HRESULT Device::GetPaletteEntries(UINT, PALETTEENTRY*) { return D3DERR_INVALIDCALL; }
HRESULT Device::SetCurrentTexturePalette(UINT) { return D3DERR_INVALIDCALL; }
HRESULT Device::GetCurrentTexturePalette(UINT*) { return D3DERR_INVALIDCALL; }
HRESULT Device::SetNPatchMode(float) { return D3DERR_INVALIDCALL; }
// Would draw from the stream set by SetStreamSource, which is refused as well.
HRESULT Device::DrawPrimitive(D3DPRIMITIVETYPE, UINT, UINT) { return D3DERR_INVALIDCALL; }
HRESULT Device::DrawIndexedPrimitive(D3DPRIMITIVETYPE, INT, UINT, UINT, UINT, UINT) { return D3DERR_INVALIDCALL; }
HRESULT Device::ProcessVertices(UINT, UINT, UINT, IDirect3DVertexBuffer9*, IDirect3DVertexDeclaration9*, DWORD) {
  return D3DERR_INVALIDCALL;
}
// Agrees with SetVertexDeclaration, which accepts only null; the vertex layout is chosen through
// SetFVF.
HRESULT Device::CreateVertexDeclaration(const D3DVERTEXELEMENT9*, IDirect3DVertexDeclaration9** p) { return Refuse(p); }
HRESULT Device::CreateVertexShader(const DWORD*, IDirect3DVertexShader9** p) { return Refuse(p); }
HRESULT Device::SetVertexShaderConstantF(UINT, const float*, UINT) { return D3DERR_INVALIDCALL; }
HRESULT Device::GetVertexShaderConstantF(UINT, float*, UINT) { return D3DERR_INVALIDCALL; }
HRESULT Device::SetVertexShaderConstantI(UINT, const int*, UINT) { return D3DERR_INVALIDCALL; }
HRESULT Device::GetVertexShaderConstantI(UINT, int*, UINT) { return D3DERR_INVALIDCALL; }
HRESULT Device::SetVertexShaderConstantB(UINT, const BOOL*, UINT) { return D3DERR_INVALIDCALL; }
HRESULT Device::GetVertexShaderConstantB(UINT, BOOL*, UINT) { return D3DERR_INVALIDCALL; }
// Fails even for a null buffer, unlike SetVertexShader and SetPixelShader, where null selects the
// fixed function and succeeds.
HRESULT Device::SetStreamSource(UINT, IDirect3DVertexBuffer9*, UINT, UINT) { return D3DERR_INVALIDCALL; }
// Clears the buffer pointer only; the offset and stride outputs are not written.
HRESULT Device::GetStreamSource(UINT, IDirect3DVertexBuffer9** p, UINT*, UINT*) { return Refuse(p); }
HRESULT Device::SetStreamSourceFreq(UINT, UINT) { return D3DERR_INVALIDCALL; }
HRESULT Device::GetStreamSourceFreq(UINT, UINT*) { return D3DERR_INVALIDCALL; }
HRESULT Device::SetIndices(IDirect3DIndexBuffer9*) { return D3DERR_INVALIDCALL; }
HRESULT Device::GetIndices(IDirect3DIndexBuffer9** p) { return Refuse(p); }
// Agrees with SetPixelShader, which takes null alone, and GetPixelShader, which reports null.
HRESULT Device::CreatePixelShader(const DWORD*, IDirect3DPixelShader9** p) { return Refuse(p); }
HRESULT Device::SetPixelShaderConstantF(UINT, const float*, UINT) { return D3DERR_INVALIDCALL; }
HRESULT Device::GetPixelShaderConstantF(UINT, float*, UINT) { return D3DERR_INVALIDCALL; }
HRESULT Device::SetPixelShaderConstantI(UINT, const int*, UINT) { return D3DERR_INVALIDCALL; }
HRESULT Device::GetPixelShaderConstantI(UINT, int*, UINT) { return D3DERR_INVALIDCALL; }
HRESULT Device::SetPixelShaderConstantB(UINT, const BOOL*, UINT) { return D3DERR_INVALIDCALL; }
HRESULT Device::GetPixelShaderConstantB(UINT, BOOL*, UINT) { return D3DERR_INVALIDCALL; }
HRESULT Device::DrawRectPatch(UINT, const float*, const D3DRECTPATCH_INFO*) { return D3DERR_INVALIDCALL; }
HRESULT Device::DrawTriPatch(UINT, const float*, const D3DTRIPATCH_INFO*) { return D3DERR_INVALIDCALL; }
HRESULT Device::DeletePatch(UINT) { return D3DERR_INVALIDCALL; }
// A null `p` is the API's way to ask whether a query type is supported. Refuse accepts null, so
// that probe gets the same error, whatever the type.
HRESULT Device::CreateQuery(D3DQUERYTYPE, IDirect3DQuery9** p) { return Refuse(p); }

}  // namespace d3d9
