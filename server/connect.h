// SPDX-License-Identifier: GPL-3.0-or-later
// connect: joins a server at once. The player types the server's address and port and
// presses "Lanzar".
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "ui/controls.h"
#include "ui/form.h"
#include "ui/window_ids.h"

namespace tovik::server {

class connect : public ui::Form {
  Q_OBJECT

 public:
  static constexpr ui::WindowId kId = ui::windows::kConnect;
  connect();

  // Controls, named as in the design.
  QGroupBox* Frame1;
  QLabel* Label1;
  QLineEdit* ipadress;
  QLabel* sv_port;
  QLineEdit* port;
  ui::CheckBox* close;
  QPushButton* cmdLaunch;

  QMenu* mnuFile;
  QAction* mnuFileitmTovik;

 private:
  void cmdLaunch_Click();
};

}  // namespace tovik::server
