// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QSocketNotifier>
#include <utility>

#include "core/game/plan.h"
#include "ui/background.h"
#include "ui/drives.h"
#include "ui/look.h"
#include "ui/msgbox.h"

namespace tovik::ui {
namespace {

class RealMessages final : public MessageBoxService {
 public:
  int show(QWidget* parent, const QString& text, int style, const QString& title) override {
    return ShowMessageBox(parent, text, style, title);
  }
};

class RealFileDialog final : public FileDialogService {
 public:
  std::optional<QString> getOpenFileName(QWidget* parent, const QString& title,
                                         const QString& folder, const QString& filter,
                                         const QString& fileName) override {
    // Must run before the dialog is made, because the dialog takes some of its texts once, at
    // construction.
    InstallQtSpanish();  // before the dialog is made: it takes some texts once, when made
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Hidden entries are added to the dialog's existing filter, so dot-folders such as ~/.wine can
    // be browsed.
    dialog.setFilter(dialog.filter() | QDir::Hidden);  // ~/.wine, ~/.local/share/Steam
    if (!fileName.isEmpty()) dialog.selectFile(fileName);
    // A cancelled dialog, or one accepted with nothing selected, gives std::nullopt.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(dialog.selectedFiles().front());
  }
};

// Watches one start on its way, from the event loop, until its verdict comes; then hands the
// verdict on and goes away.
class StartWatch final : public QObject {
 public:
  StartWatch(PendingStart pending, GameStarter::Finished finished)
      : pending_(std::move(pending)), finished_(std::move(finished)) {
    notifier_ = new QSocketNotifier(static_cast<qintptr>(pending_.descriptor()),
                                    QSocketNotifier::Read, this);
    QObject::connect(notifier_, &QSocketNotifier::activated, this, &StartWatch::check);
  }

 private:
  // A readable descriptor does not always mean the verdict is ready. A std::nullopt verdict leaves
  // the notifier on to fire again. Once the verdict comes, the notifier is disabled so it cannot
  // call check again, and the object is deleted later from the event loop. finished_ is moved out
  // before the call, so it runs once even if it re-enters.
  void check() {
    const std::optional<Result<void>> verdict = pending_.verdict();
    if (!verdict) return;
    notifier_->setEnabled(false);
    deleteLater();
    std::exchange(finished_, nullptr)(*verdict);
  }

  PendingStart pending_;
  GameStarter::Finished finished_;
  QSocketNotifier* notifier_ = nullptr;
};

class RealGame final : public GameStarter {
 public:
  Result<void> changeDirectory(const std::string& folder) override {
    return ChangeDirectory(folder);
  }
  void start(const GameStart& start, Finished finished) override {
    // Looking at the game's files may wait on a slow or dead share: off the window's thread.
    // The application is the context, so that the verdict comes whatever window has gone.
    RunInBackground(
        QCoreApplication::instance(), [start] { return PrepareStart(start); },
        [finished = std::move(finished)](Result<PreparedStart> prepared) mutable {
          if (!prepared) {
            finished(prepared.error());
            return;
          }
          Result<PendingStart> pending = BeginPrepared(*prepared);
          if (!pending) {
            finished(pending.error());
            return;
          }
          // A negative descriptor gives nothing to watch, so the verdict is waited for right here.
          if (pending->descriptor() < 0) {
            finished(pending.value().wait());
            return;
          }
          // The watch has no parent; it deletes itself once its verdict has been handed on in
          // check.
          new StartWatch(std::move(pending).value(), std::move(finished));
        });
  }
};

// Function-local statics are built on first use; every default member points at a real service,
// and tests swap these pointers.
Services& Installed() {
  static RealMessages messages;
  static RealFileDialog files;
  static Services services{&messages, &files, &SystemGameStarter(), &SystemDrives()};
  return services;
}

}  // namespace

GameStarter& SystemGameStarter() {
  static RealGame game;
  return game;
}

Services& CurrentServices() {
  return Installed();
}

// previous_ copies the whole set before any change. Only non-null members replace the ones in
// force; a null member keeps the current service.
ScopedServices::ScopedServices(Services services) : previous_(Installed()) {
  if (services.messages) Installed().messages = services.messages;
  if (services.files) Installed().files = services.files;
  if (services.game) Installed().game = services.game;
  if (services.drives) Installed().drives = services.drives;
}

ScopedServices::~ScopedServices() {
  // The whole set is restored, so nested scopes must end in reverse order, each restoring what it
  // found.
  Installed() = previous_;
}

}  // namespace tovik::ui
