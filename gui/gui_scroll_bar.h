// A vertical scroll bar over an integer range: arrows with timed auto-repeat, a draggable thumb
// and page steps on the track.
// Depends on: gui/gui_control.h.
#pragma once

#include "gui/gui_control.h"

enum GuiArrowState {
  GUI_ARROW_CLEAR = 0,
  GUI_ARROW_CLICKED_UP = 1,
  GUI_ARROW_CLICKED_DOWN = 2,
  GUI_ARROW_HELD_UP = 3,
  GUI_ARROW_HELD_DOWN = 4,
};

// Seconds before an arrow held down starts repeating, and between repeats.
const double GUI_ARROW_FIRST_DELAY = 0.33;
const double GUI_ARROW_REPEAT_DELAY = 0.05;
const int GUI_MIN_THUMB_HEIGHT = 8;

class CGuiScrollBar : public CGuiControl {
 public:
  explicit CGuiScrollBar(CGuiDialog* dialog);
  ~CGuiScrollBar() override;

  void Render(IDirect3DDevice9* device, float elapsedSeconds) override;
  bool OnMouse(UINT message, POINT point, WPARAM wParam, LPARAM lParam) override;
  void UpdateLayout() override;

  void SetRange(int start, int end);
  void SetPageSize(int page);
  void ScrollBy(int delta);
  void ScrollIntoView(int index);
  void PlaceThumb();

  bool m_bShowThumb;
  RECT m_rcUpButton;
  RECT m_rcDownButton;
  RECT m_rcTrack;
  RECT m_rcThumb;
  int m_nPosition;
  int m_nPageSize;
  int m_nStart;
  int m_nEnd;
  POINT m_LastMouse;
  int m_Arrow;
  double m_dArrowTime;

 private:
  void ClampPosition();
  void DragThumb(int pointerY);
  void RepeatArrow();
};

// Shared by every scroll bar: only one can hold the mouse capture at a time.
extern bool g_bGuiScrollBarDrag;
extern int g_nGuiScrollBarDragOffset;
