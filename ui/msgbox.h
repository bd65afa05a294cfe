// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes: one call for every window, in the shape Tovik's windows use them.
#pragma once

#include <QString>

#include "core/common/message.h"

class QWidget;

namespace tovik::ui {

// Styles, added together: buttons, then icon, then modality (core/common/message.h).
using tovik::MsgStyle;
using enum tovik::MsgStyle;

// Buttons as returned by MsgBox.
enum MsgResult : int { vbOK = 1, vbCancel = 2 };

// The program's title, shown by a box without a title of its own.
inline const QString kProgramTitle = QStringLiteral("Tovik");

// Shows a modal message box and returns the button pressed. An empty title shows "Tovik".
int MsgBox(const QString& text, int style = vbOKOnly, const QString& title = QString());
// The same for a message the core words (UTF-8).
int MsgBox(const Message& message);

// The real box, used by the default message service.
int ShowMessageBox(QWidget* parent, const QString& text, int style, const QString& title);

}  // namespace tovik::ui
