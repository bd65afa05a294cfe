// Controls with the behaviour Tovik's windows rely on, and placement at design positions.
#pragma once

#include <QCheckBox>
#include <QRadioButton>
#include <QWidget>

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

// Creates a control of type T inside `parent` at a design position and size (logical pixels).
template <class T, class... Args>
T* Place(QWidget* parent, int x, int y, int width, int height, Args&&... args) {
  T* control = new T(std::forward<Args>(args)..., parent);
  control->setGeometry(x, y, width, height);
  return control;
}

}  // namespace tovik::ui
