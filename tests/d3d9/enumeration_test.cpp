// Adapters, modes, checks and caps as a test's machine sets them, and the module's exports.
#include "device_fixture.h"
#include "kernel/module_table.h"

using namespace d3d9test;
using namespace platform::testing;

namespace {

// Uses the address of a static int as a handle, so an index gives the same non-null value
// throughout the run and different indices give different ones. The handle is only good for
// comparing, and i must stay within 0 to 3.
HMONITOR FakeMonitor(int i) {
  static int slots[4];
  return reinterpret_cast<HMONITOR>(&slots[i]);
}

// The first adapter states its monitor and modes, while the second leaves both out, so the tests
// see stated values beside filled-in ones. The machine is returned by value: a test can change its
// own copy and pass that to SetMachine.
TestMachine TwoAdapters() {
  TestMachine m;
  TestAdapter a;
  a.description = "First Adapter";
  a.deviceName = "\\\\.\\DISPLAY1";
  a.monitor = FakeMonitor(0);
  a.desktopMode = {1024, 768, 60, D3DFMT_X8R8G8B8};
  // The order here is not the order expected back: 1024 comes before 640 and 75 Hz before 60, so
  // ModesPerFormatSorted would fail if modes were returned as listed.
  a.modes = {{1024, 768, 60, D3DFMT_X8R8G8B8}, {640, 480, 75, D3DFMT_X8R8G8B8}, {640, 480, 60, D3DFMT_X8R8G8B8},
             {800, 600, 60, D3DFMT_R5G6B5}};
  TestAdapter b;
  b.description = "Second Adapter";
  b.deviceName = "\\\\.\\DISPLAY2";
  b.desktopMode = {1280, 1024, 85, D3DFMT_X8R8G8B8};  // modes from the common sizes
  // The two fields below are then the whole of what the caps test expects in DevCaps and
  // PresentationIntervals, with none of the device's own bits mixed in.
  b.replaceCaps = true;
  b.caps.DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT;
  b.caps.PresentationIntervals = D3DPRESENT_INTERVAL_ONE;
  m.adapters = {a, b};
  return m;
}

class Enumeration : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMachine(TwoAdapters());
    d3d_ = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_TRUE(d3d_);
  }
  // The machine is shared state, so it is put back once the object is gone, and later tests do not
  // inherit these two adapters.
  void TearDown() override {
    d3d_->Release();
    ResetMachine();
  }
  IDirect3D9* d3d_ = nullptr;
};

TEST_F(Enumeration, AdaptersIdentifiersAndMonitors) {
  ASSERT_EQ(d3d_->GetAdapterCount(), 2u);
  D3DADAPTER_IDENTIFIER9 id;
  ASSERT_EQ(d3d_->GetAdapterIdentifier(1, 0, &id), D3D_OK);
  EXPECT_STREQ(id.Description, "Second Adapter");
  EXPECT_STREQ(id.DeviceName, "\\\\.\\DISPLAY2");
  // With two adapters, 2 is the first index out of range. GetAdapterMonitor has no HRESULT to
  // return, so it answers the same index with null.
  EXPECT_EQ(d3d_->GetAdapterIdentifier(2, 0, &id), D3DERR_INVALIDCALL);
  EXPECT_EQ(d3d_->GetAdapterMonitor(0), FakeMonitor(0));
  // This adapter states no monitor but must still get a handle of its own, neither null nor the
  // first adapter's.
  EXPECT_NE(d3d_->GetAdapterMonitor(1), nullptr);
  EXPECT_NE(d3d_->GetAdapterMonitor(1), FakeMonitor(0));
  EXPECT_EQ(d3d_->GetAdapterMonitor(2), nullptr);
  D3DDISPLAYMODE mode;
  ASSERT_EQ(d3d_->GetAdapterDisplayMode(1, &mode), D3D_OK);
  EXPECT_EQ(mode.Width, 1280u);
  EXPECT_EQ(mode.RefreshRate, 85u);
}

