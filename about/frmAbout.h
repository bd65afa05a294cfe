// SPDX-License-Identifier: GPL-3.0-or-later
// frmAbout: the About box. The product, its version and what it does, and the player's name
// and clan from tovik.ini. A click on the picture opens the credits window. The main window
// is disabled while the box is open; every way of closing the box enables it again.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "about/click_label.h"
#include "ui/form.h"
#include "ui/window_ids.h"

namespace tovik::about {

class frmAbout : public ui::Form {
  Q_OBJECT

 public:
  static constexpr ui::WindowId kId = ui::windows::kFrmAbout;
  frmAbout();

  // Controls, named as in the design.
  ClickLabel* Picture1;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label4;
  QFrame* Picture2;
  ClickLabel* lblUser;
  QLabel* lblComp;
  QPushButton* cmdOK;

 protected:
  void load() override;
  void unloading() override;
  void placeOnShow() override;

 private:
  void buildControls();

  void Picture1_Click();
  void lblUser_Click();
  void cmdOK_Click();
  void enableMainWindow();
};

}  // namespace tovik::about
