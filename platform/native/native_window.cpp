// Desktop windows, child widgets and their events.
#include <QApplication>
#include <QCloseEvent>
#include <QCheckBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QWindow>

#include <algorithm>
#include <cstring>

#include "native/native_app.h"
#include "native/native_widgets.h"

namespace native {
namespace {

// Wraps toolkit widgets in NativeWindow records and passes their events to the owner's sink.
// Create makes a frame with a client area inside for a top-level window, a lone client widget for
// a child, or a toolkit control watched by an event filter. This property ties a widget to its
// record, so FromWidget can find the way back. Setters that would echo as events raise
// suppressEvents around the toolkit call. Presenting stores an image and a target rectangle, and
// the client's paintEvent draws them later.
const char kOwnerProperty[] = "quorbentNativeWindow";

// The client area of a window: paints its background and the last presented image, reports
// input.
class ClientWidget : public QWidget {
 public:
  ClientWidget(NativeWindow* w, QWidget* parent) : QWidget(parent), w_(w) {
    // Without this the toolkit would send no input method events, and composed text would not
    // arrive as kText.
    setAttribute(Qt::WA_InputMethodEnabled);
    setFocusPolicy(Qt::StrongFocus);
    // Moves are wanted with no button held too.
    setMouseTracking(true);
    setAutoFillBackground(false);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // The fill is skipped only when there is an image to draw instead, so a window without a
    // background still gets a first colour.
    if (!w_->noBackground || !w_->hasPresent) p.fillRect(rect(), w_->background);
    if (w_->hasPresent) p.drawImage(w_->presentDest, w_->presented);
    // A repaint that ShowPresented asked for sends no kPaint, as its new content is already here.
    // Other repaints tell the owner to draw.
    if (!w_->presentPending) w_->Send(Event{Event::kPaint});
    w_->presentPending = false;
  }
  void keyPressEvent(QKeyEvent* e) override { ReportKey(w_, e, false); }
  void keyReleaseEvent(QKeyEvent* e) override { ReportKey(w_, e, false); }
  void mousePressEvent(QMouseEvent* e) override { ReportMouse(w_, e, false); }
  void mouseReleaseEvent(QMouseEvent* e) override { ReportMouse(w_, e, false); }
  void mouseDoubleClickEvent(QMouseEvent* e) override { ReportMouse(w_, e, true); }
  void mouseMoveEvent(QMouseEvent* e) override { ReportMouse(w_, e, false); }
  void wheelEvent(QWheelEvent* e) override {
    Event ev{Event::kWheel};
    ev.delta = e->angleDelta().y();
    QPoint p = e->position().toPoint();
    ev.x = p.x();
    ev.y = p.y();
    ev.modifiers = ModifiersOf(e->modifiers());
    w_->Send(ev);
  }
  void inputMethodEvent(QInputMethodEvent* e) override {
    // Text still being composed is ignored; only what the input method commits is sent, in UTF-16.
    if (e->commitString().isEmpty()) return;
    Event ev{Event::kText};
    QString s = e->commitString();
    ev.text.assign(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size()));
    w_->Send(ev);
  }
  void focusInEvent(QFocusEvent*) override { SendFocus(true); }
  void focusOutEvent(QFocusEvent*) override { SendFocus(false); }
  void resizeEvent(QResizeEvent*) override {
    // The client of a top-level window stays silent, because FrameWidget reports that size
    // together with the window state.
    if (w_->kind != Kind::kChild) return;
    Event ev{Event::kResized};
    ev.width = width();
    ev.height = height();
    w_->Send(ev);
  }
  bool focusNextPrevChild(bool) override { return false; }  // Tab is the window manager's

 private:
  void SendFocus(bool in) {
    Event ev{Event::kFocus};
    ev.down = in;
    w_->Send(ev);
  }
  NativeWindow* w_;
};

// The desktop window: menu bar on top, client area below; close box, state and activation.
class FrameWidget : public QWidget {
 public:
  explicit FrameWidget(NativeWindow* w) : QWidget(nullptr), w_(w) {}

