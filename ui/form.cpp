// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/form.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>

#include "ui/forms.h"

namespace tovik::ui {

Form::Form(const QString& caption) : client_(new QWidget(this)) {
  setWindowTitle(caption);
  setCentralWidget(client_);
  setAttribute(Qt::WA_DeleteOnClose, false);
}

Form::~Form() = default;

void Form::setCloseBox(bool closeBox) {
  closeBox_ = closeBox;
  Qt::WindowFlags flags = windowFlags();
  if (closeBox) {
    flags &= ~Qt::CustomizeWindowHint;
    flags |= Qt::WindowCloseButtonHint;
  } else {
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    flags &= ~(Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
  }
  setWindowFlags(flags);
}

void Form::setFixedClientSize(int width, int height) {
  client_->setFixedSize(width, height);
  adjustSize();
  setFixedSize(sizeHint());
}

void Form::centre(const QWidget* over) {
  QRect area;
  if (over) {
    area = over->frameGeometry();
  } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    area = screen->availableGeometry();
  }
  if (!area.isValid()) return;
  const QSize size = frameGeometry().size().isValid() ? frameGeometry().size() : this->size();
  move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

void Form::fitCaptions() {
  for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
    if (!qobject_cast<QCheckBox*>(button) && !qobject_cast<QRadioButton*>(button)) continue;
    const QWidget* container = button->parentWidget();
    if (!container) continue;
    const int wanted = button->sizeHint().width();
    const int room = container->width() - button->x() - 2;
    if (wanted > button->width())
      button->resize(std::max(button->width(), std::min(wanted, room)), button->height());
  }
}

void Form::giveMenuShortcutsPriority() {
  for (QLineEdit* box : findChildren<QLineEdit*>()) box->installEventFilter(this);
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(key->keyCombination());
    for (const QAction* action : findChildren<QAction*>()) {
      if (action->isEnabled() && action->shortcut() == pressed) {
        event->ignore();  // not taken by the text box: the menu's shortcut runs
        return true;
      }
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void Form::closeEvent(QCloseEvent* event) {
  if (closingByForms_) {
    event->accept();
    return;
  }
  // Closing by the user: with a close box this unloads the window; without one, nothing. A
  // disabled window (the main window while the About box is open) takes no input, and a close
  // request from the window manager is input too.
  if (!closeBox_ || !owner_ || !isEnabled()) {
    event->ignore();
    return;
  }
  event->ignore();
  owner_->unload(this);
}

}  // namespace tovik::ui
