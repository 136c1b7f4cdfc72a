// Menu bars of desktop windows: built from the window manager's menus, rebuilt popup by popup
// just before each opens, so that enabling and checking done on WM_INITMENUPOPUP shows.
#include <QMenu>

#include "native/native_widgets.h"

namespace native {
namespace {

// Builds a window's menu bar from a tree of MenuItem and reports its use as enter, popup, command
// and exit events. Each popup keeps its token as a property; when it is about to open it sends
// kMenuPopup and then refills itself from the popup source, if one is set. InjectMenuCommand walks
// the same path by emitting the menus' signals itself. The connected lambdas hold the raw window
// pointer, so the window record must outlive its menus.
PopupSource g_source = nullptr;
const char kTokenProperty[] = "quorbentPopupToken";

void Fill(NativeWindow* w, QMenu* menu, const std::vector<MenuItem>& items);

// A whole menu use, from opening the bar to closing it.
void Track(NativeWindow* w, QMenu* top) {
  QObject::connect(top, &QMenu::aboutToShow, [w] { w->Send(Event{Event::kMenuEnter}); });
  QObject::connect(top, &QMenu::aboutToHide, [w] { w->Send(Event{Event::kMenuExit}); });
}


QMenu* AddPopup(NativeWindow* w, QWidget* parent, const MenuItem& item, bool top = false) {
  auto* menu = new QMenu(QString::fromUtf16(item.text.data(), static_cast<qsizetype>(item.text.size())), parent);
  menu->setProperty(kTokenProperty, QVariant::fromValue(static_cast<qulonglong>(item.popupToken)));
  if (top) Track(w, menu);  // entering the menu loop comes before the popup's own set-up
  // This first fill is all the menu ever shows when no popup source is set.
  Fill(w, menu, item.children);
  QObject::connect(menu, &QMenu::aboutToShow, [w, menu] {
    uintptr_t token = static_cast<uintptr_t>(menu->property(kTokenProperty).toULongLong());
    Event ev{Event::kMenuPopup};
    ev.command = token;
    // Sent before the source is asked, so changes the handler makes to the menu are in the items
    // that come back.
    w->Send(ev);
    if (g_source) {
      // Submenus are children of this menu, not of its actions, so clear() alone would leave them
      // behind. deleteLater puts their end off until the event loop runs again, since one may
      // still be in use.
      for (QAction* a : menu->actions())
        if (a->menu()) a->menu()->deleteLater();
      menu->clear();
      Fill(w, menu, g_source(token));
    }
  });
  return menu;
}

// A separator wins over a token, and a non-zero token makes a submenu; what remains is a command.
void Fill(NativeWindow* w, QMenu* menu, const std::vector<MenuItem>& items) {
  for (const MenuItem& item : items) {
    if (item.separator) {
      menu->addSeparator();
    } else if (item.popupToken) {
      menu->addMenu(AddPopup(w, menu, item));
    } else {
      QAction* a = menu->addAction(QString::fromUtf16(item.text.data(), static_cast<qsizetype>(item.text.size())));
      a->setEnabled(!item.grayed);
      // An unchecked item is not checkable, so choosing it cannot set a mark on its own.
      a->setCheckable(item.checked);
      a->setChecked(item.checked);
      a->setProperty("cmd", QVariant::fromValue(static_cast<qulonglong>(item.command)));
      uintptr_t command = item.command;
      QObject::connect(a, &QAction::triggered, [w, command] {
        Event ev{Event::kMenuCommand};
        ev.command = command;
        w->Send(ev);
      });
    }
  }
}

// Searches depth first, opening each popup by its signal before reading its actions, because the
// handler may replace them. On success `path` holds the popups from the top one down to the item's
// own; a popup without the command is taken off again.
QAction* FindCommand(QMenu* menu, uintptr_t command, std::vector<QMenu*>& path) {
  emit menu->aboutToShow();
  path.push_back(menu);
  for (QAction* a : menu->actions()) {
    if (QMenu* sub = a->menu()) {
      // The validity test matters for command 0: an action without the property would also convert
      // to 0.
      if (QAction* found = FindCommand(sub, command, path)) return found;
    } else if (a->property("cmd").isValid() && a->property("cmd").toULongLong() == command) {
      return a;
    }
  }
  path.pop_back();
  return nullptr;
}

}  // namespace

void SetPopupSource(PopupSource source) { g_source = source; }

void BuildMenuBar(NativeWindow* w, const std::vector<MenuItem>& items) {
  if (w->kind != Kind::kTopLevel) return;
  // Read before the bar changes, as the anchor for the new geometry.
  int clientTop = w->client->mapToGlobal(QPoint(0, 0)).y();
  bool had = w->menuBar != nullptr;
  delete w->menuBar;
  w->menuBar = nullptr;
  if (!items.empty()) {
    w->menuBar = new QMenuBar(w->widget);
    w->menuBar->setNativeMenuBar(false);
    for (const MenuItem& item : items) {
      if (item.popupToken) {
        QMenu* m = AddPopup(w, w->menuBar, item, true);
        w->menuBar->addMenu(m);
      } else if (!item.separator) {
        QAction* a = w->menuBar->addAction(QString::fromUtf16(item.text.data(), static_cast<qsizetype>(item.text.size())));
        uintptr_t command = item.command;
        QObject::connect(a, &QAction::triggered, [w, command] {
          Event ev{Event::kMenuCommand};
          ev.command = command;
          w->Send(ev);
        });
      }
    }
    w->menuBar->show();
  }
  // The client area stays where it is; the window grows or shrinks by the bar.
  bool has = w->menuBar != nullptr;
  if (had != has) {
    QRect g = w->widget->geometry();
    int top = has ? kMenuBarHeight : 0;
    w->suppressEvents = true;
    // With a bar of 20 pixels and a client 300 high at screen y 100, gaining the bar puts the
    // widget at y 80 with height 320. Replacing one bar by another changes nothing here.
    w->widget->setGeometry(g.x(), clientTop - top, g.width(), w->client->height() + top);
    w->suppressEvents = false;
  }
  LayoutTopLevel(w);
}

void SetMenuBar(NativeWindow* w, const std::vector<MenuItem>& items) { BuildMenuBar(w, items); }

// True only when an enabled item was triggered. Items placed directly on the bar are passed over.
bool InjectMenuCommand(NativeWindow* w, uintptr_t command) {
  if (!w->menuBar) return false;
  for (QAction* a : w->menuBar->actions()) {
    QMenu* menu = a->menu();
    if (!menu) continue;
    std::vector<QMenu*> path;
    QAction* found = FindCommand(menu, command, path);
    bool enabled = found && found->isEnabled();
    // Emitted before the trigger, so kMenuExit reaches the sink ahead of kMenuCommand.
    emit menu->aboutToHide();
    if (enabled) {
      found->trigger();
      return true;
    }
  }
  return false;
}

}  // namespace native
