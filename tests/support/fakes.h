// SPDX-License-Identifier: GPL-3.0-or-later
// Recording fakes for the ui/ services: no test shows a real box or starts a real game.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "ui/drives.h"
#include "ui/services.h"

namespace tovik::test {

struct ShownMessage {
  QString text;
  int style;
  QString title;
};

class FakeMessages : public ui::MessageBoxService {
 public:
  int show(QWidget* parent, const QString& text, int style, const QString& title) override;
  // Answers for the next boxes, in order; without one the box answers OK.
  std::deque<int> answers;
  std::vector<ShownMessage> shown;
  // Runs while a box is "open" (e.g. to check what is enabled behind it).
  std::function<void(const ShownMessage&)> onShow;
};

struct DialogCall {
  QString title;
  QString folder;
  QString filter;
  QString fileName;
};

class FakeFileDialog : public ui::FileDialogService {
 public:
  std::optional<QString> getOpenFileName(QWidget* parent, const QString& title,
                                         const QString& folder, const QString& filter,
                                         const QString& fileName) override;
  std::deque<std::optional<QString>> answers;  // std::nullopt: Cancel
  std::vector<DialogCall> calls;
};

struct GameCall {
  enum Kind { ChangeDirectory, Start } kind;
  std::string text;  // the folder, or the command line the game gets
  WindowStyle style = WindowStyle::Normal;
  std::string program;  // the file started
};

class FakeGame : public ui::GameStarter {
 public:
  Result<void> changeDirectory(const std::string& folder) override;
  void start(const GameStart& start, Finished finished) override;
  std::vector<GameCall> calls;
  std::vector<std::string> started() const;
  bool failChangeDirectory = false;  // fails as a missing folder
  // Unset programs ("", "error", "error!") fail as not configured at once, as with the real
  // starter; with failStart every start fails, with startError or else as refused.
  bool failStart = false;
  std::optional<Error> startError;
  // With holdStarts the other starts stay on their way until the test finishes them, as a
  // start through Wine does: oldest first, with the verdict given.
  bool holdStarts = false;
  std::size_t pending() const { return held_.size(); }
  void finishStart(const Result<void>& verdict = {});

 private:
  std::deque<Finished> held_;
};

// Drives for the folder pickers: folders of the test stand in for drives, and any of them can
// be made not ready.
class FakeDrives : public ui::DriveService {
 public:
  QList<ui::Drive> drives() override { return list; }
  QString currentRoot() override { return current; }
  ui::DriveAccess access(const QString& root) override;
  QList<ui::Drive> list;
  QString current;       // root of the drive that holds the current folder
  QStringList notReady;  // roots whose device is not ready
  QStringList failing;   // roots that cannot be opened for another reason
  QStringList accessed;  // roots asked about, in order
};

}  // namespace tovik::test
