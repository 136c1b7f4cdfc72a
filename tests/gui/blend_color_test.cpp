/*
 * Checks how a colour fades between the states of a control. Set stores one packed colour per
 * state and starts the current colour at the hidden one; Advance then moves it towards the colour
 * of a given state, and ResetColors puts an element's two colours back to the start. Apart from
 * the conversion check, each test calls Set before anything else, because the motion is measured
 * from the hidden colour.
 */
#include <gtest/gtest.h>

#include "gui/gui_element.h"

namespace {

const float kK = 1.0f / 255.0f;

TEST(BlendColor, SetFillsEveryStateAndStartsAtTheHiddenColour) {
  BlendColor color;
  color.Set(0xFFFFFFFF, 0xC8808080, 0);
  EXPECT_EQ(color.States[GUI_STATE_DISABLED], 0xC8808080u);
  EXPECT_EQ(color.States[GUI_STATE_HIDDEN], 0u);
  for (int state : {0, 3, 4, 5, 6, 15}) EXPECT_EQ(color.States[state], 0xFFFFFFFFu) << state;
  EXPECT_EQ(color.Current.r, 0.0f);
  EXPECT_EQ(color.Current.g, 0.0f);
  EXPECT_EQ(color.Current.b, 0.0f);
  EXPECT_EQ(color.Current.a, 0.0f);
}

TEST(BlendColor, ConversionTakesChannelsFromArgb) {
  GuiColorValue v = GuiColorFromD3DColor(0x80FF4000);
  // The exact comparison works with the same product of byte and 1/255; 0x80 gives 128 / 255,
  // slightly more than a half.
  EXPECT_EQ(v.a, 128 * kK);
  EXPECT_EQ(v.r, 255 * kK);
  EXPECT_EQ(v.g, 64 * kK);
  EXPECT_EQ(v.b, 0.0f);
}

struct AdvanceCase {
  float rate;
  float elapsed;
  float expectedShare;  // share of the distance to the target that is covered
};

TEST(BlendColor, AdvanceMovesByTheRateIndependentlyOfFrameRate) {
  const AdvanceCase cases[] = {
      {0.8f, 0.0f, 0.0f},          // no time, no motion
      {0.0f, 0.0f, 0.0f},          // 0 to the power 0 counts as 1
      {0.0f, 0.01f, 1.0f},         // rate 0 jumps to the target
      {0.8f, 1.0f / 30.0f, 0.2f},  // one fifth in 1/30 s
      {0.5f, 2.0f / 30.0f, 0.75f},
  };
  // Every channel goes from 0 to 1 here, so the current value is itself the share covered. The
  // share is 1 - rate^(30 * elapsed): 0.5 over 2/30 s leaves 0.25 and covers 0.75.
  for (const AdvanceCase& c : cases) {
    BlendColor color;
    color.Set(0xFFFFFFFF, 0xC8808080, 0);
    color.Advance(GUI_STATE_NORMAL, c.elapsed, c.rate);
    EXPECT_NEAR(color.Current.r, c.expectedShare, 1e-5) << c.rate << " " << c.elapsed;
    EXPECT_NEAR(color.Current.a, c.expectedShare, 1e-5) << c.rate << " " << c.elapsed;
  }
}

TEST(BlendColor, TwoHalfStepsEqualOneWholeStep) {
  BlendColor once, twice;
  once.Set(0xFF204060, 0, 0);
  twice.Set(0xFF204060, 0, 0);
  once.Advance(GUI_STATE_FOCUS, 0.1f, 0.7f);
  twice.Advance(GUI_STATE_FOCUS, 0.05f, 0.7f);
  twice.Advance(GUI_STATE_FOCUS, 0.05f, 0.7f);
  EXPECT_NEAR(once.Current.g, twice.Current.g, 1e-5);
  EXPECT_NEAR(once.Current.b, twice.Current.b, 1e-5);
}

TEST(GuiElement, ResetColorsStartsBothColoursAtTheirHiddenState) {
  GuiElement element = {};
  element.TextureColor.Set(0xFFFFFFFF, 0xC8808080, 0x40102030);
  element.FontColor.Set(0xFF000000, 0xC8808080, 0);
  // Rate 0 jumps to the normal colour, so the reset below has something to undo.
  element.TextureColor.Advance(GUI_STATE_NORMAL, 1.0f, 0.0f);
  element.FontColor.Advance(GUI_STATE_NORMAL, 1.0f, 0.0f);
  element.ResetColors();
  EXPECT_EQ(element.TextureColor.Current.a, 0x40 * kK);
  EXPECT_EQ(element.TextureColor.Current.b, 0x30 * kK);
  EXPECT_EQ(element.FontColor.Current.a, 0.0f);
}

}  // namespace
