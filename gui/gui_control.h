// The base of every on-screen control: state flags, rectangles, its own copies of the elements
// that draw it, and the virtual input, focus and drawing entry points.
// Depends on: <windows.h>, <d3d9.h>, framework/grow_array.h, gui/gui_element.h.
#pragma once

#include <windows.h>
#include <d3d9.h>

#include "framework/grow_array.h"
#include "gui/gui_element.h"

class CGuiDialog;

enum GuiControlType {
  GUI_CONTROL_BUTTON = 0,
  GUI_CONTROL_STATIC = 1,
  GUI_CONTROL_CHECKBOX = 2,
  GUI_CONTROL_RADIOBUTTON = 3,
  GUI_CONTROL_COMBOBOX = 4,
  GUI_CONTROL_SLIDER = 5,
  GUI_CONTROL_EDITBOX = 6,
  GUI_CONTROL_IMEEDITBOX = 7,
  GUI_CONTROL_LISTBOX = 8,
  GUI_CONTROL_SCROLLBAR = 9,
};

const UINT GUI_EVENT_BUTTON_CLICKED = 0x0101;
const UINT GUI_EVENT_COMBO_SELECTION_CHANGED = 0x0201;
const UINT GUI_EVENT_RADIO_CHANGED = 0x0301;
const UINT GUI_EVENT_CHECKBOX_CHANGED = 0x0401;

// Blend rates: the share of the remaining distance left after 1/30 second.
const float GUI_RATE_STATIC = 0.7f;
const float GUI_RATE_CONTROL = 0.8f;

class CGuiControl {
 public:
  explicit CGuiControl(CGuiDialog* dialog);
  CGuiControl(const CGuiControl&) = delete;
  CGuiControl& operator=(const CGuiControl&) = delete;

  virtual ~CGuiControl();
  virtual HRESULT OnAttach();
  virtual void ResetVisualState();
  virtual void Render(IDirect3DDevice9* device, float elapsedSeconds);
  virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  virtual bool OnKeyboard(UINT message, WPARAM wParam, LPARAM lParam);
  virtual bool OnMouse(UINT message, POINT point, WPARAM wParam, LPARAM lParam);
  virtual bool IsFocusable();
  virtual void OnFocusGained();
  virtual void OnFocusLost();
  virtual void OnPointerEnter();
  virtual void OnPointerLeave();
  virtual void OnHotkeyPressed();
  virtual BOOL HitTest(POINT point);
  virtual void SetEnabled(bool enabled);
  virtual bool IsEnabled();
  virtual void SetVisible(bool visible);
  virtual bool IsVisible();
  virtual void SetTextColor(D3DCOLOR color);
  virtual void UpdateLayout();

  // Copies element into entry index, growing the list as needed.
  // E_INVALIDARG for a null element, E_OUTOFMEMORY when an entry cannot be made.
  HRESULT SetElement(UINT index, const GuiElement* element);
  // Entry index, or null when the list has none there.
  GuiElement* GetElement(int index);

  // Calls the dialog's event callback when one is set. A change the program made (fromInput
  // false) is reported only while the dialog's non-user-events flag is on.
  void SendEvent(UINT eventCode, bool fromInput);

  bool m_bVisible;
  bool m_bMouseOver;
  bool m_bHasFocus;
  bool m_bIsDefault;
  int m_x, m_y;
  int m_width, m_height;
  CGuiDialog* m_pDialog;
  int m_Index;
  CGrowArray<GuiElement*> m_Elements;
  int m_ID;
  GuiControlType m_Type;
  UINT m_nHotkey;
  void* m_pUserData;
  bool m_bEnabled;
  RECT m_rcBoundingBox;
};

// The state a button-like control is drawn in: the first of hidden, disabled, pressed, mouse
// over, focus that holds, else normal.
int GuiVisualState(const CGuiControl& control, bool pressed);

// How a button face drawn in `state` is shifted (down and right when pressed, up and left under
// the mouse) and the rate its colours blend at (at once when pressed).
struct GuiFaceShift {
  int dx;
  int dy;
  float rate;
};
GuiFaceShift GuiButtonFaceShift(int state);
