// Direct3D 9: the interfaces of a software device, in their published method order, with the
// published error codes. Methods the device does not provide return D3DERR_INVALIDCALL (noted
// per method below as "not provided").
#pragma once

#include "win_base.h"
#include "d3d9types.h"
#include "d3d9caps.h"

#define DIRECT3D_VERSION 0x0900
// Direct3DCreate9 compares its argument with this number and returns null on a mismatch, so
// callers should pass the macro and test the result before using it.
#define D3D_SDK_VERSION 32

// The D3DCREATE_ values are separate bits, ORed together into the BehaviorFlags of
// IDirect3D9::CreateDevice. The software, hardware and mixed vertex processing bits are
// alternatives: by Direct3D 9 rules a caller sets exactly one of the three.
#define D3DCREATE_FPU_PRESERVE 0x00000002L
#define D3DCREATE_MULTITHREADED 0x00000004L
#define D3DCREATE_PUREDEVICE 0x00000010L
#define D3DCREATE_SOFTWARE_VERTEXPROCESSING 0x00000020L
#define D3DCREATE_HARDWARE_VERTEXPROCESSING 0x00000040L
#define D3DCREATE_MIXED_VERTEXPROCESSING 0x00000080L
#define D3DCREATE_DISABLE_DRIVER_MANAGEMENT 0x00000100L
#define D3DCREATE_ADAPTERGROUP_DEVICE 0x00000200L
#define D3DCREATE_DISABLE_DRIVER_MANAGEMENT_EX 0x00000400L
#define D3DCREATE_NOWINDOWCHANGES 0x00000800L

// Adapters are numbered from 0 up to GetAdapterCount() - 1, so the default adapter is simply the
// first index.
#define D3DADAPTER_DEFAULT 0
// Each flag from here to D3DPRESENT_LINEAR_CONTENT belongs to a different call, which is why the
// values overlap: this one goes to GetAdapterIdentifier, D3DSGR_ to SetGammaRamp, D3DCURSOR_ to
// SetCursorPosition and D3DPRESENT_ to the swap chain's Present.
#define D3DENUM_WHQL_LEVEL 0x00000002L
#define D3DSGR_NO_CALIBRATION 0x00000000L
#define D3DSGR_CALIBRATE 0x00000001L
#define D3DCURSOR_IMMEDIATE_UPDATE 0x00000001L
// Only IDirect3DSwapChain9::Present has a dwFlags parameter to carry this; the device's own
// Present has none. With the flag set, a present that would have to wait answers
// D3DERR_WASSTILLDRAWING, and the caller tries again later.
#define D3DPRESENT_DONOTWAIT 0x00000001L
#define D3DPRESENT_LINEAR_CONTENT 0x00000002L

// The facility number that goes into bits 16 and up of each Direct3D result code. It keeps these
// codes apart from general Windows ones that happen to use the same low 16 bits.
#define _FACD3D 0x876
// Builds a failure code: severity 1 sets the top bit, the facility goes in the middle and the code
// in the low 16 bits. For D3DERR_INVALIDCALL, 2156 is 0x86C, which gives 0x80000000 | 0x08760000 |
// 0x086C = 0x8876086C, negative as an HRESULT, so FAILED() is true.
#define MAKE_D3DHRESULT(code) MAKE_HRESULT(1, _FACD3D, code)
// The same layout with severity 0, so the result is positive and SUCCEEDED() accepts it although
// it differs from D3D_OK.
#define MAKE_D3DSTATUS(code) MAKE_HRESULT(0, _FACD3D, code)

#define D3D_OK S_OK
// The numbers are decimal and have gaps (2079 is followed by 2081, 2083 to 2085 are absent).
// Programs compare these values and log them, so they must stay as they are and not be renumbered
// into a run.
#define D3DERR_WRONGTEXTUREFORMAT MAKE_D3DHRESULT(2072)
#define D3DERR_UNSUPPORTEDCOLOROPERATION MAKE_D3DHRESULT(2073)
#define D3DERR_UNSUPPORTEDCOLORARG MAKE_D3DHRESULT(2074)
#define D3DERR_UNSUPPORTEDALPHAOPERATION MAKE_D3DHRESULT(2075)
#define D3DERR_UNSUPPORTEDALPHAARG MAKE_D3DHRESULT(2076)
#define D3DERR_TOOMANYOPERATIONS MAKE_D3DHRESULT(2077)
#define D3DERR_CONFLICTINGTEXTUREFILTER MAKE_D3DHRESULT(2078)
#define D3DERR_UNSUPPORTEDFACTORVALUE MAKE_D3DHRESULT(2079)
#define D3DERR_CONFLICTINGRENDERSTATE MAKE_D3DHRESULT(2081)
#define D3DERR_UNSUPPORTEDTEXTUREFILTER MAKE_D3DHRESULT(2082)
#define D3DERR_CONFLICTINGTEXTUREPALETTE MAKE_D3DHRESULT(2086)
#define D3DERR_DRIVERINTERNALERROR MAKE_D3DHRESULT(2087)
#define D3DERR_NOTFOUND MAKE_D3DHRESULT(2150)
#define D3DERR_MOREDATA MAKE_D3DHRESULT(2151)
// Device lost and device not reset are two stages of one state. While TestCooperativeLevel reports
// D3DERR_DEVICELOST the caller can only wait; once it reports D3DERR_DEVICENOTRESET the caller may
// call Reset.
#define D3DERR_DEVICELOST MAKE_D3DHRESULT(2152)
#define D3DERR_DEVICENOTRESET MAKE_D3DHRESULT(2153)
#define D3DERR_NOTAVAILABLE MAKE_D3DHRESULT(2154)
// This code and D3DERR_WASSTILLDRAWING lie outside the 2072 to 2159 range of the others: 380 is
// 0x17C, giving 0x8876017C. A range check on the low word would therefore miss both.
#define D3DERR_OUTOFVIDEOMEMORY MAKE_D3DHRESULT(380)
#define D3DERR_INVALIDDEVICE MAKE_D3DHRESULT(2155)
#define D3DERR_INVALIDCALL MAKE_D3DHRESULT(2156)
#define D3DERR_DRIVERINVALIDCALL MAKE_D3DHRESULT(2157)
#define D3DERR_WASSTILLDRAWING MAKE_D3DHRESULT(540)
// A success code, not an error: 2159 is 0x86F, giving 0x0876086F. It means that the request is
// accepted but mipmaps will not be generated automatically. Code that tests for equality with
// D3D_OK would take it for a failure; SUCCEEDED() does not.
#define D3DOK_NOAUTOGEN MAKE_D3DSTATUS(2159)

