// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/filelist.h"

#include <QAbstractListModel>
#include <algorithm>
#include <filesystem>

#include "core/common/codepage.h"
#include "core/files/dirlist.h"
#include "ui/background.h"
#include "ui/file_names.h"

namespace tovik::ui {

// Holds only the names to display; every role but DisplayRole gives an empty QVariant.
class FileListModel final : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(names_.size());
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= names_.size()) return {};
    if (role == Qt::DisplayRole) return names_.at(index.row());
    return {};
  }

  // A full reset rather than row insertions: the selection is lost, which is why addLinkedFiles
  // restores it by name.
  void setNames(QStringList names) {
    beginResetModel();
    names_ = std::move(names);
    endResetModel();
  }

  const QStringList& names() const { return names_; }

 private:
  QStringList names_;
};

FileList::FileList(QWidget* parent) : QListView(parent), model_(new FileListModel(this)) {
  setModel(model_);
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// Re-lists the folder already set, under the new pattern.
void FileList::setPattern(const QString& pattern) {
  pattern_ = pattern;
  setPath(path_);
}

void FileList::setPath(const QString& folder) {
  path_ = folder;
  // Each call takes a new number; both callbacks compare it with listing_, so an answer from an
  // earlier setPath or setPattern is dropped.
  const int listing = ++listing_;
  // The folder and pattern are captured by value because the task may finish after path_ and
  // pattern_ have changed.
  const std::filesystem::path where = PathFromUtf8(BytesFromText(folder));
  // A folder on a share that has died never answers: the list waits for it a moment, then
  // shows it empty and fills it if the answer comes after all.
  std::optional<Listing> found = AskInBackground(
      this, [where, pattern = pattern_.toStdString()] { return ListFilesAsListed(where, pattern); },
      std::chrono::milliseconds(kListingWait),
      [this, listing](Listing late) {
        // A late answer replaces the empty list only if no newer listing has begun.
        if (listing == listing_) showListing(listing, std::move(late));
      });
  // When the wait ran out, an empty Listing is shown now and the late answer fills it.
  showListing(listing, found ? std::move(*found) : Listing{});
}

void FileList::showListing(int listing, Listing found) {
  // Callers pass only the current listing, so path_ is still the folder these names came from.
  const std::filesystem::path where = PathFromUtf8(BytesFromText(path_));
  QStringList names;
  names.reserve(static_cast<qsizetype>(found.names.size()));
  for (const std::string& name : found.names) names.append(TextFromBytes(name));
  model_->setNames(std::move(names));
  // The names are shown at once; entries whose kind is unknown are looked at off the window's
  // thread.
  if (found.unknown.empty()) return;
  RunInBackground(
      this,
      [where, unknown = std::move(found.unknown)] {
        QStringList files;
        for (const std::string& name : unknown)
          if (IsFileAt(where / PathFromUtf8(name))) files.append(TextFromBytes(name));
        return files;
      },
      [this, listing](const QStringList& files) {
        // Dropped when a newer listing began meanwhile or none turned out to be a file.
        if (listing == listing_ && !files.isEmpty()) addLinkedFiles(files);
      });
}

void FileList::addLinkedFiles(const QStringList& names) {
  const QString selected = fileName();
  QStringList all = model_->names() + names;
  std::sort(all.begin(), all.end(), [](const QString& a, const QString& b) {
    // Compares the byte forms, so escaped bytes sort by their byte values, not by their surrogate
    // text.
    return NameLess(BytesFromText(a), BytesFromText(b));
  });
  model_->setNames(std::move(all));
  // The selected name is looked up again because setNames reset the view's selection.
  if (const qsizetype row = model_->names().indexOf(selected); !selected.isEmpty() && row >= 0)
    setCurrentIndex(static_cast<int>(row));
}

int FileList::count() const {
  return static_cast<int>(model_->names().size());
}

QString FileList::item(int index) const {
  // value() gives an empty string for an index out of range.
  return model_->names().value(index);
}

QStringList FileList::items() const {
  return model_->names();
}

QString FileList::fileName() const {
  // SingleSelection keeps at most one index selected, so the first is the selection.
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  if (selected.isEmpty()) return {};
  return model_->names().value(selected.front().row());
}

void FileList::setCurrentIndex(int index) {
  QListView::setCurrentIndex(model_->index(index, 0));
}

}  // namespace tovik::ui
