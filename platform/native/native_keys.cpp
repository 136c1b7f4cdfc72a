// Toolkit keys and virtual-key codes, both ways, and the key events a window reports.
#include <QKeyEvent>
#include <QMouseEvent>

#include "native/native_widgets.h"

namespace native {
namespace {

// Translates between toolkit keys and virtual-key codes, and packs the toolkit's key and mouse
// events into Event records sent to the window's sink. Letters and digits have the same numbers on
// both sides, function and keypad keys differ by a fixed offset, and the rest are looked up in one
// table from either end. ReportKey and ReportMouse use these translations for both client widgets
// and injected input.
struct KeyPair {
  int qt;
  int vk;
};
// Order matters on the way back. Where several keys share a code, QtKeyFromVk takes the first:
// 0x0D gives Key_Return rather than Key_Enter, and 0xBB gives Key_Plus rather than Key_Equal.
const KeyPair kKeys[] = {
    {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},      {Qt::Key_Backtab, 0x09},
    {Qt::Key_Return, 0x0D},    {Qt::Key_Enter, 0x0D},    {Qt::Key_Shift, 0x10},
    {Qt::Key_Control, 0x11},   {Qt::Key_Alt, 0x12},      {Qt::Key_AltGr, 0x12},
    {Qt::Key_Pause, 0x13},     {Qt::Key_CapsLock, 0x14}, {Qt::Key_Hangul, 0x15},
    {Qt::Key_Hangul_Hanja, 0x19}, {Qt::Key_Escape, 0x1B}, {Qt::Key_Space, 0x20},
    {Qt::Key_PageUp, 0x21},    {Qt::Key_PageDown, 0x22}, {Qt::Key_End, 0x23},
    {Qt::Key_Home, 0x24},      {Qt::Key_Left, 0x25},     {Qt::Key_Up, 0x26},
    {Qt::Key_Right, 0x27},     {Qt::Key_Down, 0x28},     {Qt::Key_Print, 0x2C},
    {Qt::Key_Insert, 0x2D},    {Qt::Key_Delete, 0x2E},   {Qt::Key_Help, 0x2F},
    {Qt::Key_Meta, 0x5B},      {Qt::Key_Menu, 0x5D},     {Qt::Key_NumLock, 0x90},
    {Qt::Key_ScrollLock, 0x91}, {Qt::Key_Asterisk, 0x6A}, {Qt::Key_Plus, 0xBB},
    {Qt::Key_Comma, 0xBC},     {Qt::Key_Minus, 0xBD},    {Qt::Key_Period, 0xBE},
    {Qt::Key_Slash, 0xBF},     {Qt::Key_Semicolon, 0xBA}, {Qt::Key_Equal, 0xBB},
    {Qt::Key_QuoteLeft, 0xC0}, {Qt::Key_BracketLeft, 0xDB}, {Qt::Key_Backslash, 0xDC},
    {Qt::Key_BracketRight, 0xDD}, {Qt::Key_Apostrophe, 0xDE},
};

}  // namespace

unsigned ModifiersOf(Qt::KeyboardModifiers m) {
  unsigned out = 0;
  if (m & Qt::ShiftModifier) out |= 1;
  if (m & Qt::ControlModifier) out |= 2;
  if (m & Qt::AltModifier) out |= 4;
  return out;
}

// Returns 0 for a key without a code. A 5 typed on the keypad gives 0x65, on the main row 0x35; F5
// gives 0x74.
int VkFromQtKey(int key, Qt::KeyboardModifiers mods) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;
  if (key >= Qt::Key_0 && key <= Qt::Key_9)
    return (mods & Qt::KeypadModifier) ? 0x60 + (key - Qt::Key_0) : key;
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 0x70 + (key - Qt::Key_F1);
  for (const KeyPair& k : kKeys)
    if (k.qt == key) return k.vk;
  return 0;
}

int QtKeyFromVk(int vk) {
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return vk;
  if (vk >= 0x60 && vk <= 0x69) return Qt::Key_0 + (vk - 0x60);
  if (vk >= 0x70 && vk <= 0x87) return Qt::Key_F1 + (vk - 0x70);
  for (const KeyPair& k : kKeys)
    if (k.vk == vk) return k.qt;
  return Qt::Key_unknown;
}

// Control or Alt (mask 6) leaves no text. Letters are lowered by adding 32, so 'A' (65) becomes
// 'a' (97). A shifted digit of the main row falls through to the empty string.
QString TextOfVk(int vk, unsigned modifiers) {
  bool shift = modifiers & 1;
  if (modifiers & 6) return QString();
  if (vk >= 'A' && vk <= 'Z') return QString(QChar(shift ? vk : vk + 32));
  if (vk >= '0' && vk <= '9' && !shift) return QString(QChar(vk));
  if (vk >= 0x60 && vk <= 0x69) return QString(QChar('0' + vk - 0x60));
  if (vk == 0x20) return " ";
  return QString();
}

bool ReportKey(NativeWindow* w, QKeyEvent* e, bool control) {
  int vk = VkFromQtKey(e->key(), e->modifiers());
  if (vk == 0) return false;
  bool down = e->type() == QEvent::KeyPress;
  // A held key under X11 repeats as release + press pairs: the release is not a release.
  if (!down && e->isAutoRepeat()) return control && (vk == 0x09 || vk == 0x0D || vk == 0x1B);
  Event ev{Event::kKey};
  ev.vk = vk;
  ev.down = down;
  ev.autoRepeat = e->isAutoRepeat();
  ev.modifiers = ModifiersOf(e->modifiers());
  w->Send(ev);
  // Tab, Enter and Escape are kept from a control. Its other keys are reported and then still
  // reach it, so typing works.
  return control && (vk == 0x09 || vk == 0x0D || vk == 0x1B);
}

// Held buttons form a mask (left 1, right 2, middle 4, then 8 and 16), while `button` is the
// matching bit number, 0 to 4. A move has no button of its own and also gives 0, with `down` true,
// so a receiver must look at the event type first.
void ReportMouse(NativeWindow* w, QMouseEvent* e, bool doubleClick) {
  Event ev{e->type() == QEvent::MouseMove ? Event::kMouseMove : Event::kMouseButton};
  QPoint p = e->position().toPoint();
  ev.x = p.x();
  ev.y = p.y();
  ev.modifiers = ModifiersOf(e->modifiers());
  Qt::MouseButtons held = e->buttons();
  if (held & Qt::LeftButton) ev.buttons |= 1;
  if (held & Qt::RightButton) ev.buttons |= 2;
  if (held & Qt::MiddleButton) ev.buttons |= 4;
  if (held & Qt::XButton1) ev.buttons |= 8;
  if (held & Qt::XButton2) ev.buttons |= 16;
  switch (e->button()) {
    case Qt::RightButton: ev.button = 1; break;
    case Qt::MiddleButton: ev.button = 2; break;
    case Qt::XButton1: ev.button = 3; break;
    case Qt::XButton2: ev.button = 4; break;
    default: ev.button = 0;
  }
  ev.down = e->type() != QEvent::MouseButtonRelease;
  ev.doubleClick = doubleClick;
  w->Send(ev);
}

}  // namespace native