// Interface identifiers for QueryInterface and GetContainer, which compare them by value, so a
// single changed digit makes a lookup fail. Being inline, they can be defined in a header that
// many source files include and still be one object in the program. Identifiers are given for the
// eight interfaces not marked as "not created by this device"; the marked ones have none.
inline const IID IID_IDirect3D9 = {0x81bdcbca, 0x64d4, 0x426d, {0xae, 0x8d, 0xad, 0x01, 0x47, 0xf4, 0x27, 0x5c}};
inline const IID IID_IDirect3DDevice9 = {0xd0223b96, 0xbf7a, 0x43fd, {0x92, 0xbd, 0xa4, 0x3b, 0x0d, 0x82, 0xb9, 0xeb}};
inline const IID IID_IDirect3DResource9 = {0x05eec05d, 0x8f7d, 0x4362, {0xb9, 0x99, 0xd1, 0xba, 0xf3, 0x57, 0xc7, 0x04}};
inline const IID IID_IDirect3DBaseTexture9 = {0x580ca87e, 0x1d3c, 0x4d54, {0x99, 0x1d, 0xb7, 0xd3, 0xe3, 0xc2, 0x98, 0xce}};
inline const IID IID_IDirect3DTexture9 = {0x85c31227, 0x3de5, 0x4f00, {0x9b, 0x3a, 0xf1, 0x1a, 0xc3, 0x8c, 0x18, 0xb5}};
inline const IID IID_IDirect3DSurface9 = {0x0cfbaf3a, 0x9ff6, 0x429a, {0x99, 0xb3, 0xa2, 0x79, 0x6a, 0xf8, 0xb8, 0x9b}};
inline const IID IID_IDirect3DSwapChain9 = {0x794950f2, 0xadfc, 0x458a, {0x90, 0x5e, 0x10, 0xa1, 0x0b, 0x0b, 0x50, 0x3b}};
inline const IID IID_IDirect3DStateBlock9 = {0xb07c4fe5, 0x310d, 0x4ba8, {0xa2, 0x3c, 0x4f, 0x0f, 0x20, 0x6f, 0x21, 0x8b}};

// The interfaces refer to each other: a resource returns its device, and the device takes surfaces
// and textures. The device therefore has to be declared by name before the resources are defined.
struct IDirect3D9;
struct IDirect3DDevice9;
struct IDirect3DSurface9;
struct IDirect3DSwapChain9;

// Base of surfaces, textures and buffers. The order of the virtual methods is the binary contract:
// IUnknown takes the first three table slots, GetDevice is the fourth and GetType the eleventh,
// and derived interfaces continue from there. Adding, removing or moving a method shifts the ones
// after it, and code built with the earlier order would then call the wrong method.
struct IDirect3DResource9 : public IUnknown {
  // As usual in COM, an interface handed out through a pointer parameter carries its own
  // reference, and the caller must Release it. Forgetting this keeps the whole device alive, not
  // just the resource.
  virtual HRESULT GetDevice(IDirect3DDevice9** ppDevice) = 0;
  virtual HRESULT SetPrivateData(REFGUID refguid, const void* pData, DWORD SizeOfData, DWORD Flags) = 0;
  // pSizeOfData works both ways: the caller puts in the size of its buffer and gets back the size
  // of the data. A buffer that is too small yields D3DERR_MOREDATA, and a GUID with nothing stored
  // under it yields D3DERR_NOTFOUND.
  virtual HRESULT GetPrivateData(REFGUID refguid, void* pData, DWORD* pSizeOfData) = 0;
  virtual HRESULT FreePrivateData(REFGUID refguid) = 0;
  // Returns the previous priority instead of a result code, so a 0 here is an old value and says
  // nothing about success.
  virtual DWORD SetPriority(DWORD PriorityNew) = 0;
  virtual DWORD GetPriority() = 0;
  virtual void PreLoad() = 0;
  // Tells which derived interface a plain resource pointer really is, so that a caller can choose
  // the matching cast.
  virtual D3DRESOURCETYPE GetType() = 0;
};

struct IDirect3DSurface9 : public IDirect3DResource9 {
  // A surface may be a level of a texture, a buffer of a swap chain or stand alone, so the caller
  // names the interface it expects in riid. If the container does not support it, the call fails
  // and the caller can ask for another one.
  virtual HRESULT GetContainer(REFIID riid, void** ppContainer) = 0;
  virtual HRESULT GetDesc(D3DSURFACE_DESC* pDesc) = 0;
  // A null pRect locks the whole surface. Rows must be stepped by the returned Pitch, in bytes,
  // not by width times pixel size: a row of 100 four-byte pixels holds 400 bytes of data, but
  // Pitch may be larger. The pointer is valid only until UnlockRect.
  virtual HRESULT LockRect(D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags) = 0;
  virtual HRESULT UnlockRect() = 0;
  // As this call and ReleaseDC return D3DERR_INVALIDCALL, GDI cannot draw straight onto a surface;
  // pixels have to be copied in through LockRect.
  virtual HRESULT GetDC(HDC* phdc) = 0;     // not provided
  virtual HRESULT ReleaseDC(HDC hdc) = 0;   // not provided
};

