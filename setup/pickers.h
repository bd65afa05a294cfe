// SPDX-License-Identifier: GPL-3.0-or-later
// The folder pickers DirMaps, DirMapsTFC and configtfc: a drive's folder tree and a drive
// list; OK hands the current folder to a map folder box of the window that opened the picker.
#pragma once

#include <QList>
#include <QPointer>
#include <QPushButton>

#include "core/setup/picker_rules.h"
#include "setup/drivelist.h"
#include "setup/folderlist.h"
#include "ui/dialog_form.h"
#include "ui/drives.h"
#include "ui/window_ids.h"

namespace tovik::setup {

class PickerForm : public ui::DialogForm {
  Q_OBJECT

 public:
  FolderList* rep;
  DriveList* drve;
  QPushButton* Command1;
  QPushButton* Command2;

  Picker kind() const { return kind_; }
  // Remembers a window that opened the picker: OK fills a box only in a window that opened it
  // and is still open.
  void openedBy(ui::Form* opener);
  // Makes `folder` the current folder when it lies on the drive shown.
  void openAt(const QString& folder);
  // True while the drive just chosen is being looked at.
  bool checkingDrive() const;
  // How long a drive may take to answer before it counts as not ready.
  static constexpr int kDriveWait = 1000;

 protected:
  PickerForm(const QString& caption, Picker kind);
  void load() override;
  void placeOnShow() override;

 private:
  void drve_Change();
  void driveAnswered(const QString& root, ui::DriveAccess access);
  void Command1_Click();
  void Command2_Click();
  void showUnavailable(const QString& folder);

  Picker kind_;
  QList<QPointer<ui::Form>> openers_;
  QString shownDrive_;     // the drive whose tree the folder list shows
  int driveQuestion_ = 0;  // counts the drives chosen; only the last one's answer counts
  int driveAnswered_ = 0;
};

// The Half-Life map folder, for the wizard's paths page or the configuration window: the
// caption decides which.
class DirMaps : public PickerForm {
  Q_OBJECT

 public:
  static constexpr ui::WindowId kId = ui::windows::kDirMaps;
  DirMaps();
};

// The TFC map folder, for the configuration window.
class DirMapsTFC : public PickerForm {
  Q_OBJECT

 public:
  static constexpr ui::WindowId kId = ui::windows::kDirMapsTFC;
  DirMapsTFC();
};

// The TFC map folder, for the wizard's paths page.
class configtfc : public PickerForm {
  Q_OBJECT

 public:
  static constexpr ui::WindowId kId = ui::windows::kConfigtfc;
  configtfc();
};

}  // namespace tovik::setup
