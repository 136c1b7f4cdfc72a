// A host that forwards its key messages: F2 shows the dialog in place of the scene, its
// controls driven as a routing caller would pick full screen and a resolution, and OK
// recreates the device with them.
#include <algorithm>
#include <string>

#include "framework/framework.h"
#include "platform/testing/clock_control.h"
#include "platform/testing/window_capture.h"
#include "png_writer.h"
#include "settings_host.h"

namespace settings_test {
namespace {

int g_sceneFrames = 0;

void RenderScene(IDirect3DDevice9* device, double, float) {
  g_sceneFrames++;
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0);
  device->Present(nullptr, nullptr, nullptr, nullptr);
}

class HostedF2Test : public HostedDialogTest {
 protected:
  void SetUp() override {
    Start(OneAdapter({800, 600, 60, D3DFMT_X8R8G8B8},
                     {{640, 480, 60, D3DFMT_X8R8G8B8}, {800, 600, 60, D3DFMT_X8R8G8B8}}),
          600, 600);
    g_sceneFrames = 0;
    FwSetFrameRenderCallback(RenderScene);
  }
  void TearDown() override {
    FwSetFrameRenderCallback(nullptr);
    HostedDialogTest::TearDown();
  }
};

// How far a pixel is from a colour, by the largest channel difference.
int Distance(uint32_t pixel, uint32_t color) {
  int most = 0;
  for (int shift : {0, 8, 16}) {
    int a = (int)((pixel >> shift) & 0xFF), b = (int)((color >> shift) & 0xFF);
    most = std::max(most, a > b ? a - b : b - a);
  }
  return most;
}

TEST_F(HostedF2Test, F2ShowsTheDialogAndOkRecreatesTheDevice) {
  FwRenderFrame();
  ASSERT_EQ(g_sceneFrames, 1);
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  ASSERT_TRUE(platform::testing::CaptureWindow(window_, pixels, width, height));
  ASSERT_EQ(width, 600);
  EXPECT_LE(Distance(pixels[(size_t)300 * width + 300], 0xFF0000), 12) << "the host's scene";

  PressKey(VK_F2);
  ASSERT_TRUE(FwGetState()->GetSettingsDialogShown());
  CDeviceSettingsDialog* dialog = Dialog();
  EXPECT_EQ(SelectedText(ID_SETTINGS_RESOLUTION), "800 by 600");
  // Controls fade in from hidden: a second of frames lets them reach their colours.
  for (int frame = 0; frame < 30; frame++) {
    platform::testing::AdvanceClockMilliseconds(33);
    FwRenderFrame();
  }
  EXPECT_EQ(g_sceneFrames, 1) << "the scene is drawn while the dialog is shown";

  // What the window shows: the frames the dialog was drawn into reach the screen.
  ASSERT_TRUE(platform::testing::CaptureWindow(window_, pixels, width, height));
  ASSERT_EQ(pixels.size(), (size_t)width * height);
  ASSERT_TRUE(WritePng(ScreenshotFolder() + "/settings_dialog_f2.png", pixels.data(), width, height,
                       width * 4));
  // The background runs from the top-left to the bottom-right corner colour over the whole buffer.
  EXPECT_LE(Distance(pixels[(size_t)1 * width + 1], 0x628ACE), 12);
  EXPECT_LE(Distance(pixels[(size_t)(height - 2) * width + width - 2], 0x0A49B3), 12);
  // The title's glyphs stand out from the background in its top-left corner.
  int titleInk = 0;
  for (int y = 8; y < 40; y++) {
    for (int x = 12; x < 200; x++) titleInk += Distance(pixels[(size_t)y * width + x], 0x628ACE) > 60;
  }
  EXPECT_GT(titleInk, 100);

  // Full screen at 640 by 480, chosen through the controls' own input operations.
  Click(Radio(ID_SETTINGS_FULLSCREEN));
  ASSERT_TRUE(Enabled(ID_SETTINGS_RESOLUTION));
  Pick(ID_SETTINGS_RESOLUTION, "640 by 480");
  Click(dialog->FindControl(ID_SETTINGS_OK, GUI_CONTROL_BUTTON));
  EXPECT_FALSE(FwGetState()->GetSettingsDialogShown());
  DeviceSettings now = FwGetDeviceSettings();
  EXPECT_EQ(now.pp.Windowed, FALSE);
  EXPECT_EQ(now.pp.BackBufferWidth, 640u);
  EXPECT_EQ(now.pp.BackBufferHeight, 480u);
  EXPECT_EQ(FwGetBackBufferDesc()->Width, 640u);
  EXPECT_EQ(dialog->m_width, 640) << "the new device's reset hook sizes the dialog";
  FwRenderFrame();
  EXPECT_EQ(g_sceneFrames, 2);

  PressKey(VK_F2);
  EXPECT_TRUE(FwGetState()->GetSettingsDialogShown());
  PressKey(VK_F2);
  EXPECT_FALSE(FwGetState()->GetSettingsDialogShown());
}

TEST_F(HostedF2Test, PaintWhilePausedDrawsTheShownDialog) {
  FwRenderFrame();
  PressKey(VK_F2);
  FwPause(false, true);
  SendMessageA(window_, WM_PAINT, 0, 0);
  FwPause(false, false);
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  ASSERT_TRUE(platform::testing::CaptureWindow(window_, pixels, width, height));
  ASSERT_EQ(pixels.size(), (size_t)width * height);
  EXPECT_LE(Distance(pixels[(size_t)1 * width + 1], 0x628ACE), 12);
  EXPECT_LE(Distance(pixels[(size_t)(height - 2) * width + width - 2], 0x0A49B3), 12);
  EXPECT_EQ(g_sceneFrames, 1);
}

TEST_F(HostedF2Test, CancelHidesAndKeepsTheDevice) {
  PressKey(VK_F2);
  ASSERT_TRUE(FwGetState()->GetSettingsDialogShown());
  IDirect3DDevice9* device = FwGetDevice();
  Click(Radio(ID_SETTINGS_FULLSCREEN));
  Click(Dialog()->FindControl(ID_SETTINGS_CANCEL, GUI_CONTROL_BUTTON));
  EXPECT_FALSE(FwGetState()->GetSettingsDialogShown());
  EXPECT_EQ(FwGetDevice(), device);
  EXPECT_EQ(FwGetDeviceSettings().pp.Windowed, TRUE);
}

}  // namespace
}  // namespace settings_test