// Derives from IUnknown and not from IDirect3DResource9, so it repeats the device and private data
// methods itself and cannot be passed where a resource is expected. It is declared because
// IDirect3DVolumeTexture9::GetVolumeLevel names it.
struct IDirect3DVolume9 : public IUnknown {  // not created by this device
  virtual HRESULT GetDevice(IDirect3DDevice9** ppDevice) = 0;
  virtual HRESULT SetPrivateData(REFGUID refguid, const void* pData, DWORD SizeOfData, DWORD Flags) = 0;
  virtual HRESULT GetPrivateData(REFGUID refguid, void* pData, DWORD* pSizeOfData) = 0;
  virtual HRESULT FreePrivateData(REFGUID refguid) = 0;
  virtual HRESULT GetContainer(REFIID riid, void** ppContainer) = 0;
  virtual HRESULT GetDesc(D3DVOLUME_DESC* pDesc) = 0;
  virtual HRESULT LockBox(D3DLOCKED_BOX* pLockedVolume, const D3DBOX* pBox, DWORD Flags) = 0;
  virtual HRESULT UnlockBox() = 0;
};

// Common part of the three texture kinds and the type that SetTexture and GetTexture work with.
// Its methods follow those of the resource, so the first method of a derived texture comes after
// GenerateMipSubLevels in the table.
struct IDirect3DBaseTexture9 : public IDirect3DResource9 {
  // Returns the previous value, not a result code. The number is the index of the most detailed
  // level that may be used, so 0 means full detail and larger values mean smaller images.
  virtual DWORD SetLOD(DWORD LODNew) = 0;
  virtual DWORD GetLOD() = 0;
  virtual DWORD GetLevelCount() = 0;
  virtual HRESULT SetAutoGenFilterType(D3DTEXTUREFILTERTYPE FilterType) = 0;
  virtual D3DTEXTUREFILTERTYPE GetAutoGenFilterType() = 0;
  virtual void GenerateMipSubLevels() = 0;
};

struct IDirect3DTexture9 : public IDirect3DBaseTexture9 {
  virtual HRESULT GetLevelDesc(UINT Level, D3DSURFACE_DESC* pDesc) = 0;
  // The returned surface shares the pixels of that texture level, so writes through either are
  // seen by both. Level runs from 0 to GetLevelCount() - 1, and the caller releases the surface.
  virtual HRESULT GetSurfaceLevel(UINT Level, IDirect3DSurface9** ppSurfaceLevel) = 0;
  // Same rules as for a surface, but for one level at a time: each locked level needs its own
  // UnlockRect with the same Level.
  virtual HRESULT LockRect(UINT Level, D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags) = 0;
  virtual HRESULT UnlockRect(UINT Level) = 0;
  // The rectangle is in the coordinates of level 0, the largest image; null marks the whole
  // texture as changed.
  virtual HRESULT AddDirtyRect(const RECT* pDirtyRect) = 0;
};

struct IDirect3DVolumeTexture9 : public IDirect3DBaseTexture9 {  // not created by this device
  virtual HRESULT GetLevelDesc(UINT Level, D3DVOLUME_DESC* pDesc) = 0;
  virtual HRESULT GetVolumeLevel(UINT Level, IDirect3DVolume9** ppVolumeLevel) = 0;
  virtual HRESULT LockBox(UINT Level, D3DLOCKED_BOX* pLockedVolume, const D3DBOX* pBox, DWORD Flags) = 0;
  virtual HRESULT UnlockBox(UINT Level) = 0;
  virtual HRESULT AddDirtyBox(const D3DBOX* pDirtyBox) = 0;
};

struct IDirect3DCubeTexture9 : public IDirect3DBaseTexture9 {  // not created by this device
  virtual HRESULT GetLevelDesc(UINT Level, D3DSURFACE_DESC* pDesc) = 0;
  virtual HRESULT GetCubeMapSurface(D3DCUBEMAP_FACES FaceType, UINT Level, IDirect3DSurface9** ppCubeMapSurface) = 0;
  virtual HRESULT LockRect(D3DCUBEMAP_FACES FaceType, UINT Level, D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags) = 0;
  virtual HRESULT UnlockRect(D3DCUBEMAP_FACES FaceType, UINT Level) = 0;
  virtual HRESULT AddDirtyRect(D3DCUBEMAP_FACES FaceType, const RECT* pDirtyRect) = 0;
};

// Declared although the device creates none, because signatures in IDirect3DDevice9 such as
// SetStreamSource name it. Vertices reach this device through the DrawPrimitiveUP and
// DrawIndexedPrimitiveUP calls, which read the caller's own memory.
struct IDirect3DVertexBuffer9 : public IDirect3DResource9 {  // not created by this device
  virtual HRESULT Lock(UINT OffsetToLock, UINT SizeToLock, void** ppbData, DWORD Flags) = 0;
  virtual HRESULT Unlock() = 0;
  virtual HRESULT GetDesc(D3DVERTEXBUFFER_DESC* pDesc) = 0;
};

struct IDirect3DIndexBuffer9 : public IDirect3DResource9 {  // not created by this device
  virtual HRESULT Lock(UINT OffsetToLock, UINT SizeToLock, void** ppbData, DWORD Flags) = 0;
  virtual HRESULT Unlock() = 0;
  virtual HRESULT GetDesc(D3DINDEXBUFFER_DESC* pDesc) = 0;
};

