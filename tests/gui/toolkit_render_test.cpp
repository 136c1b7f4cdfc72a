/*
 * Draws dialogs on a real device and judges them by the pixels that come back. The fixture creates
 * the window and device and moves to the source folder, where the atlas is found. A test then
 * draws frames over a known clear colour, copies the back buffer to system memory, and counts
 * pixels that differ from that colour or from a frame of an empty dialog. Colours fade with
 * elapsed time, so the tests pass long frame times, or set the current colour, before they
 * measure. The colour conversion and the drawing order are checked without pixels.
 */
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <strsafe.h>

#include "framework/framework.h"
#include "platform/testing/clock_control.h"
#include "png_writer.h"
#include "toolkit_fixture.h"

namespace {

// The window is only there to carry the device, so every message gets the default handling.
LRESULT CALLBACK PlainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }

const int kWidth = 480, kHeight = 360;
// Opaque dark grey. The comparisons drop the alpha byte and look for 0x202020.
const D3DCOLOR kClear = 0xFF202020;

// "Z:\..." form of a Linux path, as the program sees it.
std::string WindowsPath(const std::string& native) {
  // The drive letter goes in front and the slashes are turned: "/src/gui" becomes "Z:\src\gui".
  std::string text = "Z:" + native;
  for (char& c : text) {
    if (c == '/') c = '\\';
  }
  return text;
}

// A framework device on a window, with the media folder of the source tree in reach, so the
// dialogs draw through the process-wide manager with the real atlas and fonts.
class RenderTest : public ::testing::Test {
 protected:
  // The order matters: the folder is saved before it is changed, and the framework gets its window
  // before it creates a device on it. If a fatal check fails here, the test body is skipped but
  // TearDown still runs, so TearDown has to cope with a window that was not created.
  void SetUp() override {
    ResetToolkitGlobals();
    platform::testing::UseManualClock(0);
    screenshots_ = ScreenshotDir();
    char saved[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, saved);
    savedFolder_ = saved;
    // The environment variable wins; without it the path compiled into the test is used.
    const char* source = std::getenv("QUORBENT_SOURCE_DIR");
    if (source == nullptr) source = QUORBENT_SOURCE_DIR_DEFAULT;
    ASSERT_TRUE(SetCurrentDirectoryA(WindowsPath(source).c_str()));
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = PlainProc;
    windowClass.lpszClassName = "GuiToolkitRender";
    // The class stays registered between tests, so from the second test on this call adds nothing
    // and its result is not needed.
    RegisterClassA(&windowClass);
    window_ = CreateWindowExA(0, "GuiToolkitRender", "t", WS_OVERLAPPEDWINDOW, 0, 0, kWidth,
                              kHeight, nullptr, nullptr, nullptr, nullptr);
    FwInit(false, true, false);
    FwSetWindow(window_, window_, window_, false);
    ASSERT_EQ(FwCreateDevice(0, true, kWidth, kHeight, nullptr, nullptr), S_OK);
    device_ = FwGetDevice();
    ASSERT_NE(device_, nullptr);
  }
  void TearDown() override {
    // Pointers to controls go first, then the device, then the window it was drawing on. IsWindow
    // covers both a window already gone and one that was not made.
    ResetToolkitGlobals();
    FwShutdown();
    if (IsWindow(window_)) DestroyWindow(window_);
    SetCurrentDirectoryA(savedFolder_.c_str());
  }
  // One frame of the dialog on a cleared back buffer; returns the pixels.
  std::vector<uint32_t> Frame(CGuiDialog& dialog, float elapsed) {
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, kClear, 1.0f, 0);
    device_->BeginScene();
    // EXPECT here and in ReadBack, because googletest's fatal checks work only in functions that
    // return void.
    EXPECT_EQ(dialog.Render(elapsed), S_OK);
    device_->EndScene();
    return ReadBack();
  }
  // The back buffer is not lockable: copy it to system memory first.
  std::vector<uint32_t> ReadBack() {
    // Starts as zeros. If the lock fails, the caller gets black, which differs from the clear
    // colour, so checks for an unpainted area fail instead of passing.
    std::vector<uint32_t> out(size_t(kWidth) * kHeight);
    IDirect3DSurface9* back = nullptr;
    IDirect3DSurface9* copy = nullptr;
    EXPECT_EQ(device_->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
    // GetRenderTargetData needs a system-memory target of the same size and format, so both are
    // taken from the back buffer.
    D3DSURFACE_DESC desc{};
    back->GetDesc(&desc);
    EXPECT_EQ(device_->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format,
                                                   D3DPOOL_SYSTEMMEM, &copy, nullptr),
              D3D_OK);
    EXPECT_EQ(device_->GetRenderTargetData(back, copy), D3D_OK);
    D3DLOCKED_RECT locked{};
    if (SUCCEEDED(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
      for (int y = 0; y < kHeight && y < int(desc.Height); ++y) {
        // Rows are Pitch bytes apart, which can be more than the width times four, so the step is
        // made in bytes before the cast.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(locked.pBits) + ptrdiff_t(y) * locked.Pitch);
        std::copy(row, row + std::min<int>(kWidth, desc.Width), out.begin() + ptrdiff_t(y) * kWidth);
      }
      copy->UnlockRect();
    }
    // Creating the copy and asking for the back buffer each gave a reference that has to be
    // returned.
    copy->Release();
    back->Release();
    return out;
  }
  static uint32_t At(const std::vector<uint32_t>& pixels, int x, int y) {
    return pixels[size_t(y) * kWidth + x] & 0xFFFFFF;
  }
  // Pixels of the rectangle that differ from the clear colour.
  static int Painted(const std::vector<uint32_t>& pixels, int l, int t, int r, int b) {
    int painted = 0;
    // The right and bottom edges are left out, so a rectangle's area is the largest possible
    // count.
    for (int y = t; y < b; y++)
      for (int x = l; x < r; x++) painted += At(pixels, x, y) != (kClear & 0xFFFFFF);
    return painted;
  }
  HWND window_ = nullptr;
  IDirect3DDevice9* device_ = nullptr;
  std::string screenshots_;
  std::string savedFolder_;
};

