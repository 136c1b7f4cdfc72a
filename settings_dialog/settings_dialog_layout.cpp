// The dialog's fonts and its 28 controls, built once by the constructor.
#include "settings_dialog/device_settings_dialog.h"

namespace {

// Creates the dialog's controls from a table: BuildLayout walks the kLayout rows in order and
// passes each row's id, text and rectangle to the Add function for its kind. Fonts and the default
// label look are set before that walk, because the walk creates the labels. The lists get no items
// here. Other code reaches the controls through their ids, so an id is the link between a row and
// the rest of the dialog.
enum class Kind { Static, Combo, Radio, Check, Button };

// The text is null in the combo rows, whose branch in BuildLayout does not read it; the other
// kinds pass it on.
struct ControlRow {
  Kind kind;
  int id;
  const char* text;
  int x, y, width, height;
};

// Labels use id -1 unless code must find them later. The adapter format, resolution and refresh
// rate labels have ids because ApplyWindowMode enables and disables them together with their
// combos.
const ControlRow kLayout[] = {
    {Kind::Static, -1, "Direct3D Settings", 10, 5, 400, 50},
    {Kind::Static, -1, "Display Adapter", 10, 50, 180, 23},
    {Kind::Combo, ID_SETTINGS_ADAPTER, nullptr, 200, 50, 300, 23},
    {Kind::Static, -1, "Render Device", 10, 75, 180, 23},
    {Kind::Combo, ID_SETTINGS_DEVICE_TYPE, nullptr, 200, 75, 300, 23},
    {Kind::Radio, ID_SETTINGS_WINDOWED, "Windowed", 240, 105, 300, 16},
    {Kind::Check, ID_SETTINGS_DEVICE_CLIP,
     "Clip to device when window spans across multiple monitors", 250, 126, 400, 16},
    {Kind::Radio, ID_SETTINGS_FULLSCREEN, "Full Screen", 240, 147, 300, 16},
    {Kind::Static, ID_SETTINGS_ADAPTER_FORMAT_LABEL, "Adapter Format", 10, 180, 180, 23},
    {Kind::Combo, ID_SETTINGS_ADAPTER_FORMAT, nullptr, 200, 180, 300, 23},
    {Kind::Static, ID_SETTINGS_RESOLUTION_LABEL, "Resolution", 10, 205, 180, 23},
    {Kind::Combo, ID_SETTINGS_RESOLUTION, nullptr, 200, 205, 300, 23},
    {Kind::Static, ID_SETTINGS_REFRESH_RATE_LABEL, "Refresh Rate", 10, 230, 180, 23},
    {Kind::Combo, ID_SETTINGS_REFRESH_RATE, nullptr, 200, 230, 300, 23},
    {Kind::Static, -1, "Back Buffer Format", 10, 265, 180, 23},
    {Kind::Combo, ID_SETTINGS_BACK_BUFFER_FORMAT, nullptr, 200, 265, 300, 23},
    {Kind::Static, -1, "Depth/Stencil Format", 10, 290, 180, 23},
    {Kind::Combo, ID_SETTINGS_DEPTH_STENCIL, nullptr, 200, 290, 300, 23},
    {Kind::Static, -1, "Multisample Type", 10, 315, 180, 23},
    {Kind::Combo, ID_SETTINGS_MULTISAMPLE_TYPE, nullptr, 200, 315, 300, 23},
    {Kind::Static, -1, "Multisample Quality", 10, 340, 180, 23},
    {Kind::Combo, ID_SETTINGS_MULTISAMPLE_QUALITY, nullptr, 200, 340, 300, 23},
    {Kind::Static, -1, "Vertex Processing", 10, 365, 180, 23},
    {Kind::Combo, ID_SETTINGS_VERTEX_PROCESSING, nullptr, 200, 365, 300, 23},
    {Kind::Static, -1, "Present Interval", 10, 390, 180, 23},
    {Kind::Combo, ID_SETTINGS_PRESENT_INTERVAL, nullptr, 200, 390, 300, 23},
    {Kind::Button, ID_SETTINGS_OK, "OK", 230, 435, 73, 31},
    {Kind::Button, ID_SETTINGS_CANCEL, "Cancel", 315, 435, 73, 31},
};

// A position in kLayout, since the title's id of -1 is shared with other labels. A row inserted
// above the title would take its look.
const int kTitleRow = 0;
const int kResolutionDropHeight = 106;

}  // namespace

void CDeviceSettingsDialog::BuildLayout() {
  m_bKeyboardInput = true;
  SetFont(0, "Arial", 15, 400);
  SetFont(1, "Arial", 28, 700);
  // Labels are set before any static is added, so every label is right-aligned.
  GuiElement* labelLook = FindDefaultElement(GUI_CONTROL_STATIC, 0);
  if (labelLook != nullptr) labelLook->dwTextFormat = DT_RIGHT | DT_VCENTER;

  for (int i = 0; i < (int)(sizeof(kLayout) / sizeof(kLayout[0])); i++) {
    const ControlRow& row = kLayout[i];
    // True for the Cancel row alone, and read only by the button branch.
    bool isDefault = row.id == ID_SETTINGS_CANCEL;
    switch (row.kind) {
      case Kind::Static: {
        CGuiStatic* label = nullptr;
        AddStatic(row.id, row.text, row.x, row.y, row.width, row.height, false, &label);
        GuiElement* look = label != nullptr ? label->GetElement(0) : nullptr;
        // The title departs from the right-aligned labels: it takes font 1, the larger and heavier
        // face set above, and sits at the top left.
        if (i == kTitleRow && look != nullptr) {
          look->iFont = 1;
          look->dwTextFormat = DT_LEFT | DT_TOP;
        }
        break;
      }
      case Kind::Combo: {
        CGuiComboBox* combo = nullptr;
        AddComboBox(row.id, row.x, row.y, row.width, row.height, 0, false, &combo);
        // A row has no field for the drop height, so this one combo is adjusted after creation,
        // and UpdateLayout runs after the change.
        if (row.id == ID_SETTINGS_RESOLUTION && combo != nullptr) {
          combo->m_nDropHeight = kResolutionDropHeight;
          combo->UpdateLayout();
        }
        break;
      }
      case Kind::Radio:
        // Both radio rows pass the same group id, which ties Windowed and Full Screen together as
        // one choice.
        AddRadioButton(row.id, ID_SETTINGS_MODE_GROUP, row.text, row.x, row.y, row.width,
                       row.height, false, 0, false, nullptr);
        break;
      case Kind::Check:
        AddCheckBox(row.id, row.text, row.x, row.y, row.width, row.height, false, 0, false, nullptr);
        break;
      case Kind::Button:
        AddButton(row.id, row.text, row.x, row.y, row.width, row.height, 0, isDefault, nullptr);
        break;
    }
  }
}
