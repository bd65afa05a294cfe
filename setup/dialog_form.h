// The look and keys shared by the wizard pages, the configuration window and the pickers:
// a fixed dialog border without minimise or maximise buttons, a default button that Enter
// presses and, in the pickers, a cancel button that Esc presses.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/form.h"

namespace tovik::setup {

class DialogForm : public ui::Form {
  Q_OBJECT

 public:
  DialogForm(const QString& name, const QString& caption, bool closeBox);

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

// A button at a design position; Enter presses it while it has the focus.
QPushButton* PlaceButton(QWidget* parent, int x, int y, int width, int height,
                         const QString& caption);

// A label whose text wraps within its design size.
QLabel* PlaceText(QWidget* parent, int x, int y, int width, int height, const QString& text);

// One of the wizard's pictures (":/setup/NAME.png"), at a design position; a size of 0 sizes
// the picture box to its image.
QLabel* PlacePicture(QWidget* parent, int x, int y, int width, int height, const QString& name);

// The two looks of a map folder box that follows a check box: enabled with the window
// background, or disabled with the grey of disabled fields.
void SetFolderBoxLook(QLineEdit* box, bool enabled);

}  // namespace tovik::setup