TEST_F(RenderTest, DialogWithEveryControlClassLooksLikeControls) {
  CGuiDialog dialog;
  dialog.m_x = 20;
  dialog.m_y = 30;
  dialog.m_width = 440;
  dialog.m_height = 300;
  dialog.m_bCaption = true;
  dialog.m_bKeyboardInput = true;
  StringCchCopyA(dialog.m_strCaption, GUI_MAX_CAPTION, "Toolkit");
  // The first two colours are equal and so are the last two, which makes the gradient purely
  // vertical, bright at the top.
  dialog.SetCornerColors(0xFF3A4A70, 0xFF3A4A70, 0xFF101828, 0xFF101828);
  CGuiStatic* label = nullptr;
  CGuiButton* button = nullptr;
  CGuiCheckBox* check = nullptr;
  CGuiRadioButton* radio = nullptr;
  CGuiComboBox* combo = nullptr;
  ASSERT_EQ(dialog.AddStatic(1, "Static text", 10, 10, 150, 20, false, &label), S_OK);
  ASSERT_EQ(dialog.AddButton(2, "Button", 10, 40, 120, 32, 0, false, &button), S_OK);
  ASSERT_EQ(dialog.AddCheckBox(3, "Check box", 10, 90, 150, 22, true, 0, false, &check), S_OK);
  ASSERT_EQ(dialog.AddRadioButton(4, 1, "Radio button", 10, 125, 150, 22, true, 0, false, &radio),
            S_OK);
  ASSERT_EQ(dialog.AddComboBox(5, 200, 10, 220, 26, 0, false, &combo), S_OK);
  for (const char* item : {"First item", "Second item", "Third item", "Fourth item", "Fifth item",
                           "Sixth item", "Seventh item", "Eighth item", "Ninth item"}) {
    combo->AddItem(item, 0);
  }
  combo->m_nDropHeight = 120;
  // The drop height was written straight to the field, so the layout has to be worked out again
  // before the list is opened.
  combo->UpdateLayout();
  // Points are in the controls' coordinates, without the dialog's position or caption. (300, 20)
  // is in the field, which covers 200 to 420 by 10 to 36; (300, 60) further down is over the open
  // list.
  ASSERT_TRUE(combo->OnMouse(WM_LBUTTONDOWN, Pt(300, 20), MK_LBUTTON, 0));  // open the list
  combo->OnMouse(WM_LBUTTONUP, Pt(300, 20), 0, 0);
  combo->OnMouse(WM_MOUSEMOVE, Pt(300, 60), 0, 0);
  ASSERT_TRUE(combo->m_bOpened);

  std::vector<uint32_t> pixels;
  // Several long frames give the fades time to finish; only the last one is kept.
  for (int frame = 0; frame < 4; frame++) pixels = Frame(dialog, 5.0f);
  ASSERT_TRUE(WritePng(screenshots_ + "/gui_toolkit_dialog.png", pixels.data(), kWidth, kHeight,
                       kWidth * 4));

  const int ox = 20, oy = 30 + 18;  // the controls' origin below the caption bar
  // Background: the fan's vertical gradient in a corner no control covers.
  uint32_t top = At(pixels, ox + 5, oy + 270), bottom = At(pixels, ox + 5, oy + 280);
  EXPECT_NE(top, kClear & 0xFFFFFF);
  // The blue part falls from 0x70 to 0x28, 72 levels over about 300 rows, so ten rows differ by
  // only two or three and an equal value is accepted.
  EXPECT_GE(top & 0xFF, bottom & 0xFF);
  EXPECT_EQ(At(pixels, 10, 10), kClear & 0xFFFFFF);  // outside the dialog
  // Caption bar: the selection part of the atlas, blue.
  uint32_t caption = At(pixels, ox + 300, 30 + 9);
  EXPECT_GT(caption & 0xFF, (caption >> 16) & 0xFF);
  // Texts, faces, boxes, marks, the field, the open list and its scroll bar all paint.
  const struct {
    const char* part;
    RECT rect;
  } parts[] = {
      {"static text", {10, 10, 160, 30}},  {"button", {10, 40, 130, 72}},
      {"check mark", {14, 94, 28, 108}},  {"radio text", {40, 125, 160, 147}},
      {"combo field", {200, 10, 394, 36}}, {"combo button", {394, 10, 420, 36}},
      {"list items", {230, 50, 350, 120}}, {"list scroll bar", {390, 36, 404, 140}},
  };
  std::vector<uint32_t> plain = pixels;
  // The background paints every part's rectangle, so the clear colour proves nothing here. The
  // baseline is the same dialog without controls, with equal place, size and corner colours so
  // that the gradients cancel out.
  CGuiDialog empty;
  empty.m_x = dialog.m_x;
  empty.m_y = dialog.m_y;
  empty.m_width = dialog.m_width;
  empty.m_height = dialog.m_height;
  empty.m_bCaption = true;
  empty.SetCornerColors(0xFF3A4A70, 0xFF3A4A70, 0xFF101828, 0xFF101828);
  plain = Frame(empty, 5.0f);
  for (const auto& part : parts) {
    int changed = 0;
    for (int y = part.rect.top; y < part.rect.bottom; y++)
      for (int x = part.rect.left; x < part.rect.right; x++)
        changed += At(pixels, ox + x, oy + y) != At(plain, ox + x, oy + y);
    EXPECT_GT(changed, 20) << part.part;
  }
}

