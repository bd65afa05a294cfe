// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit services that windows reach through ui/ and that tests replace with fakes:
// message boxes, the file-open dialog, the game start and the drives of the folder pickers.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QString>

#include "core/game/process.h"

class QWidget;

namespace tovik::ui {

class DriveService;

class MessageBoxService {
 public:
  virtual ~MessageBoxService() = default;
  // Shows a modal box; returns the button pressed (vbOK, vbCancel).
  virtual int show(QWidget* parent, const QString& text, int style, const QString& title) = 0;
};

class FileDialogService {
 public:
  virtual ~FileDialogService() = default;
  // The chosen file's full path, or std::nullopt when the dialog was cancelled.
  virtual std::optional<QString> getOpenFileName(QWidget* parent, const QString& title,
                                                 const QString& folder, const QString& filter,
                                                 const QString& fileName) = 0;
};

class GameStarter {
 public:
  using Finished = std::function<void(const Result<void>& verdict)>;
  virtual ~GameStarter() = default;
  virtual Result<void> changeDirectory(const std::string& folder) = 0;
  // Starts the game and returns at once. `finished` gets the verdict whenever it comes, from
  // the event loop (or before start returns, for a start refused at once); it is called once.
  virtual void start(const GameStart& start, Finished finished) = 0;
};

struct Services {
  MessageBoxService* messages = nullptr;
  FileDialogService* files = nullptr;
  GameStarter* game = nullptr;
  DriveService* drives = nullptr;  // ui/drives.h
};

// The real game start, which tests of the real system install on purpose.
GameStarter& SystemGameStarter();

// The services in force: the real ones unless a test installed its own.
Services& CurrentServices();

// Installs services for the lifetime of the object (tests); the previous ones come back after.
class ScopedServices {
 public:
  explicit ScopedServices(Services services);
  ~ScopedServices();
  ScopedServices(const ScopedServices&) = delete;
  ScopedServices& operator=(const ScopedServices&) = delete;

 private:
  Services previous_;
};

}  // namespace tovik::ui
