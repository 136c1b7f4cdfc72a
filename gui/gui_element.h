// How one part of a control is drawn: a rectangle of the texture atlas, a font, a text format and
// two colours that fade toward the colour of the control's state.
// Depends on: <windows.h>, <d3d9.h>.
#pragma once

#include <windows.h>
#include <d3d9.h>

// Indices into a BlendColor's state colours.
enum GuiControlState {
  GUI_STATE_NORMAL = 0,
  GUI_STATE_DISABLED = 1,
  GUI_STATE_HIDDEN = 2,
  GUI_STATE_FOCUS = 3,
  GUI_STATE_MOUSEOVER = 4,
  GUI_STATE_PRESSED = 5,
};

const int GUI_MAX_CONTROL_STATES = 16;

struct GuiColorValue {
  float r, g, b, a;
};

// The colour as four floats of 0 to 1 (each channel times 1/255).
GuiColorValue GuiColorFromD3DColor(D3DCOLOR color);

struct BlendColor {
  D3DCOLOR States[GUI_MAX_CONTROL_STATES];
  GuiColorValue Current;

  void Set(D3DCOLOR defaultColor, D3DCOLOR disabledColor, D3DCOLOR hiddenColor);
  // rate is the share of the remaining distance still left after 1/30 second.
  void Advance(int state, float elapsedTime, float rate);
};

struct GuiElement {
  int iTexture;  // a texture slot of the owning dialog, not a manager index
  int iFont;     // a font slot of the owning dialog, not a manager index
  DWORD dwTextFormat;
  RECT rcTexture;
  BlendColor TextureColor;
  BlendColor FontColor;

  void ResetColors();
};
