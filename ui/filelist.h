// FileList: the names of a folder's files that match a pattern, as a list to pick from.
// Built for big map folders: the names live in a light model and the view lays out only what
// it shows.
#pragma once

#include <QListView>
#include <QString>
#include <QStringList>

namespace tovik::ui {

class FileListModel;

class FileList : public QListView {
  Q_OBJECT

 public:
  explicit FileList(QWidget* parent = nullptr);

  void setPattern(const QString& pattern);
  const QString& pattern() const { return pattern_; }

  // Points the list at `folder` and lists its files again. A folder that does not exist gives
  // an empty list.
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
  QString pattern_ = QStringLiteral("*.*");
  QString path_;
};

}  // namespace tovik::ui
