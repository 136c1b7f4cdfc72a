// A radio button: a check box of which one of a group is checked.
// Depends on: gui/gui_check_box.h.
#pragma once

#include "gui/gui_check_box.h"

class CGuiRadioButton : public CGuiCheckBox {
 public:
  explicit CGuiRadioButton(CGuiDialog* dialog);

  void OnHotkeyPressed() override;
  virtual void ApplyChecked(bool checked, bool clearGroup, bool fromInput);
  using CGuiCheckBox::ApplyChecked;

  UINT m_nButtonGroup;

 protected:
  void Activate() override;
};