struct IDirect3DVertexDeclaration9 : public IUnknown {  // not created by this device
  virtual HRESULT GetDevice(IDirect3DDevice9** ppDevice) = 0;
  virtual HRESULT GetDeclaration(D3DVERTEXELEMENT9* pElement, UINT* pNumElements) = 0;
};

struct IDirect3DVertexShader9 : public IUnknown {  // not created by this device
  virtual HRESULT GetDevice(IDirect3DDevice9** ppDevice) = 0;
  virtual HRESULT GetFunction(void* pData, UINT* pSizeOfData) = 0;
};

struct IDirect3DPixelShader9 : public IUnknown {  // not created by this device
  virtual HRESULT GetDevice(IDirect3DDevice9** ppDevice) = 0;
  virtual HRESULT GetFunction(void* pData, UINT* pSizeOfData) = 0;
};

struct IDirect3DQuery9 : public IUnknown {  // not created by this device
  virtual HRESULT GetDevice(IDirect3DDevice9** ppDevice) = 0;
  virtual D3DQUERYTYPE GetType() = 0;
  virtual DWORD GetDataSize() = 0;
  virtual HRESULT Issue(DWORD dwIssueFlags) = 0;
  virtual HRESULT GetData(void* pData, DWORD dwSize, DWORD dwGetDataFlags) = 0;
};

// A saved set of device states. BeginStateBlock and EndStateBlock are not provided, so
// CreateStateBlock is the one way to get such an object.
struct IDirect3DStateBlock9 : public IUnknown {
  virtual HRESULT GetDevice(IDirect3DDevice9** ppDevice) = 0;
  // Overwrites the saved values with the device's current ones, for the same set of states; Apply
  // goes the other way and writes the saved values to the device. Mixing up the two loses the
  // saved state.
  virtual HRESULT Capture() = 0;
  virtual HRESULT Apply() = 0;
};

// Owns the back buffers shown in one window. The device's methods with an iSwapChain parameter
// reach the same functions by index, while here the object itself selects the chain.
struct IDirect3DSwapChain9 : public IUnknown {
  virtual HRESULT Present(const RECT* pSourceRect, const RECT* pDestRect, HWND hDestWindowOverride,
                          const RGNDATA* pDirtyRegion, DWORD dwFlags) = 0;
  virtual HRESULT GetFrontBufferData(IDirect3DSurface9* pDestSurface) = 0;
  // iBackBuffer counts from 0. The returned surface holds a reference that must be released before
  // the device is reset, or Reset fails.
  virtual HRESULT GetBackBuffer(UINT iBackBuffer, D3DBACKBUFFER_TYPE Type, IDirect3DSurface9** ppBackBuffer) = 0;
  virtual HRESULT GetRasterStatus(D3DRASTER_STATUS* pRasterStatus) = 0;
  virtual HRESULT GetDisplayMode(D3DDISPLAYMODE* pMode) = 0;
  virtual HRESULT GetDevice(IDirect3DDevice9** ppDevice) = 0;
  virtual HRESULT GetPresentParameters(D3DPRESENT_PARAMETERS* pPresentationParameters) = 0;
};

// The starting object, obtained from Direct3DCreate9: a caller queries adapters, modes and formats
// here and then calls CreateDevice. Method order matters here as in the other interfaces;
// CreateDevice, for example, is the 17th table entry counting IUnknown's three.
struct IDirect3D9 : public IUnknown {
  virtual HRESULT RegisterSoftwareDevice(void* pInitializeFunction) = 0;  // not provided
  virtual UINT GetAdapterCount() = 0;
  virtual HRESULT GetAdapterIdentifier(UINT Adapter, DWORD Flags, D3DADAPTER_IDENTIFIER9* pIdentifier) = 0;
  virtual UINT GetAdapterModeCount(UINT Adapter, D3DFORMAT Format) = 0;
  // Mode runs from 0 to GetAdapterModeCount() - 1, with the count taken for the same adapter and
  // format; a count for another format does not fit this list.
  virtual HRESULT EnumAdapterModes(UINT Adapter, D3DFORMAT Format, UINT Mode, D3DDISPLAYMODE* pMode) = 0;
  virtual HRESULT GetAdapterDisplayMode(UINT Adapter, D3DDISPLAYMODE* pMode) = 0;
  virtual HRESULT CheckDeviceType(UINT Adapter, D3DDEVTYPE DevType, D3DFORMAT AdapterFormat,
                                  D3DFORMAT BackBufferFormat, BOOL bWindowed) = 0;
  // Asks whether a format can be used for a given resource type and usage. D3DERR_NOTAVAILABLE is
  // the ordinary "no", and D3DOK_NOAUTOGEN is a "yes" without automatic mipmaps, so test with
  // SUCCEEDED().
  virtual HRESULT CheckDeviceFormat(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT AdapterFormat, DWORD Usage,
                                    D3DRESOURCETYPE RType, D3DFORMAT CheckFormat) = 0;
  // pQualityLevels receives a count, so the highest quality that may later be passed to a create
  // call is one less: a count of 1 allows only quality 0.
  virtual HRESULT CheckDeviceMultiSampleType(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT SurfaceFormat,
                                             BOOL Windowed, D3DMULTISAMPLE_TYPE MultiSampleType,
                                             DWORD* pQualityLevels) = 0;
  virtual HRESULT CheckDepthStencilMatch(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT AdapterFormat,
                                         D3DFORMAT RenderTargetFormat, D3DFORMAT DepthStencilFormat) = 0;
  virtual HRESULT CheckDeviceFormatConversion(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT SourceFormat,
                                              D3DFORMAT TargetFormat) = 0;
  virtual HRESULT GetDeviceCaps(UINT Adapter, D3DDEVTYPE DeviceType, D3DCAPS9* pCaps) = 0;
  virtual HMONITOR GetAdapterMonitor(UINT Adapter) = 0;
  // pPresentationParameters is read and also written: sizes or a format left for the device to
  // choose come back filled in, so it cannot be a constant and should not be assumed unchanged.
  virtual HRESULT CreateDevice(UINT Adapter, D3DDEVTYPE DeviceType, HWND hFocusWindow, DWORD BehaviorFlags,
                               D3DPRESENT_PARAMETERS* pPresentationParameters,
                               IDirect3DDevice9** ppReturnedDeviceInterface) = 0;
};

