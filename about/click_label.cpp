// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/click_label.h"

#include <QMouseEvent>

namespace tovik::about {

ClickLabel::ClickLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {}

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) {}

// A left press only arms pressed_ and is accepted, so the label receives the matching release;
// presses of other buttons go on to QLabel.
void ClickLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    pressed_ = true;
    event->accept();
    return;
  }
  QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && pressed_) {
    pressed_ = false;
    event->accept();
    // Click fires only if the release is still inside the label, so sliding off before releasing
    // cancels it, as a button does.
    if (rect().contains(event->position().toPoint())) emit Click();
    return;
  }
  QLabel::mouseReleaseEvent(event);
}

}  // namespace tovik::about