 protected:
  void closeEvent(QCloseEvent* e) override {
    // Closing is only a request: the window stays open and the sink decides.
    e->ignore();
    w_->Send(Event{Event::kCloseRequest});
  }
  void resizeEvent(QResizeEvent*) override {
    // Must come before SendSize, which reads the client's size. It runs even while events are
    // suppressed.
    LayoutTopLevel(w_);
    SendSize();
  }
  void moveEvent(QMoveEvent*) override {
    Event ev{Event::kMoved};
    // The position reported is the client area's corner on the screen, not the frame's.
    QPoint p = w_->client->mapToGlobal(QPoint(0, 0));
    ev.x = p.x();
    ev.y = p.y();
    w_->Send(ev);
  }
  void changeEvent(QEvent* e) override {
    if (e->type() == QEvent::WindowStateChange) {
      // The state travels in kResized, so a change of state is reported that way too.
      SendSize();
    } else if (e->type() == QEvent::ActivationChange) {
      Event ev{Event::kActivate};
      ev.down = isActiveWindow();
      w_->Send(ev);
    }
    QWidget::changeEvent(e);
  }
  bool focusNextPrevChild(bool) override { return false; }

 private:
  void SendSize() {
    Event ev{Event::kResized};
    ev.width = w_->client->width();
    ev.height = w_->client->height();
    // The same numbers SetWindowState takes. Minimized is tested first, so a maximized window that
    // is minimized reports 1.
    ev.state = (windowState() & Qt::WindowMinimized) ? 1 : (windowState() & Qt::WindowMaximized) ? 2 : 0;
    w_->Send(ev);
  }
  NativeWindow* w_;
};

// Controls: their own toolkit behaviour, with keys and focus reported to the window manager.
class ControlFilter : public QObject {
 public:
  // The filter is a child of the widget and is deleted with it, so w->widget must be set before
  // this runs.
  explicit ControlFilter(NativeWindow* w) : QObject(w->widget), w_(w) {}

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        // True stops the event here, before the control sees it.
        return ReportKey(w_, static_cast<QKeyEvent*>(e), true);
      case QEvent::FocusIn:
      case QEvent::FocusOut: {
        Event ev{Event::kFocus};
        ev.down = e->type() == QEvent::FocusIn;
        w_->Send(ev);
        // The control still needs the focus event itself, for its caret and focus mark.
        return false;
      }
      default:
        return false;
    }
  }

 private:
  NativeWindow* w_;
};

// Children live in the parent's client area, below its menu bar. No parent gives a widget of its
// own on the desktop.
QWidget* ParentClient(NativeWindow* parent) { return parent ? parent->client : nullptr; }

// Create uses the result at once, so a new control kind needs a case here; the default returns
// null.
QWidget* CreateControl(NativeWindow* w, QWidget* parent) {
  switch (w->kind) {
    case Kind::kEdit: {
      auto* e = new QLineEdit(parent);
      e->setMaxLength(32767 * 32);  // no practical limit, as the control has none by default
      // This signal also fires when the program sets the text, which is why SetText suppresses
      // events.
      QObject::connect(e, &QLineEdit::textChanged, [w] { w->Send(Event{Event::kTextChanged}); });
      return e;
    }
    case Kind::kPushButton: {
      auto* b = new QPushButton(parent);
      b->setAutoDefault(false);
      // `clicked` comes from the user or from click(), not from setChecked, so SetChecked sends no
      // kClicked.
      QObject::connect(b, &QPushButton::clicked, [w] { w->Send(Event{Event::kClicked}); });
      return b;
    }
    case Kind::kCheckBox: {
      auto* b = new QCheckBox(parent);
      QObject::connect(b, &QCheckBox::clicked, [w] { w->Send(Event{Event::kClicked}); });
      return b;
    }
    case Kind::kRadioButton: {
      auto* b = new QRadioButton(parent);
      b->setAutoExclusive(false);  // grouping is the dialog's business
      QObject::connect(b, &QRadioButton::clicked, [w] { w->Send(Event{Event::kClicked}); });
      return b;
    }
    case Kind::kGroupBox:
      return new QGroupBox(parent);
    case Kind::kStaticText:
    case Kind::kStaticIcon: {
      auto* l = new QLabel(parent);
      // Keeps text that looks like markup from being shown as rich text.
      l->setTextFormat(Qt::PlainText);
      return l;
    }
    default:
      return nullptr;
  }
}

}  // namespace

// Climbs the parents until one carries the property. A widget inside a control or a frame
// therefore finds the window it belongs to, and null comes back when none does.
NativeWindow* FromWidget(QWidget* widget) {
  for (; widget; widget = widget->parentWidget()) {
    QVariant v = widget->property(kOwnerProperty);
    if (v.isValid()) return static_cast<NativeWindow*>(v.value<void*>());
  }
  return nullptr;
}

