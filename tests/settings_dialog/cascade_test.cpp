// The value lists and the cascade over the enumeration of test machines.
#include <string>
#include <vector>

#include "framework/framework.h"
#include "settings_host.h"

namespace settings_test {
namespace {

using Texts_t = std::vector<std::string>;

// The windowed lists take their format, size and rate from this mode.
const D3DDISPLAYMODE kDesktop = {800, 600, 60, D3DFMT_X8R8G8B8};
// Picked for the list rules: two sizes with two rates each, one size with rate 0, which is shown
// as "Default Rate", and one mode in another format, which must stay out of the full-screen lists.
const std::vector<D3DDISPLAYMODE> kModes = {
    {640, 480, 60, D3DFMT_X8R8G8B8},  {640, 480, 75, D3DFMT_X8R8G8B8},
    {800, 600, 60, D3DFMT_X8R8G8B8},  {800, 600, 75, D3DFMT_X8R8G8B8},
    {1024, 768, 60, D3DFMT_X8R8G8B8}, {1024, 768, 0, D3DFMT_X8R8G8B8},
    {1280, 1024, 60, D3DFMT_R5G6B5},
};

class CascadeTest : public HostedDialogTest {
 protected:
  // The device and its enumeration exist before the test body starts, so a test can alter the
  // current combination and only then show the dialog.
  void SetUp() override { Start(OneAdapter(kDesktop, kModes), 600, 600); }
  // Showing the dialog fills its lists, so changes to a combination have to be made before this
  // call to be seen in them.
  CDeviceSettingsDialog* Shown() {
    FwShowSettingsDialog(true);
    return Dialog();
  }
};

TEST_F(CascadeTest, WindowedListsComeFromTheEnumerationAndTheDesktop) {
  Shown();
  EXPECT_EQ(Texts(ID_SETTINGS_ADAPTER), Texts_t{"Software Rasterizer"});
  EXPECT_EQ(Texts(ID_SETTINGS_DEVICE_TYPE), (Texts_t{"D3DDEVTYPE_HAL", "D3DDEVTYPE_REF"}));
  EXPECT_TRUE(Radio(ID_SETTINGS_WINDOWED)->m_bChecked);
  EXPECT_FALSE(Radio(ID_SETTINGS_FULLSCREEN)->m_bChecked);
  // A windowed device runs in the desktop's mode: one item each, not to be changed.
  EXPECT_EQ(Texts(ID_SETTINGS_ADAPTER_FORMAT), Texts_t{"D3DFMT_X8R8G8B8"});
  EXPECT_EQ(Texts(ID_SETTINGS_RESOLUTION), Texts_t{"800 by 600"});
  EXPECT_EQ(Texts(ID_SETTINGS_REFRESH_RATE), Texts_t{"60 Hz"});
  // The same six controls are expected to be enabled once full screen is chosen.
  for (int id : {7, 8, 9, 10, 11, 12}) EXPECT_FALSE(Enabled(id)) << id;
  EXPECT_TRUE(Enabled(ID_SETTINGS_DEVICE_CLIP));
  EXPECT_TRUE(Enabled(ID_SETTINGS_DEPTH_STENCIL));
  EXPECT_EQ(Texts(ID_SETTINGS_BACK_BUFFER_FORMAT), (Texts_t{"D3DFMT_A8R8G8B8", "D3DFMT_X8R8G8B8"}));
  EXPECT_EQ(Texts(ID_SETTINGS_DEPTH_STENCIL),
            (Texts_t{"D3DFMT_D16", "D3DFMT_D24X8", "D3DFMT_D24S8"}));
  EXPECT_EQ(Texts(ID_SETTINGS_MULTISAMPLE_TYPE), Texts_t{"D3DMULTISAMPLE_NONE"});
  EXPECT_EQ(Texts(ID_SETTINGS_MULTISAMPLE_QUALITY), Texts_t{"0"});
  EXPECT_EQ(Texts(ID_SETTINGS_VERTEX_PROCESSING),
            (Texts_t{"Software vertex processing", "Hardware vertex processing",
                     "Pure hardware vertex processing"}));
  EXPECT_EQ(Texts(ID_SETTINGS_PRESENT_INTERVAL), Texts_t{"D3DPRESENT_INTERVAL_ONE"});

  // The selections are the current device's.
  DeviceSettings current = FwGetDeviceSettings();
  // Compared with the running device and not with a fixed text, as the device's own choice of
  // format is what the dialog has to mirror.
  EXPECT_EQ(SelectedText(ID_SETTINGS_BACK_BUFFER_FORMAT),
            FwFormatName(current.pp.BackBufferFormat, true));
  EXPECT_EQ(SelectedText(ID_SETTINGS_DEPTH_STENCIL),
            FwFormatName(current.pp.AutoDepthStencilFormat, true));
  EXPECT_EQ(SelectedText(ID_SETTINGS_VERTEX_PROCESSING), "Hardware vertex processing");
  // The settings behind the dialog carry the desktop's size and rate too, not just the visible
  // items.
  EXPECT_EQ(g_dialogDeviceSettings.pp.BackBufferWidth, 800u);
  EXPECT_EQ(g_dialogDeviceSettings.pp.FullScreen_RefreshRateInHz, 60u);
}

TEST_F(CascadeTest, FullScreenOffersTheModesOfTheAdapterFormat) {
  Shown();
  // The click runs the handler, which stores the new mode and refills the lists that depend on it.
  Click(Radio(ID_SETTINGS_FULLSCREEN));
  EXPECT_TRUE(Radio(ID_SETTINGS_FULLSCREEN)->m_bChecked);
  EXPECT_EQ(g_dialogDeviceSettings.pp.Windowed, FALSE);
  for (int id : {7, 8, 9, 10, 11, 12}) EXPECT_TRUE(Enabled(id)) << id;
  EXPECT_FALSE(Enabled(ID_SETTINGS_DEVICE_CLIP));
  // Only the adapter format of a combination; two rates of a size make one resolution item.
  EXPECT_EQ(Texts(ID_SETTINGS_ADAPTER_FORMAT), Texts_t{"D3DFMT_X8R8G8B8"});
  // 1280 by 1024 is missing because it was enumerated only in R5G6B5, while the chosen adapter
  // format is X8R8G8B8.
  EXPECT_EQ(Texts(ID_SETTINGS_RESOLUTION), (Texts_t{"640 by 480", "800 by 600", "1024 by 768"}));
  EXPECT_EQ(SelectedText(ID_SETTINGS_RESOLUTION), "800 by 600");
  // The item data packs the size into one number, width in the low 16 bits and height above: 800 +
  // 600 * 65536 = 39322400.
  EXPECT_EQ(Combo(ID_SETTINGS_RESOLUTION)->GetSelectedData(), (intptr_t)(800 | (600 << 16)));
  EXPECT_EQ(Texts(ID_SETTINGS_REFRESH_RATE), (Texts_t{"60 Hz", "75 Hz"}));

  Pick(ID_SETTINGS_RESOLUTION, "1024 by 768");
  EXPECT_EQ(g_dialogDeviceSettings.pp.BackBufferWidth, 1024u);
  EXPECT_EQ(g_dialogDeviceSettings.pp.BackBufferHeight, 768u);
  // This size was enumerated with the rates 60 and 0, so the rate list is rebuilt with the default
  // rate and without 75 Hz.
  EXPECT_EQ(Texts(ID_SETTINGS_REFRESH_RATE), (Texts_t{"Default Rate", "60 Hz"}));
  // The rate chosen before is kept, since the new resolution offers it as well.
  EXPECT_EQ(SelectedText(ID_SETTINGS_REFRESH_RATE), "60 Hz");
  Pick(ID_SETTINGS_REFRESH_RATE, "Default Rate");
  EXPECT_EQ(g_dialogDeviceSettings.pp.FullScreen_RefreshRateInHz, 0u);

  // An item already listed is not added again.
  Dialog()->AddResolutionItem(800, 600);
  // Repeats the size on purpose: neither call may lengthen the list.
  Dialog()->AddResolutionItem(800, 600);
  EXPECT_EQ(Texts(ID_SETTINGS_RESOLUTION), (Texts_t{"640 by 480", "800 by 600", "1024 by 768"}));
}

TEST_F(CascadeTest, ADesktopFormatWithoutWindowedCombinationFallsBackToFullScreen) {
  Shown();
  // The desktop changes to a format no windowed combination was enumerated for.
  platform::testing::SetMachine(OneAdapter({1280, 1024, 60, D3DFMT_R5G6B5}, kModes));
  // The reload succeeds although the stored windowed setting can no longer be met; it switches the
  // mode instead of failing.
  EXPECT_EQ(Dialog()->ReloadSettings(), S_OK);
  EXPECT_FALSE(Enabled(ID_SETTINGS_WINDOWED));
  EXPECT_FALSE(Radio(ID_SETTINGS_WINDOWED)->m_bChecked);
  EXPECT_TRUE(Radio(ID_SETTINGS_FULLSCREEN)->m_bChecked);
  // The stored settings must follow the radio buttons, and the adapter format stays one that was
  // enumerated, not the desktop's new R5G6B5.
  EXPECT_EQ(g_dialogDeviceSettings.pp.Windowed, FALSE);
  EXPECT_EQ(g_dialogDeviceSettings.AdapterFormat, D3DFMT_X8R8G8B8);
  EXPECT_EQ(Texts(ID_SETTINGS_ADAPTER_FORMAT), Texts_t{"D3DFMT_X8R8G8B8"});
  EXPECT_EQ(Texts(ID_SETTINGS_RESOLUTION), (Texts_t{"640 by 480", "800 by 600", "1024 by 768"}));
  EXPECT_TRUE(Enabled(ID_SETTINGS_RESOLUTION));
  EXPECT_EQ(Texts(ID_SETTINGS_BACK_BUFFER_FORMAT), (Texts_t{"D3DFMT_A8R8G8B8", "D3DFMT_X8R8G8B8"}));
}

TEST_F(CascadeTest, DepthListAndConflictsDecideTheMultisampleTypes) {
  DeviceCombo* combo = CurrentCombo();
  // Stops the test here, as the lines below write through the pointer.
  ASSERT_NE(combo, nullptr);
  // The type list and the quality list run in parallel: the entry at an index of one belongs to
  // the same index of the other, so both are extended together.
  combo->multiSampleTypeList.Add(D3DMULTISAMPLE_2_SAMPLES);
  combo->multiSampleQualityList.Add(1);
  // Marks two samples as unusable with D24X8 only. The pair is therefore left out while D24X8 is
  // selected and offered again with D16.
  combo->DSMSConflictList.Add(DepthMultisampleConflict{D3DFMT_D24X8, D3DMULTISAMPLE_2_SAMPLES});
  Shown();
  // The next check rests on this: with another depth format selected, the conflict would not
  // apply.
  ASSERT_EQ(SelectedText(ID_SETTINGS_DEPTH_STENCIL), "D3DFMT_D24X8");
  EXPECT_EQ(Texts(ID_SETTINGS_MULTISAMPLE_TYPE), Texts_t{"D3DMULTISAMPLE_NONE"});
  Pick(ID_SETTINGS_DEPTH_STENCIL, "D3DFMT_D16");
  EXPECT_EQ(g_dialogDeviceSettings.pp.AutoDepthStencilFormat, D3DFMT_D16);
  EXPECT_EQ(Texts(ID_SETTINGS_MULTISAMPLE_TYPE),
            (Texts_t{"D3DMULTISAMPLE_NONE", "D3DMULTISAMPLE_2_SAMPLES"}));

  // Without automatic depth/stencil nothing is left out and the depth format is not touched.
  Pick(ID_SETTINGS_DEPTH_STENCIL, "D3DFMT_D24X8");
  g_dialogDeviceSettings.pp.EnableAutoDepthStencil = FALSE;
  // The flag was changed behind the dialog's back, so the cascade is started by hand at the back
  // buffer format to refill the depth list and what follows it.
  EXPECT_EQ(Dialog()->ApplyBackBufferFormat(), S_OK);
  EXPECT_EQ(Texts(ID_SETTINGS_DEPTH_STENCIL), Texts_t{"(not used)"});
  // The placeholder item carries 0, and the check below makes sure that this 0 is not stored as
  // the depth format.
  EXPECT_EQ(Combo(ID_SETTINGS_DEPTH_STENCIL)->GetSelectedData(), 0);
  EXPECT_FALSE(Enabled(ID_SETTINGS_DEPTH_STENCIL));
  EXPECT_EQ(g_dialogDeviceSettings.pp.AutoDepthStencilFormat, D3DFMT_D24X8);
  // D24X8 is still stored, but with no automatic depth buffer its conflict does not count, so two
  // samples are offered.
  EXPECT_EQ(Texts(ID_SETTINGS_MULTISAMPLE_TYPE),
            (Texts_t{"D3DMULTISAMPLE_NONE", "D3DMULTISAMPLE_2_SAMPLES"}));
}

TEST_F(CascadeTest, QualityLevelsFollowTheMultisampleType) {
  DeviceCombo* combo = CurrentCombo();
  ASSERT_NE(combo, nullptr);
  combo->multiSampleTypeList.Add(D3DMULTISAMPLE_4_SAMPLES);
  // Three levels for four samples, which the dialog lists as 0, 1 and 2.
  combo->multiSampleQualityList.Add(3);
  Shown();
  g_dialogDeviceSettings.pp.MultiSampleType = D3DMULTISAMPLE_4_SAMPLES;
  // 5 lies outside the range 0 to 2, so the dialog has to replace it; it falls back to 0.
  g_dialogDeviceSettings.pp.MultiSampleQuality = 5;
  // Starts the cascade at the depth format, which refills the multisample types and then the
  // quality levels from the values set above.
  EXPECT_EQ(Dialog()->ApplyDepthStencilFormat(), S_OK);
  EXPECT_EQ(SelectedText(ID_SETTINGS_MULTISAMPLE_TYPE), "D3DMULTISAMPLE_4_SAMPLES");
  EXPECT_EQ(Texts(ID_SETTINGS_MULTISAMPLE_QUALITY), (Texts_t{"0", "1", "2"}));
  EXPECT_EQ(g_dialogDeviceSettings.pp.MultiSampleQuality, 0u);
  Pick(ID_SETTINGS_MULTISAMPLE_QUALITY, "2");
  EXPECT_EQ(g_dialogDeviceSettings.pp.MultiSampleQuality, 2u);
  // Level 2 does not exist for this type, so the change of type must also reset the quality.
  Pick(ID_SETTINGS_MULTISAMPLE_TYPE, "D3DMULTISAMPLE_NONE");
  EXPECT_EQ(Texts(ID_SETTINGS_MULTISAMPLE_QUALITY), Texts_t{"0"});
  EXPECT_EQ(g_dialogDeviceSettings.pp.MultiSampleQuality, 0u);
}

TEST_F(CascadeTest, VertexProcessingKeepsTheOtherBehaviourBits) {
  Shown();
  struct Case { DWORD before; const char* pick; DWORD after; };
  // A pick replaces the vertex processing bits and keeps the rest. Multithreaded is 0x04, pure
  // 0x10, software 0x20 and hardware 0x40; pure also needs hardware, so the first case gives 0x04
  // + 0x10 + 0x40 = 0x54. In the second, hardware gives way to software: 0x04 + 0x20 = 0x24.
  const Case kCases[] = {
      {D3DCREATE_MULTITHREADED | D3DCREATE_PUREDEVICE | D3DCREATE_HARDWARE_VERTEXPROCESSING,
       "Pure hardware vertex processing", 0x54},
      {D3DCREATE_MULTITHREADED | D3DCREATE_HARDWARE_VERTEXPROCESSING, "Software vertex processing",
       0x24},
      {D3DCREATE_SOFTWARE_VERTEXPROCESSING, "Pure hardware vertex processing", 0x50},
      {D3DCREATE_PUREDEVICE | D3DCREATE_HARDWARE_VERTEXPROCESSING, "Hardware vertex processing",
       0x40},
  };
  for (const Case& c : kCases) {
    g_dialogDeviceSettings.BehaviorFlags = c.before;
    // Refills the vertex processing list from the flags just set, so that each pick starts from
    // the state of its case.
    EXPECT_EQ(Dialog()->ApplyBackBufferFormat(), S_OK);
    Pick(ID_SETTINGS_VERTEX_PROCESSING, c.pick);
    EXPECT_EQ(g_dialogDeviceSettings.BehaviorFlags, c.after) << c.pick;
  }
}

TEST_F(CascadeTest, WithoutHardwareCapsOnlySoftwareIsOffered) {
  DeviceCombo* combo = CurrentCombo();
  ASSERT_NE(combo, nullptr);
  // Both bits are cleared before the dialog is shown, since the list is built from these
  // capabilities.
  combo->pDeviceInfo->Caps.DevCaps &= ~(DWORD)(D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_PUREDEVICE);
  Shown();
  EXPECT_EQ(Texts(ID_SETTINGS_VERTEX_PROCESSING), Texts_t{"Software vertex processing"});
  // 0xF0 covers the four vertex processing bits. The device was running with hardware processing,
  // so the stored flags must change along with the list.
  EXPECT_EQ(g_dialogDeviceSettings.BehaviorFlags & 0xF0u, (DWORD)D3DCREATE_SOFTWARE_VERTEXPROCESSING);
}

TEST_F(CascadeTest, ReloadWithSettingsOfNoCombinationLeavesTheAdapterList) {
  DeviceCombo* combo = CurrentCombo();
  ASSERT_NE(combo, nullptr);
  Shown();
  // Emptied first, so that a reload which refilled the list before failing would be noticed.
  Combo(ID_SETTINGS_ADAPTER)->RemoveAllItems();
  const D3DFORMAT kept = combo->BackBufferFormat;
  // The combination no longer matches the back buffer format in the current settings, so the
  // reload finds no combination for them.
  combo->BackBufferFormat = D3DFMT_R5G6B5;
  EXPECT_EQ(Dialog()->ReloadSettings(), E_INVALIDARG);
  // The record belongs to the enumeration and not to the test, so it is put back before the last
  // check.
  combo->BackBufferFormat = kept;
  EXPECT_TRUE(Texts(ID_SETTINGS_ADAPTER).empty());
}

TEST_F(CascadeTest, AHandlerWithoutAnEnumeratedRecordFails) {
  Shown();
  CGuiComboBox* adapters = Combo(ID_SETTINGS_ADAPTER);
  adapters->RemoveAllItems();
  // Ordinal 7 was never enumerated: the item can be selected, but there is no adapter record
  // behind it.
  adapters->AddItem("Gone", 7);
  EXPECT_EQ(Dialog()->ApplyAdapter(), E_FAIL);
  // The device types of the former adapter must not stay listed after the failure.
  EXPECT_TRUE(Texts(ID_SETTINGS_DEVICE_TYPE).empty());
  // The adapter is valid again, so the second failure comes from the device type 9 alone.
  g_dialogDeviceSettings.AdapterOrdinal = 0;
  g_dialogDeviceSettings.DeviceType = (D3DDEVTYPE)9;
  EXPECT_EQ(Dialog()->ApplyWindowMode(), E_FAIL);
}

TEST(SettingsValueNames, ItemTextsHaveTheirPublishedNames) {
  struct Case { std::string got, want; };
  // The names belong to single values, not to combinations of bits: 0x50 is pure and hardware
  // together and counts as unknown. The intervals one to four are the bits 1, 2, 4 and 8, so 4
  // means three, 8 means four, and 3 is no interval.
  const Case kCases[] = {
      {FwMultisampleTypeName(D3DMULTISAMPLE_NONE), "D3DMULTISAMPLE_NONE"},
      {FwMultisampleTypeName(D3DMULTISAMPLE_NONMASKABLE), "D3DMULTISAMPLE_NONMASKABLE"},
      {FwMultisampleTypeName(D3DMULTISAMPLE_2_SAMPLES), "D3DMULTISAMPLE_2_SAMPLES"},
      {FwMultisampleTypeName(D3DMULTISAMPLE_16_SAMPLES), "D3DMULTISAMPLE_16_SAMPLES"},
      {FwMultisampleTypeName((D3DMULTISAMPLE_TYPE)17), "Unknown Multisample Type"},
      {FwVertexProcessingName(0x10), "Pure hardware vertex processing"},
      {FwVertexProcessingName(0x80), "Mixed vertex processing"},
      {FwVertexProcessingName(0x50), "Unknown vertex processing type"},
      {FwPresentIntervalName(4), "D3DPRESENT_INTERVAL_THREE"},
      {FwPresentIntervalName(8), "D3DPRESENT_INTERVAL_FOUR"},
      {FwPresentIntervalName(0x80000000u), "D3DPRESENT_INTERVAL_IMMEDIATE"},
      {FwPresentIntervalName(3), "Unknown PresentInterval"},
  };
  for (const Case& c : kCases) EXPECT_EQ(c.got, c.want);
}

TEST_F(CascadeTest, ItemTextsOfTheAdders) {
  CDeviceSettingsDialog* dialog = Shown();
  // add is a plain function pointer, so the lambdas cannot capture anything and get the dialog as
  // their argument.
  struct Case { int combo; void (*add)(CDeviceSettingsDialog*); Texts_t want; };
  const Case kCases[] = {
      {ID_SETTINGS_REFRESH_RATE, [](CDeviceSettingsDialog* d) { d->AddRefreshRateItem(0); d->AddRefreshRateItem(60); },
       {"Default Rate", "60 Hz"}},
      {ID_SETTINGS_DEVICE_TYPE, [](CDeviceSettingsDialog* d) {
         d->AddDeviceTypeItem(D3DDEVTYPE_HAL); d->AddDeviceTypeItem(D3DDEVTYPE_SW);
         d->AddDeviceTypeItem(D3DDEVTYPE_REF); d->AddDeviceTypeItem((D3DDEVTYPE)4); },
       {"D3DDEVTYPE_HAL", "D3DDEVTYPE_SW", "D3DDEVTYPE_REF", "Unknown devType"}},
      {ID_SETTINGS_RESOLUTION, [](CDeviceSettingsDialog* d) { d->AddResolutionItem(65535, 2); },
       {"65535 by 2"}},
      {ID_SETTINGS_PRESENT_INTERVAL, [](CDeviceSettingsDialog* d) { d->AddPresentIntervalItem(0x80000000u); },
       {"D3DPRESENT_INTERVAL_IMMEDIATE"}},
  };
  for (const Case& c : kCases) {
    // Removes what showing the dialog had put in, so the list holds only the items of this case.
    Combo(c.combo)->RemoveAllItems();
    c.add(dialog);
    EXPECT_EQ(Texts(c.combo), c.want);
  }
  // 65535 is the largest width that fits into the low 16 bits; with height 2 above it the data is
  // 65535 + 131072 = 196607.
  EXPECT_EQ(Combo(ID_SETTINGS_RESOLUTION)->m_Items[0]->pData, (intptr_t)(65535 | (2 << 16)));
  // The top bit is set, so on a 64-bit build the value has to be widened as unsigned; by way of a
  // signed int it would turn negative.
  EXPECT_EQ(Combo(ID_SETTINGS_PRESENT_INTERVAL)->m_Items[0]->pData, (intptr_t)0x80000000u);
}

}  // namespace
}  // namespace settings_test