// The order is by width, then height, then refresh rate. The three X8R8G8B8 modes of adapter 0
// therefore come back as 640x480 at 60, 640x480 at 75 and 1024x768 at 60, and the R5G6B5 mode is
// counted apart.
TEST_F(Enumeration, ModesPerFormatSorted) {
  EXPECT_EQ(d3d_->GetAdapterModeCount(0, D3DFMT_X8R8G8B8), 3u);
  EXPECT_EQ(d3d_->GetAdapterModeCount(0, D3DFMT_R5G6B5), 1u);
  EXPECT_EQ(d3d_->GetAdapterModeCount(0, D3DFMT_A2R10G10B10), 0u);
  D3DDISPLAYMODE m[3];
  for (UINT i = 0; i < 3; ++i) ASSERT_EQ(d3d_->EnumAdapterModes(0, D3DFMT_X8R8G8B8, i, &m[i]), D3D_OK);
  EXPECT_EQ(m[0].Width, 640u);
  EXPECT_EQ(m[0].RefreshRate, 60u);
  EXPECT_EQ(m[1].RefreshRate, 75u);
  EXPECT_EQ(m[2].Width, 1024u);
  EXPECT_EQ(d3d_->EnumAdapterModes(0, D3DFMT_X8R8G8B8, 3, &m[0]), D3DERR_INVALIDCALL);
  // Common sizes up to the desktop's, at its refresh rate, for each 32- and 16-bit format.
  UINT n = d3d_->GetAdapterModeCount(1, D3DFMT_X8R8G8B8);
  ASSERT_GT(n, 3u);
  EXPECT_EQ(d3d_->GetAdapterModeCount(1, D3DFMT_R5G6B5), n);
  // Starting prev at 0x0 lets the first mode pass the strict comparison in the loop.
  D3DDISPLAYMODE prev = {}, cur;
  for (UINT i = 0; i < n; ++i) {
    ASSERT_EQ(d3d_->EnumAdapterModes(1, D3DFMT_X8R8G8B8, i, &cur), D3D_OK);
    EXPECT_LE(cur.Width, 1280u);
    EXPECT_LE(cur.Height, 1024u);
    EXPECT_EQ(cur.RefreshRate, 85u);
    // The comparison is strict, so a repeated size fails as well as a wrong order.
    EXPECT_TRUE(cur.Width > prev.Width || (cur.Width == prev.Width && cur.Height > prev.Height));
    prev = cur;
  }
  // prev now holds the last and so the largest mode, which must be the desktop size itself, not
  // merely something below it.
  EXPECT_EQ(prev.Width, 1280u);
  EXPECT_EQ(prev.Height, 1024u);
}

TEST_F(Enumeration, ChecksReportWhatTheDeviceRenders) {
  const D3DFORMAT X = D3DFMT_X8R8G8B8;
  EXPECT_EQ(d3d_->CheckDeviceType(0, D3DDEVTYPE_HAL, X, X, TRUE), D3D_OK);
  EXPECT_EQ(d3d_->CheckDeviceType(0, D3DDEVTYPE_REF, X, D3DFMT_A8R8G8B8, FALSE), D3D_OK);
  EXPECT_NE(d3d_->CheckDeviceType(0, D3DDEVTYPE_SW, X, X, TRUE), D3D_OK);
  // Adapter 0 lists an R5G6B5 mode, yet no device is offered on it: a mode being enumerated does
  // not imply that CheckDeviceType accepts its format.
  EXPECT_NE(d3d_->CheckDeviceType(0, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, D3DFMT_R5G6B5, FALSE), D3D_OK);
  EXPECT_EQ(d3d_->CheckDeviceFormat(0, D3DDEVTYPE_HAL, X, D3DUSAGE_QUERY_POSTPIXELSHADER_BLENDING, D3DRTYPE_TEXTURE,
                                    D3DFMT_A8R8G8B8), D3D_OK);
  EXPECT_EQ(d3d_->CheckDeviceFormat(0, D3DDEVTYPE_HAL, X, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, D3DFMT_D16), D3D_OK);
  EXPECT_EQ(d3d_->CheckDeviceFormat(0, D3DDEVTYPE_HAL, X, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, D3DFMT_D24S8), D3D_OK);
  EXPECT_NE(d3d_->CheckDeviceFormat(0, D3DDEVTYPE_HAL, X, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, D3DFMT_D15S1), D3D_OK);
  EXPECT_EQ(d3d_->CheckDeviceFormat(0, D3DDEVTYPE_HAL, X, 0, D3DRTYPE_TEXTURE, D3DFMT_A4R4G4B4), D3D_OK);
  EXPECT_NE(d3d_->CheckDeviceFormat(0, D3DDEVTYPE_HAL, X, 0, D3DRTYPE_TEXTURE, D3DFMT_DXT1), D3D_OK);
  EXPECT_EQ(d3d_->CheckDepthStencilMatch(0, D3DDEVTYPE_HAL, X, X, D3DFMT_D24X8), D3D_OK);
  EXPECT_NE(d3d_->CheckDepthStencilMatch(0, D3DDEVTYPE_HAL, X, X, D3DFMT_D32), D3D_OK);
  // 7 is a result neither call expects, so the 1 and the 0 below must have been written by the
  // calls. The 0 shows that a refused type writes the count too.
  DWORD levels = 7;
  EXPECT_EQ(d3d_->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, X, TRUE, D3DMULTISAMPLE_NONE, &levels), D3D_OK);
  EXPECT_EQ(levels, 1u);
  EXPECT_EQ(d3d_->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, X, TRUE, D3DMULTISAMPLE_4_SAMPLES, &levels),
            D3DERR_NOTAVAILABLE);
  EXPECT_EQ(levels, 0u);
}