TEST_F(RenderTest, CaptionMovesControlsAndMinimizedShowsOnlyTheBar) {
  CGuiDialog dialog;
  dialog.m_x = 100;
  dialog.m_y = 100;
  dialog.m_width = 200;
  dialog.m_height = 100;
  CGuiButton* button = nullptr;
  dialog.AddButton(1, "", 0, 0, 40, 20, 0, false, &button);
  // The usual face is translucent; full white makes its pixels differ clearly from the clear
  // colour.
  button->GetElement(0)->TextureColor.States[GUI_STATE_NORMAL] = 0xFFFFFFFF;
  std::vector<uint32_t> pixels;
  for (int i = 0; i < 3; i++) pixels = Frame(dialog, 5.0f);
  // The rectangle has 30 * 10 = 300 pixels and lies five inside the button's edges. The check
  // below starts at row 122, past the button's last row, 119.
  EXPECT_GT(Painted(pixels, 105, 105, 135, 115), 250);    // the button at (x, y)
  EXPECT_EQ(Painted(pixels, 100, 122, 300, 200), 0);      // transparent background, nothing else

  dialog.m_bCaption = true;
  pixels = Frame(dialog, 5.0f);
  EXPECT_GT(Painted(pixels, 105, 123, 135, 133), 250);    // moved down by the caption height
  // Column 250 is right of the button, which ends at 140, and row 109 is in the middle of the bar.
  uint32_t bar = At(pixels, 250, 109);
  EXPECT_GT(bar & 0xFF, (bar >> 16) & 0xFF);              // the bar above it

  dialog.m_bMinimized = true;
  pixels = Frame(dialog, 5.0f);
  // The bar is 200 * 18 = 3600 pixels. The rows below it must be empty, button included.
  EXPECT_GT(Painted(pixels, 100, 100, 300, 118), 3000);
  EXPECT_EQ(Painted(pixels, 100, 118, 300, 200), 0);
  dialog.m_bCaption = false;
  // Opaque white would show at once if the background were drawn; minimized and without a caption,
  // the dialog paints nothing at all.
  dialog.SetCornerColors(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF);
  pixels = Frame(dialog, 5.0f);
  EXPECT_EQ(Painted(pixels, 0, 0, kWidth, kHeight), 0);

  // The caption text is cut to 255 characters in all.
  std::string longCaption(250, 'c');
  StringCchCopyA(dialog.m_strCaption, GUI_MAX_CAPTION, longCaption.c_str());
  char text[GUI_MAX_CAPTION];
  dialog.BuildCaptionText(text);
  EXPECT_EQ(std::string(text), longCaption + " (Min");
  dialog.m_bMinimized = false;
  dialog.BuildCaptionText(text);
  EXPECT_EQ(std::string(text), longCaption);
}

