// The device: state, resources, swap chains, loss and reset. Drawing turns its state into the
// rasteriser's plain records (device_draw.cpp).
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "d3d9.h"
#include "d3d9/device_state.h"
#include "d3d9/draw_state.h"

namespace d3d9 {

class Direct3D9;
class Surface;
class SwapChain;
class Texture;

// Draws and clears read state_, the bound target and the depth surface afresh in each call, so a
// state change needs no extra notice to take effect. Only ref_ and forcedLossPending_ are atomic;
// the other members are plain, so calls that touch them must not overlap on different threads.
class Device final : public IDirect3DDevice9 {
 public:
  Device(Direct3D9* d3d, UINT adapter, D3DDEVTYPE type, HWND focus, DWORD flags);
  ~Device() override;
  // Completes creation; the parameters are validated and written back.
  HRESULT Init(D3DPRESENT_PARAMETERS* pp);

  // Used by the device's objects.
  void CountResetBlocker(int delta) { resetBlockers_ += delta; }
  HWND FocusWindow() const { return focus_; }
  HRESULT AdapterDisplayMode(D3DDISPLAYMODE* mode);
  bool CheckLostBeforePresent();
  // True only for a full-screen presentation while ShowCursor has the cursor on and
  // SetCursorProperties has stored an image.
  bool CursorOverlayWanted(BOOL windowed) const;
  // `pitch` counts pixels, not bytes. The image's top-left corner lands at the cursor position
  // minus the hot spot, and pixels outside width x height are skipped one by one, so a cursor half
  // off the screen is fine. With cursorX_ 2 and hotX_ 5 the image starts at x = -3 and its first
  // three columns are dropped.
  void DrawCursorOverlay(uint32_t* pixels, int pitch, int width, int height) const;
  // Only raises a flag; loss_ is not changed here. The flag is atomic, so the request may come
  // from a different thread than the one using the device.
  void ForceLoss() { forcedLossPending_ = true; }
  // Hands out the live state, not a copy: what a caller writes here bypasses the checks in the Set
  // methods and is seen by the next draw.
  DeviceState& State() { return state_; }