// The bar takes the top strip over the full width and the client the rest, with its height held at
// 0 when the widget is shorter than the bar.
void LayoutTopLevel(NativeWindow* w) {
  int top = w->menuBar ? kMenuBarHeight : 0;
  if (w->menuBar) w->menuBar->setGeometry(0, 0, w->widget->width(), kMenuBarHeight);
  w->client->setGeometry(0, top, w->widget->width(), std::max(0, w->widget->height() - top));
}

NativeWindow* Create(Kind kind, NativeWindow* parent, void* owner, EventSink sink) {
  EnsureApp();
  auto* w = new NativeWindow;
  w->kind = kind;
  w->owner = owner;
  w->sink = sink;
  if (kind == Kind::kTopLevel) {
    w->widget = new FrameWidget(w);
    w->client = new ClientWidget(w, w->widget);
    w->widget->setAttribute(Qt::WA_InputMethodEnabled);
  } else if (kind == Kind::kChild) {
    w->widget = w->client = new ClientWidget(w, ParentClient(parent));
  } else {
    w->widget = w->client = CreateControl(w, ParentClient(parent));
    w->widget->installEventFilter(new ControlFilter(w));
  }
  w->widget->setProperty(kOwnerProperty, QVariant::fromValue(static_cast<void*>(w)));
  // A widget hidden explicitly stays hidden when its parent is shown, so a new child waits for
  // SetVisible.
  w->widget->hide();
  return w;
}

void Destroy(NativeWindow* w) {
  if (!w) return;
  // Deleting a widget can raise events such as loss of focus; with no sink they go nowhere. The
  // record itself is deleted last because the widgets point to it.
  w->sink = nullptr;
  // Children of this widget belong to windows destroyed before it; what is left goes with it.
  delete w->widget;
  delete w;
}

// x, y and the size describe the client area. For a top-level window the bar is added above it:
// with a bar of 20, y 50 and height 200 become 30 and 220. No events are sent for the change.
void SetGeometry(NativeWindow* w, int x, int y, int width, int height) {
  w->suppressEvents = true;
  if (w->kind == Kind::kTopLevel) {
    int top = w->menuBar ? kMenuBarHeight : 0;
    w->widget->setGeometry(x, y - top, std::max(1, width), std::max(1, height + top));
    // Needed here because a hidden frame gets its resize event only when shown.
    LayoutTopLevel(w);
  } else {
    w->widget->setGeometry(x, y, std::max(0, width), std::max(0, height));
  }
  w->suppressEvents = false;
}

void SetVisible(NativeWindow* w, bool visible) {
  w->suppressEvents = true;
  w->widget->setVisible(visible);
  if (visible && w->kind == Kind::kTopLevel) {
    if (!IsHeadless()) w->widget->raise();
    w->widget->activateWindow();
  }
  w->suppressEvents = false;
}

void SetWindowState(NativeWindow* w, int state) {
  if (w->kind != Kind::kTopLevel) return;
  w->suppressEvents = true;
  Qt::WindowStates s = state == 1 ? Qt::WindowMinimized : state == 2 ? Qt::WindowMaximized
                                                                     : Qt::WindowNoState;
  w->widget->setWindowState(s);
  w->suppressEvents = false;
}

void SetEnabled(NativeWindow* w, bool enabled) { w->widget->setEnabled(enabled); }

// The window is activated first, since a widget in an inactive window does not receive the
// keyboard focus. Focus events raised during the call are not reported.
void SetFocus(NativeWindow* w) {
  w->suppressEvents = true;
  QWidget* target = w->client;
  if (QWidget* top = target->window(); top && !top->isActiveWindow() && top->isVisible())
    top->activateWindow();
  target->setFocus(Qt::OtherFocusReason);
  w->suppressEvents = false;
}

bool HasFocus(NativeWindow* w) { return w->client->hasFocus(); }

// Child widgets are raised in any case, top-level windows only when there is a desktop.
void Raise(NativeWindow* w) {
  if (w->kind != Kind::kTopLevel || !IsHeadless()) w->widget->raise();
}

void SetFrame(NativeWindow* w, bool decorated, bool resizable) {
  if (w->kind != Kind::kTopLevel) return;
  // Read first because setWindowFlags hides the window, and it must then be shown again. Equal
  // flags skip the call and the flicker that comes with it.
  bool visible = w->widget->isVisible();
  w->suppressEvents = true;
  Qt::WindowFlags f = Qt::Window;
  if (!decorated) f |= Qt::FramelessWindowHint;
  if (decorated && !resizable) f |= Qt::MSWindowsFixedSizeDialogHint;
  if (w->widget->windowFlags() != f) {
    w->widget->setWindowFlags(f);
    if (visible) w->widget->show();
  }
  w->suppressEvents = false;
}

