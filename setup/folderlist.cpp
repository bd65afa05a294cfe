#include "setup/folderlist.h"

#include <QDir>
#include <QHeaderView>
#include <QStyle>

#include "core/files/dirlist.h"
#include "core/settings/codepage.h"
#include "ui/file_names.h"

namespace tovik::setup {
namespace {

constexpr int kPathRole = Qt::UserRole;
constexpr int kFilledRole = Qt::UserRole + 1;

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
  fill(item);
  if (item->parent()) item->setIcon(0, style()->standardIcon(QStyle::SP_DirOpenIcon));
}

void FolderList::closed(QTreeWidgetItem* item) {
  if (item->parent()) item->setIcon(0, style()->standardIcon(QStyle::SP_DirClosedIcon));
}

void FolderList::fill(QTreeWidgetItem* item) {
  if (item->data(0, kFilledRole).toBool()) return;
  item->setData(0, kFilledRole, true);
  const QString folder = pathOf(item);
  // Names keep their bytes (ui/file_names.h), so that a folder named in another encoding is
  // opened and handed over as itself.
  const std::vector<std::string> names = ListFolders(PathFromUtf8(ui::BytesFromText(folder)));
  const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
  QList<QTreeWidgetItem*> children;
  children.reserve(static_cast<qsizetype>(names.size()));
  for (const std::string& name : names) {
    const QString text = ui::TextFromBytes(name);
    auto* child = new QTreeWidgetItem({text});
    child->setData(0, kPathRole, Join(folder, text));
    child->setIcon(0, closedIcon);
    // Every folder gets its arrow until it is opened: finding out whether it has subfolders
    // would mean opening it, and a folder that is a mount point of a hung share would freeze
    // the list. Opening a folder without subfolders takes its arrow away.
    child->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    children.push_back(child);
  }
  item->addChildren(children);
  item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

}  // namespace tovik::setup
