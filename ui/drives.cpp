#include "ui/drives.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

namespace tovik::ui {
namespace {

QString WithSeparator(QString path) {
  path = QDir::toNativeSeparators(path);
  if (!path.endsWith(QDir::separator())) path += QDir::separator();
  return path;
}

#ifdef Q_OS_WIN
bool HasDriveLetter(const QString& path) {
  return path.size() >= 2 && path[0].isLetter() && path[1] == QLatin1Char(':');
}
#else
// QStorageInfo names mount points without a trailing separator (except "/").
QString MountPoint(const QString& root) {
  QString path = QDir::fromNativeSeparators(root);
  while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
  return path;
}
#endif

class RealDrives final : public DriveService {
 public:
  QList<Drive> drives() override {
    QList<Drive> list;
#ifdef Q_OS_WIN
    for (const QFileInfo& info : QDir::drives()) {
      const QString root = WithSeparator(info.absoluteFilePath());
      QString text = root.left(2).toLower();
      const QStorageInfo storage(root);
      if (storage.isValid() && storage.isReady() && !storage.name().isEmpty())
        text += QStringLiteral(" [%1]").arg(storage.name());
      list.push_back({text, root});
    }
#else
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
      if (!storage.isValid()) continue;
      // Packaged applications mounted read-only (snaps) are no place for maps.
      if (storage.fileSystemType() == "squashfs") continue;
      const QString mount = storage.rootPath();
      const QString root = WithSeparator(mount);
      if (std::any_of(list.begin(), list.end(), [&](const Drive& d) { return d.root == root; }))
        continue;
      QString text = mount;
      if (!storage.name().isEmpty() && storage.name() != mount)
        text += QStringLiteral(" [%1]").arg(storage.name());
      list.push_back({text, root});
    }
    std::stable_sort(list.begin(), list.end(), [](const Drive& a, const Drive& b) {
      const bool aTop = a.root == QLatin1String("/");
      const bool bTop = b.root == QLatin1String("/");
      if (aTop != bTop) return aTop;
      return QString::compare(a.root, b.root, Qt::CaseInsensitive) < 0;
    });
#endif
    return list;
  }

  QString currentRoot() override {
    const QString folder = QDir::toNativeSeparators(QDir::currentPath());
#ifdef Q_OS_WIN
    if (HasDriveLetter(folder)) return folder.left(2) + QLatin1Char('\\');
#endif
    const QStorageInfo storage(folder);
    if (storage.isValid() && !storage.rootPath().isEmpty())
      return WithSeparator(storage.rootPath());
    return QDir::toNativeSeparators(QDir::rootPath());
  }

  DriveAccess access(const QString& root) override {
    const QStorageInfo storage(root);
    if (!storage.isValid() || !storage.isReady()) return DriveAccess::NotReady;
#ifndef Q_OS_WIN
    // A mount that has gone leaves its empty mount point on the file system above it.
    if (storage.rootPath() != MountPoint(root)) return DriveAccess::NotReady;
#endif
    const QFileInfo info(root);
    if (!info.isDir() || !info.isReadable()) return DriveAccess::Failed;
#ifndef Q_OS_WIN
    if (!info.isExecutable()) return DriveAccess::Failed;
#endif
    return DriveAccess::Ready;
  }
};

}  // namespace

DriveService& SystemDrives() {
  static RealDrives drives;
  return drives;
}

}  // namespace tovik::ui