TEST_F(Enumeration, CapsAreTheDevicesOrTheMachines) {
  D3DCAPS9 caps;
  ASSERT_EQ(d3d_->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps), D3D_OK);
  EXPECT_TRUE(caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT);
  EXPECT_TRUE(caps.DevCaps & D3DDEVCAPS_PUREDEVICE);
  EXPECT_TRUE(caps.PresentationIntervals & D3DPRESENT_INTERVAL_IMMEDIATE);
  EXPECT_TRUE(caps.TextureOpCaps & D3DTEXOPCAPS_MODULATE);
  EXPECT_FALSE(caps.TextureOpCaps & D3DTEXOPCAPS_DOTPRODUCT3) << "not rendered, so not reported";
  EXPECT_TRUE(caps.TextureFilterCaps & D3DPTFILTERCAPS_MIPFLINEAR);
  EXPECT_NE(d3d_->GetDeviceCaps(0, D3DDEVTYPE_SW, &caps), D3D_OK);
  ASSERT_EQ(d3d_->GetDeviceCaps(1, D3DDEVTYPE_HAL, &caps), D3D_OK);
  // Compared whole, not bit by bit: if the pure device bit that adapter 0 reports were still set
  // here, this would fail.
  EXPECT_EQ(caps.DevCaps, (DWORD)D3DDEVCAPS_HWTRANSFORMANDLIGHT);
  EXPECT_EQ(caps.PresentationIntervals, (DWORD)D3DPRESENT_INTERVAL_ONE);
}

