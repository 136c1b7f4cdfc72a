/*
 * Runs the framework in a real window on a simulated machine and gives tests the means to operate
 * and read the settings dialog. Start builds the surroundings in a fixed order and TearDown takes
 * them apart, so the helpers are for use between the two. Control lookups go through Dialog() on
 * each call instead of keeping pointers. The framework, the keyboard focus and the pressed control
 * are shared by the whole process, so what one test leaves behind would reach the next.
 */
#include "settings_host.h"

#include <algorithm>
#include <cstdlib>

#include "framework/framework.h"
#include "platform/testing/clock_control.h"
#include "png_writer.h"

namespace settings_test {

namespace {

const char* kHostClass = "SettingsDialogHost";

// Mouse messages are not among those forwarded, which is why Click calls the control itself, while
// PressKey can go through the window.
LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE || message == WM_EXITSIZEMOVE || message == WM_KEYDOWN ||
      message == WM_SYSKEYDOWN || message == WM_KEYUP || message == WM_PAINT) {
    return FwWindowProc(window, message, wParam, lParam);
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// "Z:\..." form of a Linux path, as the program sees it.
std::string WindowsPath(const std::string& native) {
  // For example, "/src/app" becomes "Z:\src\app".
  std::string text = "Z:" + native;
  std::replace(text.begin(), text.end(), '/', '\\');
  return text;
}

HWND CreateHostWindow(int clientWidth, int clientHeight) {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = HostWindowProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = kHostClass;
  // The class stays registered for the life of the process, so this call fails for the second and
  // later windows. The result is ignored because the first registration still serves them.
  RegisterClassA(&windowClass);
  RECT rect = {0, 0, clientWidth, clientHeight};
  AdjustWindowRect(&rect, WS_OVERLAPPEDWINDOW, FALSE);
  HWND window = CreateWindowExA(0, kHostClass, "Settings host", WS_OVERLAPPEDWINDOW, 10, 10,
                                rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  ShowWindow(window, SW_SHOW);
  // The frame the window system adds may differ from the estimate: correct by what it reports.
  RECT client = {};
  GetClientRect(window, &client);
  RECT outer = {};
  GetWindowRect(window, &outer);
  // Adds the missing client size to the outer size: with an outer width of 616, a client width of
  // 598 and 600 wanted, the new width is 616 + 600 - 598 = 618.
  int width = (outer.right - outer.left) + clientWidth - (client.right - client.left);
  int height = (outer.bottom - outer.top) + clientHeight - (client.bottom - client.top);
  SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
  return window;
}

}  // namespace

platform::testing::TestMachine OneAdapter(D3DDISPLAYMODE desktop, std::vector<D3DDISPLAYMODE> modes) {
  platform::testing::TestMachine machine;
  platform::testing::TestAdapter adapter;
  adapter.desktopMode = desktop;
  adapter.modes = std::move(modes);
  machine.adapters.push_back(adapter);
  return machine;
}

std::string ScreenshotFolder() {
  // The static makes ScreenshotDir run once; later calls return the kept string.
  static const std::string folder = ScreenshotDir();
  return folder;
}

void HostedDialogTest::Start(const platform::testing::TestMachine& machine, int clientWidth,
                             int clientHeight) {
  // SetUp has already called Start when a test calls it with its own machine, so the earlier
  // window and framework go first.
  if (window_ != nullptr) TearDown();
  // Called for its effect: the folder is created before the current directory changes below.
  ScreenshotFolder();
  // The dialog draws with the toolkit's atlas from the media folder of the source tree.
  const char* source = std::getenv("QUORBENT_SOURCE_DIR");
  if (source == nullptr) source = QUORBENT_SOURCE_DIR_DEFAULT;
  ASSERT_TRUE(SetCurrentDirectoryA(WindowsPath(source).c_str()));
  // The clock and the machine are set before the framework starts, and the window must exist
  // before it is handed over and a device is created for it. A failed assertion leaves only Start,
  // not a test body that called it.
  platform::testing::UseManualClock(1'000'000'000ull);
  platform::testing::SetMachine(machine);
  FwInit(false, true, false);
  window_ = CreateHostWindow(clientWidth, clientHeight);
  FwSetWindow(window_, window_, window_, false);
  ASSERT_EQ(FwCreateDevice(0, true, clientWidth, clientHeight, nullptr, nullptr), S_OK);
}

void HostedDialogTest::TearDown() {
  FwShowSettingsDialog(false);
  // Focus and pressed control are global pointers to dialog controls; they are reset so that the
  // next test starts with neither.
  CGuiDialog::ClearFocusControl();
  g_pGuiPressedControl = nullptr;
  FwShutdown();
  if (window_ != nullptr && IsWindow(window_)) DestroyWindow(window_);
  // A null handle tells Start that there is nothing left to tear down.
  window_ = nullptr;
  platform::testing::ResetMachine();
}

CDeviceSettingsDialog* HostedDialogTest::Dialog() { return FwGetSettingsDialog(); }

CGuiComboBox* HostedDialogTest::Combo(int id) {
  // Asking FindControl for this type is what makes the cast valid; Radio relies on the same.
  return static_cast<CGuiComboBox*>(Dialog()->FindControl(id, GUI_CONTROL_COMBOBOX));
}

CGuiRadioButton* HostedDialogTest::Radio(int id) {
  return static_cast<CGuiRadioButton*>(Dialog()->FindControl(id, GUI_CONTROL_RADIOBUTTON));
}

std::vector<std::string> HostedDialogTest::Texts(int comboId) {
  std::vector<std::string> texts;
  CGuiComboBox* combo = Combo(comboId);
  for (int i = 0; i < combo->m_Items.GetSize(); i++) texts.push_back(combo->m_Items[i]->strText);
  return texts;
}

std::string HostedDialogTest::SelectedText(int comboId) {
  CGuiComboBox* combo = Combo(comboId);
  // Covers both no selection, a negative index, and an index past the end of the list.
  if (combo->m_iSelected < 0 || combo->m_iSelected >= combo->m_Items.GetSize()) return "";
  return combo->m_Items[combo->m_iSelected]->strText;
}

bool HostedDialogTest::Enabled(int id) {
  CGuiDialog* dialog = Dialog();
  // Searches by id without a type, so it works for any kind of control. The first match wins,
  // which for the shared id -1 is the title.
  for (int i = 0; i < dialog->m_Controls.GetSize(); i++) {
    if (dialog->m_Controls[i]->m_ID == id) return dialog->m_Controls[i]->IsEnabled();
  }
  ADD_FAILURE() << "no control " << id;
  return false;
}

DeviceCombo* HostedDialogTest::CurrentCombo() {
  DeviceSettings current = FwGetDeviceSettings();
  // These five values form the lookup key, so after a device change the result can be another
  // entry.
  return FwGetEnumeration()->GetDeviceCombo(current.AdapterOrdinal, current.DeviceType,
                                            current.AdapterFormat, current.pp.BackBufferFormat,
                                            current.pp.Windowed);
}

void HostedDialogTest::PressKey(WPARAM key) {
  // SendMessage returns after the window procedure has finished, so the effect can be checked at
  // once. The release below carries bits 30 and 31, marking a key that was down and is going up,
  // with a repeat count of 1.
  SendMessageA(window_, WM_KEYDOWN, key, 1);
  SendMessageA(window_, WM_KEYUP, key, (LPARAM)0xC0000001u);
}

void HostedDialogTest::Click(CGuiControl* control) {
  ASSERT_NE(control, nullptr);
  // Dialog coordinates, with no window offset: a control at x 250 and 400 wide is hit at x 450.
  POINT centre = {control->m_x + control->m_width / 2, control->m_y + control->m_height / 2};
  LPARAM at = MAKELPARAM(centre.x, centre.y);
  control->OnMouse(WM_LBUTTONDOWN, centre, MK_LBUTTON, at);
  control->OnMouse(WM_LBUTTONUP, centre, 0, at);
}

void HostedDialogTest::Pick(int comboId, const std::string& text) {
  CGuiComboBox* combo = Combo(comboId);
  int target = combo->FindItem(text.c_str(), 0);
  ASSERT_GE(target, 0) << "no item " << text;
  // F4 opens the list, the arrows move through it, F4 closes it and reports the choice.
  combo->OnKeyboard(WM_KEYDOWN, VK_F4, 1);
  // The loops below end only if the arrow keys move m_iFocused, so the list must be open. From
  // focus 3 to target 1 the first loop does nothing and the second sends two VK_UP presses.
  ASSERT_TRUE(combo->m_bOpened);
  while (combo->m_iFocused < target) combo->OnKeyboard(WM_KEYDOWN, VK_DOWN, 1);
  while (combo->m_iFocused > target) combo->OnKeyboard(WM_KEYDOWN, VK_UP, 1);
  combo->OnKeyboard(WM_KEYDOWN, VK_F4, 1);
  ASSERT_FALSE(combo->m_bOpened);
}

std::vector<uint32_t> HostedDialogTest::ReadBackBuffer(int& width, int& height) {
  std::vector<uint32_t> pixels;
  IDirect3DDevice9* device = FwGetDevice();
  IDirect3DSurface9* back = nullptr;
  IDirect3DSurface9* copy = nullptr;
  // A failure here returns no pixels and leaves width and height untouched; a later failure also
  // returns no pixels, but with the size filled in.
  if (FAILED(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back))) return pixels;
  D3DSURFACE_DESC desc = {};
  back->GetDesc(&desc);
  width = (int)desc.Width;
  height = (int)desc.Height;
  // GetRenderTargetData needs a system memory surface of the same size and format, so both come
  // from the back buffer's description.
  if (SUCCEEDED(device->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format,
                                                    D3DPOOL_SYSTEMMEM, &copy, nullptr))) {
    D3DLOCKED_RECT locked = {};
    if (SUCCEEDED(device->GetRenderTargetData(back, copy)) &&
        SUCCEEDED(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
      pixels.resize((size_t)width * height);
      for (int y = 0; y < height; y++) {
        // Rows are copied one at a time because the pitch may be larger than width * 4.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(locked.pBits) + (ptrdiff_t)y * locked.Pitch);
        std::copy(row, row + width, pixels.begin() + (ptrdiff_t)y * width);
      }
      copy->UnlockRect();
    }
    copy->Release();
  }
  back->Release();
  return pixels;
}

}  // namespace settings_test
