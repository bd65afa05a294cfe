// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/pickers.h"

#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "setup/paths_form.h"
#include "ui/background.h"
#include "ui/drives.h"
#include "ui/file_names.h"
#include "ui/forms.h"
#include "ui/msgbox.h"
#include "ui/services.h"

namespace tovik::setup {

using ui::Place;
using ui::PlaceButton;

namespace {
// How far down and right of its opener a picker opens.
constexpr int kCascade = 32;
}  // namespace

PickerForm::PickerForm(const QString& caption, Picker kind)
    : DialogForm(caption, true), kind_(kind) {
  QWidget* w = client();
  rep = Place<FolderList>(w, "rep", 8, 8, 384, 265);
  drve = Place<DriveList>(w, "drve", 8, 281, 201, 23);
  Command1 = PlaceButton(w, "Command1", 224, 280, 80, 25, QStringLiteral("OK"));
  Command2 = PlaceButton(w, "Command2", 312, 280, 80, 25, QStringLiteral("Cancel"));
  setCancelButton(Command2);
  connect(drve, &DriveList::Change, this, &PickerForm::drve_Change);
  connect(Command1, &QPushButton::clicked, this, &PickerForm::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &PickerForm::Command2_Click);
  connect(rep, &FolderList::unavailableOpened, this, &PickerForm::showUnavailable);
  finish(400, 313, Command1, rep);
  // Nothing but the caption tells what the folder is for: the folder list is known by it.
  rep->setAccessibleName(caption);
  connect(this, &QWidget::windowTitleChanged, rep, &QWidget::setAccessibleName);
}

void PickerForm::openedBy(ui::Form* opener) {
  for (const QPointer<ui::Form>& known : openers_)
    if (known == opener) return;
  openers_.push_back(opener);
}

void PickerForm::placeOnShow() {
  ui::Form* opener = openers_.isEmpty() ? nullptr : openers_.back().data();
  if (!opener || !opener->isVisible()) {
    centre();
    return;
  }
  // Down and to the right of the window that opened it, as a cascade: the picker is modeless,
  // so that window's title and boxes stay in sight, on the screen.
  const QRect from = opener->frameGeometry();
  const int titleBar = std::max(opener->geometry().top() - from.top(), 0);
  QPoint place = from.topLeft() + QPoint(kCascade, kCascade + titleBar);
  if (const QScreen* screen = opener->screen()) {
    const QRect area = screen->availableGeometry();
    const QSize size = frameGeometry().size();
    place.setX(std::max(area.left(), std::min(place.x(), area.right() + 1 - size.width())));
    place.setY(std::max(area.top(), std::min(place.y(), area.bottom() + 1 - size.height())));
  }
  move(place);
  // Owned by that window: it stays above it.
  winId();
  if (QWindow* window = windowHandle()) window->setTransientParent(opener->windowHandle());
}

void PickerForm::load() {
  // The lists open at the root of the drive that holds the current folder.
  const QString root = ui::CurrentServices().drives->currentRoot();
  drve->refresh();
  drve->setDrive(root);
  rep->setPath(root);
  shownDrive_ = root;
}

void PickerForm::openAt(const QString& folder) {
  if (QTreeWidgetItem* item = rep->itemOf(folder)) rep->setCurrentItem(item);
}

void PickerForm::drve_Change() {
  // The drive is looked at on another thread: a drive on a share that has died never answers.
  // One that has not answered after a moment is not ready.
  const QString root = drve->drive();
  const int question = ++driveQuestion_;
  ui::DriveService* drives = ui::CurrentServices().drives;
  ui::RunInBackground(
      this, [drives, root] { return drives->access(root); },
      [this, root, question](ui::DriveAccess access) {
        if (question == driveQuestion_) driveAnswered(root, access);
      });
  QTimer::singleShot(kDriveWait, this, [this, root, question] {
    if (question == driveQuestion_) driveAnswered(root, ui::DriveAccess::NotReady);
  });
}

bool PickerForm::checkingDrive() const {
  return driveQuestion_ != driveAnswered_;
}

void PickerForm::driveAnswered(const QString& root, ui::DriveAccess access) {
  driveAnswered_ = driveQuestion_;
  switch (access) {
    case ui::DriveAccess::Ready:
      rep->setPath(root);
      shownDrive_ = root;
      break;
    case ui::DriveAccess::NotReady: {
      ui::MsgBox(NotReadyMessage(kind_, root.toStdString()));
      // Back to the drive the folder list still shows.
      drve->setDrive(shownDrive_);
      break;
    }
    case ui::DriveAccess::Failed:
      break;
  }
}

void PickerForm::showUnavailable(const QString& folder) {
  ui::MsgBox(UnavailableFolderMessage(ui::BytesFromText(folder)));
}

void PickerForm::Command1_Click() {
  // A folder that does not answer is not handed over; the picker stays open.
  if (const QTreeWidgetItem* current = rep->currentItem();
      current && !FolderList::isAvailable(current)) {
    showUnavailable(FolderList::pathOf(current));
    return;
  }
  ui::Forms& forms = ui::Forms::current();
  const PickerTarget target = TargetOf(kind_, windowTitle().toStdString());
  PathsForm* window = nullptr;
  if (target.window == PathsWindow::Wizard)
    window = forms.find<firstuseconfig>();
  else
    window = forms.find<config>();
  if (window && openers_.contains(QPointer<ui::Form>(window)))
    window->box(target.box)->setText(rep->path());
  forms.unload(this);
}

void PickerForm::Command2_Click() {
  ui::Forms::current().unload(this);
}

DirMaps::DirMaps() : PickerForm(QStringLiteral("Half-Life"), Picker::DirMaps) {}

DirMapsTFC::DirMapsTFC() : PickerForm(QStringLiteral("Half-Life"), Picker::DirMapsTFC) {}

configtfc::configtfc()
    : PickerForm(QStringLiteral("Configuración inicial - directorio de mapas de TFC"),
                 Picker::configtfc) {}

}  // namespace tovik::setup
