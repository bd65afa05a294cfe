// SPDX-License-Identifier: GPL-3.0-or-later
// Controls with the behaviour Tovik's windows rely on, and the one set of factories that place
// them at design positions. Every factory takes the control's name, which becomes its
// objectName, so that tools and tests find each control by the name it has in the code.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QWidget>
#include <utility>

namespace tovik::ui {

// A check box whose Click runs on the user's click and also when code changes its value.
class CheckBox : public QCheckBox {
  Q_OBJECT

 public:
  explicit CheckBox(const QString& caption, QWidget* parent = nullptr);
  bool value() const { return isChecked(); }
  void setValue(bool ticked) { setChecked(ticked); }

 signals:
  void Click();
};

// An option button whose Click runs on every click by the user and whenever code selects it.
class OptionButton : public QRadioButton {
  Q_OBJECT

 public:
  explicit OptionButton(const QString& caption, QWidget* parent = nullptr);
  bool value() const { return isChecked(); }
  void setValue(bool selected);

 signals:
  void Click();
};

// The height of one-line controls: check boxes, option buttons, text boxes.
inline constexpr int kLineHeight = 21;

// Creates a control of type T named `name` (nullptr: a frame without a name of its own) inside
// `parent` at a design position and size (logical pixels); `args` go to T's constructor before
// the parent.
template <class T, class... Args>
T* Place(QWidget* parent, const char* name, int x, int y, int width, int height, Args&&... args) {
  T* control = new T(std::forward<Args>(args)..., parent);
  if (name) control->setObjectName(QLatin1StringView(name));
  control->setGeometry(x, y, width, height);
  return control;
}

// A button; Enter presses it while it has the focus.
QPushButton* PlaceButton(QWidget* parent, const char* name, int x, int y, int width, int height,
                         const QString& caption);

// A label whose text wraps within its design size, from its top left corner.
QLabel* PlaceText(QWidget* parent, const char* name, int x, int y, int width, int height,
                  const QString& text);

// A one-line check box, with a tool tip when one is given.
CheckBox* PlaceCheckBox(QWidget* parent, const char* name, int x, int y, int width,
                        const QString& caption, const QString& toolTip = QString());

// A one-line option button.
OptionButton* PlaceOption(QWidget* parent, const char* name, int x, int y, int width,
                          const QString& caption);

// A one-line text box holding `text`; a `maxLength` of 0 sets no limit.
QLineEdit* PlaceTextBox(QWidget* parent, const char* name, int x, int y, int width,
                        const QString& text = QString(), int maxLength = 0,
                        const QString& toolTip = QString());

// The two looks of a text box that a check box switches on and off: enabled, with the
// background of text boxes, or disabled, with the grey of disabled fields. The grey is the
// window background, or a shade darker where the box must stand out from its frame.
enum class DisabledGrey { Window, Darker };
void SetTextBoxLook(QLineEdit* box, bool enabled, DisabledGrey grey = DisabledGrey::Window);

}  // namespace tovik::ui