// The rendering device. With no shaders, vertex buffers or index buffers provided, drawing is
// fixed function: the caller sets transforms, lights, material, textures and states, names the
// vertex layout with SetFVF and draws from its own memory. The unprovided methods stay in their
// places because each holds a slot in the method table; removing one would break the calls to
// those after it.
struct IDirect3DDevice9 : public IUnknown {
  // The call to poll after a failed Present: D3D_OK means drawing can go on, D3DERR_DEVICELOST
  // means wait, D3DERR_DEVICENOTRESET means call Reset.
  virtual HRESULT TestCooperativeLevel() = 0;
  virtual UINT GetAvailableTextureMem() = 0;
  virtual HRESULT EvictManagedResources() = 0;
  virtual HRESULT GetDirect3D(IDirect3D9** ppD3D9) = 0;
  virtual HRESULT GetDeviceCaps(D3DCAPS9* pCaps) = 0;
  virtual HRESULT GetDisplayMode(UINT iSwapChain, D3DDISPLAYMODE* pMode) = 0;
  virtual HRESULT GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* pParameters) = 0;
  virtual HRESULT SetCursorProperties(UINT XHotSpot, UINT YHotSpot, IDirect3DSurface9* pCursorBitmap) = 0;
  virtual void SetCursorPosition(int X, int Y, DWORD Flags) = 0;
  // Returns whether the cursor was shown before the call, not whether the call worked.
  virtual BOOL ShowCursor(BOOL bShow) = 0;
  virtual HRESULT CreateAdditionalSwapChain(D3DPRESENT_PARAMETERS* pPresentationParameters,
                                            IDirect3DSwapChain9** pSwapChain) = 0;
  // Index 0 is the chain created together with the device; those from CreateAdditionalSwapChain
  // are not counted here by the Direct3D 9 rules and are reached through their own pointer.
  virtual HRESULT GetSwapChain(UINT iSwapChain, IDirect3DSwapChain9** pSwapChain) = 0;
  virtual UINT GetNumberOfSwapChains() = 0;
  // Before the call, the application must release what it holds in the default pool, including
  // back buffer references and additional swap chains. Afterwards render states, transforms and
  // textures are back at their defaults and must be set again.
  virtual HRESULT Reset(D3DPRESENT_PARAMETERS* pPresentationParameters) = 0;
  virtual HRESULT Present(const RECT* pSourceRect, const RECT* pDestRect, HWND hDestWindowOverride,
                          const RGNDATA* pDirtyRegion) = 0;
  virtual HRESULT GetBackBuffer(UINT iSwapChain, UINT iBackBuffer, D3DBACKBUFFER_TYPE Type,
                                IDirect3DSurface9** ppBackBuffer) = 0;
  virtual HRESULT GetRasterStatus(UINT iSwapChain, D3DRASTER_STATUS* pRasterStatus) = 0;
  virtual HRESULT SetDialogBoxMode(BOOL bEnableDialogs) = 0;
  virtual void SetGammaRamp(UINT iSwapChain, DWORD Flags, const D3DGAMMARAMP* pRamp) = 0;
  virtual void GetGammaRamp(UINT iSwapChain, D3DGAMMARAMP* pRamp) = 0;
  // Levels counts the mipmap images, and 0 asks for the full chain down to 1x1: a 256x64 texture
  // then gets 9 levels, since 256 is halved eight times to reach 1 and the shorter side stays at 1
  // once it gets there.
  virtual HRESULT CreateTexture(UINT Width, UINT Height, UINT Levels, DWORD Usage, D3DFORMAT Format,
                                D3DPOOL Pool, IDirect3DTexture9** ppTexture, HANDLE* pSharedHandle) = 0;
  virtual HRESULT CreateVolumeTexture(UINT Width, UINT Height, UINT Depth, UINT Levels, DWORD Usage,
                                      D3DFORMAT Format, D3DPOOL Pool, IDirect3DVolumeTexture9** ppVolumeTexture,
                                      HANDLE* pSharedHandle) = 0;  // not provided
  virtual HRESULT CreateCubeTexture(UINT EdgeLength, UINT Levels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                                    IDirect3DCubeTexture9** ppCubeTexture, HANDLE* pSharedHandle) = 0;  // not provided
  virtual HRESULT CreateVertexBuffer(UINT Length, DWORD Usage, DWORD FVF, D3DPOOL Pool,
                                     IDirect3DVertexBuffer9** ppVertexBuffer, HANDLE* pSharedHandle) = 0;  // not provided
  virtual HRESULT CreateIndexBuffer(UINT Length, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                                    IDirect3DIndexBuffer9** ppIndexBuffer, HANDLE* pSharedHandle) = 0;  // not provided
  virtual HRESULT CreateRenderTarget(UINT Width, UINT Height, D3DFORMAT Format, D3DMULTISAMPLE_TYPE MultiSample,
                                     DWORD MultisampleQuality, BOOL Lockable, IDirect3DSurface9** ppSurface,
                                     HANDLE* pSharedHandle) = 0;
  virtual HRESULT CreateDepthStencilSurface(UINT Width, UINT Height, D3DFORMAT Format,
                                            D3DMULTISAMPLE_TYPE MultiSample, DWORD MultisampleQuality,
                                            BOOL Discard, IDirect3DSurface9** ppSurface, HANDLE* pSharedHandle) = 0;
  virtual HRESULT UpdateSurface(IDirect3DSurface9* pSourceSurface, const RECT* pSourceRect,
                                IDirect3DSurface9* pDestinationSurface, const POINT* pDestPoint) = 0;  // not provided
  virtual HRESULT UpdateTexture(IDirect3DBaseTexture9* pSourceTexture,
                                IDirect3DBaseTexture9* pDestinationTexture) = 0;  // not provided
  // Copies a render target to memory the processor can read. The destination has to be a system
  // memory surface, as CreateOffscreenPlainSurface makes, of the same size and format, because the
  // call neither scales nor converts.
  virtual HRESULT GetRenderTargetData(IDirect3DSurface9* pRenderTarget, IDirect3DSurface9* pDestSurface) = 0;
  virtual HRESULT GetFrontBufferData(UINT iSwapChain, IDirect3DSurface9* pDestSurface) = 0;  // not provided
  virtual HRESULT StretchRect(IDirect3DSurface9* pSourceSurface, const RECT* pSourceRect,
                              IDirect3DSurface9* pDestSurface, const RECT* pDestRect,
                              D3DTEXTUREFILTERTYPE Filter) = 0;  // not provided
  // Fills pixels directly, without the viewport, depth test or blending; a null pRect means the
  // whole surface.
  virtual HRESULT ColorFill(IDirect3DSurface9* pSurface, const RECT* pRect, D3DCOLOR color) = 0;
  virtual HRESULT CreateOffscreenPlainSurface(UINT Width, UINT Height, D3DFORMAT Format, D3DPOOL Pool,
                                              IDirect3DSurface9** ppSurface, HANDLE* pSharedHandle) = 0;
  // Setting target 0 also resets the viewport to the full size of the new surface, so a custom
  // viewport must be set after this call, not before. Target 0 cannot be null.
  virtual HRESULT SetRenderTarget(DWORD RenderTargetIndex, IDirect3DSurface9* pRenderTarget) = 0;
  virtual HRESULT GetRenderTarget(DWORD RenderTargetIndex, IDirect3DSurface9** ppRenderTarget) = 0;
  virtual HRESULT SetDepthStencilSurface(IDirect3DSurface9* pNewZStencil) = 0;
  virtual HRESULT GetDepthStencilSurface(IDirect3DSurface9** ppZStencilSurface) = 0;
  // Draw calls belong between BeginScene and EndScene. The pairs do not nest: a second BeginScene
  // without an EndScene fails, as does an EndScene without an open scene.
  virtual HRESULT BeginScene() = 0;
  virtual HRESULT EndScene() = 0;
  // With Count 0 and null pRects the whole viewport is cleared, not the whole target, so a small
  // viewport leaves the rest untouched. Flags selects colour, depth and stencil; asking for depth
  // or stencil with no such surface attached makes the call fail.
  virtual HRESULT Clear(DWORD Count, const D3DRECT* pRects, DWORD Flags, D3DCOLOR Color, float Z,
                        DWORD Stencil) = 0;
  virtual HRESULT SetTransform(D3DTRANSFORMSTATETYPE State, const D3DMATRIX* pMatrix) = 0;
  virtual HRESULT GetTransform(D3DTRANSFORMSTATETYPE State, D3DMATRIX* pMatrix) = 0;
  // The new matrix is pMatrix times the current one. As Direct3D multiplies row vectors from the
  // left, pMatrix is applied to the vertices first and the earlier transform after it.
  virtual HRESULT MultiplyTransform(D3DTRANSFORMSTATETYPE State, const D3DMATRIX* pMatrix) = 0;
  virtual HRESULT SetViewport(const D3DVIEWPORT9* pViewport) = 0;
  virtual HRESULT GetViewport(D3DVIEWPORT9* pViewport) = 0;
  virtual HRESULT SetMaterial(const D3DMATERIAL9* pMaterial) = 0;
  virtual HRESULT GetMaterial(D3DMATERIAL9* pMaterial) = 0;
  virtual HRESULT SetLight(DWORD Index, const D3DLIGHT9* pLight) = 0;
  virtual HRESULT GetLight(DWORD Index, D3DLIGHT9* pLight) = 0;
  // A light set with SetLight stays dark until it is enabled here. Enabling an index that was not
  // set creates a default light there.
  virtual HRESULT LightEnable(DWORD Index, BOOL Enable) = 0;
  virtual HRESULT GetLightEnable(DWORD Index, BOOL* pEnable) = 0;
  virtual HRESULT SetClipPlane(DWORD Index, const float* pPlane) = 0;  // not provided
  virtual HRESULT GetClipPlane(DWORD Index, float* pPlane) = 0;        // not provided
  // Every state travels as a DWORD, so states holding a float take its bit pattern, not a
  // converted number: 1.0f must be passed as 0x3F800000, while a plain cast would pass 1.
  virtual HRESULT SetRenderState(D3DRENDERSTATETYPE State, DWORD Value) = 0;
  virtual HRESULT GetRenderState(D3DRENDERSTATETYPE State, DWORD* pValue) = 0;
  // The new block already holds the states current at this moment, so Capture is needed only to
  // refresh it later.
  virtual HRESULT CreateStateBlock(D3DSTATEBLOCKTYPE Type, IDirect3DStateBlock9** ppSB) = 0;
  virtual HRESULT BeginStateBlock() = 0;                              // not provided
  virtual HRESULT EndStateBlock(IDirect3DStateBlock9** ppSB) = 0;     // not provided
  virtual HRESULT SetClipStatus(const D3DCLIPSTATUS9* pClipStatus) = 0;  // not provided
  virtual HRESULT GetClipStatus(D3DCLIPSTATUS9* pClipStatus) = 0;        // not provided
  virtual HRESULT GetTexture(DWORD Stage, IDirect3DBaseTexture9** ppTexture) = 0;
  // The device keeps a reference to a bound texture, so a caller's Release does not free it until
  // another texture or null is set for that stage.
  virtual HRESULT SetTexture(DWORD Stage, IDirect3DBaseTexture9* pTexture) = 0;
  virtual HRESULT GetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD* pValue) = 0;
  virtual HRESULT SetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD Value) = 0;
  virtual HRESULT GetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD* pValue) = 0;
  // Filtering and addressing are sampler states in Direct3D 9, while the way colours are combined
  // is a texture stage state; the two have separate enumerations and setters.
  virtual HRESULT SetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD Value) = 0;
  virtual HRESULT ValidateDevice(DWORD* pNumPasses) = 0;
  virtual HRESULT SetPaletteEntries(UINT PaletteNumber, const PALETTEENTRY* pEntries) = 0;  // not provided
  virtual HRESULT GetPaletteEntries(UINT PaletteNumber, PALETTEENTRY* pEntries) = 0;        // not provided
  virtual HRESULT SetCurrentTexturePalette(UINT PaletteNumber) = 0;                          // not provided
  virtual HRESULT GetCurrentTexturePalette(UINT* PaletteNumber) = 0;                         // not provided
  // The rectangle has an effect only while the scissor test render state is on, so it can be set
  // beforehand without changing what is drawn.
  virtual HRESULT SetScissorRect(const RECT* pRect) = 0;
  virtual HRESULT GetScissorRect(RECT* pRect) = 0;
  virtual HRESULT SetSoftwareVertexProcessing(BOOL bSoftware) = 0;
  virtual BOOL GetSoftwareVertexProcessing() = 0;
  virtual HRESULT SetNPatchMode(float nSegments) = 0;  // not provided
  // Returns a float and so cannot carry an error code, unlike its setter.
  virtual float GetNPatchMode() = 0;
  virtual HRESULT DrawPrimitive(D3DPRIMITIVETYPE PrimitiveType, UINT StartVertex, UINT PrimitiveCount) = 0;  // not provided
  virtual HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE Type, INT BaseVertexIndex, UINT MinVertexIndex,
                                       UINT NumVertices, UINT startIndex, UINT primCount) = 0;  // not provided
  // PrimitiveCount counts primitives, not vertices: two triangles need 6 vertices as a list but 4
  // as a strip. That many vertices, at VertexStreamZeroStride bytes each, must be readable at the
  // pointer, with the layout given by SetFVF.
  virtual HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE PrimitiveType, UINT PrimitiveCount,
                                  const void* pVertexStreamZeroData, UINT VertexStreamZeroStride) = 0;
  // Indices count from the start of the vertex data, not from MinVertexIndex, which with
  // NumVertices only states the range used: for indices 4 to 7 pass 4 and 4. IndexDataFormat tells
  // whether an index is 16 or 32 bits wide, and a wrong value misreads the whole array.
  virtual HRESULT DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE PrimitiveType, UINT MinVertexIndex, UINT NumVertices,
                                         UINT PrimitiveCount, const void* pIndexData, D3DFORMAT IndexDataFormat,
                                         const void* pVertexStreamZeroData, UINT VertexStreamZeroStride) = 0;
  virtual HRESULT ProcessVertices(UINT SrcStartIndex, UINT DestIndex, UINT VertexCount,
                                  IDirect3DVertexBuffer9* pDestBuffer, IDirect3DVertexDeclaration9* pVertexDecl,
                                  DWORD Flags) = 0;  // not provided
  virtual HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* pVertexElements,
                                          IDirect3DVertexDeclaration9** ppDecl) = 0;  // not provided
  // As only null is accepted, the vertex layout comes from SetFVF alone.
  virtual HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9* pDecl) = 0;  // null only
  virtual HRESULT GetVertexDeclaration(IDirect3DVertexDeclaration9** ppDecl) = 0;
  virtual HRESULT SetFVF(DWORD FVF) = 0;
  virtual HRESULT GetFVF(DWORD* pFVF) = 0;
  virtual HRESULT CreateVertexShader(const DWORD* pFunction, IDirect3DVertexShader9** ppShader) = 0;  // not provided
  // Null is accepted so that code which switches back to the fixed pipeline between draws keeps
  // working; SetPixelShader follows the same rule.
  virtual HRESULT SetVertexShader(IDirect3DVertexShader9* pShader) = 0;  // null (fixed function) only
  virtual HRESULT GetVertexShader(IDirect3DVertexShader9** ppShader) = 0;
  virtual HRESULT SetVertexShaderConstantF(UINT StartRegister, const float* pConstantData, UINT Vector4fCount) = 0;  // not provided
  virtual HRESULT GetVertexShaderConstantF(UINT StartRegister, float* pConstantData, UINT Vector4fCount) = 0;  // not provided
  virtual HRESULT SetVertexShaderConstantI(UINT StartRegister, const int* pConstantData, UINT Vector4iCount) = 0;  // not provided
  virtual HRESULT GetVertexShaderConstantI(UINT StartRegister, int* pConstantData, UINT Vector4iCount) = 0;  // not provided
  virtual HRESULT SetVertexShaderConstantB(UINT StartRegister, const BOOL* pConstantData, UINT BoolCount) = 0;  // not provided
  virtual HRESULT GetVertexShaderConstantB(UINT StartRegister, BOOL* pConstantData, UINT BoolCount) = 0;  // not provided
  virtual HRESULT SetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer9* pStreamData, UINT OffsetInBytes,
                                  UINT Stride) = 0;  // not provided
  virtual HRESULT GetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer9** ppStreamData, UINT* pOffsetInBytes,
                                  UINT* pStride) = 0;  // not provided
  virtual HRESULT SetStreamSourceFreq(UINT StreamNumber, UINT Setting) = 0;  // not provided
  virtual HRESULT GetStreamSourceFreq(UINT StreamNumber, UINT* pSetting) = 0;  // not provided
  virtual HRESULT SetIndices(IDirect3DIndexBuffer9* pIndexData) = 0;  // not provided
  virtual HRESULT GetIndices(IDirect3DIndexBuffer9** ppIndexData) = 0;  // not provided
  virtual HRESULT CreatePixelShader(const DWORD* pFunction, IDirect3DPixelShader9** ppShader) = 0;  // not provided
  virtual HRESULT SetPixelShader(IDirect3DPixelShader9* pShader) = 0;  // null (fixed function) only
  virtual HRESULT GetPixelShader(IDirect3DPixelShader9** ppShader) = 0;
  virtual HRESULT SetPixelShaderConstantF(UINT StartRegister, const float* pConstantData, UINT Vector4fCount) = 0;  // not provided
  virtual HRESULT GetPixelShaderConstantF(UINT StartRegister, float* pConstantData, UINT Vector4fCount) = 0;  // not provided
  virtual HRESULT SetPixelShaderConstantI(UINT StartRegister, const int* pConstantData, UINT Vector4iCount) = 0;  // not provided
  virtual HRESULT GetPixelShaderConstantI(UINT StartRegister, int* pConstantData, UINT Vector4iCount) = 0;  // not provided
  virtual HRESULT SetPixelShaderConstantB(UINT StartRegister, const BOOL* pConstantData, UINT BoolCount) = 0;  // not provided
  virtual HRESULT GetPixelShaderConstantB(UINT StartRegister, BOOL* pConstantData, UINT BoolCount) = 0;  // not provided
  virtual HRESULT DrawRectPatch(UINT Handle, const float* pNumSegs, const D3DRECTPATCH_INFO* pRectPatchInfo) = 0;  // not provided
  virtual HRESULT DrawTriPatch(UINT Handle, const float* pNumSegs, const D3DTRIPATCH_INFO* pTriPatchInfo) = 0;  // not provided
  virtual HRESULT DeletePatch(UINT Handle) = 0;  // not provided
  virtual HRESULT CreateQuery(D3DQUERYTYPE Type, IDirect3DQuery9** ppQuery) = 0;  // not provided
};

