// The look of every control type: atlas rectangles, text formats and the colour of each state.
#include "gui/gui_dialog.h"

namespace {

// Colours are written alpha first, then red, green and blue: this is a mid grey at alpha 200 of
// 255.
const D3DCOLOR kDisabled = 0xC8808080;
const DWORD kFormatTop = DT_LEFT | DT_TOP;
const DWORD kFormatLeft = DT_LEFT | DT_VCENTER;
const DWORD kFormatCenter = DT_CENTER | DT_VCENTER;
// The state fields of Colors are long long so that this marker cannot clash with a colour: opaque
// white widens to 4294967295, not to -1.
const int kNone = -1;  // a state that keeps the default colour

// The default colour and those of the states that differ from it.
struct Colors {
  // The initialisers below list base first, then the five states in the order of the next line.
  D3DCOLOR base;
  long long normal, disabled, focus, over, pressed;  // kNone or a colour
};

// One element of one control type. The index is the number the control later passes to GetElement,
// so the two must agree.
struct DefaultRow {
  GuiControlType type;
  UINT index;
  DWORD format;
  RECT rect;
  Colors texture;
  Colors font;
};

const Colors kWhite = {0xFFFFFFFF, kNone, kNone, kNone, kNone, kNone};
const Colors kBlack = {0xFF000000, kNone, kNone, kNone, kNone, kNone};
const Colors kLabel = {0xFFFFFFFF, kNone, 0xC8C8C8C8, kNone, kNone, kNone};
// Button text turns black only under the mouse and stays white in the other states listed.
const Colors kButtonText = {0xFFFFFFFF, kNone, kNone, kNone, 0xFF000000, kNone};
// Semi-transparent at rest (alpha 150), stronger with the focus (alpha 200), and opaque under the
// mouse or when pressed, as those two keep the base colour.
const Colors kBoxFace = {0xFFFFFFFF, 0x96FFFFFF, kNone, 0xC8FFFFFF, kNone, kNone};
const Colors kComboText = {0xFFFFFFFF, kNone, 0xC8C8C8C8, kNone, 0xFF000000, 0xFF000000};
const Colors kScrollPart = {0xFFFFFFFF, kNone, 0xFFC8C8C8, kNone, kNone, kNone};

// For the combo box, elements 0 to 3 are the field, the button, the open list and the highlighted
// row, as its Render and RenderList ask for them. A button's element 1 has alpha 0 in its base
// colour, so that layer shows only with the focus, under the mouse or when pressed. Edit boxes and
// list boxes have no rows here; BuildDefaultElements stores theirs separately.
const DefaultRow kDefaults[] = {
    {GUI_CONTROL_STATIC, 0, kFormatCenter, {0, 0, 0, 0}, kWhite, kLabel},
    {GUI_CONTROL_BUTTON, 0, kFormatCenter, {0, 0, 136, 54},
     {0xFFFFFFFF, 0x96FFFFFF, kNone, kNone, kNone, 0xC8FFFFFF}, kButtonText},
    {GUI_CONTROL_BUTTON, 1, kFormatCenter, {136, 0, 272, 54},
     {0x00FFFFFF, kNone, kNone, 0x1EFFFFFF, 0xA0FFFFFF, 0x3C000000}, kButtonText},
    {GUI_CONTROL_CHECKBOX, 0, kFormatLeft, {0, 54, 27, 81}, kBoxFace, kLabel},
    {GUI_CONTROL_CHECKBOX, 1, kFormatLeft, {27, 54, 54, 81}, kWhite, kLabel},
    {GUI_CONTROL_RADIOBUTTON, 0, kFormatLeft, {54, 54, 81, 81}, kBoxFace, kLabel},
    {GUI_CONTROL_RADIOBUTTON, 1, kFormatLeft, {81, 54, 108, 81}, kWhite, kLabel},
    {GUI_CONTROL_COMBOBOX, 0, kFormatCenter, {7, 81, 247, 123},
     {0xFFFFFFFF, 0x96C8C8C8, 0x46C8C8C8, 0xAAE6E6E6, kNone, kNone}, kComboText},
    {GUI_CONTROL_COMBOBOX, 1, kFormatCenter, {272, 0, 325, 49},
     {0xFFFFFFFF, 0x96FFFFFF, 0x46FFFFFF, 0xC8FFFFFF, kNone, 0xFF969696}, kComboText},
    {GUI_CONTROL_COMBOBOX, 2, kFormatTop, {7, 123, 241, 265}, kWhite, kBlack},
    {GUI_CONTROL_COMBOBOX, 3, kFormatTop, {7, 266, 241, 289}, kWhite, kWhite},
    {GUI_CONTROL_SLIDER, 0, kFormatTop, {1, 290, 280, 331},
     {0xFFFFFFFF, 0x96FFFFFF, 0x46FFFFFF, 0xC8FFFFFF, kNone, kNone}, kWhite},
    {GUI_CONTROL_SLIDER, 1, kFormatTop, {248, 55, 289, 96}, kWhite, kWhite},
    {GUI_CONTROL_SCROLLBAR, 0, kFormatTop, {243, 144, 265, 155}, kScrollPart, kWhite},
    {GUI_CONTROL_SCROLLBAR, 1, kFormatTop, {243, 124, 265, 144}, kScrollPart, kWhite},
    {GUI_CONTROL_SCROLLBAR, 2, kFormatTop, {243, 155, 265, 176}, kScrollPart, kWhite},
    {GUI_CONTROL_SCROLLBAR, 3, kFormatTop, {266, 123, 286, 167}, kWhite, kWhite},
};

// The edit box's nine pieces: centre, then the corners and edges around it.
const RECT kEditPieces[9] = {
    {14, 90, 241, 113}, {8, 82, 14, 90},   {14, 82, 241, 90},
    {241, 82, 246, 90}, {8, 90, 14, 113},  {241, 90, 246, 113},
    {8, 113, 14, 121},  {14, 113, 241, 121}, {241, 113, 246, 121},
};

// Set must come first, as it fills the states that the loop then overrides. With kLabel the
// disabled state ends as 0xC8C8C8C8 instead of kDisabled, and the others keep what Set gave them.
void ApplyColors(BlendColor& color, const Colors& colors) {
  color.Set(colors.base, kDisabled, 0);
  // The positions here are used directly as indexes into States, so their order must follow the
  // state numbers. The third has no field in Colors and is never overridden.
  const long long states[] = {colors.normal, colors.disabled, kNone, colors.focus, colors.over,
                              colors.pressed};
  for (int state = 0; state < 6; state++) {
    if (states[state] != kNone) color.States[state] = static_cast<D3DCOLOR>(states[state]);
  }
}

// Each element made here points at texture slot 0 and font slot 0, which BuildDefaultElements sets
// up.
GuiElement MakeElement(DWORD format, const RECT& rect, const Colors& texture, const Colors& font) {
  GuiElement element{};
  element.iTexture = 0;
  element.iFont = 0;
  element.dwTextFormat = format;
  element.rcTexture = rect;
  ApplyColors(element.TextureColor, texture);
  ApplyColors(element.FontColor, font);
  return element;
}

}  // namespace