TEST_F(RenderTest, DrawingRestoresTheDeviceStateAndStretchesElementsOverTheirRectangles) {
  CGuiDialog dialog;
  dialog.m_width = 100;
  dialog.m_height = 100;
  // Blending off and depth test on, set beforehand so that a state left over from drawing can be
  // told apart.
  device_->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  device_->SetRenderState(D3DRS_ZENABLE, TRUE);
  for (bool minimized : {true, false}) {
    dialog.m_bMinimized = minimized;
    Frame(dialog, 0.1f);
    // Each starts as the opposite of the expected value, so a read that fills in nothing cannot
    // pass.
    DWORD blend = 1, z = 0;
    device_->GetRenderState(D3DRS_ALPHABLENDENABLE, &blend);
    device_->GetRenderState(D3DRS_ZENABLE, &z);
    EXPECT_EQ(blend, static_cast<DWORD>(FALSE)) << minimized;
    EXPECT_EQ(z, static_cast<DWORD>(TRUE)) << minimized;
  }

  // An element stretched over a rectangle paints exactly that rectangle of the screen.
  GuiElement element = *dialog.FindDefaultElement(GUI_CONTROL_COMBOBOX, 3);
  // Drawing uses the current colour, and the default elements start transparent, so without this
  // nothing would show.
  element.TextureColor.Current = {1, 1, 1, 1};
  device_->Clear(0, nullptr, D3DCLEAR_TARGET, kClear, 1.0f, 0);
  RECT rect = {10, 10, 60, 30};
  ID3DXSprite* sprite = GuiGetResourceManager()->m_pSprite;
  device_->BeginScene();
  // With this flag the sprite does not save or restore device state itself. The element has to be
  // drawn between Begin and End.
  sprite->Begin(D3DXSPRITE_DONOTSAVESTATE);
  EXPECT_EQ(dialog.DrawElementSprite(&element, &rect), S_OK);
  sprite->End();
  device_->EndScene();
  std::vector<uint32_t> pixels = ReadBack();
  // 1000 pixels, every one in the rectangle. The same count over the larger area shows that none
  // fell outside it.
  EXPECT_EQ(Painted(pixels, 10, 10, 60, 30), 50 * 20);
  EXPECT_EQ(Painted(pixels, 0, 0, 100, 60), 50 * 20);
}

