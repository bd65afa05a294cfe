// SPDX-License-Identifier: GPL-3.0-or-later
// secret: the credits window. The credits rise over a background picture, enter at its lower
// edge and, once they have left at the top, start again from the bottom, without end.
#pragma once

#include <QLabel>
#include <QTimer>

#include "ui/form.h"
#include "ui/window_ids.h"

namespace tovik::about {

class secret : public ui::Form {
  Q_OBJECT

 public:
  static constexpr ui::WindowId kId = ui::windows::kSecret;
  secret();

  // Controls, named as in the design.
  QLabel* pict;
  QLabel* lbl;
  QTimer* Timer1;

  // Where the text stands, in twips from the picture's upper edge, and its height in twips.
  int lblTop() const { return top_; }
  int lblHeight() const;

  // One step of the scrolling (what each tick of Timer1 does).
  void Timer1_Timer();

 protected:
  void load() override;

 private:
  void placeText();

  int top_ = 0;
};

}  // namespace tovik::about
