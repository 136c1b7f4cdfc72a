// The toolkit application, its event pump and what it reports of the desktop.
#include "native/native_app.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

namespace native {
namespace {

// QApplication keeps referring to argc and argv for its whole life, so they are globals, not
// locals of EnsureApp.
int g_argc = 1;
char g_arg0[] = "quorbent";
char* g_argv[] = {g_arg0, nullptr};

// One watched descriptor. Bit 1 of the mask stands for reading and bit 2 for writing; both
// notifiers exist throughout, and the mask only switches them on or off.
struct FdWatch {
  int fd;
  unsigned mask;
  std::function<void(int, unsigned)> callback;
  std::unique_ptr<QSocketNotifier> read, write;
};
std::map<int, std::unique_ptr<FdWatch>>& Watches() {
  static std::map<int, std::unique_ptr<FdWatch>> watches;
  return watches;
}

// The callback may unwatch (and so delete the notifier that is calling): look the watch up again
// by id and run the callback from a copy.
void Fire(int id, unsigned ready) {
  auto it = Watches().find(id);
  if (it == Watches().end()) return;
  auto callback = it->second->callback;
  int fd = it->second->fd;
  callback(fd, ready);
}

void ApplyMask(int id, FdWatch& w) {
  w.read->setEnabled((w.mask & 1) != 0);
  w.write->setEnabled((w.mask & 2) != 0);
  (void)id;
}

}  // namespace

// An application object that already exists is reused. The one created here is never deleted, and
// closing its last window does not end it.
void EnsureApp() {
  if (QCoreApplication::instance()) return;
  auto* app = new QApplication(g_argc, g_argv);
  app->setQuitOnLastWindowClosed(false);
}

bool IsHeadless() {
  EnsureApp();
  QString name = QGuiApplication::platformName();
  return name == "offscreen" || name == "minimal";
}

void ProcessEvents(bool wait, int timeoutMs) {
  EnsureApp();
  QCoreApplication::sendPostedEvents();
  if (wait) {
    // The timer has no handler: its expiry is itself an event, which ends the wait below. A
    // negative timeout starts no timer, so the wait is unlimited.
    QTimer timer;
    if (timeoutMs >= 0) {
      timer.setSingleShot(true);
      timer.start(timeoutMs);
    }
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  // Runs with or without a wait, and handles whatever else is pending without blocking.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Wake() {
  if (auto* d = QAbstractEventDispatcher::instance()) d->wakeUp();
}

std::vector<Screen> Screens() {
  EnsureApp();
  std::vector<Screen> out;
  QScreen* primary = QGuiApplication::primaryScreen();
  QList<QScreen*> all = QGuiApplication::screens();
  // Moves the primary screen to the front, keeping the others in order.
  all.removeAll(primary);
  if (primary) all.prepend(primary);
  for (QScreen* s : all) {
    QRect g = s->geometry();
    QRect a = s->availableGeometry();
    // Rounds to the nearest whole rate, so 59.94 becomes 60; a rate reported as zero falls back to
    // 60 below.
    int hz = static_cast<int>(s->refreshRate() + 0.5);
    out.push_back({g.x(), g.y(), g.width(), g.height(), a.x(), a.y(), a.width(), a.height(),
                   s->depth() >= 24 ? 32 : s->depth(), hz > 0 ? hz : 60});
  }
  // Callers can rely on at least one screen, even when the toolkit reports none.
  if (out.empty()) out.push_back({0, 0, 1024, 768, 0, 0, 1024, 768, 32, 60});
  return out;
}

bool IsRemoteDisplay() {
  const char* display = std::getenv("DISPLAY");
  // "host:0" names another machine; ":0", "unix:0" and "localhost:..." forwarded over ssh.
  if (display && display[0] != ':' && std::strncmp(display, "unix:", 5) != 0) return true;
  const char* ssh = std::getenv("SSH_CONNECTION");
  // A display such as ":0" gets this far, and counts as remote when the session itself came in
  // over ssh.
  return ssh && *ssh && display && *display;
}

void FontBaseUnits(const std::u16string& face, int pointSize, int weight, bool italic, int& cx,
                   int& cy) {
  EnsureApp();
  QFont font(QString::fromUtf16(face.data(), static_cast<qsizetype>(face.size())));
  if (pointSize > 0) font.setPointSize(pointSize);
  font.setWeight(static_cast<QFont::Weight>(weight > 0 ? weight : 400));
  font.setItalic(italic);
  QFontMetrics m(font);
  static const QString alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  int width = m.horizontalAdvance(alphabet);
  // Averages the 52 letters with rounding: a width of 364 gives 364 / 26 = 14, then (14 + 1) / 2 =
  // 7.
  cx = (width / 26 + 1) / 2;
  cy = m.height();
  if (cx <= 0) cx = 6;
  if (cy <= 0) cy = 13;
}

// The notifiers capture the id, not the watch, and ids count upwards without reuse, so a late
// activation after UnwatchFd finds no entry in Fire and does nothing.
int WatchFd(int fd, unsigned mask, std::function<void(int, unsigned)> callback) {
  EnsureApp();
  static int nextId = 1;
  int id = nextId++;
  auto w = std::make_unique<FdWatch>();
  w->fd = fd;
  w->mask = mask;
  w->callback = std::move(callback);
  w->read = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  w->write = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
  QObject::connect(w->read.get(), &QSocketNotifier::activated, [id] { Fire(id, 1); });
  QObject::connect(w->write.get(), &QSocketNotifier::activated, [id] { Fire(id, 2); });
  // Notifiers start out enabled, so the direction not asked for is switched off before events are
  // processed again.
  ApplyMask(id, *w);
  Watches()[id] = std::move(w);
  return id;
}

void ChangeFdWatch(int id, unsigned mask) {
  auto it = Watches().find(id);
  if (it == Watches().end()) return;
  it->second->mask = mask;
  ApplyMask(id, *it->second);
}

void UnwatchFd(int id) {
  auto it = Watches().find(id);
  if (it == Watches().end()) return;
  // A notifier may be the one calling us: let the toolkit delete it once it returns.
  for (QSocketNotifier* n : {it->second->read.release(), it->second->write.release()}) {
    n->setEnabled(false);
    n->deleteLater();
  }
  Watches().erase(it);
}

}  // namespace native
