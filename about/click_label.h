// SPDX-License-Identifier: GPL-3.0-or-later
// ClickLabel: a label (text or picture) that reports a click of the left mouse button, like a
// button does: pressed and released over the label.
#pragma once

#include <QLabel>

namespace tovik::about {

class ClickLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ClickLabel(const QString& caption, QWidget* parent = nullptr);
  explicit ClickLabel(QWidget* parent = nullptr);

 signals:
  void Click();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressed_ = false;
};

}  // namespace tovik::about
