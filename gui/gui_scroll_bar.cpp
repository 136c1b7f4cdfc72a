/*
 * Keeps an integer position inside a range and maps it to a thumb rectangle and back. UpdateLayout
 * cuts the control's box into two square buttons and the track between them, PlaceThumb derives
 * the thumb from position, page size and range, and DragThumb goes the other way. Mouse messages
 * start arrow steps, page steps or a drag, while Render drives the timed repeat, so a held arrow
 * advances only as frames are drawn. The drag flag and grab offset are shared globals, whereas the
 * arrow state belongs to each control.
 */
#include "gui/gui_scroll_bar.h"

#include "framework/framework.h"
#include "gui/gui_dialog.h"

bool g_bGuiScrollBarDrag = false;
int g_nGuiScrollBarDragOffset = 0;

CGuiScrollBar::CGuiScrollBar(CGuiDialog* dialog)
    : CGuiControl(dialog),
      m_bShowThumb(true),
      m_rcUpButton{0, 0, 0, 0},
      m_rcDownButton{0, 0, 0, 0},
      m_rcTrack{0, 0, 0, 0},
      m_rcThumb{0, 0, 0, 0},
      m_nPosition(0),
      m_nPageSize(1),
      m_nStart(0),
      m_nEnd(1),
      m_LastMouse{0, 0},
      m_Arrow(GUI_ARROW_CLEAR),
      m_dArrowTime(0.0) {
  m_Type = GUI_CONTROL_SCROLLBAR;
}

CGuiScrollBar::~CGuiScrollBar() = default;

void CGuiScrollBar::UpdateLayout() {
  CGuiControl::UpdateLayout();
  const RECT& box = m_rcBoundingBox;
  int side = box.right - box.left;
  SetRect(&m_rcUpButton, box.left, box.top, box.right, box.top + side);
  SetRect(&m_rcDownButton, box.left, box.bottom - side, box.right, box.bottom);
  SetRect(&m_rcTrack, m_rcUpButton.left, m_rcUpButton.bottom, m_rcDownButton.right,
          m_rcDownButton.top);
  m_rcThumb.left = m_rcUpButton.left;
  m_rcThumb.right = m_rcUpButton.right;
  PlaceThumb();
}

// The end is exclusive, so the highest position is m_nEnd - m_nPageSize: with range 0 to 100 and
// page 10, position 95 becomes 90. When the whole range fits in one page, the position can only be
// the start.
void CGuiScrollBar::ClampPosition() {
  if (m_nPosition < m_nStart) {
    m_nPosition = m_nStart;
  } else if (m_nEnd - m_nStart <= m_nPageSize) {
    m_nPosition = m_nStart;
  } else if (m_nPosition + m_nPageSize > m_nEnd) {
    m_nPosition = m_nEnd - m_nPageSize;
  }
}

void CGuiScrollBar::SetRange(int start, int end) {
  m_nStart = start;
  m_nEnd = end;
  ClampPosition();
  PlaceThumb();
}

void CGuiScrollBar::SetPageSize(int page) {
  m_nPageSize = page;
  ClampPosition();
  PlaceThumb();
}

void CGuiScrollBar::ScrollBy(int delta) {
  m_nPosition += delta;
  ClampPosition();
  PlaceThumb();
}

// Moves the least distance that shows the index: with page 10 and position 0, index 15 gives
// position 6, which shows 6 to 15.
void CGuiScrollBar::ScrollIntoView(int index) {
  if (index < 0) index = 0;
  if (index >= m_nEnd) index = m_nEnd - 1;
  if (m_nPosition > index) {
    m_nPosition = index;
  } else if (m_nPosition + m_nPageSize <= index) {
    m_nPosition = index - m_nPageSize + 1;
  }
  PlaceThumb();
}

void CGuiScrollBar::PlaceThumb() {
  int range = m_nEnd - m_nStart;
  // Besides hiding the thumb, this return keeps the divisor range - m_nPageSize below above zero.
  if (range <= m_nPageSize) {
    m_bShowThumb = false;
    m_rcThumb.bottom = m_rcThumb.top;
    return;
  }
  int trackHeight = m_rcTrack.bottom - m_rcTrack.top;
  // The thumb takes the page's share of the track: a track of 200 pixels, range 100 and page 10
  // give 20 pixels. At position 45 its top is then 180 * 45 / 90 = 90 pixels below the track's
  // top.
  int thumbHeight = trackHeight * m_nPageSize / range;
  if (thumbHeight <= GUI_MIN_THUMB_HEIGHT) thumbHeight = GUI_MIN_THUMB_HEIGHT;
  m_rcThumb.top = m_rcTrack.top +
                  (trackHeight - thumbHeight) * (m_nPosition - m_nStart) / (range - m_nPageSize);
  m_rcThumb.bottom = m_rcThumb.top + thumbHeight;
  m_bShowThumb = true;
}

