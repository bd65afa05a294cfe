// SPDX-License-Identifier: GPL-3.0-or-later
// The drives that the folder pickers offer: "/" first, the user's home folder, then removable
// media and other disks, read from the mount table alone (Linux's /proc/self/mountinfo):
// listing the drives never waits for a mount, so a hung network share cannot freeze a picker. Tests
// replace the service with a fake that can offer a drive that is not ready.
#pragma once

#include <QList>
#include <QString>

namespace tovik::ui {

struct Drive {
  // As the drive list shows it: "c: [SISTEMA]", "/", "/home/ana", "/media/ana/MI USB".
  QString text;
  // The folder the folder list opens for it, ending in its separator: "C:\", "/", "/media/usb/".
  QString root;
};

enum class DriveAccess {
  Ready,     // the root can be listed
  NotReady,  // the device is unavailable (a removable drive without a medium, a gone mount)
  Failed,    // any other reason
};

class DriveService {
 public:
  virtual ~DriveService() = default;
  // The drives to offer, in the order the drive list shows them.
  virtual QList<Drive> drives() = 0;
  // The root of the drive that holds the current working directory, ending in its separator.
  virtual QString currentRoot() = 0;
  // Whether the root of a drive can be opened now: the one place a drive is looked at.
  virtual DriveAccess access(const QString& root) = 0;
};

// The system's drives (used unless a test installs its own service).
DriveService& SystemDrives();

}  // namespace tovik::ui