TEST(ToolkitColorTest, CurrentColoursBecomeClampedRoundedBytes) {
  // Values are red, green, blue, alpha; the result has alpha in the top byte. Each is clamped to
  // 0..1, scaled by 255 and rounded: 0.5 gives 127.5 and so 0x80, 0.002 gives 0.51 and so 1, and
  // 2.0 becomes 0xFF.
  const struct {
    GuiColorValue value;
    D3DCOLOR expected;
  } cases[] = {
      {{1, 0, 0.5f, 1}, 0xFFFF0080},
      {{2.0f, -1.0f, 1.0f / 255, 0.001f}, 0x00FF0001},  // alpha 0.001 is drawn with byte 0
      {{0.999f, 0.002f, 0.0f, 0.5f}, 0x80FF0100},
  };
  for (const auto& c : cases) EXPECT_EQ(GuiD3DColorFromColorValue(c.value), c.expected);
}

TEST_F(RenderTest, AtlasHasAPictureInsideEveryDefaultElementRectangle) {
  CGuiDialog dialog;
  GuiTextureEntry* atlas = dialog.GetTextureEntry(0);
  ASSERT_NE(atlas, nullptr);
  ASSERT_NE(atlas->pTexture, nullptr);
  EXPECT_EQ(atlas->dwWidth, 512u);
  D3DLOCKED_RECT locked{};
  // Held until the loop is done. The checks inside the loop are not fatal, so a failure does not
  // skip the unlock.
  ASSERT_EQ(atlas->pTexture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  auto alpha = [&](int x, int y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(
        static_cast<const uint8_t*>(locked.pBits) + ptrdiff_t(y) * locked.Pitch);
    return row[x] >> 24;
  };
  for (int i = 0; i < dialog.m_DefaultElements.GetSize(); i++) {
    const GuiDefaultElement* record = dialog.m_DefaultElements[i];
    if (record->nControlType == GUI_CONTROL_STATIC) continue;  // text only
    const RECT& r = record->Element.rcTexture;
    // Counts any texel that is not fully transparent, however faint.
    int opaque = 0;
    for (int y = r.top; y < r.bottom; y++)
      for (int x = r.left; x < r.right; x++) opaque += alpha(x, y) > 0;
    int area = (r.right - r.left) * (r.bottom - r.top);
    // Marks are small shapes; every other part covers most of its rectangle.
    EXPECT_GT(opaque, area / 10) << record->nControlType << "/" << record->iElement;
  }
  atlas->pTexture->UnlockRect(0);
}

// Records the order in which the dialog draws its controls.
std::vector<int>& DrawOrder() {
  static std::vector<int> order;
  return order;
}

// Replaces drawing with a note of its id, so the order can be compared without pixels. The id is
// set in the constructor because these buttons are not made through AddButton.
class RecordingButton : public CGuiButton {
 public:
  RecordingButton(CGuiDialog* dialog, int id) : CGuiButton(dialog) { m_ID = id; }
  void Render(IDirect3DDevice9*, float) override { DrawOrder().push_back(m_ID); }
};

TEST_F(RenderTest, FocusedControlOfTheDialogIsDrawnLast) {
  CGuiDialog dialog, other;
  // Handed over to the dialog, which deletes them with its list.
  for (int id = 1; id <= 3; id++) ASSERT_EQ(dialog.m_Controls.Add(new RecordingButton(&dialog, id)), S_OK);
  RecordingButton foreign(&other, 9);
  CGuiDialog::SetFocusControl(dialog.m_Controls[0]);
  Frame(dialog, 0.1f);
  // The focused button is first in the list but drawn last, so it ends up on top of its
  // neighbours.
  EXPECT_EQ(DrawOrder(), (std::vector<int>{2, 3, 1}));
  // The list is a static that outlives the frame, so the first frame's ids have to go.
  DrawOrder().clear();
  CGuiDialog::SetFocusControl(&foreign);
  Frame(dialog, 0.1f);
  // The focus is on another dialog's button: the order stays that of the list, and 9 is not drawn.
  EXPECT_EQ(DrawOrder(), (std::vector<int>{1, 2, 3}));
  // foreign is destroyed at the end of this block, before the dialogs, so the shared pointer must
  // let go of it first.
  g_pGuiFocusControl = nullptr;
}

}  // namespace
