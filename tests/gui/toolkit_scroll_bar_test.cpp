#include "framework/framework_state.h"
#include "toolkit_fixture.h"

namespace {

// A bar at (0, 0), 16 wide: arrows of 16, so the track is the height minus 32.
class ScrollBarTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    ASSERT_EQ(dialog_.AttachControl(&bar_), S_OK);
    Layout(89 + 32);
    FwGetState()->SetTime(100.0);
  }
  void Layout(int height) {
    bar_.m_width = 16;
    bar_.m_height = height;
    bar_.UpdateLayout();
  }
  // One frame at framework time t.
  void FrameAt(double t) {
    FwGetState()->SetTime(t);
    bar_.Render(nullptr, 0.016f);
  }
  CGuiScrollBar bar_{&dialog_};
};

TEST_F(ScrollBarTest, LayoutAndThumbPlacement) {
  EXPECT_EQ(bar_.m_rcUpButton.bottom, 16);
  EXPECT_EQ(bar_.m_rcDownButton.top, 105);
  EXPECT_EQ(bar_.m_rcTrack.top, 16);
  EXPECT_EQ(bar_.m_rcTrack.bottom, 105);
  bar_.SetRange(0, 20);
  bar_.SetPageSize(6);
  EXPECT_EQ(bar_.m_rcThumb.bottom - bar_.m_rcThumb.top, 26);
  bar_.ScrollBy(14);
  EXPECT_EQ(bar_.m_nPosition, 14);
  EXPECT_EQ(bar_.m_rcThumb.top, 16 + 63);
  EXPECT_TRUE(bar_.m_bShowThumb);

  // A tiny page on a short track keeps the thumb at its least height.
  Layout(30 + 32);
  bar_.SetRange(0, 100);
  bar_.SetPageSize(1);
  EXPECT_EQ(bar_.m_rcThumb.bottom - bar_.m_rcThumb.top, 8);

  // A range that fits in a page has no thumb and draws disabled.
  bar_.SetRange(5, 8);
  bar_.SetPageSize(3);
  EXPECT_EQ(bar_.m_nPosition, 5);
  EXPECT_FALSE(bar_.m_bShowThumb);
  EXPECT_EQ(bar_.m_rcThumb.bottom, bar_.m_rcThumb.top);
  bar_.Render(nullptr, 10.0f);
  EXPECT_NEAR(bar_.GetElement(1)->TextureColor.Current.r, 200 / 255.0f, 1e-4);
}

TEST_F(ScrollBarTest, ClampRuleCases) {
  const struct {
    int start, end, page, position, delta, expected;
  } cases[] = {
      {0, 20, 6, 0, -3, 0},    // below the start
      {0, 20, 6, 0, 30, 14},   // past the last page
      {0, 20, 6, 0, 9, 9},     // inside
      {10, 15, 5, 10, 3, 10},  // the range fits in a page
      {10, 40, 5, 10, -20, 10},
      {0, 1, 1, 0, 1, 0},      // the empty list's range
  };
  for (const auto& c : cases) {
    bar_.SetRange(c.start, c.end);
    bar_.SetPageSize(c.page);
    bar_.ScrollBy(c.position - bar_.m_nPosition);
    bar_.ScrollBy(c.delta);
    EXPECT_EQ(bar_.m_nPosition, c.expected) << c.start << ".." << c.end << " +" << c.delta;
  }
  // ScrollIntoView keeps to its own bounds and brings the index into the page.
  bar_.SetRange(0, 20);
  bar_.SetPageSize(6);
  bar_.ScrollIntoView(17);
  EXPECT_EQ(bar_.m_nPosition, 12);
  bar_.ScrollIntoView(-5);
  EXPECT_EQ(bar_.m_nPosition, 0);
  bar_.ScrollIntoView(3);
  EXPECT_EQ(bar_.m_nPosition, 0);
}

