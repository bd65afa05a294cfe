// SPDX-License-Identifier: GPL-3.0-or-later
// Menus of Tovik's windows, each menu and item named as in the code (its objectName).
#pragma once

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QString>
#include <utility>

#include "ui/form.h"

namespace tovik::ui {

// A menu of the window's menu bar.
QMenu* AddMenu(Form* form, const char* name, const QString& caption);
// An item of `menu`, with its shortcut when one is given.
QAction* AddMenuItem(QMenu* menu, const char* name, const QString& caption,
                     const QKeySequence& shortcut = QKeySequence());

// The tool windows' way back to the main window: the menu "&Archivo" (mnuFile) with its one
// item mnuFileitmTovik, which shows the main window (windows::kSp), freshly loaded, and unloads
// `form`.
using BackMenu = std::pair<QMenu*, QAction*>;  // the menu and its item
BackMenu AddBackMenu(Form* form, const QString& caption,
                     const QKeySequence& shortcut = QKeySequence());

}  // namespace tovik::ui
