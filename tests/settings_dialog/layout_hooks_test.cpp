// The dialog's layout, its device hooks, its event dispatch and OK and Cancel.
#include <string>

#include "framework/framework.h"
#include "settings_host.h"

namespace settings_test {
namespace {

TEST_F(HostedDialogTest, BuildsTheControlsInOrderWithTheirLooks) {
  CDeviceSettingsDialog* dialog = Dialog();
  struct Row { int id; GuiControlType type; };
  // Rows stand in the order the dialog holds its controls and are compared by index, so a control
  // inserted in the middle shifts every row after it. Id -1 is shared by several static labels,
  // which is why position rather than id identifies a row.
  const Row kOrder[] = {
      {-1, GUI_CONTROL_STATIC}, {-1, GUI_CONTROL_STATIC},       {3, GUI_CONTROL_COMBOBOX},
      {-1, GUI_CONTROL_STATIC}, {4, GUI_CONTROL_COMBOBOX},      {5, GUI_CONTROL_RADIOBUTTON},
      {19, GUI_CONTROL_CHECKBOX}, {6, GUI_CONTROL_RADIOBUTTON}, {8, GUI_CONTROL_STATIC},
      {7, GUI_CONTROL_COMBOBOX},  {10, GUI_CONTROL_STATIC},     {9, GUI_CONTROL_COMBOBOX},
      {12, GUI_CONTROL_STATIC},   {11, GUI_CONTROL_COMBOBOX},   {-1, GUI_CONTROL_STATIC},
      {13, GUI_CONTROL_COMBOBOX}, {-1, GUI_CONTROL_STATIC},     {14, GUI_CONTROL_COMBOBOX},
      {-1, GUI_CONTROL_STATIC},   {15, GUI_CONTROL_COMBOBOX},   {-1, GUI_CONTROL_STATIC},
      {16, GUI_CONTROL_COMBOBOX}, {-1, GUI_CONTROL_STATIC},     {17, GUI_CONTROL_COMBOBOX},
      {-1, GUI_CONTROL_STATIC},   {18, GUI_CONTROL_COMBOBOX},   {1, GUI_CONTROL_BUTTON},
      {2, GUI_CONTROL_BUTTON},
  };
  const int count = (int)(sizeof(kOrder) / sizeof(kOrder[0]));
  // Fatal on a mismatch, because the loop indexes the control array up to count.
  ASSERT_EQ(dialog->m_Controls.GetSize(), count);
  for (int i = 0; i < count; i++) {
    CGuiControl* control = dialog->m_Controls[i];
    EXPECT_EQ(control->m_ID, kOrder[i].id) << "control " << i;
    EXPECT_EQ(control->m_Type, kOrder[i].type) << "control " << i;
    // Comparing two conditions checks both sides: Cancel is the default button and no other
    // control is.
    EXPECT_EQ(control->m_bIsDefault, control->m_ID == ID_SETTINGS_CANCEL) << "control " << i;
    // The title at index 0 is left out; it has its own font and alignment, checked after the loop.
    if (control->m_Type == GUI_CONTROL_STATIC && i > 0) {
      EXPECT_EQ(control->GetElement(0)->dwTextFormat, (DWORD)(DT_RIGHT | DT_VCENTER)) << i;
      EXPECT_EQ(control->GetElement(0)->iFont, 0) << i;
    }
    if (control->m_Type == GUI_CONTROL_COMBOBOX) {
      EXPECT_EQ(static_cast<CGuiComboBox*>(control)->m_nDropHeight,
                control->m_ID == ID_SETTINGS_RESOLUTION ? 106 : 100) << i;
    }
  }
  CGuiControl* title = dialog->m_Controls[0];
  EXPECT_EQ(title->GetElement(0)->iFont, 1);
  EXPECT_EQ(title->GetElement(0)->dwTextFormat, (DWORD)(DT_LEFT | DT_TOP));
  EXPECT_EQ(std::string(static_cast<CGuiStatic*>(title)->m_strText), "Direct3D Settings");
  CGuiControl* clip = dialog->FindControl(ID_SETTINGS_DEVICE_CLIP, GUI_CONTROL_CHECKBOX);
  EXPECT_EQ(clip->m_x, 250);
  EXPECT_EQ(clip->m_width, 400);
  EXPECT_EQ(Radio(ID_SETTINGS_FULLSCREEN)->m_nButtonGroup, ID_SETTINGS_MODE_GROUP);

  EXPECT_TRUE(dialog->m_bKeyboardInput);
  EXPECT_FALSE(dialog->m_bNonUserEvents);
  GuiFontEntry* labels = dialog->GetFontEntry(0);
  GuiFontEntry* large = dialog->GetFontEntry(1);
  ASSERT_NE(labels, nullptr);
  ASSERT_NE(large, nullptr);
  // Face, height and weight are joined so that one failure message shows all three: height 15 and
  // weight 400 read "15/400".
  EXPECT_EQ(std::string(labels->strFace) + " " + std::to_string(labels->nHeight) + "/" +
                std::to_string(labels->nWeight),
            "Arial 15/400");
  EXPECT_EQ(std::string(large->strFace) + " " + std::to_string(large->nHeight) + "/" +
                std::to_string(large->nWeight),
            "Arial 28/700");
}

TEST_F(HostedDialogTest, HooksFollowTheDevice) {
  // SetUp has already started a 600 by 600 host; this call tears it down and starts another. The
  // desktop is larger than both sizes used below, 640 by 480 and 1024 by 768.
  Start(OneAdapter({1280, 1024, 60, D3DFMT_X8R8G8B8}), 640, 480);
  CDeviceSettingsDialog* dialog = Dialog();
  EXPECT_EQ(dialog->m_pCallbackEvent, &CDeviceSettingsDialog::ControlEventThunk);
  EXPECT_EQ(dialog->m_x, 0);
  EXPECT_EQ(dialog->m_y, 0);
  EXPECT_EQ(dialog->m_width, 640);
  EXPECT_EQ(dialog->m_height, 480);
  EXPECT_EQ(dialog->m_colorTopLeft, 0xFF628ACEu);
  // The two remaining corners hold the midpoint of the top-left and bottom-right colours, each
  // channel rounded down: red is (0x62 + 0x0A) / 2 = 0x36, green (0x8A + 0x49) / 2 = 0x69.
  EXPECT_EQ(dialog->m_colorTopRight, 0xFF3669C0u);
  EXPECT_EQ(dialog->m_colorBottomLeft, 0xFF3669C0u);
  EXPECT_EQ(dialog->m_colorBottomRight, 0xFF0A49B3u);

  // A later device of another size: the framework's reset sequence resizes the dialog again.
  DeviceSettings bigger = FwGetDeviceSettings();
  // Starting from a copy of the current settings leaves the size as the one difference in the
  // request.
  bigger.pp.BackBufferWidth = 1024;
  bigger.pp.BackBufferHeight = 768;
  ASSERT_EQ(FwChangeDevice(&bigger, nullptr, false), S_OK);
  EXPECT_EQ(dialog->m_width, 1024);
  EXPECT_EQ(dialog->m_height, 768);

  // From here the hooks are called directly, so their return values can be checked.
  EXPECT_EQ(dialog->OnCreateDevice(nullptr), E_INVALIDARG);
  EXPECT_EQ(dialog->OnLostDevice(), S_OK);
  // Focus is a process-wide pointer. Setting it first gives OnDestroyDevice something to clear;
  // otherwise the null check below could pass without the hook doing anything.
  CGuiDialog::SetFocusControl(Combo(ID_SETTINGS_ADAPTER));
  EXPECT_EQ(dialog->OnDestroyDevice(), S_OK);
  EXPECT_EQ(g_pGuiFocusControl, nullptr);
}

TEST_F(HostedDialogTest, TakingTheDialogIntoTheStateRunsItsHooksOnce) {
  // Instance is used because Dialog() wraps FwGetSettingsDialog, the very call whose first run is
  // tested here.
  CDeviceSettingsDialog* dialog = CDeviceSettingsDialog::Instance();
  // As on the first call of a run: the state does not hold the dialog yet.
  FwGetState()->SetSettingsDialog(nullptr);
  // Both values are wiped as markers: if the callback is back and the width is 600 again, the
  // hooks ran during the next call.
  dialog->m_pCallbackEvent = nullptr;
  dialog->m_width = 0;
  EXPECT_EQ(FwGetSettingsDialog(), dialog);
  EXPECT_EQ(dialog->m_pCallbackEvent, &CDeviceSettingsDialog::ControlEventThunk);
  EXPECT_EQ(dialog->m_width, 600);
  // The same marker the other way round: a width still at zero after the second call proves that
  // the hooks stayed quiet.
  dialog->m_width = 0;
  EXPECT_EQ(FwGetSettingsDialog(), dialog);
  EXPECT_EQ(dialog->m_width, 0) << "hooks ran again on a later call";
  // The dialog outlives this test, so the width it had is put back.
  dialog->m_width = 600;
}

TEST_F(HostedDialogTest, EventsReachTheirHandlerWhateverTheCode) {
  CDeviceSettingsDialog* dialog = Dialog();
  FwShowSettingsDialog(true);
  // The list is emptied so that its two entries can only come from the adapter handler. That
  // handler is reached by control id, with an event code of 0x1234 and no control passed.
  Combo(ID_SETTINGS_DEVICE_TYPE)->RemoveAllItems();
  dialog->OnControlEvent(0x1234, ID_SETTINGS_ADAPTER, nullptr);
  EXPECT_EQ(Texts(ID_SETTINGS_DEVICE_TYPE),
            (std::vector<std::string>{"D3DDEVTYPE_HAL", "D3DDEVTYPE_REF"}));

  // Labels and id -1 change nothing: neither the working copy nor the lists nor the shown state.
  DeviceSettings before = g_dialogDeviceSettings;
  // An empty resolution list serves as a marker too: a handler that refilled it would be noticed
  // below. Id 99 belongs to no control in the layout.
  Combo(ID_SETTINGS_RESOLUTION)->RemoveAllItems();
  for (int id : {ID_SETTINGS_ADAPTER_FORMAT_LABEL, ID_SETTINGS_RESOLUTION_LABEL,
                 ID_SETTINGS_REFRESH_RATE_LABEL, -1, 99}) {
    dialog->OnControlEvent(GUI_EVENT_BUTTON_CLICKED, id, nullptr);
  }
  // Comparing the whole structure as bytes catches a change in any field without naming them.
  EXPECT_EQ(memcmp(&before, &g_dialogDeviceSettings, sizeof(before)), 0);
  EXPECT_TRUE(Texts(ID_SETTINGS_RESOLUTION).empty());
  EXPECT_TRUE(FwGetState()->GetSettingsDialogShown());

  // With no dialog to reach, the thunk does nothing, not even Cancel's hiding.
  CDeviceSettingsDialog* saved = g_pDeviceSettingsDialog;
  // The global pointer is cleared for a single call and restored before the next. The same Cancel
  // event then hides the dialog, which shows that the pointer made the difference.
  g_pDeviceSettingsDialog = nullptr;
  CDeviceSettingsDialog::ControlEventThunk(GUI_EVENT_BUTTON_CLICKED, ID_SETTINGS_CANCEL, nullptr);
  EXPECT_TRUE(FwGetState()->GetSettingsDialogShown());
  g_pDeviceSettingsDialog = saved;
  CDeviceSettingsDialog::ControlEventThunk(GUI_EVENT_BUTTON_CLICKED, ID_SETTINGS_CANCEL, nullptr);
  EXPECT_FALSE(FwGetState()->GetSettingsDialogShown());
}

TEST_F(HostedDialogTest, OkGivesAWindowedDeviceTheClientSize) {
  RECT client = {0, 0, 600, 600};
  // The rectangle has to be in the state before the dialog is shown, since its windowed size is
  // expected to match right afterwards.
  FwGetState()->SetWindowClientRect(&client);
  FwShowSettingsDialog(true);
  EXPECT_EQ(Dialog()->m_windowedWidth, 600);
  EXPECT_EQ(Dialog()->m_windowedHeight, 600);
  // These values go straight into the working copy, past the controls. OK must replace them for a
  // windowed device: 1024 by 768 becomes the 600 by 600 client size, and the refresh rate of 60
  // becomes 0.
  g_dialogDeviceSettings.pp.BackBufferWidth = 1024;
  g_dialogDeviceSettings.pp.BackBufferHeight = 768;
  g_dialogDeviceSettings.pp.FullScreen_RefreshRateInHz = 60;
  Dialog()->OnControlEvent(GUI_EVENT_BUTTON_CLICKED, ID_SETTINGS_OK, nullptr);
  EXPECT_FALSE(FwGetState()->GetSettingsDialogShown());
  DeviceSettings now = FwGetDeviceSettings();
  EXPECT_EQ(now.pp.Windowed, TRUE);
  EXPECT_EQ(now.pp.BackBufferWidth, 600u);
  EXPECT_EQ(now.pp.BackBufferHeight, 600u);
  EXPECT_EQ(now.pp.FullScreen_RefreshRateInHz, 0u);
}

TEST_F(HostedDialogTest, OkDropsTheLockableFlagOnlyWithMultisampling) {
  struct Case { D3DMULTISAMPLE_TYPE type; DWORD flagsAfter; };
  // The flag has the value 1, so flagsAfter is the masked result: 0 when four samples drop it, 1
  // when no multisampling keeps it. OK hides the dialog, so each pass shows it again.
  for (Case c : {Case{D3DMULTISAMPLE_4_SAMPLES, 0u}, Case{D3DMULTISAMPLE_NONE, 1u}}) {
    FwShowSettingsDialog(true);
    g_dialogDeviceSettings.pp.MultiSampleType = c.type;
    g_dialogDeviceSettings.pp.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
    Dialog()->OnControlEvent(GUI_EVENT_BUTTON_CLICKED, ID_SETTINGS_OK, nullptr);
    // The flag is read from the dialog's working copy, where OK makes the change, not from the
    // device's settings.
    EXPECT_EQ(g_dialogDeviceSettings.pp.Flags & D3DPRESENTFLAG_LOCKABLE_BACKBUFFER, c.flagsAfter)
        << "type " << c.type;
    EXPECT_FALSE(FwGetState()->GetSettingsDialogShown());
  }
}

}  // namespace
}  // namespace settings_test
