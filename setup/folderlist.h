// SPDX-License-Identifier: GPL-3.0-or-later
// FolderList: a drive's folder tree, read from the disk as its branches are opened. The
// current folder is the one selected; its full path is the list's path. A branch is listed
// from its folder's own entries alone; symbolic links among them are looked at on another
// thread (a link may lead to a network share that never answers): they show at once, greyed,
// become ordinary folders when the look says so, go when they lead to no folder, and show as
// not available when no answer has come after a moment. A folder whose own listing does not
// come within kListingWait (the mount point of a dead share) shows as not available too.
#pragma once

#include <QHash>
#include <QString>
#include <QTreeWidget>

namespace tovik::setup {

class FolderList : public QTreeWidget {
  Q_OBJECT

 public:
  explicit FolderList(QWidget* parent = nullptr);

  // Shows the tree of `root` (a drive's root, ending in its separator) with the root current.
  void setPath(const QString& root);
  // The current folder's full path: without a separator at the end, except at the root.
  QString path() const;
  // The root the tree shows.
  QString root() const;

  // The item of `folder` (a full path under the root), opening the branches above it; nullptr
  // when there is no such folder in the tree.
  QTreeWidgetItem* itemOf(const QString& folder);
  // The full path an item stands for.
  static QString pathOf(const QTreeWidgetItem* item);
  // False for a link that has not (yet) been found to lead to a folder that answers, and for a
  // folder whose listing has not answered.
  static bool isAvailable(const QTreeWidgetItem* item);
  // How long a link may take to answer before it shows as not available.
  static constexpr int kLinkWait = 1000;
  // How long the window waits for a folder's listing before it shows as not available.
  static constexpr int kListingWait = 300;

 signals:
  // A folder that is not available was opened (its branch stays closed).
  void unavailableOpened(const QString& folder);

 private:
  void open(QTreeWidgetItem* item);
  void fill(QTreeWidgetItem* item);
  void closed(QTreeWidgetItem* item);
  void lookAtLink(QTreeWidgetItem* item);
  void linkAnswered(const QString& path, bool folder);
  void linkSilent(const QString& path);
  void folderAnswered(const QString& path);

  // Links being looked at, by full path; the tree's items are only taken away with the tree.
  QHash<QString, QTreeWidgetItem*> pending_;
  // Folders whose listing has not answered, by full path.
  QHash<QString, QTreeWidgetItem*> silent_;
};

}  // namespace tovik::setup
