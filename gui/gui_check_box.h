// A check box: a square box at the left with a check mark, and the text to its right.
// Depends on: gui/gui_button.h.
#pragma once

#include "gui/gui_button.h"

class CGuiCheckBox : public CGuiButton {
 public:
  explicit CGuiCheckBox(CGuiDialog* dialog);

  void Render(IDirect3DDevice9* device, float elapsedSeconds) override;
  void OnHotkeyPressed() override;
  BOOL HitTest(POINT point) override;
  void UpdateLayout() override;
  virtual void ApplyChecked(bool checked, bool fromInput);

  bool m_bChecked;
  RECT m_rcButton;
  RECT m_rcText;

 protected:
  void Activate() override;
  bool TakesFocusOnPress() override;
  bool DropsFocusOnRelease() override;
};
