// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/folderlist.h"

#include <QDir>
#include <QHeaderView>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>

#include "core/common/codepage.h"
#include "core/files/dirlist.h"
#include "ui/background.h"
#include "ui/file_names.h"

namespace tovik::setup {
namespace {

constexpr int kPathRole = Qt::UserRole;
constexpr int kFilledRole = Qt::UserRole + 1;
// What is known of a folder's item.
constexpr int kStateRole = Qt::UserRole + 2;
enum State { Folder = 0, Looking, Unavailable };

QString Join(const QString& folder, const QString& name) {
  return folder.endsWith(QDir::separator()) ? folder + name : folder + QDir::separator() + name;
}

}  // namespace

FolderList::FolderList(QWidget* parent) : QTreeWidget(parent) {
  setColumnCount(1);
  header()->hide();
  setRootIsDecorated(true);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setIndentation(14);
  connect(this, &QTreeWidget::itemExpanded, this, &FolderList::open);
  connect(this, &QTreeWidget::itemCollapsed, this, &FolderList::closed);
}

void FolderList::setPath(const QString& root) {
  pending_.clear();
  silent_.clear();
  clear();
  const QString native = QDir::toNativeSeparators(root);
  auto* top = new QTreeWidgetItem(this, {native});
  top->setData(0, kPathRole, native);
  top->setIcon(0, style()->standardIcon(QStyle::SP_DriveHDIcon));
  fill(top);
  top->setExpanded(true);
  setCurrentItem(top);
}

QString FolderList::root() const {
  return topLevelItemCount() ? pathOf(topLevelItem(0)) : QString();
}

QString FolderList::path() const {
  const QTreeWidgetItem* item = currentItem();
  return item ? pathOf(item) : root();
}

QString FolderList::pathOf(const QTreeWidgetItem* item) {
  return item->data(0, kPathRole).toString();
}

bool FolderList::isAvailable(const QTreeWidgetItem* item) {
  return item->data(0, kStateRole).toInt() == Folder;
}

QTreeWidgetItem* FolderList::itemOf(const QString& folder) {
  if (!topLevelItemCount()) return nullptr;
  QTreeWidgetItem* item = topLevelItem(0);
  const QString rootPath = pathOf(item);
  const QString wanted = QDir::toNativeSeparators(folder);
  if (wanted == rootPath) return item;
  if (!wanted.startsWith(rootPath)) return nullptr;
  const QStringList names =
      wanted.mid(rootPath.size()).split(QDir::separator(), Qt::SkipEmptyParts);
  for (const QString& name : names) {
    fill(item);
    QTreeWidgetItem* next = nullptr;
    for (int i = 0; i < item->childCount() && !next; ++i)
      if (item->child(i)->text(0) == name) next = item->child(i);
    if (!next) return nullptr;
    item->setExpanded(true);
    item = next;
  }
  return item;
}

void FolderList::open(QTreeWidgetItem* item) {
  if (!isAvailable(item)) {
    item->setExpanded(false);
    emit unavailableOpened(pathOf(item));
    return;
  }
  fill(item);
  if (!isAvailable(item)) {  // it did not answer
    item->setExpanded(false);
    emit unavailableOpened(pathOf(item));
    return;
  }
  if (item->parent()) item->setIcon(0, style()->standardIcon(QStyle::SP_DirOpenIcon));
}

void FolderList::closed(QTreeWidgetItem* item) {
  if (item->parent()) item->setIcon(0, style()->standardIcon(QStyle::SP_DirClosedIcon));
}

void FolderList::fill(QTreeWidgetItem* item) {
  if (item->data(0, kFilledRole).toBool() || !isAvailable(item)) return;
  item->setData(0, kFilledRole, true);
  const QString folder = pathOf(item);
  // Names keep their bytes (ui/file_names.h), so that a folder named in another encoding is
  // opened and handed over as itself.
  // A folder that is itself the mount point of a share that has died never answers: after a
  // moment it shows as not available, as a silent link does, and it is listed when the answer
  // comes after all and the player opens it again.
  std::optional<Listing> found = ui::AskInBackground(
      this,
      [where = PathFromUtf8(ui::BytesFromText(folder))] { return ListFoldersAsListed(where); },
      std::chrono::milliseconds(kListingWait),
      [this, folder](const Listing&) { folderAnswered(folder); });
  if (!found) {
    item->setData(0, kFilledRole, false);
    item->setData(0, kStateRole, Unavailable);
    item->setToolTip(0, QStringLiteral("No disponible: la carpeta no responde"));
    silent_.insert(folder, item);
    return;
  }
  Listing& listing = *found;
  const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
  QList<QTreeWidgetItem*> children;
  children.reserve(static_cast<qsizetype>(listing.names.size() + listing.unknown.size()));
  QList<QTreeWidgetItem*> links;
  auto add = [&](const std::string& name, bool link) {
    const QString text = ui::TextFromBytes(name);
    auto* child = new QTreeWidgetItem({text});
    child->setData(0, kPathRole, Join(folder, text));
    child->setIcon(0, closedIcon);
    // Every folder gets its arrow until it is opened: finding out whether it has subfolders
    // would mean opening it, and a folder that is a mount point of a hung share would freeze
    // the list. Opening a folder without subfolders takes its arrow away.
    child->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    children.push_back(child);
    if (link) links.push_back(child);
  };
  for (const std::string& name : listing.names) add(name, false);
  for (const std::string& name : listing.unknown) add(name, true);
  // One order for both kinds, as the listing gives each.
  std::sort(children.begin(), children.end(),
            [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
              return NameLess(ui::BytesFromText(a->text(0)), ui::BytesFromText(b->text(0)));
            });
  item->addChildren(children);
  item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
  for (QTreeWidgetItem* link : links) lookAtLink(link);
}

void FolderList::lookAtLink(QTreeWidgetItem* item) {
  const QString path = pathOf(item);
  item->setData(0, kStateRole, Looking);
  item->setForeground(0, palette().brush(QPalette::Disabled, QPalette::Text));
  pending_.insert(path, item);
  const std::filesystem::path target = PathFromUtf8(ui::BytesFromText(path));
  ui::RunInBackground(
      this, [target] { return IsFolderAt(target); },
      [this, path](bool folder) { linkAnswered(path, folder); });
  QTimer::singleShot(kLinkWait, this, [this, path] { linkSilent(path); });
}

void FolderList::linkAnswered(const QString& path, bool folder) {
  QTreeWidgetItem* item = pending_.take(path);
  if (!item) return;  // the tree was shown afresh meanwhile
  if (!folder) {
    delete item;  // a link to a file, or to nothing
    return;
  }
  item->setData(0, kStateRole, Folder);
  item->setData(0, Qt::ForegroundRole, QVariant());
  item->setToolTip(0, QString());
}

void FolderList::folderAnswered(const QString& path) {
  QTreeWidgetItem* item = silent_.take(path);
  if (!item) return;  // the tree was shown afresh meanwhile
  item->setData(0, kStateRole, Folder);
  item->setToolTip(0, QString());
}

void FolderList::linkSilent(const QString& path) {
  QTreeWidgetItem* item = pending_.value(path);
  if (!item) return;
  item->setData(0, kStateRole, Unavailable);
  item->setToolTip(0, QStringLiteral("No disponible: la carpeta no responde"));
}

}  // namespace tovik::setup
