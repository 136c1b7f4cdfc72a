// A text label: draws its text with a shadow and takes no input.
// Depends on: gui/gui_control.h.
#pragma once

#include "gui/gui_control.h"

const int GUI_MAX_TEXT = 260;  // 259 characters and a terminator

class CGuiStatic : public CGuiControl {
 public:
  explicit CGuiStatic(CGuiDialog* dialog);

  void Render(IDirect3DDevice9* device, float elapsedSeconds) override;
  BOOL HitTest(POINT point) override;

  // Copies at most 259 characters; null gives an empty text.
  void SetText(const char* text);

  char m_strText[GUI_MAX_TEXT];
};
