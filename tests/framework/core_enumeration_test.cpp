/*
 * Runs the device enumeration against described test machines and checks the resulting tree of
 * adapters, device types and setting combinations. Each tree test fills a TestMachine, installs it
 * with UseMachine, passes the Direct3D object it returns to Enumerate and then looks entries up by
 * adapter number, device type, formats and windowed flag. Adapters, modes or refused checks are
 * changed to show what each one adds or removes. The last two tests need no machine and check the
 * format tables and the display mode order.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "core_machine.h"
#include "framework/device_enumeration.h"
#include "framework/framework_errors.h"

using platform::testing::D3DCall;
using platform::testing::TestMachine;

namespace {

class Enumeration : public ::testing::Test {
protected:
  // The installed machine outlives the test body unless it is dropped, and would then be there for
  // the next test.
  void TearDown() override { core_test::DropMachine(); }
  CDeviceEnumeration enumeration;
};

}  // namespace

TEST_F(Enumeration, OneAdapterBuildsTheFullTree) {
  TestMachine machine;
  machine.adapters.push_back(core_test::Adapter("Quorbent Display"));
  IDirect3D9* d3d = core_test::UseMachine(machine);
  // The null second argument means no filter callback, so no combination is turned down by the
  // caller.
  ASSERT_EQ(enumeration.Enumerate(d3d, nullptr), S_OK);

  ASSERT_EQ(enumeration.GetAdapterList()->GetSize(), 1);
  AdapterInfo* adapter = enumeration.GetAdapterInfo(0);
  ASSERT_NE(adapter, nullptr);
  EXPECT_STREQ(adapter->szUniqueDescription, "Quorbent Display");
  // Modes come sorted, and the desktop's own size is among them.
  const CGrowArray<D3DDISPLAYMODE>& modes = adapter->displayModeList;
  ASSERT_GT(modes.GetSize(), 1);
  for (int i = 1; i < modes.GetSize(); i++) {
    // Strictly less, so the list must be free of duplicates as well as sorted.
    EXPECT_LT(FwCompareDisplayModes(&modes[i - 1], &modes[i]), 0);
  }
  ASSERT_NE(enumeration.GetDeviceTypeInfo(0, D3DDEVTYPE_HAL), nullptr);
  EXPECT_EQ(enumeration.GetDeviceTypeInfo(0, D3DDEVTYPE_SW), nullptr);  // the platform has none

  // The formats are the adapter's first and then the back buffer's; the last argument is 1 for
  // windowed and 0 for full screen.
  DeviceCombo* windowed =
      enumeration.GetDeviceCombo(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, 1);
  ASSERT_NE(windowed, nullptr);
  // A combination points back to the adapter and device entries that hold it, and these must be
  // the same objects the lookups return.
  EXPECT_EQ(windowed->pAdapterInfo, adapter);
  EXPECT_EQ(windowed->pDeviceInfo, enumeration.GetDeviceTypeInfo(0, D3DDEVTYPE_HAL));
  ASSERT_EQ(windowed->presentIntervalList.GetSize(), 3);
  // The three entries are equal and still kept apart, so code reading this list must not expect
  // distinct values.
  for (int i = 0; i < 3; i++) EXPECT_EQ(windowed->presentIntervalList[i], D3DPRESENT_INTERVAL_ONE);
  ASSERT_EQ(windowed->depthStencilFormatList.GetSize(), 3);
  EXPECT_EQ(windowed->depthStencilFormatList[0], D3DFMT_D16);
  EXPECT_EQ(windowed->depthStencilFormatList[1], D3DFMT_D24X8);
  EXPECT_EQ(windowed->depthStencilFormatList[2], D3DFMT_D24S8);
  ASSERT_EQ(windowed->multiSampleTypeList.GetSize(), 1);
  // The quality list runs parallel to the type list. Entry 0 is the number of quality levels for
  // type 0.
  EXPECT_EQ(windowed->multiSampleQualityList[0], 1u);
  // The windowed flag is matched by value: 2 finds nothing, although it would count as true.
  EXPECT_EQ(enumeration.GetDeviceCombo(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, 2),
            nullptr);
  EXPECT_NE(enumeration.GetDeviceCombo(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8, 0),
            nullptr);
}

TEST_F(Enumeration, DescriptionsDifferingOnlyInCaseAllGetTheSuffix) {
  TestMachine machine;
  machine.adapters.push_back(core_test::Adapter("Quorbent Display"));
  machine.adapters.push_back(core_test::Adapter("QUORBENT display"));
  ASSERT_EQ(enumeration.Enumerate(core_test::UseMachine(machine), nullptr), S_OK);
  ASSERT_EQ(enumeration.GetAdapterList()->GetSize(), 2);
  // The number is the adapter's position. The first adapter gets it too, not just the later
  // duplicate, and each description keeps its own case.
  EXPECT_STREQ(enumeration.GetAdapterInfo(0)->szUniqueDescription, "Quorbent Display (#0)");
  EXPECT_STREQ(enumeration.GetAdapterInfo(1)->szUniqueDescription, "QUORBENT display (#1)");
}

TEST_F(Enumeration, AdapterWithoutCandidateModesIsWindowedInTheDesktopFormat) {
  TestMachine machine;
  auto adapter = core_test::Adapter("No Modes");
  adapter.modes = {{800, 600, 60, D3DFMT_A8R8G8B8}};  // not one of the four adapter formats
  machine.adapters.push_back(adapter);
  ASSERT_EQ(enumeration.Enumerate(core_test::UseMachine(machine), nullptr), S_OK);
  AdapterInfo* info = enumeration.GetAdapterInfo(0);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->displayModeList.GetSize(), 0);  // the desktop mode is not added
  // Device types are walked by list position, so the rule is checked for each type the adapter has
  // and not only for HAL.
  for (int t = 0; t < info->deviceInfoList.GetSize(); t++) {
    const auto& combos = info->deviceInfoList[t]->deviceSettingsComboList;
    // An empty list would let the loop below pass without checking anything.
    ASSERT_GT(combos.GetSize(), 0);
    for (int c = 0; c < combos.GetSize(); c++) {
      EXPECT_EQ(combos[c]->Windowed, 1);
      EXPECT_EQ(combos[c]->AdapterFormat, D3DFMT_X8R8G8B8);
    }
  }
}

TEST_F(Enumeration, SixteenBitDesktopLeavesOnlyFullScreenCombos) {
  TestMachine machine;
  // The second argument is the desktop mode. Windowed combinations depend on its format, so a
  // 16-bit desktop leaves none, while the 32-bit entry in the mode list still allows full screen.
  machine.adapters.push_back(core_test::Adapter("Low Colour", {1024, 768, 75, D3DFMT_R5G6B5}));
  machine.adapters.back().modes = {{640, 480, 60, D3DFMT_X8R8G8B8},
                                   {1024, 768, 75, D3DFMT_R5G6B5}};
  ASSERT_EQ(enumeration.Enumerate(core_test::UseMachine(machine), nullptr), S_OK);
  DeviceTypeInfo* hal = enumeration.GetDeviceTypeInfo(0, D3DDEVTYPE_HAL);
  ASSERT_NE(hal, nullptr);
  for (int c = 0; c < hal->deviceSettingsComboList.GetSize(); c++) {
    EXPECT_EQ(hal->deviceSettingsComboList[c]->Windowed, 0);
  }
  // Also proves that the list is not empty, which the loop above would not notice.
  EXPECT_NE(enumeration.GetDeviceCombo(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, 0),
            nullptr);
}

TEST_F(Enumeration, RefusedChecksLeaveTheirEntriesOut) {
  TestMachine machine;
  machine.adapters.push_back(core_test::Adapter("Picky"));
  // Each entry names a call to refuse, with ~0u in the adapter place, then the device type and,
  // where given, a format. Refusing the caps query removes the whole REF device type.
  machine.failingChecks.push_back({D3DCall::GetDeviceCaps, ~0u, D3DDEVTYPE_REF});
  // Refusing one depth match takes out that depth format alone: the combination stays and D24S8 is
  // still listed.
  machine.failingChecks.push_back({D3DCall::CheckDepthStencilMatch, ~0u, D3DDEVTYPE_HAL,
                                   D3DFMT_D24X8});
  // Refusing the device type check for a back buffer format removes the combinations with that
  // format.
  machine.failingChecks.push_back({D3DCall::CheckDeviceType, ~0u, D3DDEVTYPE_HAL,
                                   D3DFMT_A8R8G8B8});
  ASSERT_EQ(enumeration.Enumerate(core_test::UseMachine(machine), nullptr), S_OK);
  EXPECT_EQ(enumeration.GetDeviceTypeInfo(0, D3DDEVTYPE_REF), nullptr);
  EXPECT_EQ(enumeration.GetDeviceCombo(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8, 1),
            nullptr);
  DeviceCombo* combo =
      enumeration.GetDeviceCombo(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, 1);
  ASSERT_NE(combo, nullptr);
  EXPECT_FALSE(combo->depthStencilFormatList.Contains(D3DFMT_D24X8));
  EXPECT_TRUE(combo->depthStencilFormatList.Contains(D3DFMT_D24S8));
}

TEST_F(Enumeration, DepthFormatFailingMultisampleIsAConflict) {
  TestMachine machine;
  machine.adapters.push_back(core_test::Adapter("Conflicts"));
  machine.failingChecks.push_back({D3DCall::CheckDeviceMultiSampleType, ~0u, D3DDEVTYPE_HAL,
                                   D3DFMT_D24S8});
  ASSERT_EQ(enumeration.Enumerate(core_test::UseMachine(machine), nullptr), S_OK);
  DeviceCombo* combo =
      enumeration.GetDeviceCombo(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, 1);
  ASSERT_NE(combo, nullptr);
  // The machine reports no multisample types, so D3DMULTISAMPLE_NONE is the only type to pair with
  // D24S8 and there is just one conflict.
  ASSERT_EQ(combo->DSMSConflictList.GetSize(), 1);
  EXPECT_EQ(combo->DSMSConflictList[0].DSFormat, D3DFMT_D24S8);
  EXPECT_EQ(combo->DSMSConflictList[0].MSType, D3DMULTISAMPLE_NONE);
}

TEST_F(Enumeration, QualityLevelCountsAreCappedAt65536) {
  TestMachine machine;
  machine.adapters.push_back(core_test::Adapter("Many Qualities"));
  // 100000 lies above the cap and must come out as 65536, while 3 lies below it and must stay 3.
  machine.adapters[0].multiSamples = {{D3DFMT_UNKNOWN, D3DMULTISAMPLE_2_SAMPLES, 100000},
                                      {D3DFMT_UNKNOWN, D3DMULTISAMPLE_4_SAMPLES, 3}};
  ASSERT_EQ(enumeration.Enumerate(core_test::UseMachine(machine), nullptr), S_OK);
  DeviceCombo* combo =
      enumeration.GetDeviceCombo(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, 1);
  ASSERT_NE(combo, nullptr);
  // The candidates in their order: none, then the types the machine reports.
  ASSERT_EQ(combo->multiSampleTypeList.GetSize(), 3);
  EXPECT_EQ(combo->multiSampleTypeList[0], D3DMULTISAMPLE_NONE);
  EXPECT_EQ(combo->multiSampleTypeList[1], D3DMULTISAMPLE_2_SAMPLES);
  EXPECT_EQ(combo->multiSampleTypeList[2], D3DMULTISAMPLE_4_SAMPLES);
  EXPECT_EQ(combo->multiSampleQualityList[0], 1u);
  EXPECT_EQ(combo->multiSampleQualityList[1], 65536u);
  EXPECT_EQ(combo->multiSampleQualityList[2], 3u);
}

TEST_F(Enumeration, AcceptableCallbackFiltersCombos) {
  TestMachine machine;
  machine.adapters.push_back(core_test::Adapter("Filtered"));
  // The callback receives the caps, the adapter format, the back buffer format and the windowed
  // flag, and a combination is kept only if it returns true. The caps test makes a null pointer
  // show up as missing combinations.
  auto onlyWindowedX8 = [](const D3DCAPS9* caps, D3DFORMAT, D3DFORMAT backBuffer, bool windowed) {
    return caps != nullptr && windowed && backBuffer == D3DFMT_X8R8G8B8;
  };
  ASSERT_EQ(enumeration.Enumerate(core_test::UseMachine(machine), onlyWindowedX8), S_OK);
  DeviceTypeInfo* hal = enumeration.GetDeviceTypeInfo(0, D3DDEVTYPE_HAL);
  ASSERT_NE(hal, nullptr);
  // Full-screen combinations and other back buffer formats are gone, which leaves one.
  ASSERT_EQ(hal->deviceSettingsComboList.GetSize(), 1);
  EXPECT_EQ(hal->deviceSettingsComboList[0]->BackBufferFormat, D3DFMT_X8R8G8B8);
}

TEST_F(Enumeration, NoDirect3DKeepsTheOldTree) {
  TestMachine machine;
  machine.adapters.push_back(core_test::Adapter("Kept"));
  ASSERT_EQ(enumeration.Enumerate(core_test::UseMachine(machine), nullptr), S_OK);
  // Dropped here so that Enumerate really has no Direct3D to use. TearDown drops it again, so
  // DropMachine has to bear a second call.
  core_test::DropMachine();
  EXPECT_EQ(enumeration.Enumerate(nullptr, nullptr), FW_E_NO_DIRECT3D);
  // The failed call must return before clearing anything, so the earlier result stays usable.
  ASSERT_EQ(enumeration.GetAdapterList()->GetSize(), 1);
  EXPECT_STREQ(enumeration.GetAdapterInfo(0)->szUniqueDescription, "Kept");
}

TEST_F(Enumeration, MonitorLeadsToItsAdapter) {
  TestMachine machine;
  machine.adapters.push_back(core_test::Adapter("First"));
  machine.adapters.push_back(core_test::Adapter("Second"));
  machine.adapters[0].monitor = reinterpret_cast<HMONITOR>(0x7001);
  machine.adapters[1].monitor = reinterpret_cast<HMONITOR>(0x7002);
  // The monitor lookup takes no Direct3D argument, so the machine has to be installed before it is
  // called.
  core_test::UseMachine(machine);
  UINT adapter = 99;
  EXPECT_EQ(FwAdapterFromMonitor(reinterpret_cast<HMONITOR>(0x7002), &adapter), S_OK);
  EXPECT_EQ(adapter, 1u);
  EXPECT_EQ(FwAdapterFromMonitor(reinterpret_cast<HMONITOR>(0x7003), &adapter), E_FAIL);
  // The variable held 1 from the successful call, so 0 shows that a failed lookup writes its
  // output too. Callers must check the result, as 0 is also a real adapter number.
  EXPECT_EQ(adapter, 0u);
}

TEST(FormatBits, ChannelDepthAndStencilTables) {
  // A format outside the table gives 0, even though X8B8G8R8 has 8-bit channels.
  EXPECT_EQ(FwColorChannelBits(D3DFMT_X8B8G8R8), 0u);
  EXPECT_EQ(FwColorChannelBits(D3DFMT_A8B8G8R8), 8u);
  // With unequal channels the smallest colour channel counts: 5 for R5G6B5 and 2 for A8R3G3B2.
  // Alpha is left out, so A2R10G10B10 gives 10.
  EXPECT_EQ(FwColorChannelBits(D3DFMT_R5G6B5), 5u);
  EXPECT_EQ(FwColorChannelBits(D3DFMT_A2R10G10B10), 10u);
  EXPECT_EQ(FwColorChannelBits(D3DFMT_A16B16G16R16), 16u);
  EXPECT_EQ(FwColorChannelBits(D3DFMT_A8R3G3B2), 2u);
  struct Case {
    D3DFORMAT format;
    UINT depth, stencil;
  };
  // Unused bits count for neither value, so D24X4S4 is 24 and 4. A colour format gives 0 for both.
  const Case cases[] = {{D3DFMT_D16_LOCKABLE, 16, 0}, {D3DFMT_D32F_LOCKABLE, 32, 0},
                        {D3DFMT_D15S1, 15, 1},        {D3DFMT_D24FS8, 24, 8},
                        {D3DFMT_D24X8, 24, 0},        {D3DFMT_D24X4S4, 24, 4},
                        {D3DFMT_X8R8G8B8, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(FwDepthBits(c.format), c.depth) << c.format;
    EXPECT_EQ(FwStencilBits(c.format), c.stencil) << c.format;
  }
}

TEST(FormatBits, DisplayModeOrderIsWidthHeightFormatRate) {
  D3DDISPLAYMODE modes[] = {{800, 600, 75, D3DFMT_X8R8G8B8}, {800, 600, 60, D3DFMT_X8R8G8B8},
                            {800, 600, 85, D3DFMT_R5G6B5},   {640, 480, 60, D3DFMT_X8R8G8B8},
                            {800, 480, 60, D3DFMT_X8R8G8B8}};
  // The narrowest mode comes first, then 800x480, then the three 800x600 modes. Among those
  // X8R8G8B8 goes before R5G6B5, and the rate orders only modes of equal format, 60 before 75.
  std::qsort(modes, 5, sizeof(D3DDISPLAYMODE), FwCompareDisplayModes);
  EXPECT_EQ(modes[0].Width, 640u);
  EXPECT_EQ(modes[1].Height, 480u);
  EXPECT_EQ(modes[2].Format, D3DFMT_X8R8G8B8);
  EXPECT_EQ(modes[2].RefreshRate, 60u);
  EXPECT_EQ(modes[3].RefreshRate, 75u);
  EXPECT_EQ(modes[4].Format, D3DFMT_R5G6B5);
}
