// Cursor, mouse grab, and the events tests inject as the desktop would deliver them.
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QWheelEvent>

#include "native/native_app.h"
#include "native/native_widgets.h"

namespace native {
namespace {

// Builds toolkit events from plain integers and hands them to a window's widgets with sendEvent,
// so they run through the same handlers as real input before the call returns. It also sets the
// cursor's shape, visibility and position and the mouse grab. Modifier bits are 1 for Shift, 2 for
// Control and 4 for Alt, the numbering ModifiersOf uses the other way. Two flags are shared here:
// one keeps the override cursor balanced, the other makes ActiveTopLevel answer null after
// InjectActivation(false).
Qt::KeyboardModifiers QtModifiers(unsigned m) {
  Qt::KeyboardModifiers out;
  if (m & 1) out |= Qt::ShiftModifier;
  if (m & 2) out |= Qt::ControlModifier;
  if (m & 4) out |= Qt::AltModifier;
  return out;
}

Qt::MouseButton QtButton(int b) {
  switch (b) {
    case 1: return Qt::RightButton;
    case 2: return Qt::MiddleButton;
    case 3: return Qt::XButton1;
    case 4: return Qt::XButton2;
    default: return Qt::LeftButton;
  }
}

// Bit i stands for button number i as QtButton counts them: 5 has bits 0 and 2 set and gives left
// and middle.
Qt::MouseButtons QtButtons(unsigned held) {
  Qt::MouseButtons out;
  for (int i = 0; i < 5; ++i)
    if (held & (1u << i)) out |= QtButton(i);
  return out;
}

// 0 or 1, never a count: it records whether our one override cursor is in place.
int g_hidden = 0;
bool g_forcedInactive = false;  // a test took activation away from every window

}  // namespace

void SetCursorShape(NativeWindow* w, CursorShape shape) {
  static const Qt::CursorShape kShapes[] = {
      Qt::ArrowCursor,     Qt::IBeamCursor,     Qt::WaitCursor,     Qt::CrossCursor,
      Qt::UpArrowCursor,   Qt::SizeAllCursor,   Qt::SizeFDiagCursor, Qt::SizeBDiagCursor,
      Qt::SizeHorCursor,   Qt::SizeVerCursor,   Qt::ForbiddenCursor, Qt::PointingHandCursor,
      Qt::BusyCursor,      Qt::BlankCursor};
  w->client->setCursor(kShapes[static_cast<int>(shape)]);
}

// The toolkit keeps override cursors on a stack. Without the flag, two hides would need two shows,
// and a show without a hide could take off someone else's cursor.
void SetCursorHidden(bool hidden) {
  EnsureApp();
  if (hidden && g_hidden == 0) {
    QApplication::setOverrideCursor(Qt::BlankCursor);
    g_hidden = 1;
  } else if (!hidden && g_hidden) {
    QApplication::restoreOverrideCursor();
    g_hidden = 0;
  }
}

void GetCursorScreenPos(int& x, int& y) {
  EnsureApp();
  QPoint p = QCursor::pos();
  x = p.x();
  y = p.y();
}

void SetCursorScreenPos(int x, int y) {
  EnsureApp();
  QCursor::setPos(x, y);
}

void SetMouseGrab(NativeWindow* w, bool grab) {
  if (!w) return;
  if (grab) w->client->grabMouse();
  else w->client->releaseMouse();
}

NativeWindow* FocusedWindow() {
  EnsureApp();
  return FromWidget(QApplication::focusWidget());
}

NativeWindow* ActiveTopLevel() {
  EnsureApp();
  if (g_forcedInactive) return nullptr;
  return FromWidget(QApplication::activeWindow());
}

// A code with no toolkit key becomes Key_unknown, which ReportKey turns back into 0 and does not
// report.
void InjectKey(NativeWindow* target, int vk, bool down, bool autoRepeat, unsigned modifiers) {
  if (!target) return;
  QKeyEvent e(down ? QEvent::KeyPress : QEvent::KeyRelease, QtKeyFromVk(vk), QtModifiers(modifiers),
              down ? TextOfVk(vk, modifiers) : TextOfVk(vk, modifiers), autoRepeat);
  QCoreApplication::sendEvent(target->client, &e);
}

void InjectCommitText(NativeWindow* target, const std::u16string& text) {
  if (!target) return;
  QInputMethodEvent e;
  e.setCommitString(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
  QCoreApplication::sendEvent(target->client, &e);
}

// `kind` indexes the table below and must be 0 to 3: move, press, release, double-click. x and y
// are client pixels. A move names no button of its own; what is held during it travels in
// `buttons`.
void InjectMouse(NativeWindow* target, int kind, int button, int x, int y, unsigned buttons,
                 unsigned modifiers) {
  if (!target) return;
  static const QEvent::Type kTypes[] = {QEvent::MouseMove, QEvent::MouseButtonPress,
                                        QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick};
  QPointF local(x, y);
  QPointF global = target->client->mapToGlobal(local);
  QMouseEvent e(kTypes[kind], local, global, kind == 0 ? Qt::NoButton : QtButton(button),
                QtButtons(buttons), QtModifiers(modifiers));
  QCoreApplication::sendEvent(target->client, &e);
}

// The delta goes in as the vertical angle delta, the field ClientWidget reads, so it arrives
// unchanged in the kWheel event.
void InjectWheel(NativeWindow* target, int delta, int x, int y) {
  if (!target) return;
  QPointF local(x, y);
  QWheelEvent e(local, target->client->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(target->client, &e);
}

void InjectClose(NativeWindow* w) {
  QCloseEvent e;
  QCoreApplication::sendEvent(w->widget, &e);
}

// The size is the client area's, so the menu bar's height is added to get the widget's.
void InjectResize(NativeWindow* w, int width, int height) {
  int top = w->menuBar ? kMenuBarHeight : 0;
  w->widget->resize(width, height + top);
  if (!w->widget->isVisible()) {
    // A hidden widget gets its resize event only when shown; the desktop would report it now.
    QResizeEvent e(w->widget->size(), w->widget->size());
    QCoreApplication::sendEvent(w->widget, &e);
  }
}

void InjectActivation(bool active) {
  EnsureApp();
  // Set before the events go out, so a handler that asks ActiveTopLevel while it handles kActivate
  // already gets the new answer.
  g_forcedInactive = !active;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    NativeWindow* w = FromWidget(top);
    if (!w || !top->isVisible()) continue;
    Event ev{Event::kActivate};
    ev.down = active;
    w->Send(ev);
  }
}

// Goes through the toolkit's clicked signal and so ends in kClicked; a disabled button does
// nothing.
void ClickButton(NativeWindow* w) {
  if (auto* b = qobject_cast<QAbstractButton*>(w->widget)) b->click();
}

}  // namespace native