// Called by the constructor, so the looks are in place before a control can be added:
// AttachControl copies them into each control at that moment. The caption element is kept apart in
// m_CapElement because it belongs to the dialog and not to a control type.
void CGuiDialog::BuildDefaultElements() {
  SetTexture(0, "UI\\GuiControls.dds");
  SetFont(0, "Arial", 14, 400);

  m_CapElement = GuiElement{};
  m_CapElement.iTexture = 0;
  m_CapElement.iFont = 0;
  m_CapElement.dwTextFormat = kFormatLeft;
  SetRect(&m_CapElement.rcTexture, 17, 269, 241, 287);
  m_CapElement.TextureColor.Set(0xFFFFFFFF, kDisabled, 0);
  m_CapElement.FontColor.Set(0xFFFFFFFF, kDisabled, 0);
  // Unlike the controls' elements the caption starts opaque instead of fading in.
  m_CapElement.TextureColor.Advance(GUI_STATE_NORMAL, 10.0f, 0.7f);
  // Ten seconds are 300 steps of 1/30 second, so the share of the distance left is 0.7 to the
  // power 300, which is practically nothing.
  m_CapElement.FontColor.Advance(GUI_STATE_NORMAL, 10.0f, 0.7f);

  // Rows of one type are stored with rising indexes, which lets SetElement append them to a
  // control one by one.
  for (const DefaultRow& row : kDefaults) {
    GuiElement element = MakeElement(row.format, row.rect, row.texture, row.font);
    StoreDefaultElement(row.type, row.index, &element);
  }
  // The piece number doubles as the element index, so the order of kEditPieces decides which part
  // is the centre and which are borders.
  for (UINT i = 0; i < 9; i++) {
    GuiElement element = MakeElement(kFormatTop, kEditPieces[i], kWhite, kBlack);
    StoreDefaultElement(GUI_CONTROL_EDITBOX, i, &element);
  }
  for (UINT i = 0; i < 9; i++) {
    GuiElement element = MakeElement(kFormatTop, kEditPieces[i], kWhite, kBlack);
    StoreDefaultElement(GUI_CONTROL_IMEEDITBOX, i, &element);
  }
  // Element 9 follows the nine pieces that this type shares with the plain edit box, and uses the
  // same atlas area as the button face.
  GuiElement imeBox = MakeElement(kFormatCenter, RECT{0, 0, 136, 54}, kWhite, kBlack);
  StoreDefaultElement(GUI_CONTROL_IMEEDITBOX, 9, &imeBox);
  GuiElement listBack = MakeElement(kFormatTop, RECT{13, 124, 241, 265}, kWhite, kBlack);
  StoreDefaultElement(GUI_CONTROL_LISTBOX, 0, &listBack);
  // The selected row uses the same atlas area as the caption bar.
  GuiElement listSelection = MakeElement(kFormatTop, RECT{17, 269, 241, 287}, kWhite, kWhite);
  StoreDefaultElement(GUI_CONTROL_LISTBOX, 1, &listSelection);
}