// d3d_ already exists when the machine is replaced, so these results also require the object to
// consult the current machine at each check, not a copy taken at creation.
TEST_F(Enumeration, ChecksTheMachineMakesFail) {
  TestMachine m = TwoAdapters();
  // An entry gives the call, adapter, device type, format and result. Adapter ~0u and device type
  // 0 act as wildcards: below they match adapter 0 and HAL. GetDeviceCaps takes no format, so its
  // entry holds D3DFMT_UNKNOWN.
  m.failingChecks = {{D3DCall::CheckDeviceType, 1, D3DDEVTYPE_HAL, D3DFMT_A8R8G8B8, D3DERR_NOTAVAILABLE},
                     {D3DCall::GetDeviceCaps, ~0u, D3DDEVTYPE_REF, D3DFMT_UNKNOWN, D3DERR_INVALIDDEVICE},
                     {D3DCall::CheckDeviceFormat, 0, (D3DDEVTYPE)0, D3DFMT_D16, D3DERR_NOTAVAILABLE},
                     {D3DCall::CheckDepthStencilMatch, 0, (D3DDEVTYPE)0, D3DFMT_D24S8, D3DERR_NOTAVAILABLE},
                     {D3DCall::CheckDeviceMultiSampleType, 0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DERR_NOTAVAILABLE}};
  SetMachine(m);
  const D3DFORMAT X = D3DFMT_X8R8G8B8;
  // The entry's format is matched against the back buffer's, not the display's. The next two calls
  // differ from this one in back buffer format or in adapter alone, and must still succeed.
  EXPECT_EQ(d3d_->CheckDeviceType(1, D3DDEVTYPE_HAL, X, D3DFMT_A8R8G8B8, TRUE), D3DERR_NOTAVAILABLE);
  EXPECT_EQ(d3d_->CheckDeviceType(1, D3DDEVTYPE_HAL, X, X, TRUE), D3D_OK);
  EXPECT_EQ(d3d_->CheckDeviceType(0, D3DDEVTYPE_HAL, X, D3DFMT_A8R8G8B8, TRUE), D3D_OK);
  D3DCAPS9 caps;
  EXPECT_EQ(d3d_->GetDeviceCaps(0, D3DDEVTYPE_REF, &caps), D3DERR_INVALIDDEVICE);
  EXPECT_EQ(d3d_->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps), D3D_OK);
  EXPECT_NE(d3d_->CheckDeviceFormat(0, D3DDEVTYPE_HAL, X, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, D3DFMT_D16), D3D_OK);
  EXPECT_EQ(d3d_->CheckDeviceFormat(1, D3DDEVTYPE_HAL, X, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, D3DFMT_D16), D3D_OK);
  EXPECT_NE(d3d_->CheckDepthStencilMatch(0, D3DDEVTYPE_HAL, X, X, D3DFMT_D24S8), D3D_OK);
  // Even no multisampling, which otherwise succeeds, is refused for HAL. The same query for REF
  // passes, and a null level pointer is accepted.
  EXPECT_NE(d3d_->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, X, TRUE, D3DMULTISAMPLE_NONE, nullptr), D3D_OK);
  EXPECT_EQ(d3d_->CheckDeviceMultiSampleType(0, D3DDEVTYPE_REF, X, TRUE, D3DMULTISAMPLE_NONE, nullptr), D3D_OK);
}

TEST_F(Enumeration, MultisampleTypesTheMachineStates) {
  TestMachine m = TwoAdapters();
  // An entry gives a format, a type and its level count. D3DFMT_UNKNOWN covers formats not named,
  // such as X8R8G8B8 and D16 below, but does not make DXT1 available. The last entry raises the
  // count for no multisampling from the usual 1 to 2.
  m.adapters[0].multiSamples = {{D3DFMT_UNKNOWN, D3DMULTISAMPLE_2_SAMPLES, 100000},
                                {D3DFMT_A8R8G8B8, D3DMULTISAMPLE_4_SAMPLES, 3},
                                {D3DFMT_UNKNOWN, D3DMULTISAMPLE_NONE, 2}};
  SetMachine(m);
  const D3DFORMAT X = D3DFMT_X8R8G8B8, A = D3DFMT_A8R8G8B8;
  struct Case { UINT adapter; D3DFORMAT format; D3DMULTISAMPLE_TYPE type; HRESULT hr; DWORD levels; };
  // X8R8G8B8 with four samples is refused because the only four-sample entry names A8R8G8B8.
  // Adapter 1 states nothing, so it keeps only the unsampled type with one level.
  const Case cases[] = {
      {0, X, D3DMULTISAMPLE_2_SAMPLES, D3D_OK, 100000}, {0, D3DFMT_D16, D3DMULTISAMPLE_2_SAMPLES, D3D_OK, 100000},
      {0, A, D3DMULTISAMPLE_4_SAMPLES, D3D_OK, 3},      {0, X, D3DMULTISAMPLE_4_SAMPLES, D3DERR_NOTAVAILABLE, 0},
      {0, X, D3DMULTISAMPLE_NONE, D3D_OK, 2},           {0, D3DFMT_DXT1, D3DMULTISAMPLE_2_SAMPLES, D3DERR_NOTAVAILABLE, 0},
      {1, X, D3DMULTISAMPLE_2_SAMPLES, D3DERR_NOTAVAILABLE, 0}, {1, X, D3DMULTISAMPLE_NONE, D3D_OK, 1}};
  for (const Case& c : cases) {
    // No case expects 77, so a refused type has to write 0 to pass.
    DWORD levels = 77;
    EXPECT_EQ(d3d_->CheckDeviceMultiSampleType(c.adapter, D3DDEVTYPE_HAL, c.format, TRUE, c.type, &levels), c.hr)
        << c.adapter << " " << c.format << " " << c.type;
    EXPECT_EQ(levels, c.levels) << c.adapter << " " << c.format << " " << c.type;
  }
}