TEST_F(ScrollBarTest, HeldArrowRepeatsOnFrameworkTime) {
  bar_.SetRange(0, 50);
  bar_.SetPageSize(5);
  EXPECT_TRUE(Press(&bar_, Pt(8, 110)));  // the down arrow: one step at once
  EXPECT_EQ(bar_.m_nPosition, 1);
  EXPECT_EQ(bar_.m_Arrow, GUI_ARROW_CLICKED_DOWN);
  FrameAt(100.33);  // not more than 0.33 s yet
  EXPECT_EQ(bar_.m_nPosition, 1);
  FrameAt(100.34);
  EXPECT_EQ(bar_.m_nPosition, 2);
  EXPECT_EQ(bar_.m_Arrow, GUI_ARROW_HELD_DOWN);
  FrameAt(100.37);
  EXPECT_EQ(bar_.m_nPosition, 2);
  FrameAt(100.40);
  EXPECT_EQ(bar_.m_nPosition, 3);
  FrameAt(101.0);  // a long frame still makes one step
  EXPECT_EQ(bar_.m_nPosition, 4);

  // Off the arrow the repeat pauses without ending; back on it, it resumes.
  bar_.OnMouse(WM_MOUSEMOVE, Pt(8, 50), MK_LBUTTON, 0);
  FrameAt(102.0);
  EXPECT_EQ(bar_.m_nPosition, 4);
  EXPECT_EQ(bar_.m_Arrow, GUI_ARROW_HELD_DOWN);
  bar_.OnMouse(WM_MOUSEMOVE, Pt(8, 110), MK_LBUTTON, 0);
  FrameAt(102.1);
  EXPECT_EQ(bar_.m_nPosition, 5);

  EXPECT_FALSE(Release(&bar_, Pt(8, 110)));
  EXPECT_EQ(bar_.m_Arrow, GUI_ARROW_CLEAR);
  FrameAt(103.0);
  EXPECT_EQ(bar_.m_nPosition, 5);

  // At the start the up arrow changes nothing but still starts its state.
  bar_.ScrollBy(-10);
  EXPECT_TRUE(Press(&bar_, Pt(8, 2)));
  EXPECT_EQ(bar_.m_nPosition, 0);
  EXPECT_EQ(bar_.m_Arrow, GUI_ARROW_CLICKED_UP);
  FrameAt(104.0);
  EXPECT_EQ(bar_.m_Arrow, GUI_ARROW_HELD_UP);
  EXPECT_EQ(bar_.m_nPosition, 0);
}

TEST_F(ScrollBarTest, TrackPagesAndThumbDrag) {
  bar_.SetRange(0, 20);
  bar_.SetPageSize(6);  // thumb 26 high at the track top (16..42)
  EXPECT_TRUE(Press(&bar_, Pt(8, 60)));  // below the thumb: a page less one
  EXPECT_EQ(bar_.m_nPosition, 5);
  Release(&bar_, Pt(8, 60));
  EXPECT_TRUE(Press(&bar_, Pt(8, 17)));  // above the thumb (now at 16 + 22)
  EXPECT_EQ(bar_.m_nPosition, 0);
  Release(&bar_, Pt(8, 17));
  EXPECT_FALSE(Press(&bar_, Pt(40, 60)));  // beside the bar
  Release(&bar_, Pt(40, 60));

  // Drag: free track 63, scrollable 14; the position changes midway between thumb places.
  EXPECT_TRUE(Press(&bar_, Pt(8, 20)));  // 4 below the thumb top
  EXPECT_TRUE(g_bGuiScrollBarDrag);
  const struct {
    int pointerY, thumbTop, position;
  } moves[] = {
      {20, 16, 0}, {21, 17, 0}, {22, 18, 0}, {23, 19, 1},
      {20 + 63, 79, 14}, {300, 79, 14}, {-50, 16, 0}, {20 + 31, 47, 7},
  };
  for (const auto& m : moves) {
    EXPECT_TRUE(bar_.OnMouse(WM_MOUSEMOVE, Pt(8, m.pointerY), MK_LBUTTON, 0));
    EXPECT_EQ(bar_.m_rcThumb.top, m.thumbTop) << m.pointerY;
    EXPECT_EQ(bar_.m_nPosition, m.position) << m.pointerY;
  }
  EXPECT_FALSE(Release(&bar_, Pt(8, 51)));
  EXPECT_FALSE(g_bGuiScrollBarDrag);
  EXPECT_EQ(bar_.m_rcThumb.top, 16 + 63 * 7 / 14);  // placed at the position again
  EXPECT_FALSE(bar_.OnMouse(WM_MOUSEMOVE, Pt(8, 90), 0, 0));
}

TEST_F(ScrollBarTest, DragWithNoFreeTrackStaysAtTheStart) {
  bar_.SetRange(0, 20);
  bar_.SetPageSize(6);
  EXPECT_TRUE(Press(&bar_, Pt(8, 20)));
  Layout(8 + 32);  // the track is now exactly as tall as the thumb
  bar_.m_rcThumb.top = bar_.m_rcTrack.top;
  EXPECT_TRUE(bar_.OnMouse(WM_MOUSEMOVE, Pt(8, 30), MK_LBUTTON, 0));
  EXPECT_EQ(bar_.m_nPosition, 0);
  Release(&bar_, Pt(8, 30));
}

}  // namespace
