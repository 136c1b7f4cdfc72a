/*
 * Checks how a requested DeviceSettings is turned into one that a given device combination
 * supports, field by field under each match option, and how a wanted resolution is fitted. The
 * fixture hand-builds a small tree of one adapter and one HAL type, to which each test adds the
 * combinations it needs. A test then edits the shared request, passes it through Build with a set
 * of options and reads the result. Requests start zeroed except for the swap effect, so a field
 * that a test doesn't set is asked for as zero.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "core_hand_tree.h"
#include "core_machine.h"
#include "framework/device_settings.h"
#include "framework/settings_search.h"
#include "platform/testing/screen_control.h"

using core_test::HandTree;

namespace {

// Fills the structure as if it were an array of MatchType. This holds only while every member of
// MatchOptions is a MatchType; a member of another type would be overwritten with option values.
MatchOptions All(MatchType type) {
  MatchOptions options;
  MatchType* fields = reinterpret_cast<MatchType*>(&options);
  for (size_t i = 0; i < sizeof(options) / sizeof(MatchType); i++) fields[i] = type;
  return options;
}

// The test framework makes a new fixture object for each test, so combinations added to the tree
// and edits of the request don't carry over. The machine and the screens are set outside the
// object and have to be undone in TearDown.
class ValidSettings : public ::testing::Test {
protected:
  void SetUp() override {
    platform::testing::TestMachine machine;
    machine.adapters.push_back(core_test::Adapter("Primary", {1024, 768, 60, D3DFMT_X8R8G8B8}));
    core_test::UseMachine(machine);
    std::memset(&request, 0, sizeof(request));
    // Multisampling is dropped for other swap effects, so the multisample cases depend on this
    // value.
    request.pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    // Two sizes come with two rates each, which lets a test tell the choice of a size from the
    // choice of a rate. The last mode equals the desktop mode of the machine above.
    adapter = tree.AddAdapter(0, {{640, 480, 60, D3DFMT_X8R8G8B8},
                                  {640, 480, 85, D3DFMT_X8R8G8B8},
                                  {800, 600, 56, D3DFMT_X8R8G8B8},
                                  {800, 600, 72, D3DFMT_X8R8G8B8},
                                  {1024, 768, 60, D3DFMT_X8R8G8B8}});
    hal = tree.AddType(adapter, D3DDEVTYPE_HAL);
  }
  void TearDown() override {
    platform::testing::ResetScreens();
    core_test::DropMachine();
  }
  // The result starts uninitialised, so what the tests read from it has to be written by the call.
  DeviceSettings Build(const DeviceCombo* combo, const MatchOptions& options) {
    DeviceSettings out;
    FwBuildValidSettings(&out, combo, &request, &options);
    return out;
  }

  HandTree tree;
  AdapterInfo* adapter = nullptr;
  DeviceTypeInfo* hal = nullptr;
  DeviceSettings request;
};

}  // namespace

TEST_F(ValidSettings, ClosestMultisampleClampsTypeAndQuality) {
  // Each pair is a sample type and its number of quality levels, so the highest usable quality is
  // one less: 1 for two levels, 7 for eight.
  DeviceCombo* combo = tree.AddCombo(adapter, hal, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, 1, {},
                                     {{D3DMULTISAMPLE_NONE, 1}, {D3DMULTISAMPLE_2_SAMPLES, 2},
                                      {D3DMULTISAMPLE_4_SAMPLES, 8}});
  const MatchOptions closest = All(MATCH_CLOSEST);
  struct Case {
    D3DMULTISAMPLE_TYPE type;
    DWORD quality;
    D3DMULTISAMPLE_TYPE wantType;
    DWORD wantQuality;
  };
  // 16 samples exceeds the highest listed type and becomes 4 with quality 0. Quality 5 for 2
  // samples is cut to 1, and quality 7 for 4 samples just fits. 3 samples isn't listed but lies
  // below the highest type, so it is kept, with quality 0.
  const Case cases[] = {{D3DMULTISAMPLE_16_SAMPLES, 3, D3DMULTISAMPLE_4_SAMPLES, 0},
                        {D3DMULTISAMPLE_2_SAMPLES, 5, D3DMULTISAMPLE_2_SAMPLES, 1},
                        {D3DMULTISAMPLE_4_SAMPLES, 7, D3DMULTISAMPLE_4_SAMPLES, 7},
                        {D3DMULTISAMPLE_3_SAMPLES, 4, D3DMULTISAMPLE_3_SAMPLES, 0}};
  for (const Case& c : cases) {
    request.pp.MultiSampleType = c.type;
    request.pp.MultiSampleQuality = c.quality;
    DeviceSettings out = Build(combo, closest);
    EXPECT_EQ(out.pp.MultiSampleType, c.wantType) << c.type;
    EXPECT_EQ(out.pp.MultiSampleQuality, c.wantQuality) << c.type;
  }
  // Without discarding swaps there is no multisampling, whatever was asked.
  request.pp.SwapEffect = D3DSWAPEFFECT_COPY;
  // The combination does support 2 samples, so only the swap effect can be what turns the result
  // into NONE.
  request.pp.MultiSampleType = D3DMULTISAMPLE_2_SAMPLES;
  for (MatchType option : {MATCH_PRESERVE, MATCH_CLOSEST}) {
    MatchOptions options = All(option);
    EXPECT_EQ(Build(combo, options).pp.MultiSampleType, D3DMULTISAMPLE_NONE);
  }
}

TEST_F(ValidSettings, ClosestCountSwapEffectAndInterval) {
  DeviceCombo* combo = tree.AddCombo(adapter, hal, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, 0, {},
                                     {{D3DMULTISAMPLE_NONE, 1}}, {1, 1, 1, 2});
  const MatchOptions closest = All(MATCH_CLOSEST);
  // Pairs of requested and expected count: 0 is raised to 1, 7 is lowered to 3 and 2 passes
  // unchanged.
  const DWORD counts[][2] = {{0, 1}, {7, 3}, {2, 2}};
  for (const auto& c : counts) {
    request.pp.BackBufferCount = c[0];
    EXPECT_EQ(Build(combo, closest).pp.BackBufferCount, c[1]);
  }
  // The cast makes a value beyond DISCARD, FLIP and COPY, which falls back to DISCARD.
  request.pp.SwapEffect = static_cast<D3DSWAPEFFECT>(4);
  EXPECT_EQ(Build(combo, closest).pp.SwapEffect, D3DSWAPEFFECT_DISCARD);
  request.pp.SwapEffect = D3DSWAPEFFECT_FLIP;
  EXPECT_EQ(Build(combo, closest).pp.SwapEffect, D3DSWAPEFFECT_FLIP);

  // IMMEDIATE isn't offered by this combination and becomes ONE, while TWO is offered and kept.
  request.pp.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
  EXPECT_EQ(Build(combo, closest).pp.PresentationInterval, static_cast<UINT>(D3DPRESENT_INTERVAL_ONE));
  request.pp.PresentationInterval = D3DPRESENT_INTERVAL_TWO;
  EXPECT_EQ(Build(combo, closest).pp.PresentationInterval, static_cast<UINT>(D3DPRESENT_INTERVAL_TWO));
}

TEST_F(ValidSettings, IgnoredDepthRanksFollowTheBackBufferWidth) {
  const auto allDepths = {D3DFMT_D16, D3DFMT_D15S1, D3DFMT_D24X8,
                          D3DFMT_D24S8, D3DFMT_D24X4S4, D3DFMT_D32};
  const MatchOptions ignore = All(MATCH_IGNORE);
  // Holds all six formats and is asked to ignore the request, so the choice comes from the ranking
  // for 32-bit back buffers alone.
  DeviceCombo* deep = tree.AddCombo(adapter, hal, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, 1, allDepths);
  EXPECT_EQ(Build(deep, ignore).pp.AutoDepthStencilFormat, D3DFMT_D32);
  // Without D32 the choice is D24X4S4, even though D24S8 stands before it in the list.
  DeviceCombo* noD32 = tree.AddCombo(adapter, hal, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, 1,
                                     {D3DFMT_D16, D3DFMT_D15S1, D3DFMT_D24S8, D3DFMT_D24X4S4});
  EXPECT_EQ(Build(noD32, ignore).pp.AutoDepthStencilFormat, D3DFMT_D24X4S4);
  // D16 wins over D15S1 and D24S8 from the middle of the list, so neither first nor last place
  // decides.
  DeviceCombo* last = tree.AddCombo(adapter, hal, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, 1,
                                    {D3DFMT_D15S1, D3DFMT_D16, D3DFMT_D24S8});
  EXPECT_EQ(Build(last, ignore).pp.AutoDepthStencilFormat, D3DFMT_D16);
  // The same six formats as for the first combination, but a 16-bit back buffer turns the choice
  // from D32 to D16.
  DeviceCombo* shallow = tree.AddCombo(adapter, hal, D3DFMT_R5G6B5, D3DFMT_R5G6B5, 0, allDepths);
  EXPECT_EQ(Build(shallow, ignore).pp.AutoDepthStencilFormat, D3DFMT_D16);
  EXPECT_TRUE(Build(shallow, ignore).pp.EnableAutoDepthStencil);

  // With no depth format to choose, the automatic depth buffer is switched off and no presentation
  // flag is set.
  DeviceCombo* none = tree.AddCombo(adapter, hal, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, 1, {});
  DeviceSettings out = Build(none, ignore);
  EXPECT_FALSE(out.pp.EnableAutoDepthStencil);
  EXPECT_EQ(out.pp.AutoDepthStencilFormat, D3DFMT_UNKNOWN);
  EXPECT_EQ(out.pp.Flags, 0u);
}

TEST_F(ValidSettings, PreservedStencilNeedsTheSameStencilBits) {
  DeviceCombo* combo = tree.AddCombo(adapter, hal, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, 1,
                                     {D3DFMT_D16, D3DFMT_D24X4S4, D3DFMT_D24S8});
  MatchOptions options = All(MATCH_IGNORE);
  options.eStencilFormat = MATCH_PRESERVE;
  options.eDepthFormat = MATCH_CLOSEST;
  request.pp.AutoDepthStencilFormat = D3DFMT_D15S1;  // no 1-bit stencil: all rank 10000 and up
  // All three formats carry the stencil penalty, so depth decides: D16 is 1 bit away from the 15
  // requested, the two 24-bit formats are 9 away.
  EXPECT_EQ(Build(combo, options).pp.AutoDepthStencilFormat, D3DFMT_D16);
  request.pp.AutoDepthStencilFormat = D3DFMT_D24S8;
  // D24S8 is the only one with 8 stencil bits, so it alone escapes the penalty.
  EXPECT_EQ(Build(combo, options).pp.AutoDepthStencilFormat, D3DFMT_D24S8);
}

TEST_F(ValidSettings, BehaviourFlagsByOption) {
  // The false gives a type without hardware vertex processing, so its combination has to fall back
  // to software.
  DeviceTypeInfo* ref = tree.AddType(adapter, D3DDEVTYPE_REF, false);
  DeviceCombo* soft = tree.AddCombo(adapter, ref, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, 1);
  DeviceCombo* hard = tree.AddCombo(adapter, hal, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, 1);
  request.BehaviorFlags = D3DCREATE_MIXED_VERTEXPROCESSING | D3DCREATE_MULTITHREADED;
  const MatchOptions closest = All(MATCH_CLOSEST);
  // Only the vertex processing part is replaced; the multithreaded flag is carried over.
  EXPECT_EQ(Build(soft, closest).BehaviorFlags,
            static_cast<DWORD>(D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_MULTITHREADED));
  EXPECT_EQ(Build(hard, closest).BehaviorFlags, request.BehaviorFlags);
  // No vertex processing mode is requested here, and the hardware one is filled in.
  request.BehaviorFlags = D3DCREATE_MULTITHREADED;
  EXPECT_EQ(Build(hard, closest).BehaviorFlags,
            static_cast<DWORD>(D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_MULTITHREADED));
  const MatchOptions ignore = All(MATCH_IGNORE);
  // Ignoring the request drops the multithreaded flag as well.
  EXPECT_EQ(Build(soft, ignore).BehaviorFlags, static_cast<DWORD>(D3DCREATE_SOFTWARE_VERTEXPROCESSING));
}

TEST_F(ValidSettings, RefreshRateNearestForFullScreenZeroInAWindow) {
  DeviceCombo* full = tree.AddCombo(adapter, hal, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, 0);
  DeviceCombo* window = tree.AddCombo(adapter, hal, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, 1);
  MatchOptions options = All(MATCH_CLOSEST);
  // Keeps the size at 800 x 600, so 56 and 72 Hz are the only rates to choose from.
  options.eResolution = MATCH_PRESERVE;
  request.pp.BackBufferWidth = 800;
  request.pp.BackBufferHeight = 600;
  request.pp.FullScreen_RefreshRateInHz = 64;  // 56 and 72 are equally near: the lower stays
  EXPECT_EQ(Build(full, options).pp.FullScreen_RefreshRateInHz, 56u);
  request.pp.FullScreen_RefreshRateInHz = 70;
  // 72 is 2 Hz away from 70, while 56 is 14 away.
  EXPECT_EQ(Build(full, options).pp.FullScreen_RefreshRateInHz, 72u);
  options.eRefreshRate = MATCH_PRESERVE;
  // Even a preserved 70 Hz becomes 0, since Direct3D 9 demands a zero rate for windowed devices.
  EXPECT_EQ(Build(window, options).pp.FullScreen_RefreshRateInHz, 0u);
  options.eRefreshRate = MATCH_IGNORE;  // the desktop's 60 Hz, but 800 x 600 has no 60
  EXPECT_EQ(Build(full, options).pp.FullScreen_RefreshRateInHz, 56u);
}

TEST_F(ValidSettings, FittedResolutions) {
  // The adapter's registry mode is 1024 x 768: a window keeps 20 and 100 pixels of room.
  platform::testing::SetScreens({{{0, 0, 1280, 1024}, {}, 32, 60, 1024, 768}});
  DeviceCombo* window = tree.AddCombo(adapter, hal, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, 1);
  // Names the screen set above, whose current size is 1280 x 1024; the limits below still come
  // from 1024 x 768.
  std::strcpy(adapter->AdapterIdentifier.DeviceName, "\\\\.\\DISPLAY1");
  D3DDISPLAYMODE out{};
  ASSERT_EQ(FwFitResolution(window, {1600, 1200, 60, D3DFMT_X8R8G8B8}, &out), S_OK);
  // 1024 - 20 = 1004, and 768 - 100 = 668 for the height.
  EXPECT_EQ(out.Width, 1004u);
  EXPECT_EQ(out.Height, 668u);
  ASSERT_EQ(FwFitResolution(window, {320, 200, 60, D3DFMT_X8R8G8B8}, &out), S_OK);
  EXPECT_EQ(out.Width, 320u);

  DeviceCombo* full = tree.AddCombo(adapter, hal, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, 0);
  // 800 x 600 differs by 10 + 20 = 30 pixels, 640 x 480 by 150 + 140 = 290 and 1024 x 768 by 234 +
  // 148 = 382.
  ASSERT_EQ(FwFitResolution(full, {790, 620, 60, D3DFMT_X8R8G8B8}, &out), S_OK);
  EXPECT_EQ(out.Width, 800u);
  EXPECT_EQ(out.Height, 600u);
  EXPECT_EQ(out.RefreshRate, 56u);  // first of the equally near modes in sorted order
  // The adapter's modes are all X8R8G8B8, so this combination's format has none. The call fails
  // but still hands back the wanted size.
  DeviceCombo* noModes = tree.AddCombo(adapter, hal, D3DFMT_R5G6B5, D3DFMT_R5G6B5, 0);
  const D3DDISPLAYMODE wanted = {777, 555, 50, D3DFMT_R5G6B5};
  EXPECT_EQ(FwFitResolution(noModes, wanted, &out), E_FAIL);
  EXPECT_EQ(out.Width, 777u);
  EXPECT_EQ(out.Height, 555u);
}
