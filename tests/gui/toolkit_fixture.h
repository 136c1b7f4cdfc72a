// What the toolkit tests share: a dialog whose events are recorded, and the process-wide toolkit
// state put back to its start between tests.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "gui/gui_dialog.h"

struct RecordedEvent {
  UINT code;
  int id;
  CGuiControl* control;
  bool operator==(const RecordedEvent&) const = default;
};

inline std::vector<RecordedEvent>& RecordedEvents() {
  static std::vector<RecordedEvent> events;
  return events;
}

inline void RecordEvent(UINT code, int id, CGuiControl* control) {
  RecordedEvents().push_back({code, id, control});
}

inline POINT Pt(int x, int y) { return POINT{x, y}; }

inline void ResetToolkitGlobals() {
  g_pGuiFocusControl = nullptr;
  g_pGuiPressedControl = nullptr;
  g_bGuiScrollBarDrag = false;
  g_nGuiScrollBarDragOffset = 0;
  RecordedEvents().clear();
}

class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetToolkitGlobals();
    dialog_.m_pCallbackEvent = RecordEvent;
  }
  void TearDown() override {
    dialog_.DeleteAllControls();
    ResetToolkitGlobals();
  }
  // A left-button click at point, routed as a caller that routes messages would.
  bool Press(CGuiControl* control, POINT point) {
    return control->OnMouse(WM_LBUTTONDOWN, point, MK_LBUTTON, MAKELPARAM(point.x, point.y));
  }
  bool Release(CGuiControl* control, POINT point) {
    return control->OnMouse(WM_LBUTTONUP, point, 0, MAKELPARAM(point.x, point.y));
  }
  bool Key(CGuiControl* control, UINT message, WPARAM key, LPARAM lParam = 1) {
    return control->OnKeyboard(message, key, lParam);
  }
  std::vector<RecordedEvent>& events() { return RecordedEvents(); }

  CGuiDialog dialog_;
};
