/*
 * Gives the setup windows a fixed dialog frame and Enter and Esc handling, along with helpers that
 * place buttons, wrapped text and pictures and that colour folder boxes. DialogForm holds two
 * button pointers, set through setDefaultButton and setCancelButton, and never deletes them.
 * keyPressEvent only sees keys that the focused control left alone, and it clicks the matching
 * button. PlacePicture loads its image from the setup resource set and registers that set on every
 * call.
 */
#include "setup/dialog_form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPixmap>

#include "ui/controls.h"

// The pictures live in a static library: register them before first use.
static void InitSetupResources() {
  // Runs on each PlacePicture call, before the first ":/setup/..." pixmap is loaded.
  Q_INIT_RESOURCE(setup);
}

namespace tovik::setup {

DialogForm::DialogForm(const QString& name, const QString& caption, bool closeBox)
    : ui::Form(name, caption) {
  // With closeBox false, no system menu or close button hints are added. CustomizeWindowHint then
  // leaves only the title bar.
  setCloseBox(closeBox);
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (closeBox) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  setWindowFlags(flags);
}

void DialogForm::setDefaultButton(QPushButton* button) {
  // The old button loses its default flag first, so at most one button of the form is drawn as the
  // default.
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
    // A missing, hidden or disabled button lets the key fall through to Form's handling instead of
    // being swallowed.
    if (button && button->isVisible() && button->isEnabled()) {
      button->click();
      return;
    }
  }
  ui::Form::keyPressEvent(event);
}

QPushButton* PlaceButton(QWidget* parent, int x, int y, int width, int height,
                         const QString& caption) {
  auto* button = ui::Place<QPushButton>(parent, x, y, width, height, caption);
  // autoDefault makes Enter press this button while it has the focus, whichever button is the
  // form's default.
  button->setAutoDefault(true);
  return button;
}

QLabel* PlaceText(QWidget* parent, int x, int y, int width, int height, const QString& text) {
  auto* label = ui::Place<QLabel>(parent, x, y, width, height, text);
  label->setWordWrap(true);
  // Text starts at the top left of its box and wraps inside its width, rather than being centred
  // vertically.
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

QLabel* PlacePicture(QWidget* parent, int x, int y, int width, int height, const QString& name) {
  InitSetupResources();
  const QPixmap picture(QStringLiteral(":/setup/%1.png").arg(name));
  auto* label = new QLabel(parent);
  label->setPixmap(picture);
  // A zero or negative width or height takes both from the image. firstusedone passes 0, 0 to get
  // the picture's own size.
  if (width <= 0 || height <= 0) {
    width = picture.width();
    height = picture.height();
  }
  label->setGeometry(x, y, width, height);
  return label;
}

void SetFolderBoxLook(QLineEdit* box, bool enabled) {
  box->setEnabled(enabled);
  QPalette palette = box->palette();
  const QPalette system = QApplication::palette();
  // Enabled boxes get the system's active Base (edit field) colour, and disabled boxes get the
  // Window colour.
  const QColor background =
      enabled ? system.color(QPalette::Active, QPalette::Base) : system.color(QPalette::Window);
  // The colour is written into all three colour groups, so the box keeps it when the window is
  // inactive and when the box is disabled.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    palette.setColor(group, QPalette::Base, background);
  box->setPalette(palette);
}

}  // namespace tovik::setup
