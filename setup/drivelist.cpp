// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/drivelist.h"

#include "ui/services.h"

namespace tovik::setup {

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // Change fires only while quiet_ is false, so the index changes made by refresh and setDrive are
  // not reported as user picks.
  connect(this, &QComboBox::currentIndexChanged, this, [this] {
    if (!quiet_) emit Change();
  });
}

void DriveList::refresh() {
  // The current root is remembered before clear() and selected again afterwards. With no prior
  // selection, the first drive listed stays current.
  const QString selected = drive();
  quiet_ = true;
  clear();
  for (const ui::Drive& d : ui::CurrentServices().drives->drives()) addItem(d.text, d.root);
  quiet_ = false;
  if (!selected.isEmpty()) setDrive(selected);
}

QString DriveList::drive() const {
  return currentData().toString();
}

void DriveList::setDrive(const QString& root) {
  int index = findData(root);
  quiet_ = true;
  // A root the drive service did not offer is appended, with the root as both its text and its
  // data, and then selected.
  if (index < 0) {
    addItem(root, root);
    index = count() - 1;
  }
  setCurrentIndex(index);
  quiet_ = false;
}

}  // namespace tovik::setup
