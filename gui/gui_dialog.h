// A rectangle of on-screen controls drawn over the scene: background, caption bar, the controls it
// owns, their default looks, the font and texture slots, events and the process-wide focus.
// Depends on: <windows.h>, <d3d9.h>, framework/grow_array.h, gui/gui_element.h, the control headers.
#pragma once

#include <windows.h>
#include <d3d9.h>

#include "framework/grow_array.h"
#include "gui/gui_button.h"
#include "gui/gui_check_box.h"
#include "gui/gui_combo_box.h"
#include "gui/gui_control.h"
#include "gui/gui_element.h"
#include "gui/gui_radio_button.h"
#include "gui/gui_resource_manager.h"
#include "gui/gui_scroll_bar.h"
#include "gui/gui_static.h"

const int GUI_MAX_CAPTION = 256;  // 255 characters and a terminator

struct GuiDefaultElement {
  GuiControlType nControlType;
  UINT iElement;
  GuiElement Element;
};

typedef void (*GuiEventCallback)(UINT eventCode, int controlId, CGuiControl* control);

class CGuiDialog {
 public:
  CGuiDialog();
  ~CGuiDialog();
  CGuiDialog(const CGuiDialog&) = delete;
  CGuiDialog& operator=(const CGuiDialog&) = delete;

  HRESULT AddStatic(int id, const char* text, int x, int y, int width, int height, bool isDefault,
                    CGuiStatic** out);
  HRESULT AddButton(int id, const char* text, int x, int y, int width, int height, UINT hotkey,
                    bool isDefault, CGuiButton** out);
  HRESULT AddCheckBox(int id, const char* text, int x, int y, int width, int height, bool checked,
                      UINT hotkey, bool isDefault, CGuiCheckBox** out);
  HRESULT AddRadioButton(int id, UINT group, const char* text, int x, int y, int width, int height,
                         bool checked, UINT hotkey, bool isDefault, CGuiRadioButton** out);
  HRESULT AddComboBox(int id, int x, int y, int width, int height, UINT hotkey, bool isDefault,
                      CGuiComboBox** out);
  // Gives the control its index, default elements and OnAttach without listing it.
  HRESULT AttachControl(CGuiControl* control);

  HRESULT SetFont(int slot, const char* face, int height, int weight);
  HRESULT SetTexture(int slot, const char* fileName);
  HRESULT StoreDefaultElement(UINT controlType, UINT elementIndex, const GuiElement* element);
  GuiElement* FindDefaultElement(UINT controlType, UINT elementIndex);

  CGuiControl* FindControl(int id, UINT controlType);
  void EnableControl(int id, bool enabled);
  void UncheckRadioGroup(UINT group);
  void DeleteAllControls();
  void SetCornerColors(D3DCOLOR topLeft, D3DCOLOR topRight, D3DCOLOR bottomLeft,
                       D3DCOLOR bottomRight);

  static void SetFocusControl(CGuiControl* control);
  static void ClearFocusControl();

  HRESULT Render(float elapsedSeconds);
  HRESULT DrawElementSprite(const GuiElement* element, const RECT* rect);
  HRESULT DrawElementText(const char* text, const GuiElement* element, const RECT* rect,
                          bool shadow, int count);
  void BuildDefaultElements();

  // The caption bar's text: the caption, and " (Minimized)" while minimized, in at most 255
  // characters.
  void BuildCaptionText(char (&text)[GUI_MAX_CAPTION]) const;

  // The manager's font entry of a font slot, or null when the slot leads to none.
  GuiFontEntry* GetFontEntry(int slot);
  GuiTextureEntry* GetTextureEntry(int slot);

  bool m_bNonUserEvents;
  bool m_bKeyboardInput;
  CGuiControl* m_pControlMouseOver;
  bool m_bCaption;
  bool m_bMinimized;
  char m_strCaption[GUI_MAX_CAPTION];
  int m_x, m_y;
  int m_width, m_height;
  int m_nCaptionHeight;
  D3DCOLOR m_colorTopLeft;
  D3DCOLOR m_colorTopRight;
  D3DCOLOR m_colorBottomLeft;
  D3DCOLOR m_colorBottomRight;
  GuiEventCallback m_pCallbackEvent;
  CGrowArray<int> m_Textures;
  CGrowArray<int> m_Fonts;
  CGrowArray<CGuiControl*> m_Controls;
  CGrowArray<GuiDefaultElement*> m_DefaultElements;
  GuiElement m_CapElement;

 private:
  // Attaches and lists a new control and gives it its id.
  HRESULT ListControl(CGuiControl* control, int id);
  // The first steps of every Add operation: make the control, hand it to the caller, attach and
  // list it. On failure the control is freed and the caller's pointer cleared.
  template <typename T>
  HRESULT MakeControl(int id, T** out, T*& control);
  void RenderBackground(IDirect3DDevice9* device);
  void RenderCaption();
  void RenderControls(IDirect3DDevice9* device, float elapsedSeconds);
};

// The pre-transformed vertex of the background fan: position, rhw, colour, texture coordinates.
struct GuiScreenVertex {
  float x, y, z, rhw;
  D3DCOLOR color;
  float tu, tv;
};
static_assert(sizeof(GuiScreenVertex) == 28, "the fan's stride");
const DWORD GUI_SCREEN_VERTEX_FVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// A current colour as drawn: each channel clamped to 0..1 and rounded to a byte.
D3DCOLOR GuiD3DColorFromColorValue(const GuiColorValue& color);

extern CGuiControl* g_pGuiFocusControl;
extern CGuiControl* g_pGuiPressedControl;
