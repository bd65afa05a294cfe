// FolderList: a drive's folder tree, read from the disk as its branches are opened. The
// current folder is the one selected; its full path is the list's path.
#pragma once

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

 private:
  void open(QTreeWidgetItem* item);
  void fill(QTreeWidgetItem* item);
  void closed(QTreeWidgetItem* item);
};

}  // namespace tovik::setup
