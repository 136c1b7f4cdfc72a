/*
 * Converts packed colours to floats and fades an element's current colours toward the colour of
 * its state. Set and ResetColors start from the hidden colour, and repeated Advance calls move on
 * from there.
 */
#include "gui/gui_element.h"

#include <cmath>

GuiColorValue GuiColorFromD3DColor(D3DCOLOR color) {
  const float k = 1.0f / 255.0f;
  GuiColorValue value;
  value.r = (float)((color >> 16) & 0xFF) * k;
  value.g = (float)((color >> 8) & 0xFF) * k;
  value.b = (float)(color & 0xFF) * k;
  value.a = (float)(color >> 24) * k;
  return value;
}

void BlendColor::Set(D3DCOLOR defaultColor, D3DCOLOR disabledColor, D3DCOLOR hiddenColor) {
  for (int i = 0; i < GUI_MAX_CONTROL_STATES; i++) States[i] = defaultColor;
  States[GUI_STATE_DISABLED] = disabledColor;
  States[GUI_STATE_HIDDEN] = hiddenColor;
  Current = GuiColorFromD3DColor(hiddenColor);
}

void BlendColor::Advance(int state, float elapsedTime, float rate) {
  // The index is not checked, so state must lie within 0 to GUI_MAX_CONTROL_STATES - 1.
  GuiColorValue target = GuiColorFromD3DColor(States[state]);
  // The motion per second stays the same whatever the frame rate; pow(0, 0) is 1, so a zero
  // elapsed time never moves the colour.
  float f = (float)(1.0 - std::pow((double)rate, 30.0 * (double)elapsedTime));
  // With rate 0.8 and 1/30 second, f is 0.2: a channel at 0 heading for 1 reaches 0.2, then 0.36
  // after the next such step.
  Current.r = Current.r + (target.r - Current.r) * f;
  Current.g = Current.g + (target.g - Current.g) * f;
  Current.b = Current.b + (target.b - Current.b) * f;
  Current.a = Current.a + (target.a - Current.a) * f;
}

void GuiElement::ResetColors() {
  TextureColor.Current = GuiColorFromD3DColor(TextureColor.States[GUI_STATE_HIDDEN]);
  FontColor.Current = GuiColorFromD3DColor(FontColor.States[GUI_STATE_HIDDEN]);
}
