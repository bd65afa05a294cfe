// SPDX-License-Identifier: GPL-3.0-or-later
// Form: the base of every Tovik window. A form is created when it is loaded, runs its load
// steps once, and is discarded when it is unloaded (see Forms).
#pragma once

#include <QMainWindow>
#include <QString>

namespace tovik::ui {

class Forms;

class Form : public QMainWindow {
  Q_OBJECT

 public:
  explicit Form(const QString& caption);
  ~Form() override;

  // The name the registry knows the window by (given by Forms when it loads the window).
  const QString& formName() const { return name_; }

  // Whether the window has a close box. Without one, neither the close box, Alt+F4 nor the
  // window manager closes it: it is left only through its own buttons.
  void setCloseBox(bool closeBox);
  bool hasCloseBox() const { return closeBox_; }

  // The client area's fixed size (the window has a fixed border).
  void setFixedClientSize(int width, int height);

  // Centres the window on the screen (or on `over` when given).
  void centre(const QWidget* over = nullptr);

  // Widens check boxes and option buttons whose caption does not fit their design width, as
  // far as their container allows (the design widths were measured for another font).
  void fitCaptions();

  // Menu shortcuts win over the text boxes' own keys (Ctrl+C opens the configuration from the
  // main window even while a text box has the focus), as in the game's own launcher tools.
  void giveMenuShortcutsPriority();

  // The widget that holds the controls, placed at design positions.
  QWidget* client() const { return client_; }

 protected:
  friend class Forms;
  // Load steps: run once when the window is loaded, before it is shown.
  virtual void load() {}
  // Unload steps: run when the window is unloaded by any means.
  virtual void unloading() {}
  // Where the window is placed when it is first shown.
  virtual void placeOnShow() { centre(); }

  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString name_;
  QWidget* client_;
  bool closeBox_ = true;
  bool closingByForms_ = false;
  bool placed_ = false;
  Forms* owner_ = nullptr;
};

}  // namespace tovik::ui
