// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/menus.h"

#include <QMenuBar>

#include "ui/forms.h"

namespace tovik::ui {

// The name becomes the menu's objectName, read as Latin-1 bytes, so code and tests can find the
// menu by it; addMenu appends it after any menus already in the bar.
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

BackMenu AddBackMenu(Form* form, const QString& caption, const QKeySequence& shortcut) {
  QMenu* menu = AddMenu(form, "mnuFile", QStringLiteral("&Archivo"));
  QAction* item = AddMenuItem(menu, "mnuFileitmTovik", caption, shortcut);
  // The form is the connection's context, so the connection goes away with the form; the lambda
  // captures the form so that the move unloads the very window that owns this menu.
  QObject::connect(item, &QAction::triggered, form,
                   [form] { Forms::current().moveTo(windows::kSp, form); });
  return {menu, item};
}

}  // namespace tovik::ui
