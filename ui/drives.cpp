// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/drives.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/files/mounts.h"
#include "ui/file_names.h"

namespace tovik::ui {
namespace {

QString WithSeparator(QString path) {
  path = QDir::toNativeSeparators(path);
  if (!path.endsWith(QDir::separator())) path += QDir::separator();
  return path;
}

std::vector<MountEntry> MountTable() {
  QFile file(QStringLiteral("/proc/self/mountinfo"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray text = file.readAll();
  return ParseMountInfo(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

// The mount table names mount points without a separator at the end (except "/").
std::string MountFolder(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

class RealDrives final : public DriveService {
 public:
  QList<Drive> drives() override {
    QList<Drive> list;
    // Read from the mount table alone: asking each mount for its name or state would wait for
    // any mount that hangs (a dead network share), and freeze the picker with it.
    const std::vector<MountEntry> mounts = MountTable();
    const QByteArray home = qgetenv("HOME");
    for (const std::string& folder :
         PickerDriveFolders(mounts, std::string_view(home.constData(), home.size()))) {
      const QString text = TextFromBytes(folder);
      list.push_back({text, WithSeparator(text)});
    }
    return list;
  }

  QString currentRoot() override {
    // The mount that holds the current folder, from the table alone.
    std::error_code error;
    const std::string folder = std::filesystem::current_path(error).native();
    return WithSeparator(TextFromBytes(MountPointOf(MountTable(), folder)));
  }

  DriveAccess access(const QString& root) override {
    // Only the drive being opened is looked at. A mount that has gone from the table leaves
    // its empty mount point behind on the file system above it.
    const std::string folder = MountFolder(BytesFromText(root));
    if (folder != "/" && folder != MountFolder(qgetenv("HOME").toStdString())) {
      const std::vector<MountEntry> mounts = MountTable();
      if (std::none_of(mounts.begin(), mounts.end(),
                       [&](const MountEntry& m) { return m.mountPoint == folder; }))
        return DriveAccess::NotReady;
    }
    const std::string path = BytesFromText(root);
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return DriveAccess::NotReady;
    if (!S_ISDIR(info.st_mode) || ::access(path.c_str(), R_OK | X_OK) != 0)
      return DriveAccess::Failed;
    return DriveAccess::Ready;
  }
};

}  // namespace

DriveService& SystemDrives() {
  static RealDrives drives;
  return drives;
}

}  // namespace tovik::ui
