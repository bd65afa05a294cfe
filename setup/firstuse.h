// SPDX-License-Identifier: GPL-3.0-or-later
// The first-use wizard's welcome, name and completion pages. The paths page, which shares its
// boxes with the configuration window, is in paths_form.h.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/dialog_form.h"
#include "ui/window_ids.h"

namespace tovik::setup {

// Design size shared by the four wizard pages.
inline constexpr int kPageWidth = 520;
inline constexpr int kPageHeight = 269;

class firstuse1 : public ui::DialogForm {
  Q_OBJECT

 public:
  static constexpr ui::WindowId kId = ui::windows::kFirstuse1;
  firstuse1();

  QLabel* Picture1;
  QLabel* Label1;
  QLabel* Label2;
  QPushButton* cmdNext;

 private:
  void cmdNext_Click();
};

class firstuse2 : public ui::DialogForm {
  Q_OBJECT

 public:
  static constexpr ui::WindowId kId = ui::windows::kFirstuse2;
  firstuse2();

  QLabel* Picture1;
  QLabel* Label1;
  QLabel* Label2;
  QLineEdit* txtNick;
  QLabel* Label3;
  QLineEdit* txtClan;
  QPushButton* cmdPrev;
  QPushButton* cmdNext;

 private:
  void cmdPrev_Click();
  void cmdNext_Click();
};

class firstusedone : public ui::DialogForm {
  Q_OBJECT

 public:
  static constexpr ui::WindowId kId = ui::windows::kFirstusedone;
  firstusedone();

  QLabel* Picture1;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QPushButton* cmdFinish;

 private:
  void cmdFinish_Click();
};

}  // namespace tovik::setup