// Pointer aliases under the names that Direct3D programs customarily use. They add no ownership: a
// variable of such a type still needs its own Release.
typedef IDirect3D9* LPDIRECT3D9;
typedef IDirect3DDevice9* LPDIRECT3DDEVICE9;
typedef IDirect3DSwapChain9* LPDIRECT3DSWAPCHAIN9;
typedef IDirect3DSurface9* LPDIRECT3DSURFACE9;
typedef IDirect3DTexture9* LPDIRECT3DTEXTURE9;
typedef IDirect3DBaseTexture9* LPDIRECT3DBASETEXTURE9;
typedef IDirect3DResource9* LPDIRECT3DRESOURCE9;
typedef IDirect3DStateBlock9* LPDIRECT3DSTATEBLOCK9;
typedef IDirect3DVertexBuffer9* LPDIRECT3DVERTEXBUFFER9;
typedef IDirect3DIndexBuffer9* LPDIRECT3DINDEXBUFFER9;
typedef IDirect3DCubeTexture9* LPDIRECT3DCUBETEXTURE9;
typedef IDirect3DVolumeTexture9* LPDIRECT3DVOLUMETEXTURE9;
typedef IDirect3DVertexShader9* LPDIRECT3DVERTEXSHADER9;
typedef IDirect3DPixelShader9* LPDIRECT3DPIXELSHADER9;
typedef IDirect3DVertexDeclaration9* LPDIRECT3DVERTEXDECLARATION9;
typedef IDirect3DQuery9* LPDIRECT3DQUERY9;

