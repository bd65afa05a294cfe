// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/input.h"

#include <QPushButton>
#include <QTest>

namespace tovik::test {

void Type(QLineEdit* box, const QString& text) {
  box->setFocus();
  box->selectAll();
  // Selecting everything and pressing Delete empties the box first, so the typed characters
  // replace its old text instead of being added to it.
  QTest::keyClick(box, Qt::Key_Delete);
  for (const QChar c : text) {
    // ASCII characters are sent as their own key; any other character is sent as Key_unknown
    // carrying only its text, which the line edit inserts as typed.
    if (c.unicode() < 0x80)
      QTest::keyClick(box, c.toLatin1());
    else
      QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

void Click(QAbstractButton* button) {
  // Other buttons are clicked 7 pixels from their left edge at half their height, on the indicator
  // rather than on the caption.
  if (qobject_cast<QPushButton*>(button))
    QTest::mouseClick(button, Qt::LeftButton);
  else
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(7, button->height() / 2));
}

}  // namespace tovik::test
