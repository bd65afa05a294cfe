// SPDX-License-Identifier: GPL-3.0-or-later
// FileList: the names of a folder's files that match a pattern, as a list to pick from.
// Built for big map folders: the names live in a light model and the view lays out only what
// it shows. The folder's own listing gives the list at once (a folder that does not answer
// within kListingWait shows empty until it does); symbolic links among its entries are looked
// at on another thread (a link may lead to a share that never answers) and join the list when
// they turn out to be files.
#pragma once

#include <QListView>
#include <QString>
#include <QStringList>

#include "core/files/dirlist.h"

namespace tovik::ui {

class FileListModel;

class FileList : public QListView {
  Q_OBJECT

 public:
  explicit FileList(QWidget* parent = nullptr);

  void setPattern(const QString& pattern);
  const QString& pattern() const { return pattern_; }

  // Points the list at `folder` and lists its files again. A folder that does not exist gives
  // an empty list. Links that lead to files are added when the look at them answers.
  // How long the window waits for a folder's listing before showing it empty.
  static constexpr int kListingWait = 300;
  void setPath(const QString& folder);
  const QString& path() const { return path_; }

  int count() const;
  QString item(int index) const;
  QStringList items() const;

  // The selected name, "" when nothing is selected.
  QString fileName() const;
  void setCurrentIndex(int index);

 private:
  FileListModel* model_;
  void showListing(int listing, Listing found);
  void addLinkedFiles(const QStringList& names);

  QString pattern_ = QStringLiteral("*.*");
  QString path_;
  int listing_ = 0;  // counts the listings, so that a late answer for an old one is dropped
};

}  // namespace tovik::ui