// The minimum is the client's, so the bar's height is added for the widget.
void SetMinimumClientSize(NativeWindow* w, int width, int height) {
  w->minClientW = width;
  w->minClientH = height;
  int top = w->menuBar ? kMenuBarHeight : 0;
  w->widget->setMinimumSize(std::max(0, width), std::max(0, height + top));
}

void SetTitle(NativeWindow* w, const std::u16string& title) {
  w->widget->setWindowTitle(QString::fromUtf16(title.data(), static_cast<qsizetype>(title.size())));
}

// One cast covers push buttons, check boxes and radio buttons. For a label, "Save && E&xit"
// becomes "Save & Exit": the pair is parked as character 1, single '&' are removed, then the
// parked one returns. Buttons and group boxes get the text untouched, as the toolkit handles their
// '&' itself.
void SetText(NativeWindow* w, const std::u16string& text, bool noPrefix) {
  QString s = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
  w->suppressEvents = true;
  if (auto* e = qobject_cast<QLineEdit*>(w->widget)) e->setText(s);
  else if (auto* b = qobject_cast<QAbstractButton*>(w->widget)) b->setText(s);
  else if (auto* g = qobject_cast<QGroupBox*>(w->widget)) g->setTitle(s);
  else if (auto* l = qobject_cast<QLabel*>(w->widget)) {
    // The toolkit's label shows '&' as it is; the control's prefix hides it.
    if (!noPrefix) s.replace("&&", QString(QChar(1))).remove('&').replace(QChar(1), "&");
    l->setText(s);
  } else {
    w->widget->setWindowTitle(s);
  }
  w->suppressEvents = false;
}

std::u16string GetText(NativeWindow* w) {
  QString s;
  if (auto* e = qobject_cast<QLineEdit*>(w->widget)) s = e->text();
  else if (auto* b = qobject_cast<QAbstractButton*>(w->widget)) s = b->text();
  else if (auto* l = qobject_cast<QLabel*>(w->widget)) s = l->text();
  else s = w->widget->windowTitle();
  return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size()));
}

// A negative end means the end of the text: in a text of 5, (1, -1) selects 4 characters from 1.
// Other values are clamped to the text. An end before the start gives a negative length, which
// selects backwards.
void SelectText(NativeWindow* w, int start, int end) {
  auto* e = qobject_cast<QLineEdit*>(w->widget);
  if (!e) return;
  int len = static_cast<int>(e->text().size());
  start = std::clamp(start, 0, len);
  end = end < 0 ? len : std::clamp(end, 0, len);
  e->setSelection(start, end - start);
}

// Without a selection both values are the cursor's position; for anything but an edit control both
// are 0.
void GetSelection(NativeWindow* w, int& start, int& end) {
  start = end = 0;
  auto* e = qobject_cast<QLineEdit*>(w->widget);
  if (!e) return;
  if (e->hasSelectedText()) {
    start = static_cast<int>(e->selectionStart());
    end = start + static_cast<int>(e->selectedText().size());
  } else {
    start = end = static_cast<int>(e->cursorPosition());
  }
}

// Zero or less brings back the limit set at creation, 1048544 characters.
void SetMaxLength(NativeWindow* w, int characters) {
  if (auto* e = qobject_cast<QLineEdit*>(w->widget)) e->setMaxLength(characters > 0 ? characters : 32767 * 32);
}

void SetReadOnly(NativeWindow* w, bool readOnly) {
  if (auto* e = qobject_cast<QLineEdit*>(w->widget)) e->setReadOnly(readOnly);
}

void SetChecked(NativeWindow* w, bool checked) {
  if (auto* b = qobject_cast<QAbstractButton*>(w->widget)) {
    // A plain push button is not checkable, and setChecked would have no effect on it.
    b->setCheckable(true);
    b->setChecked(checked);
  }
}

bool IsChecked(NativeWindow* w) {
  auto* b = qobject_cast<QAbstractButton*>(w->widget);
  return b && b->isChecked();
}

void SetDefaultButton(NativeWindow* w, bool isDefault) {
  if (auto* b = qobject_cast<QPushButton*>(w->widget)) b->setDefault(isDefault);
}