// The device's entry point: an IDirect3D9 for SDK version 32 (D3D_SDK_VERSION), null for any other
// version. Also exported by the built-in module "d3d9.dll".
extern "C" IDirect3D9* WINAPI Direct3DCreate9(UINT SDKVersion);

// Performance markers: accepted and ignored, as without a profiler attached.
extern "C" int WINAPI D3DPERF_BeginEvent(D3DCOLOR col, LPCWSTR wszName);   // returns the new nesting depth
// The -1 for an unmatched call keeps it apart from 0, the normal answer when the outermost event
// has just been closed.
extern "C" int WINAPI D3DPERF_EndEvent();                                  // returns the nesting depth left, -1 if none open
extern "C" void WINAPI D3DPERF_SetMarker(D3DCOLOR col, LPCWSTR wszName);
extern "C" void WINAPI D3DPERF_SetRegion(D3DCOLOR col, LPCWSTR wszName);
// FALSE tells a program that repeats a frame for a profiler that it need not do so, and such a
// loop ends after one pass.
extern "C" BOOL WINAPI D3DPERF_QueryRepeatFrame();                         // always FALSE
extern "C" void WINAPI D3DPERF_SetOptions(DWORD dwOptions);
extern "C" DWORD WINAPI D3DPERF_GetStatus();                                // always 0: no profiler
