/*
 * Follows a resource manager through the life of a device: fonts and textures are registered as
 * entries, the create hook gives them device objects, and the lost and destroy hooks take those
 * away while the entries stay. Each test gets a fresh manager and a real framework device, and
 * calls the hooks itself in the order create, reset, lost, destroy. The last test looks instead at
 * the shared manager, which the framework has already served by the time the test body starts.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/framework.h"
#include "gui/gui_resource_manager.h"
#include "platform/testing/clock_control.h"

namespace {

LRESULT CALLBACK PlainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }

// A framework device to hang a manager of the test's own on; the process-wide manager is left to
// the framework's hooks.
class ResourceManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::UseManualClock(0);
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = PlainProc;
    windowClass.lpszClassName = "GuiManagerTest";
    RegisterClassA(&windowClass);
    window_ = CreateWindowExA(0, "GuiManagerTest", "t", WS_OVERLAPPEDWINDOW, 0, 0, 300, 300,
                              nullptr, nullptr, nullptr, nullptr);
    FwInit(false, true, false);
    FwSetWindow(window_, window_, window_, false);
    // A failed assertion here skips the test body, but TearDown still runs.
    ASSERT_EQ(FwCreateDevice(0, true, 256, 256, nullptr, nullptr), S_OK);
    device_ = FwGetDevice();
  }
  void TearDown() override {
    // The manager lets go of its objects while the device still exists; FwShutdown comes after.
    // Tests that never ran the create hook pass here too, so both calls must cope with a manager
    // without a device.
    manager_.OnLostDevice();
    manager_.OnDestroyDevice();
    FwShutdown();
    if (IsWindow(window_)) DestroyWindow(window_);
  }
  HWND window_ = nullptr;
  IDirect3DDevice9* device_ = nullptr;
  CGuiResourceManager manager_;
};

TEST_F(ResourceManagerTest, FontsAreSharedByFaceHeightAndWeight) {
  int arial = manager_.AddFont("Arial", 14, 400);
  EXPECT_EQ(arial, 0);
  EXPECT_EQ(manager_.AddFont("arial", 14, 400), arial);
  EXPECT_EQ(manager_.AddFont("Arial", 15, 400), 1);
  EXPECT_EQ(manager_.AddFont("Arial", 14, 700), 2);
  // Names are stored and compared on their first 259 characters.
  std::string longA(259, 'f');
  std::string longB = longA + "tail";
  int longIndex = manager_.AddFont((longA + "x").c_str(), 10, 400);
  EXPECT_EQ(manager_.AddFont(longB.c_str(), 10, 400), longIndex);
  EXPECT_EQ(std::string(manager_.m_FontCache.GetAt(longIndex)->strFace), longA);
}

TEST_F(ResourceManagerTest, EntriesRegisteredBeforeTheDeviceGetObjectsAtTheCreateHook) {
  int font = manager_.AddFont("Arial", 14, 400);
  // An entry with an empty name is valid but has no picture: creating it succeeds and its texture
  // stays null.
  int empty = manager_.AddTexture("");
  EXPECT_EQ(manager_.m_FontCache.GetAt(font)->pFont, nullptr);
  ASSERT_EQ(manager_.OnCreateDevice(device_), S_OK);
  EXPECT_NE(manager_.m_FontCache.GetAt(font)->pFont, nullptr);
  EXPECT_EQ(manager_.m_TextureCache.GetAt(empty)->pTexture, nullptr);
  EXPECT_EQ(manager_.CreateTextureObject(empty), S_OK);
  EXPECT_NE(manager_.m_pSprite, nullptr);
  EXPECT_EQ(manager_.m_pDevice, device_);
  // With a device present a new font is made at once.
  int bold = manager_.AddFont("Arial", 28, 700);
  EXPECT_NE(manager_.m_FontCache.GetAt(bold)->pFont, nullptr);
}

TEST_F(ResourceManagerTest, MissingMediaFailsTheCreateHook) {
  // The index is 0 below because this is the first texture of a fresh manager.
  manager_.AddTexture("no such folder\\missing.dds");
  EXPECT_EQ(manager_.OnCreateDevice(device_), FW_E_MEDIA_NOT_FOUND);
  // After the failure the manager holds no sprite, so a caller can't take it for a finished one.
  EXPECT_EQ(manager_.m_pSprite, nullptr);
  EXPECT_EQ(manager_.m_TextureCache.GetAt(0)->pTexture, nullptr);
}

TEST_F(ResourceManagerTest, DeviceHooksFollowTheDeviceAndRepeatHarmlessly) {
  manager_.AddFont("Arial", 14, 400);
  ASSERT_EQ(manager_.OnCreateDevice(device_), S_OK);
  ASSERT_EQ(manager_.OnResetDevice(), S_OK);
  EXPECT_NE(manager_.m_pStateBlock, nullptr);
  manager_.OnLostDevice();
  EXPECT_EQ(manager_.m_pStateBlock, nullptr);
  // Repeating the lost and destroy hooks must not release anything twice.
  manager_.OnLostDevice();
  manager_.OnDestroyDevice();
  manager_.OnDestroyDevice();
  EXPECT_EQ(manager_.m_pSprite, nullptr);
  EXPECT_EQ(manager_.m_pDevice, nullptr);
  EXPECT_EQ(manager_.m_FontCache.GetAt(0)->pFont, nullptr);
  // The entries stay, and the next device gets them again.
  ASSERT_EQ(manager_.OnCreateDevice(device_), S_OK);
  EXPECT_NE(manager_.m_FontCache.GetAt(0)->pFont, nullptr);
}

TEST_F(ResourceManagerTest, FrameworkHooksCreateOnlyTheSpriteAndStateBlock) {
  CGuiResourceManager* shared = GuiGetResourceManager();
  EXPECT_EQ(shared, GuiGetResourceManager());
  // SetUp created the device through the framework, so its hooks have already run, and no call on
  // the shared manager is needed here.
  EXPECT_NE(shared->m_pSprite, nullptr);
  EXPECT_NE(shared->m_pStateBlock, nullptr);
  EXPECT_EQ(shared->m_pDevice, device_);
  EXPECT_EQ(shared->m_FontCache.GetSize(), 0);
}

}  // namespace