// A size of 0 or less keeps the toolkit's default, and a weight of 0 or less means 400, normal.
void SetFont(NativeWindow* w, const std::u16string& face, int pointSize, int weight, bool italic) {
  QFont font(QString::fromUtf16(face.data(), static_cast<qsizetype>(face.size())));
  if (pointSize > 0) font.setPointSize(pointSize);
  font.setWeight(static_cast<QFont::Weight>(weight > 0 ? weight : 400));
  font.setItalic(italic);
  w->widget->setFont(font);
}

void SetImage(NativeWindow* w, const uint32_t* argb, int width, int height) {
  auto* l = qobject_cast<QLabel*>(w->widget);
  if (!l) return;
  QImage img(reinterpret_cast<const uchar*>(argb), width, height, width * 4, QImage::Format_ARGB32);
  // `img` only wraps the caller's pixels. The copy lets the caller free them after the call.
  l->setPixmap(QPixmap::fromImage(img.copy()));
}

void SetBackground(NativeWindow* w, uint32_t rgb, bool none) {
  // Red is in the low byte: 0x0000FF is red and 0xFF0000 is blue.
  w->background = QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
  w->noBackground = none;
  w->client->update();
}

namespace {

// update() only schedules the paint, so what paintEvent needs is kept in the window until then.
void ShowPresented(NativeWindow* w, int destX, int destY, int destWidth, int destHeight) {
  w->presentDest = QRect(destX, destY, destWidth, destHeight);
  w->hasPresent = true;
  w->presentPending = true;
  w->client->update();
}

}  // namespace

// Copies the pixels, so the caller may reuse them on return. Rows may be longer than the picture:
// pitchBytes is the step from one to the next.
void Present(NativeWindow* w, const uint32_t* pixels, int width, int height, int pitchBytes,
             int destX, int destY, int destWidth, int destHeight) {
  QImage view(reinterpret_cast<const uchar*>(pixels), width, height, pitchBytes, QImage::Format_RGB32);
  // An image over someone else's pixels is not ours to write into.
  if (!w->presentedInPlace && w->presented.size() == view.size()) {
    for (int y = 0; y < height; ++y)
      std::memcpy(w->presented.scanLine(y), view.constScanLine(y), static_cast<size_t>(width) * 4);
  } else {
    w->presented = view.copy();
  }
  w->presentedInPlace = nullptr;
  ShowPresented(w, destX, destY, destWidth, destHeight);
}

// Nothing is copied: the pixels must stay valid until another image is presented or
// DetachPresented is called with the same pointer.
void PresentInPlace(NativeWindow* w, const uint32_t* pixels, int width, int height, int pitchBytes,
                    int destX, int destY, int destWidth, int destHeight) {
  // A new image each time even over the same pixels: they changed, and a paint engine may keep
  // what it made of an image under the image's key.
  w->presented = QImage(reinterpret_cast<const uchar*>(pixels), width, height, pitchBytes, QImage::Format_RGB32);
  w->presentedInPlace = pixels;
  ShowPresented(w, destX, destY, destWidth, destHeight);
}

// Call it before freeing the pixels, as it reads them to make the window's own copy. Another
// pointer means the image no longer uses them, and nothing happens.
void DetachPresented(NativeWindow* w, const uint32_t* pixels) {
  if (!pixels || w->presentedInPlace != pixels) return;
  w->presented = w->presented.copy();
  w->presentedInPlace = nullptr;
}

// Composes the picture afresh, the presented image over the background at the client's size,
// without asking the widget to paint. False until something has been presented.
bool ReadPresented(NativeWindow* w, std::vector<uint32_t>& pixels, int& width, int& height) {
  if (!w->hasPresent) return false;
  width = w->client->width();
  height = w->client->height();
  QImage out(width, height, QImage::Format_RGB32);
  out.fill(w->background);
  {
    QPainter p(&out);
    p.drawImage(w->presentDest, w->presented);
  }
  pixels.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    std::memcpy(&pixels[static_cast<size_t>(y) * width], out.constScanLine(y), static_cast<size_t>(width) * 4);
  return true;
}

// Unlike ReadPresented this renders the outermost widget, so the menu bar and child widgets are in
// the picture.
bool Grab(NativeWindow* w, std::vector<uint32_t>& pixels, int& width, int& height) {
  QImage img = w->widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
  width = img.width();
  height = img.height();
  pixels.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    std::memcpy(&pixels[static_cast<size_t>(y) * width], img.constScanLine(y), static_cast<size_t>(width) * 4);
  return width > 0 && height > 0;
}

// Leaves presentPending alone, so unless a present is waiting the paint that follows sends kPaint
// to the owner.
void RequestRepaint(NativeWindow* w) { w->client->update(); }

}  // namespace native