  // IUnknown
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  ULONG AddRef() override;
  ULONG Release() override;
  // IDirect3DDevice9
  HRESULT TestCooperativeLevel() override;
  UINT GetAvailableTextureMem() override;
  // Succeeds without doing anything.
  HRESULT EvictManagedResources() override { return D3D_OK; }
  HRESULT GetDirect3D(IDirect3D9** ppD3D9) override;
  HRESULT GetDeviceCaps(D3DCAPS9* pCaps) override;
  HRESULT GetDisplayMode(UINT iSwapChain, D3DDISPLAYMODE* pMode) override;
  HRESULT GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* pParameters) override;
  HRESULT SetCursorProperties(UINT XHotSpot, UINT YHotSpot, IDirect3DSurface9* pCursorBitmap) override;
  // Stores the position and ignores Flags. Nothing is drawn here; the new place shows when
  // DrawCursorOverlay next runs.
  void SetCursorPosition(int X, int Y, DWORD Flags) override;
  BOOL ShowCursor(BOOL bShow) override;
  HRESULT CreateAdditionalSwapChain(D3DPRESENT_PARAMETERS* pp, IDirect3DSwapChain9** pSwapChain) override;
  HRESULT GetSwapChain(UINT iSwapChain, IDirect3DSwapChain9** pSwapChain) override;
  // Direct3D counts only implicit chains here, so chains from CreateAdditionalSwapChain do not
  // raise the number.
  UINT GetNumberOfSwapChains() override { return 1; }
  HRESULT Reset(D3DPRESENT_PARAMETERS* pp) override;
  HRESULT Present(const RECT* pSourceRect, const RECT* pDestRect, HWND hDestWindowOverride,
                  const RGNDATA* pDirtyRegion) override;
  HRESULT GetBackBuffer(UINT iSwapChain, UINT iBackBuffer, D3DBACKBUFFER_TYPE Type,
                        IDirect3DSurface9** ppBackBuffer) override;
  HRESULT GetRasterStatus(UINT iSwapChain, D3DRASTER_STATUS* pRasterStatus) override;
  HRESULT SetDialogBoxMode(BOOL) override { return D3D_OK; }
  void SetGammaRamp(UINT iSwapChain, DWORD Flags, const D3DGAMMARAMP* pRamp) override;
  void GetGammaRamp(UINT iSwapChain, D3DGAMMARAMP* pRamp) override;
  // A non-null pSharedHandle is refused, as in the three surface creation calls below. *ppTexture
  // is cleared before the size, format, usage and pool checks, so a call that fails one of them
  // leaves null behind.
  HRESULT CreateTexture(UINT Width, UINT Height, UINT Levels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                        IDirect3DTexture9** ppTexture, HANDLE* pSharedHandle) override;
  HRESULT CreateVolumeTexture(UINT, UINT, UINT, UINT, DWORD, D3DFORMAT, D3DPOOL, IDirect3DVolumeTexture9**,
                              HANDLE*) override;
  HRESULT CreateCubeTexture(UINT, UINT, DWORD, D3DFORMAT, D3DPOOL, IDirect3DCubeTexture9**, HANDLE*) override;
  HRESULT CreateVertexBuffer(UINT, DWORD, DWORD, D3DPOOL, IDirect3DVertexBuffer9**, HANDLE*) override;
  HRESULT CreateIndexBuffer(UINT, DWORD, D3DFORMAT, D3DPOOL, IDirect3DIndexBuffer9**, HANDLE*) override;
  // Only D3DMULTISAMPLE_NONE with quality 0 is accepted. The surface is placed in the default
  // pool.
  HRESULT CreateRenderTarget(UINT Width, UINT Height, D3DFORMAT Format, D3DMULTISAMPLE_TYPE MultiSample,
                             DWORD MultisampleQuality, BOOL Lockable, IDirect3DSurface9** ppSurface,
                             HANDLE* pSharedHandle) override;
  // Discard is ignored. As with render targets, multisampling is refused.
  HRESULT CreateDepthStencilSurface(UINT Width, UINT Height, D3DFORMAT Format, D3DMULTISAMPLE_TYPE MultiSample,
                                    DWORD MultisampleQuality, BOOL Discard, IDirect3DSurface9** ppSurface,
                                    HANDLE* pSharedHandle) override;
  // The copy is never clipped or stretched: a null pSourceRect means the whole source, a null
  // pDestPoint means (0, 0), and a block that would cross the destination's edge fails. A 64-wide
  // block at x = 200 needs 264 columns, so a 256-wide surface refuses it.
  HRESULT UpdateSurface(IDirect3DSurface9* pSourceSurface, const RECT* pSourceRect,
                        IDirect3DSurface9* pDestinationSurface, const POINT* pDestPoint) override;
  // Source levels wider than the destination's top level are skipped first. A 256-wide source
  // chain going into a 64-wide destination starts at source level 2, and the copy stops at the end
  // of the shorter chain. Each level goes through UpdateSurface, so a failure part way leaves the
  // earlier levels already copied.
  HRESULT UpdateTexture(IDirect3DBaseTexture9* pSourceTexture, IDirect3DBaseTexture9* pDestinationTexture) override;
  HRESULT GetRenderTargetData(IDirect3DSurface9* pRenderTarget, IDirect3DSurface9* pDestSurface) override;
  HRESULT GetFrontBufferData(UINT, IDirect3DSurface9*) override;
  HRESULT StretchRect(IDirect3DSurface9*, const RECT*, IDirect3DSurface9*, const RECT*, D3DTEXTUREFILTERTYPE) override;
  // Builds one row of the colour and encodes it into the surface's own format for each line of the
  // rectangle. Viewport and scissor play no part, unlike in Clear.
  HRESULT ColorFill(IDirect3DSurface9* pSurface, const RECT* pRect, D3DCOLOR color) override;
  HRESULT CreateOffscreenPlainSurface(UINT Width, UINT Height, D3DFORMAT Format, D3DPOOL Pool,
                                      IDirect3DSurface9** ppSurface, HANDLE* pSharedHandle) override;
  // Overwrites the viewport and scissor, even when the same surface is set again, so a caller who
  // wants a smaller viewport must set it after this call.
  HRESULT SetRenderTarget(DWORD RenderTargetIndex, IDirect3DSurface9* pRenderTarget) override;
  // The caller gets a new reference and must release it.
  HRESULT GetRenderTarget(DWORD RenderTargetIndex, IDirect3DSurface9** ppRenderTarget) override;
  // The size is not compared with the render target's. Clears and draws limit themselves to the
  // depth surface's area instead.
  HRESULT SetDepthStencilSurface(IDirect3DSurface9* pNewZStencil) override;
  HRESULT GetDepthStencilSurface(IDirect3DSurface9** ppZStencilSurface) override;
  HRESULT BeginScene() override;
  HRESULT EndScene() override;
  HRESULT Clear(DWORD Count, const D3DRECT* pRects, DWORD Flags, D3DCOLOR Color, float Z, DWORD Stencil) override;
  HRESULT SetTransform(D3DTRANSFORMSTATETYPE State, const D3DMATRIX* pMatrix) override;
  HRESULT GetTransform(D3DTRANSFORMSTATETYPE State, D3DMATRIX* pMatrix) override;
  HRESULT MultiplyTransform(D3DTRANSFORMSTATETYPE State, const D3DMATRIX* pMatrix) override;
  HRESULT SetViewport(const D3DVIEWPORT9* pViewport) override;
  HRESULT GetViewport(D3DVIEWPORT9* pViewport) override;
  HRESULT SetMaterial(const D3DMATERIAL9* pMaterial) override;
  HRESULT GetMaterial(D3DMATERIAL9* pMaterial) override;
  HRESULT SetLight(DWORD Index, const D3DLIGHT9* pLight) override;
  HRESULT GetLight(DWORD Index, D3DLIGHT9* pLight) override;
  HRESULT LightEnable(DWORD Index, BOOL Enable) override;
  HRESULT GetLightEnable(DWORD Index, BOOL* pEnable) override;
  HRESULT SetClipPlane(DWORD, const float*) override;
  HRESULT GetClipPlane(DWORD, float*) override;
  HRESULT SetRenderState(D3DRENDERSTATETYPE State, DWORD Value) override;
  HRESULT GetRenderState(D3DRENDERSTATETYPE State, DWORD* pValue) override;
  HRESULT CreateStateBlock(D3DSTATEBLOCKTYPE Type, IDirect3DStateBlock9** ppSB) override;
  HRESULT BeginStateBlock() override;
  HRESULT EndStateBlock(IDirect3DStateBlock9**) override;
  HRESULT SetClipStatus(const D3DCLIPSTATUS9*) override;
  HRESULT GetClipStatus(D3DCLIPSTATUS9*) override;
  HRESULT GetTexture(DWORD Stage, IDirect3DBaseTexture9** ppTexture) override;
  HRESULT SetTexture(DWORD Stage, IDirect3DBaseTexture9* pTexture) override;
  HRESULT GetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD* pValue) override;
  HRESULT SetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD Value) override;
  HRESULT GetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD* pValue) override;
  HRESULT SetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD Value) override;
  HRESULT ValidateDevice(DWORD* pNumPasses) override;
  HRESULT SetPaletteEntries(UINT, const PALETTEENTRY*) override;
  HRESULT GetPaletteEntries(UINT, PALETTEENTRY*) override;
  HRESULT SetCurrentTexturePalette(UINT) override;
  HRESULT GetCurrentTexturePalette(UINT*) override;
  HRESULT SetScissorRect(const RECT* pRect) override;
  HRESULT GetScissorRect(RECT* pRect) override;
  HRESULT SetSoftwareVertexProcessing(BOOL bSoftware) override;
  BOOL GetSoftwareVertexProcessing() override { return state_.softwareVertexProcessing; }
  HRESULT SetNPatchMode(float) override;
  // 0.0 is Direct3D's value for N-patches being off.
  float GetNPatchMode() override { return 0.0f; }
  HRESULT DrawPrimitive(D3DPRIMITIVETYPE, UINT, UINT) override;
  HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE, INT, UINT, UINT, UINT, UINT) override;
  HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE PrimitiveType, UINT PrimitiveCount, const void* pVertexStreamZeroData,
                          UINT VertexStreamZeroStride) override;
  HRESULT DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE PrimitiveType, UINT MinVertexIndex, UINT NumVertices,
                                 UINT PrimitiveCount, const void* pIndexData, D3DFORMAT IndexDataFormat,
                                 const void* pVertexStreamZeroData, UINT VertexStreamZeroStride) override;
  HRESULT ProcessVertices(UINT, UINT, UINT, IDirect3DVertexBuffer9*, IDirect3DVertexDeclaration9*, DWORD) override;
  HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9*, IDirect3DVertexDeclaration9**) override;
  HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9* pDecl) override;
  HRESULT GetVertexDeclaration(IDirect3DVertexDeclaration9** ppDecl) override;
  HRESULT SetFVF(DWORD FVF) override;
  HRESULT GetFVF(DWORD* pFVF) override;
  HRESULT CreateVertexShader(const DWORD*, IDirect3DVertexShader9**) override;
  HRESULT SetVertexShader(IDirect3DVertexShader9* pShader) override;
  HRESULT GetVertexShader(IDirect3DVertexShader9** ppShader) override;
  HRESULT SetVertexShaderConstantF(UINT, const float*, UINT) override;
  HRESULT GetVertexShaderConstantF(UINT, float*, UINT) override;
  HRESULT SetVertexShaderConstantI(UINT, const int*, UINT) override;
  HRESULT GetVertexShaderConstantI(UINT, int*, UINT) override;
  HRESULT SetVertexShaderConstantB(UINT, const BOOL*, UINT) override;
  HRESULT GetVertexShaderConstantB(UINT, BOOL*, UINT) override;
  HRESULT SetStreamSource(UINT, IDirect3DVertexBuffer9*, UINT, UINT) override;
  HRESULT GetStreamSource(UINT, IDirect3DVertexBuffer9**, UINT*, UINT*) override;
  HRESULT SetStreamSourceFreq(UINT, UINT) override;
  HRESULT GetStreamSourceFreq(UINT, UINT*) override;
  HRESULT SetIndices(IDirect3DIndexBuffer9*) override;
  HRESULT GetIndices(IDirect3DIndexBuffer9**) override;
  HRESULT CreatePixelShader(const DWORD*, IDirect3DPixelShader9**) override;
  HRESULT SetPixelShader(IDirect3DPixelShader9* pShader) override;
  HRESULT GetPixelShader(IDirect3DPixelShader9** ppShader) override;
  HRESULT SetPixelShaderConstantF(UINT, const float*, UINT) override;
  HRESULT GetPixelShaderConstantF(UINT, float*, UINT) override;
  HRESULT SetPixelShaderConstantI(UINT, const int*, UINT) override;
  HRESULT GetPixelShaderConstantI(UINT, int*, UINT) override;
  HRESULT SetPixelShaderConstantB(UINT, const BOOL*, UINT) override;
  HRESULT GetPixelShaderConstantB(UINT, BOOL*, UINT) override;
  HRESULT DrawRectPatch(UINT, const float*, const D3DRECTPATCH_INFO*) override;
  HRESULT DrawTriPatch(UINT, const float*, const D3DTRIPATCH_INFO*) override;
  HRESULT DeletePatch(UINT) override;
  HRESULT CreateQuery(D3DQUERYTYPE, IDirect3DQuery9**) override;

 private:
  enum class Loss { kNone, kLost, kNotReset };
  // Takes the parameters by non-const reference so that adjusted values can reach the caller.
  HRESULT ValidatePresentParameters(D3DPRESENT_PARAMETERS& pp, bool forAdditionalChain);
  HRESULT CreateImplicitObjects(const D3DPRESENT_PARAMETERS& pp);
  void DestroyImplicitObjects();
  void CoverScreen(const D3DPRESENT_PARAMETERS& pp);
  bool WindowCannotShow() const;
  // Binds the new surface before unbinding the old one. If the same surface is set again and the
  // application has already released it, the binding count goes 1, 2, 1; the other order would
  // reach 0 and delete the surface while it is being set. Either side may be null.
  void HoldTarget(Surface*& slot, Surface* s);
  bool BuildDrawRecord(DrawRecord& rec);
  void ClearRect(const RECT& r, DWORD flags, D3DCOLOR color, float z, DWORD stencil);

  // Starts at 1: the reference belongs to whoever creates the device.
  std::atomic<ULONG> ref_{1};
  Direct3D9* d3d_;
  UINT adapter_;
  D3DDEVTYPE type_;
  HWND focus_;
  DWORD flags_;
  D3DPRESENT_PARAMETERS pp_ = {};
  SwapChain* swapChain_ = nullptr;   // the implicit chain, owned here
  Surface* autoDepth_ = nullptr;     // owned here
  // Change it through HoldTarget so that Bind and Unbind stay paired. SetRenderTarget refuses
  // null, so an application can replace the target but not detach it.
  Surface* renderTarget_ = nullptr;  // held (bound) unless owned here
  // May be null. Draws then run without a depth test, and Clear refuses depth and stencil flags.
  Surface* depthStencil_ = nullptr;
  DeviceState state_{};
  // A running sum of the deltas given to CountResetBlocker. Whoever adds to it must later take the
  // same amount off, or it never returns to 0.
  int resetBlockers_ = 0;
  // DrawPrimitiveUP, and through it the indexed form, fails while this is false. Clear does not
  // look at it.
  bool inScene_ = false;
  Loss loss_ = Loss::kNone;
  bool lossForced_ = false;
  std::atomic<bool> forcedLossPending_{false};
  D3DGAMMARAMP gamma_ = {};
  // Rows are packed without padding, cursorWidth_ pixels each, whatever the source surface's pitch
  // was. Empty means no image has been set.
  std::vector<uint32_t> cursor_;
  // The hot spot lies inside the image, as SetCursorProperties checks. The position is unchecked
  // and may be negative or beyond the screen.
  int cursorWidth_ = 0, cursorHeight_ = 0, hotX_ = 0, hotY_ = 0, cursorX_ = 0, cursorY_ = 0;
  bool cursorVisible_ = false;
  // Triangles of the current draw, three vertices each. It is a member so that its storage is
  // reused from draw to draw; the contents mean nothing once DrawPrimitiveUP returns.
  std::vector<ScreenVertex> scratch_;
};

}  // namespace d3d9
