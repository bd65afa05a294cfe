#include "ui/services.h"

#include <QDir>
#include <QFileDialog>

#include "ui/drives.h"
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
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!fileName.isEmpty()) dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(dialog.selectedFiles().front());
  }
};

class RealGame final : public GameStarter {
 public:
  Result<void> changeDirectory(const std::string& folder) override {
    return ChangeDirectory(folder);
  }
  Result<void> start(const GameStart& start) override { return StartDetached(start); }
};

Services& Installed() {
  static RealMessages messages;
  static RealFileDialog files;
  static RealGame game;
  static Services services{&messages, &files, &game, &SystemDrives()};
  return services;
}

}  // namespace

Services& CurrentServices() {
  return Installed();
}

ScopedServices::ScopedServices(Services services) : previous_(Installed()) {
  if (services.messages) Installed().messages = services.messages;
  if (services.files) Installed().files = services.files;
  if (services.game) Installed().game = services.game;
  if (services.drives) Installed().drives = services.drives;
}

ScopedServices::~ScopedServices() {
  Installed() = previous_;
}

}  // namespace tovik::ui
