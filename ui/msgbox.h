// Message boxes: one call for every window, in the shape Tovik's windows use them.
#pragma once

#include <QString>

class QWidget;

namespace tovik::ui {

// Styles, added together: buttons, then icon, then modality.
enum MsgStyle : int {
  vbOKOnly = 0,
  vbOKCancel = 1,
  vbCritical = 16,
  vbExclamation = 48,
  vbInformation = 64,
  vbSystemModal = 4096,
};

// Buttons as returned by MsgBox.
enum MsgResult : int { vbOK = 1, vbCancel = 2 };

// The program's title, shown by a box without a title of its own.
inline const QString kProgramTitle = QStringLiteral("Tovik");

// Shows a modal message box and returns the button pressed. An empty title shows "Tovik".
int MsgBox(const QString& text, int style = vbOKOnly, const QString& title = QString());

// The real box, used by the default message service.
int ShowMessageBox(QWidget* parent, const QString& text, int style, const QString& title);

}  // namespace tovik::ui
