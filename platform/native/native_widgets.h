// Inside native/: the toolkit widgets behind a NativeWindow. Only native/*.cpp include this.
#pragma once

#include <QImage>
#include <QMenuBar>
#include <QWidget>

#include "native/native_window.h"

namespace native {

struct NativeWindow {
  Kind kind = Kind::kChild;
  void* owner = nullptr;
  EventSink sink = nullptr;
  QWidget* widget = nullptr;  // the outermost widget (the desktop window for a top-level)
  QWidget* client = nullptr;  // where children, presents and client input live
  QMenuBar* menuBar = nullptr;
  QImage presented;
  const uint32_t* presentedInPlace = nullptr;  // the caller's pixels `presented` wraps, if any
  QRect presentDest;
  bool hasPresent = false;
  QColor background = Qt::white;
  bool noBackground = false;
  bool presentPending = false;  // a repaint we asked for ourselves, not the window system
  bool suppressEvents = false;  // while the window manager itself changes geometry
  int minClientW = 0, minClientH = 0;

  void Send(const Event& e) {
    if (sink && !suppressEvents) sink(owner, e);
  }
};

NativeWindow* FromWidget(QWidget* w);
unsigned ModifiersOf(Qt::KeyboardModifiers m);
int VkFromQtKey(int key, Qt::KeyboardModifiers mods);
int QtKeyFromVk(int vk);
QString TextOfVk(int vk, unsigned modifiers);
// Reports a key event of `w`; true when the window manager handles the key itself (dialog
// navigation keys of controls), so the toolkit must not.
bool ReportKey(NativeWindow* w, QKeyEvent* e, bool control);
void ReportMouse(NativeWindow* w, QMouseEvent* e, bool doubleClick);
void BuildMenuBar(NativeWindow* w, const std::vector<MenuItem>& items);
void LayoutTopLevel(NativeWindow* w);

}  // namespace native
