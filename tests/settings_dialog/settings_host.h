// What the settings dialog tests share: a host window that forwards its key, size and paint
// messages to the framework's window procedure, a framework device on a test machine, and the
// process-wide dialog in a known state between tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/testing/machine_control.h"
#include "settings_dialog/device_settings_dialog.h"

namespace settings_test {

// One software adapter with the given desktop mode and display modes (empty: the common sizes).
platform::testing::TestMachine OneAdapter(D3DDISPLAYMODE desktop = {800, 600, 60, D3DFMT_X8R8G8B8},
                                          std::vector<D3DDISPLAYMODE> modes = {});

// Where screenshots go, fixed before the tests move to the source tree for the media files.
std::string ScreenshotFolder();

class HostedDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(OneAdapter(), 600, 600); }
  void TearDown() override;

  // Fresh framework on machine, host window of the client size, windowed device at that size.
  void Start(const platform::testing::TestMachine& machine, int clientWidth, int clientHeight);
  // The dialog, built on first use and in step with the current device.
  CDeviceSettingsDialog* Dialog();
  CGuiComboBox* Combo(int id);
  CGuiRadioButton* Radio(int id);
  // Item texts of a combo box in list order.
  std::vector<std::string> Texts(int comboId);
  std::string SelectedText(int comboId);
  bool Enabled(int id);
  // The enumerated combination of the current device, to edit for a case the device cannot report.
  DeviceCombo* CurrentCombo();

  // A key press on the host window, through its window procedure.
  void PressKey(WPARAM key);
  // A click on a control at its centre, routed as a caller that routes messages would.
  void Click(CGuiControl* control);
  // Picks the item of the text with the keys of an open list (F4, arrows, F4).
  void Pick(int comboId, const std::string& text);
  // The device's back buffer as X8R8G8B8 rows of width pixels.
  std::vector<uint32_t> ReadBackBuffer(int& width, int& height);

  HWND window_ = nullptr;
};

}  // namespace settings_test
