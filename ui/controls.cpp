// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls.h"

#include <QApplication>
#include <QPalette>

namespace tovik::ui {

CheckBox::CheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
  // Through toggled, Click runs on every change of state, whether it comes from the user or from
  // setValue, and not when the value is set to what it already was.
  connect(this, &QCheckBox::toggled, this, &CheckBox::Click);
}

OptionButton::OptionButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent) {
  // clicked comes only from clicks, never from setChecked, so setValue raises Click itself when
  // code selects the button.
  connect(this, &QRadioButton::clicked, this, &OptionButton::Click);
}

void OptionButton::setValue(bool selected) {
  if (!selected) {
    // Qt does not let a checked auto-exclusive radio button be unchecked, so exclusivity is turned
    // off around the change.
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(true);
    return;
  }
  setChecked(true);
  // Raised even when the button was already selected, so the click steps run each time.
  emit Click();
}

QPushButton* PlaceButton(QWidget* parent, const char* name, int x, int y, int width, int height,
                         const QString& caption) {
  auto* button = Place<QPushButton>(parent, name, x, y, width, height, caption);
  button->setAutoDefault(true);
  return button;
}

QLabel* PlaceText(QWidget* parent, const char* name, int x, int y, int width, int height,
                  const QString& text) {
  auto* label = Place<QLabel>(parent, name, x, y, width, height, text);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

CheckBox* PlaceCheckBox(QWidget* parent, const char* name, int x, int y, int width,
                        const QString& caption, const QString& toolTip) {
  auto* box = Place<CheckBox>(parent, name, x, y, width, kLineHeight, caption);
  if (!toolTip.isEmpty()) box->setToolTip(toolTip);
  return box;
}

OptionButton* PlaceOption(QWidget* parent, const char* name, int x, int y, int width,
                          const QString& caption) {
  return Place<OptionButton>(parent, name, x, y, width, kLineHeight, caption);
}

QLineEdit* PlaceTextBox(QWidget* parent, const char* name, int x, int y, int width,
                        const QString& text, int maxLength, const QString& toolTip) {
  auto* box = Place<QLineEdit>(parent, name, x, y, width, kLineHeight);
  // A limit of 0 or less leaves QLineEdit's own default. The limit is set before the text, so
  // longer text is cut to it.
  if (maxLength > 0) box->setMaxLength(maxLength);
  box->setText(text);
  if (!toolTip.isEmpty()) box->setToolTip(toolTip);
  return box;
}

void SetTextBoxLook(QLineEdit* box, bool enabled, DisabledGrey grey) {
  box->setEnabled(enabled);
  const QPalette& system = QApplication::palette();
  QColor background = system.color(QPalette::Active, QPalette::Base);
  if (!enabled) {
    background = system.color(QPalette::Window);
    // darker(112) divides the brightness by 1.12, so a value of 240 becomes about 214.
    if (grey == DisabledGrey::Darker) background = background.darker(112);
  }
  QPalette palette = box->palette();
  // Setting Base for all three groups keeps Qt's disabled palette from replacing the chosen
  // colour.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    palette.setColor(group, QPalette::Base, background);
  box->setPalette(palette);
}

}  // namespace tovik::ui
