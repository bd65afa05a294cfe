// SPDX-License-Identifier: GPL-3.0-or-later
// DialogForm: a window with a dialog's look and keys: a fixed dialog border without minimise
// or maximise buttons, a default button that Enter presses and, when one is set, a cancel
// button that Esc presses.
#pragma once

#include <QPushButton>

#include "ui/form.h"

namespace tovik::ui {

class DialogForm : public Form {
  Q_OBJECT

 public:
  DialogForm(const QString& caption, bool closeBox);

  // The end of a dialog's construction: its client size, its default button and the control
  // that has the focus when it opens.
  void finish(int width, int height, QPushButton* defaultButton, QWidget* firstFocus);

  void setDefaultButton(QPushButton* button);
  void setCancelButton(QPushButton* button);
  QPushButton* defaultButton() const { return default_; }
  QPushButton* cancelButton() const { return cancel_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QPushButton* default_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace tovik::ui
