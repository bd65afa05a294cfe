#include "ui/menus.h"

#include <QMenuBar>

namespace tovik::ui {

QMenu* AddMenu(Form* form, const char* name, const QString& caption) {
  QMenu* menu = form->menuBar()->addMenu(caption);
  menu->setObjectName(QLatin1StringView(name));
  return menu;
}

QAction* AddMenuItem(QMenu* menu, const char* name, const QString& caption,
                     const QKeySequence& shortcut) {
  QAction* item = menu->addAction(caption);
  item->setObjectName(QLatin1StringView(name));
  if (!shortcut.isEmpty()) item->setShortcut(shortcut);
  return item;
}

BackMenu AddBackMenuItems(Form* form, const QString& caption, const QKeySequence& shortcut) {
  QMenu* menu = AddMenu(form, "mnuFile", QStringLiteral("&Archivo"));
  return {menu, AddMenuItem(menu, "mnuFileitmTovik", caption, shortcut)};
}

}  // namespace tovik::ui
