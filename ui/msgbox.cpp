// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/msgbox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "ui/file_names.h"
#include "ui/services.h"

namespace tovik::ui {

// The box goes through the installed message service, so a test's fake answers instead of a real
// box. Its parent is whatever window is active, which may be none.
int MsgBox(const QString& text, int style, const QString& title) {
  return CurrentServices().messages->show(QApplication::activeWindow(), text, style,
                                          title.isEmpty() ? kProgramTitle : title);
}

int MsgBox(const Message& message) {
  // Text and title keep the bytes of a file name that is not UTF-8 (ui/file_names.h).
  return MsgBox(TextFromBytes(message.text), message.style, TextFromBytes(message.title));
}

int ShowMessageBox(QWidget* parent, const QString& text, int style, const QString& title) {
  QMessageBox box(parent);
  box.setWindowTitle(title);
  box.setText(text);
  // The style packs fields into bit ranges: 0x70 keeps only the icon bits and 0x0F only the button
  // bits, so buttons and icon are picked independently. An icon value matching none of the three
  // cases shows no icon.
  switch (style & 0x70) {
    case vbCritical:
      box.setIcon(QMessageBox::Critical);
      break;
    case vbExclamation:
      box.setIcon(QMessageBox::Warning);
      break;
    case vbInformation:
      box.setIcon(QMessageBox::Information);
      break;
    default:
      box.setIcon(QMessageBox::NoIcon);
      break;
  }
  QPushButton* ok = box.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
  QPushButton* cancel = nullptr;
  // Only vbOKCancel gets a Cancel button; any other button value shows OK alone. Escape presses
  // Cancel when there is one, else OK.
  if ((style & 0x0F) == vbOKCancel) {
    cancel = box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
    box.setEscapeButton(cancel);
  } else {
    box.setEscapeButton(ok);
  }
  box.setDefaultButton(ok);
  if (style & vbSystemModal) box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
  // Every outcome other than OK being the clicked button, Cancel included, is reported as
  // vbCancel.
  return box.clickedButton() == ok ? vbOK : vbCancel;
}

}  // namespace tovik::ui
