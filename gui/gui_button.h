// A push button: a face and a fill layer with the text, pressed by the space key or the left button.
// Depends on: gui/gui_static.h.
#pragma once

#include "gui/gui_static.h"

class CGuiButton : public CGuiStatic {
 public:
  explicit CGuiButton(CGuiDialog* dialog);

  void Render(IDirect3DDevice9* device, float elapsedSeconds) override;
  bool OnKeyboard(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool OnMouse(UINT message, POINT point, WPARAM wParam, LPARAM lParam) override;
  bool IsFocusable() override;
  void OnHotkeyPressed() override;
  // The bounding rectangle, as for every control: the label's never-hit answer would make the
  // button unclickable.
  BOOL HitTest(POINT point) override;

  bool m_bPressed;

 protected:
  // What a completed press does; the button reports a click.
  virtual void Activate();
  // The focus rule on a press: the button always asks for the focus.
  virtual bool TakesFocusOnPress();
  // On release the button alone gives the focus up while keyboard input is off.
  virtual bool DropsFocusOnRelease();
};
