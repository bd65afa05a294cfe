// SPDX-License-Identifier: GPL-3.0-or-later
// DriveList: the drives offered by the drive service, to pick the one the folder list shows.
#pragma once

#include <QComboBox>

#include "ui/drives.h"

namespace tovik::setup {

class DriveList : public QComboBox {
  Q_OBJECT

 public:
  explicit DriveList(QWidget* parent = nullptr);

  // Lists the drives of the drive service in force.
  void refresh();
  // The root of the selected drive ("C:\", "/", "/media/usb/").
  QString drive() const;
  // Selects the drive of `root` without a Change (a root not offered is added to the list).
  void setDrive(const QString& root);

 signals:
  // The user picked another drive.
  void Change();

 private:
  bool quiet_ = false;
};

}  // namespace tovik::setup
