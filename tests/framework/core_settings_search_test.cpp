/*
 * Tests the search that turns requested device settings and match options into the best available
 * combination. The search first drops combinations that miss a preserved aspect, then scores the
 * rest against preferred settings and completes the winner into full settings. Some tests let it
 * enumerate the machine set up by the fixture; others hand the state a tree built by hand, which
 * it walks instead. Desktop formats come from the machine even when a tree is in use, so the two
 * have to fit together. Filter and scoring are also called directly where the end result would not
 * show the detail.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "core_hand_tree.h"
#include "core_machine.h"
#include "framework/device_settings.h"
#include "framework/framework_errors.h"
#include "framework/settings_search.h"
#include "platform/testing/screen_control.h"

using core_test::HandTree;
using platform::testing::TestMachine;

namespace {

// Zeroing also gives meaningful defaults: adapter 0, D3DFMT_UNKNOWN and Windowed FALSE.
DeviceSettings Zero() {
  DeviceSettings settings;
  std::memset(&settings, 0, sizeof(settings));
  return settings;
}

// Fills the options as if they were an array of MatchType, which works only while MatchOptions
// consists of nothing but MatchType fields. A test then overrides the one aspect it is about.
MatchOptions All(MatchType type) {
  MatchOptions options;
  MatchType* fields = reinterpret_cast<MatchType*>(&options);
  for (size_t i = 0; i < sizeof(options) / sizeof(MatchType); i++) fields[i] = type;
  return options;
}

// Two adapters with desktops in X8R8G8B8; trees are set up per test.
class SettingsSearch : public ::testing::Test {
protected:
  void SetUp() override {
    TestMachine machine;
    machine.adapters.push_back(core_test::Adapter("Primary", {1024, 768, 60, D3DFMT_X8R8G8B8}));
    machine.adapters.push_back(core_test::Adapter("Second", {1280, 1024, 75, D3DFMT_X8R8G8B8}));
    // Also clears the state's enumeration, so the first search in a test enumerates this machine
    // unless a tree is installed.
    core_test::UseMachine(machine);
  }
  void TearDown() override {
    platform::testing::ResetScreens();
    core_test::DropMachine();
  }
  // Hands the tree to the state so that the search walks it instead of enumerating.
  void UseTree(HandTree& tree) { FwGetState()->SetD3DEnumeration(&tree.enumeration); }
};

}  // namespace

TEST_F(SettingsSearch, NullOptionsOnTheRealMachineGiveTheDefaultWindow) {
  platform::testing::SetScreens({{{0, 0, 1024, 768}, {}, 32, 60, 0, 0}});
  DeviceSettings request = Zero();
  DeviceSettings result = Zero();
  // Without options the request's values are not taken over: it says Windowed FALSE and size 0 by
  // 0, yet the result is a 640 by 480 window.
  ASSERT_EQ(FwFindDeviceSettings(&result, &request, nullptr), S_OK);
  EXPECT_EQ(result.AdapterOrdinal, 0u);
  EXPECT_EQ(result.DeviceType, D3DDEVTYPE_HAL);
  EXPECT_EQ(result.AdapterFormat, D3DFMT_X8R8G8B8);
  EXPECT_EQ(result.BehaviorFlags, static_cast<DWORD>(D3DCREATE_HARDWARE_VERTEXPROCESSING));
  EXPECT_TRUE(result.pp.Windowed);
  EXPECT_EQ(result.pp.BackBufferFormat, D3DFMT_X8R8G8B8);
  EXPECT_EQ(result.pp.BackBufferWidth, 640u);
  EXPECT_EQ(result.pp.BackBufferHeight, 480u);
  EXPECT_EQ(result.pp.BackBufferCount, 2u);
  EXPECT_EQ(result.pp.MultiSampleType, D3DMULTISAMPLE_NONE);
  EXPECT_EQ(result.pp.SwapEffect, D3DSWAPEFFECT_DISCARD);
  EXPECT_TRUE(result.pp.EnableAutoDepthStencil);
  EXPECT_EQ(result.pp.AutoDepthStencilFormat, D3DFMT_D24X8);  // nearest to 32 bits, no stencil
  EXPECT_EQ(result.pp.Flags, static_cast<DWORD>(D3DPRESENTFLAG_DISCARD_DEPTHSTENCIL));
  // Direct3D requires a refresh rate of 0 for windowed mode.
  EXPECT_EQ(result.pp.FullScreen_RefreshRateInHz, 0u);
  EXPECT_EQ(result.pp.PresentationInterval, static_cast<UINT>(D3DPRESENT_INTERVAL_ONE));
}

TEST_F(SettingsSearch, NullOutIsRejectedAndNoComboLeavesOutUntouched) {
  DeviceSettings request = Zero();
  EXPECT_EQ(FwFindDeviceSettings(nullptr, &request, nullptr), E_INVALIDARG);
  DeviceSettings untouched = Zero();
  // A missing request is refused as well; only the options may be null.
  EXPECT_EQ(FwFindDeviceSettings(&untouched, nullptr, nullptr), E_INVALIDARG);

  HandTree empty;
  UseTree(empty);
  DeviceSettings out = Zero();
  // A marker that no adapter here has, to show that a failed search writes nothing to the output.
  out.AdapterOrdinal = 77;
  EXPECT_EQ(FwFindDeviceSettings(&out, &request, nullptr), FW_E_NO_COMPATIBLE_DEVICES);
  EXPECT_EQ(out.AdapterOrdinal, 77u);
}

TEST_F(SettingsSearch, PreferredAdapterBeatsEveryOtherUnlessNothingThereQualifies) {
  HandTree tree;
  AdapterInfo* first = tree.AddAdapter(0, {{640, 480, 60, D3DFMT_X8R8G8B8}});
  // Adapter 0 gets a poor offer on purpose: a reference device without hardware transform, full
  // screen in 16 bits. Adapter 1 gets a hardware device in the desktop format.
  tree.AddCombo(first, tree.AddType(first, D3DDEVTYPE_REF, false), D3DFMT_X8R8G8B8,
                D3DFMT_R5G6B5, 0);
  AdapterInfo* second = tree.AddAdapter(1, {{640, 480, 60, D3DFMT_X8R8G8B8}});
  tree.AddCombo(second, tree.AddType(second, D3DDEVTYPE_HAL), D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, 1);
  UseTree(tree);

  DeviceSettings request = Zero();
  DeviceSettings result = Zero();
  ASSERT_EQ(FwFindDeviceSettings(&result, &request, nullptr), S_OK);
  EXPECT_EQ(result.AdapterOrdinal, 0u);  // the poor combination on adapter 0 still wins

  request.AdapterOrdinal = 1;
  MatchOptions options = All(MATCH_IGNORE);
  // MATCH_CLOSEST moves the preference to the requested adapter, so adapter 1 now wins.
  options.eAdapterOrdinal = MATCH_CLOSEST;
  ASSERT_EQ(FwFindDeviceSettings(&result, &request, &options), S_OK);
  EXPECT_EQ(result.AdapterOrdinal, 1u);

  options = All(MATCH_IGNORE);
  // Preserving the hardware device type removes adapter 0's only combination before scoring, so
  // the adapter preference has nothing left to favour.
  options.eDeviceType = MATCH_PRESERVE;
  request.DeviceType = D3DDEVTYPE_HAL;
  ASSERT_EQ(FwFindDeviceSettings(&result, &request, &options), S_OK);
  EXPECT_EQ(result.AdapterOrdinal, 1u);
}

TEST_F(SettingsSearch, EqualScoresKeepTheEarlierCombination) {
  HandTree tree;
  // No display modes are needed, as both combinations are windowed.
  AdapterInfo* adapter = tree.AddAdapter(0);
  DeviceTypeInfo* hal = tree.AddType(adapter, D3DDEVTYPE_HAL);
  // The two differ only in depth format, which does not affect their score here. The later one
  // does not replace an equal, so the result keeps D24X8.
  tree.AddCombo(adapter, hal, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, 1, {D3DFMT_D24X8});
  tree.AddCombo(adapter, hal, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, 1, {D3DFMT_D24S8});
  UseTree(tree);
  DeviceSettings request = Zero();
  DeviceSettings result = Zero();
  ASSERT_EQ(FwFindDeviceSettings(&result, &request, nullptr), S_OK);
  EXPECT_EQ(result.pp.AutoDepthStencilFormat, D3DFMT_D24X8);
}

TEST_F(SettingsSearch, MatchingBackBufferOutscoresTheAlphaOneEvenWhenLater) {
  HandTree tree;
  AdapterInfo* adapter = tree.AddAdapter(0);
  DeviceTypeInfo* hal = tree.AddType(adapter, D3DDEVTYPE_HAL);
  // Added first, so keeping the earlier of two equals would pick the alpha format; only a higher
  // score lets the plain one win.
  DeviceCombo* alpha = tree.AddCombo(adapter, hal, D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8, 1);
  DeviceCombo* plain = tree.AddCombo(adapter, hal, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, 1);
  UseTree(tree);
  DeviceSettings request = Zero();
  DeviceSettings preferred = Zero();
  const MatchOptions ignore = All(MATCH_IGNORE);
  FwBuildPreferredSettings(&preferred, &request, &ignore);
  const D3DDISPLAYMODE desktop = {1024, 768, 60, D3DFMT_X8R8G8B8};
  // The combinations differ only in back buffer format, so subtracting cancels every other part of
  // the score and leaves that format's share, 0.2.
  EXPECT_NEAR(FwScoreCombo(plain, &preferred, &desktop) - FwScoreCombo(alpha, &preferred, &desktop),
              0.2f, 1e-4f);
  DeviceSettings result = Zero();
  ASSERT_EQ(FwFindDeviceSettings(&result, &request, nullptr), S_OK);
  EXPECT_EQ(result.pp.BackBufferFormat, D3DFMT_X8R8G8B8);
}

TEST_F(SettingsSearch, WindowedComboOutsideTheDesktopFormatNeverWins) {
  HandTree tree;
  // The mode matches the tree's R5G6B5 combinations and not the machine's X8R8G8B8 desktop, so the
  // full-screen one can be completed while the windowed one is ruled out.
  AdapterInfo* adapter = tree.AddAdapter(0, {{800, 600, 60, D3DFMT_R5G6B5}});
  DeviceTypeInfo* hal = tree.AddType(adapter, D3DDEVTYPE_HAL);
  tree.AddCombo(adapter, hal, D3DFMT_R5G6B5, D3DFMT_R5G6B5, 1);  // would score best
  tree.AddCombo(adapter, hal, D3DFMT_R5G6B5, D3DFMT_R5G6B5, 0);
  UseTree(tree);
  DeviceSettings request = Zero();
  DeviceSettings result = Zero();
  ASSERT_EQ(FwFindDeviceSettings(&result, &request, nullptr), S_OK);
  EXPECT_FALSE(result.pp.Windowed);
}

TEST_F(SettingsSearch, PreservedAspectsThatNoComboHasFindNothing) {
  DeviceSettings request = Zero();
  // Asking for a window does not lift the resolution test: 1001 by 333 still has to be among the
  // display modes.
  request.pp.Windowed = TRUE;
  request.pp.BackBufferWidth = 1001;
  request.pp.BackBufferHeight = 333;
  MatchOptions options = All(MATCH_IGNORE);
  options.eResolution = MATCH_PRESERVE;
  DeviceSettings result = Zero();
  EXPECT_EQ(FwFindDeviceSettings(&result, &request, &options), FW_E_NO_COMPATIBLE_DEVICES);

  options = All(MATCH_IGNORE);
  options.eRefreshRate = MATCH_PRESERVE;
  // A preserved rate of 0 is no wildcard; it has to match a mode's rate, and none has 0.
  request.pp.FullScreen_RefreshRateInHz = 0;
  EXPECT_EQ(FwFindDeviceSettings(&result, &request, &options), FW_E_NO_COMPATIBLE_DEVICES);

  // Back to ignored, so that the present interval alone decides the next result.
  options.eRefreshRate = MATCH_IGNORE;
  options.ePresentInterval = MATCH_PRESERVE;
  request.pp.PresentationInterval = D3DPRESENT_INTERVAL_TWO;
  EXPECT_EQ(FwFindDeviceSettings(&result, &request, &options), FW_E_NO_COMPATIBLE_DEVICES);
}

TEST_F(SettingsSearch, PreserveTestsInOrder) {
  HandTree tree;
  AdapterInfo* adapter = tree.AddAdapter(0, {{800, 600, 72, D3DFMT_X8R8G8B8}});
  DeviceTypeInfo* soft = tree.AddType(adapter, D3DDEVTYPE_REF, false);
  DeviceCombo* combo = tree.AddCombo(adapter, soft, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, 0,
                                     {D3DFMT_D24X4S4}, {{D3DMULTISAMPLE_NONE, 1},
                                                        {D3DMULTISAMPLE_4_SAMPLES, 2}});
  DeviceSettings request = Zero();
  MatchOptions options = All(MATCH_IGNORE);
  options.eVertexProcessing = MATCH_PRESERVE;
  request.BehaviorFlags = D3DCREATE_HARDWARE_VERTEXPROCESSING;
  // The combination's device was added without hardware transform, so it cannot meet this request.
  EXPECT_FALSE(FwComboMeetsPreserve(combo, &request, &options));
  request.BehaviorFlags = D3DCREATE_MIXED_VERTEXPROCESSING;  // the mixed bit is not looked at
  EXPECT_TRUE(FwComboMeetsPreserve(combo, &request, &options));

  options = All(MATCH_IGNORE);
  options.eMultiSample = MATCH_PRESERVE;
  request.pp.MultiSampleType = D3DMULTISAMPLE_4_SAMPLES;
  // The list gives 2 quality levels for four samples: quality 1 is the highest that passes, and 2
  // is refused.
  request.pp.MultiSampleQuality = 1;
  EXPECT_TRUE(FwComboMeetsPreserve(combo, &request, &options));
  request.pp.MultiSampleQuality = 2;
  EXPECT_FALSE(FwComboMeetsPreserve(combo, &request, &options));

  options = All(MATCH_IGNORE);
  options.eDepthFormat = MATCH_PRESERVE;
  request.pp.AutoDepthStencilFormat = D3DFMT_D24S8;  // same depth bits as D24X4S4
  EXPECT_TRUE(FwComboMeetsPreserve(combo, &request, &options));
  options.eStencilFormat = MATCH_PRESERVE;  // both: the exact format must be listed
  EXPECT_FALSE(FwComboMeetsPreserve(combo, &request, &options));
  // An unknown format asks for nothing in particular, so it passes even with both aspects
  // preserved.
  request.pp.AutoDepthStencilFormat = D3DFMT_UNKNOWN;
  EXPECT_TRUE(FwComboMeetsPreserve(combo, &request, &options));

  options = All(MATCH_IGNORE);
  options.eRefreshRate = MATCH_PRESERVE;
  // 72 is the rate of the adapter's single mode.
  request.pp.FullScreen_RefreshRateInHz = 72;
  EXPECT_TRUE(FwComboMeetsPreserve(combo, &request, &options));
}

TEST_F(SettingsSearch, SixteenBitDesktopFallsBackToFullScreenInX8R8G8B8) {
  TestMachine machine;
  machine.adapters.push_back(core_test::Adapter("Low Colour", {1024, 768, 75, D3DFMT_R5G6B5}));
  // The mode with the desktop's size is in R5G6B5, so it cannot serve an X8R8G8B8 adapter format;
  // only 640 by 480 at 60 remains.
  machine.adapters.back().modes = {{640, 480, 60, D3DFMT_X8R8G8B8},
                                   {1024, 768, 75, D3DFMT_R5G6B5}};
  // Replaces the two-adapter machine from SetUp, and TearDown then drops this one.
  core_test::UseMachine(machine);
  DeviceSettings request = Zero();
  DeviceSettings result = Zero();
  ASSERT_EQ(FwFindDeviceSettings(&result, &request, nullptr), S_OK);
  EXPECT_FALSE(result.pp.Windowed);
  EXPECT_EQ(result.AdapterFormat, D3DFMT_X8R8G8B8);
  EXPECT_EQ(result.pp.BackBufferFormat, D3DFMT_X8R8G8B8);
  // The desktop size has no mode in the adapter format: the nearest one is taken, at its rate.
  EXPECT_EQ(result.pp.BackBufferWidth, 640u);
  EXPECT_EQ(result.pp.BackBufferHeight, 480u);
  EXPECT_EQ(result.pp.FullScreen_RefreshRateInHz, 60u);
}
