// The game started while its window leaves the view no client area: the view says so in a box
// and draws nothing, and a later New binds the framework once the window has a size.
#include <gtest/gtest.h>

#include "framework/framework.h"
#include "game_harness.h"
#include "testing/input_control.h"
#include "testing/message_box_control.h"
#include "testing/window_size_control.h"

using namespace game_test;
namespace pt = platform::testing;

namespace {

// A window manager gives the main window just its caption and menu bar, before the harness
// starts the game (static initialisation runs before main).
const bool g_sizeImposed = [] {
  pt::ImposeWindowSize(600, 1);
  return true;
}();

const char kEmptyViewText[] =
    "The render view must be visible when QuorbentView starts.  Please change the window size or "
    "splitters and start QuorbentView again.";

// The boxes shown since the last look, then forgotten.
std::vector<pt::MessageBoxRecord> TakeBoxes() {
  std::vector<pt::MessageBoxRecord> boxes = pt::MessageBoxesShown();
  pt::ClearMessageBoxesShown();
  return boxes;
}

void ExpectOneEmptyViewBox(const std::vector<pt::MessageBoxRecord>& boxes) {
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, kEmptyViewText);
  EXPECT_EQ(boxes[0].caption, "QuorbentView");
  EXPECT_EQ(boxes[0].owner, View()->m_hWnd);
  EXPECT_EQ(boxes[0].style & 0xF, UINT(MB_OK));
}

void ExpectNothingBound() {
  EXPECT_EQ(FwGetDevice(), nullptr);
  EXPECT_EQ(FwGetState()->GetFrameRenderFunc(), nullptr);
  EXPECT_EQ(FwGetState()->GetCurrentFrameNumber(), 0);
  EXPECT_EQ(View()->m_pSwapChain, nullptr);
}

CRect ViewClient() {
  CRect rc;
  View()->GetClientRect(&rc);
  return rc;
}

}  // namespace

TEST(EmptyView, BoxAtStartAndOnNewUntilTheViewHasASizeThenNewBindsTheFramework) {
  ASSERT_TRUE(g_sizeImposed);
  ASSERT_NE(View(), nullptr);
  {
    SCOPED_TRACE("started with an empty view");
    CRect rc = ViewClient();
    ASSERT_TRUE(rc.Width() == 0 || rc.Height() == 0) << rc.Width() << "x" << rc.Height();
    ExpectOneEmptyViewBox(TakeBoxes());
    Frames(5);
    ExpectNothingBound();
  }
  {
    SCOPED_TRACE("New with the view still empty");
    PressCtrlN();
    WaitForServer(2);
    ExpectOneEmptyViewBox(TakeBoxes());
    Frames(5);
    ExpectNothingBound();
  }
  {
    SCOPED_TRACE("New once the window has a size");
    ASSERT_TRUE(SetWindowPos(MainWindow(), NULL, 0, 0, 600, 600, SWP_NOMOVE | SWP_NOZORDER));
    Pump();
    CRect rc = ViewClient();
    ASSERT_GT(rc.Width(), 100);
    ASSERT_GT(rc.Height(), 100);
    Frames(2);
    EXPECT_EQ(FwGetDevice(), nullptr) << "a size alone binds nothing";
    PressCtrlN();
    WaitForServer(3);
    EXPECT_TRUE(TakeBoxes().empty());
    ASSERT_NE(FwGetDevice(), nullptr);
    EXPECT_EQ(FwGetDeviceWindow(), View()->m_hWnd);
    Frames(3);
    EXPECT_GT(FwGetState()->GetCurrentFrameNumber(), 0);
    EXPECT_TRUE(View()->m_bTitleScreen);
    Capture c = CaptureView("empty_view_then_new");
    ASSERT_EQ(c.width, rc.Width());
    ASSERT_EQ(c.height, rc.Height());
    // The title screen: its prompt in white at the top left, the clear colour elsewhere.
    bool prompt = false;
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 150; ++x) prompt = prompt || (c.At(x, y) & 0xffffff) == 0xffffff;
    EXPECT_TRUE(prompt);
    for (auto [x, y] : {std::pair{c.width - 3, 2}, {c.width / 2, c.height / 2}, {2, c.height - 3},
                        {c.width - 3, c.height - 3}})
      EXPECT_EQ(c.At(x, y) & 0xffffff, 0x644664u) << x << "," << y;
  }
}