TEST(Direct3DModule, CreatesOnlyForItsVersionAndExportsItsEntries) {
  EXPECT_EQ(Direct3DCreate9(31), nullptr);
  IDirect3D9* d3d = Direct3DCreate9(32);
  ASSERT_TRUE(d3d);
  // Creation hands over one reference, so the counts run 2, 1, 0, and d3d must not be used after
  // the last Release.
  EXPECT_EQ(d3d->AddRef(), 2u);
  EXPECT_EQ(d3d->Release(), 1u);
  EXPECT_EQ(d3d->Release(), 0u);
  // Done before LoadLibraryA, which then has a module to find under that name.
  platform::RegisterD3D9Module();
  HMODULE module = LoadLibraryA("d3d9.dll");
  ASSERT_TRUE(module);
  using Create = IDirect3D9* (*)(UINT);
  // The cast switches off type checking, so Create must match the signature of Direct3DCreate9
  // exactly; a mismatch would still compile.
  auto create = reinterpret_cast<Create>(reinterpret_cast<void*>(GetProcAddress(module, "Direct3DCreate9")));
  ASSERT_TRUE(create);
  IDirect3D9* loaded = create(D3D_SDK_VERSION);
  ASSERT_TRUE(loaded);
  loaded->Release();
  for (const char* name : {"D3DPERF_BeginEvent", "D3DPERF_EndEvent", "D3DPERF_SetMarker", "D3DPERF_SetRegion",
                           "D3DPERF_QueryRepeatFrame", "D3DPERF_SetOptions", "D3DPERF_GetStatus"})
    EXPECT_TRUE(GetProcAddress(module, name)) << name;
  // Both calls return the zero-based nesting level, so the outermost event gives 0 twice, and an
  // end without a begin gives a negative value. This holds only if no other event is open in the
  // process.
  EXPECT_EQ(D3DPERF_BeginEvent(0, u"frame"), 0);
  EXPECT_EQ(D3DPERF_EndEvent(), 0);
  EXPECT_EQ(D3DPERF_EndEvent(), -1);
}

TEST(DeviceCreation, RefusesWhatItCannotHonour) {
  // This test has no fixture to set the machine, so it starts from the default one, where two
  // samples are not available.
  ResetMachine();
  HWND window = MakeWindow(32, 32);
  IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
  ASSERT_TRUE(d3d);
  IDirect3DDevice9* device = nullptr;
  D3DPRESENT_PARAMETERS pp = WindowedParams(window, 32, 32);
  // A pure device requires hardware vertex processing, so the flags contradict each other. The
  // next call passes no vertex processing flag at all, which is refused as well.
  EXPECT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_PUREDEVICE | D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                              &pp, &device), D3DERR_INVALIDCALL);
  EXPECT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, 0, &pp, &device), D3DERR_INVALIDCALL);
  pp.MultiSampleType = D3DMULTISAMPLE_2_SAMPLES;
  EXPECT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, &device),
            D3DERR_INVALIDCALL);
  EXPECT_EQ(device, nullptr);
  // Rebuilt to drop the multisample type, which would otherwise make the creation below fail too.
  pp = WindowedParams(window, 32, 32);
  pp.EnableAutoDepthStencil = TRUE;
  pp.AutoDepthStencilFormat = D3DFMT_D16;
  ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_REF, window, D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_PUREDEVICE,
                              &pp, &device), D3D_OK);
  IDirect3DSurface9* depth = nullptr;
  ASSERT_EQ(device->GetDepthStencilSurface(&depth), D3D_OK);
  D3DSURFACE_DESC d;
  depth->GetDesc(&d);
  EXPECT_EQ(d.Format, D3DFMT_D16);
  // GetDepthStencilSurface added a reference. It has to be given back before the device's last
  // Release is expected to return 0.
  depth->Release();
  DWORD z = 0;
  device->GetRenderState(D3DRS_ZENABLE, &z);
  EXPECT_EQ(z, (DWORD)D3DZB_TRUE) << "depth on by default with an automatic depth buffer";
  EXPECT_EQ(device->Release(), 0u);
  d3d->Release();
  DestroyWindow(window);
}

}  // namespace