void CGuiScrollBar::DragThumb(int pointerY) {
  int thumbHeight = m_rcThumb.bottom - m_rcThumb.top;
  // Subtracting the grab offset keeps the same point of the thumb under the pointer during the
  // whole drag.
  m_rcThumb.top = pointerY - g_nGuiScrollBarDragOffset;
  m_rcThumb.bottom = m_rcThumb.top + thumbHeight;
  if (m_rcThumb.top < m_rcTrack.top) {
    OffsetRect(&m_rcThumb, 0, m_rcTrack.top - m_rcThumb.top);
  } else if (m_rcThumb.bottom > m_rcTrack.bottom) {
    OffsetRect(&m_rcThumb, 0, m_rcTrack.bottom - m_rcThumb.bottom);
  }
  int freeLength = (m_rcTrack.bottom - m_rcTrack.top) - thumbHeight;
  int range = m_nEnd - m_nPageSize - m_nStart;
  // With no free track or nothing to scroll the thumb has one place: the start.
  if (freeLength <= 0 || range <= 0) {
    m_nPosition = m_nStart;
    return;
  }
  // Adding half a step's pixels rounds to the nearest position. With 180 free pixels and 90 steps,
  // a thumb 3 pixels down gives (3 + 1) * 90 / 180 = 2.
  m_nPosition =
      m_nStart + ((m_rcThumb.top - m_rcTrack.top) + freeLength / (2 * range)) * range / freeLength;
}

bool CGuiScrollBar::OnMouse(UINT message, POINT point, WPARAM, LPARAM) {
  m_LastMouse = point;
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
    // The capture keeps moves and the button release coming when the pointer leaves the window;
    // WM_LBUTTONUP gives it back.
    SetCapture(FwGetDeviceWindow());
    if (PtInRect(&m_rcUpButton, point)) {
      if (m_nPosition > m_nStart) m_nPosition--;
      PlaceThumb();
      m_Arrow = GUI_ARROW_CLICKED_UP;
      m_dArrowTime = FwGetTime();
      return true;
    }
    if (PtInRect(&m_rcDownButton, point)) {
      if (m_nPosition + m_nPageSize < m_nEnd) m_nPosition++;
      PlaceThumb();
      m_Arrow = GUI_ARROW_CLICKED_DOWN;
      m_dArrowTime = FwGetTime();
      return true;
    }
    if (PtInRect(&m_rcThumb, point)) {
      g_nGuiScrollBarDragOffset = point.y - m_rcThumb.top;
      g_bGuiScrollBarDrag = true;
      return true;
    }
    if (m_rcThumb.left <= point.x && point.x < m_rcThumb.right) {
      if (m_rcTrack.top <= point.y && point.y < m_rcThumb.top) {
        // A page step is one less than the page, so one old line stays in view: a page of 10 moves
        // by 9.
        ScrollBy(1 - m_nPageSize);
        return true;
      }
      if (m_rcThumb.bottom <= point.y && point.y < m_rcTrack.bottom) {
        ScrollBy(m_nPageSize - 1);
        return true;
      }
    }
    return false;
  }
  if (message == WM_LBUTTONUP) {
    g_bGuiScrollBarDrag = false;
    ReleaseCapture();
    // A drag leaves the thumb at the pointer's pixel; this snaps it to the place its integer
    // position dictates.
    PlaceThumb();
    m_Arrow = GUI_ARROW_CLEAR;
    return false;
  }
  if (message == WM_MOUSEMOVE && g_bGuiScrollBarDrag) {
    DragThumb(point.y);
    return true;
  }
  return false;
}

// Makes at most one step per call and restarts the timer from now, so slow frames repeat less
// often instead of catching up.
void CGuiScrollBar::RepeatArrow() {
  double now = FwGetTime();
  int clicked, held, step;
  if (PtInRect(&m_rcUpButton, m_LastMouse)) {
    clicked = GUI_ARROW_CLICKED_UP, held = GUI_ARROW_HELD_UP, step = -1;
  } else if (PtInRect(&m_rcDownButton, m_LastMouse)) {
    clicked = GUI_ARROW_CLICKED_DOWN, held = GUI_ARROW_HELD_DOWN, step = 1;
  } else {
    return;  // the state stays: repeating resumes when the pointer returns onto the arrow
  }
  if (m_Arrow == clicked && now - m_dArrowTime > GUI_ARROW_FIRST_DELAY) {
    ScrollBy(step);
    m_Arrow = held;
    m_dArrowTime = now;
  } else if (m_Arrow == held && now - m_dArrowTime > GUI_ARROW_REPEAT_DELAY) {
    ScrollBy(step);
    m_dArrowTime = now;
  }
}

void CGuiScrollBar::Render(IDirect3DDevice9*, float elapsedSeconds) {
  if (m_Arrow != GUI_ARROW_CLEAR) RepeatArrow();
  int state = GUI_STATE_NORMAL;
  if (!m_bVisible) {
    state = GUI_STATE_HIDDEN;
  } else if (!m_bEnabled || !m_bShowThumb) {
    state = GUI_STATE_DISABLED;
  } else if (m_bMouseOver) {
    state = GUI_STATE_MOUSEOVER;
  } else if (m_bHasFocus) {
    state = GUI_STATE_FOCUS;
  }
  if (m_pDialog == nullptr) return;
  // The index is also the element number, and the thumb comes last so that it is drawn over the
  // track.
  const RECT* places[4] = {&m_rcTrack, &m_rcUpButton, &m_rcDownButton, &m_rcThumb};
  for (int i = 0; i < 4; i++) {
    GuiElement* element = GetElement(i);
    if (element == nullptr) continue;
    element->TextureColor.Advance(state, elapsedSeconds, GUI_RATE_CONTROL);
    m_pDialog->DrawElementSprite(element, places[i]);
  }
}
