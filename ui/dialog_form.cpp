// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialog_form.h"

#include <QKeyEvent>

namespace tovik::ui {

// Form::setCloseBox records the choice, then the window flags are replaced outright with a
// dialog's set, so no minimise or maximise hint is kept; the system menu and close button come
// back only when closeBox is true.
DialogForm::DialogForm(const QString& caption, bool closeBox) : Form(caption) {
  setCloseBox(closeBox);
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (closeBox) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  setWindowFlags(flags);
}

// firstFocus is dereferenced without a check, so it must not be null.
void DialogForm::finish(int width, int height, QPushButton* defaultButton, QWidget* firstFocus) {
  setDefaultButton(defaultButton);
  setFixedClientSize(width, height);
  firstFocus->setFocus();
}

void DialogForm::setDefaultButton(QPushButton* button) {
  // At most one button carries the default look: the old default loses it before the new one gets
  // it, and nullptr leaves the dialog without one.
  if (default_) default_->setDefault(false);
  default_ = button;
  if (default_) default_->setDefault(true);
}

void DialogForm::setCancelButton(QPushButton* button) {
  cancel_ = button;
}

void DialogForm::keyPressEvent(QKeyEvent* event) {
  // Keys that the control with the focus did not take.
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  // With the keypad bit masked off, the keypad's Enter counts as unmodified; any other modifier,
  // such as Ctrl+Enter, skips the dialog keys and goes to Form.
  if (modifiers == Qt::NoModifier) {
    QPushButton* button = nullptr;
    switch (event->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        button = default_;
        break;
      case Qt::Key_Escape:
        button = cancel_;
        break;
      default:
        break;
    }
    // A missing, hidden or disabled button lets the key fall through to Form; a click consumes it.
    if (button && button->isVisible() && button->isEnabled()) {
      button->click();
      return;
    }
  }
  Form::keyPressEvent(event);
}

}  // namespace tovik::ui
