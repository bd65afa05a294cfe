// Recording fakes for the ui/ services: no test shows a real box or starts a real game.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <QString>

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
  std::string text;  // the folder or the command line
  WindowStyle style = WindowStyle::Normal;
};

class FakeGame : public ui::GameStarter {
 public:
  StartResult changeDirectory(const std::string& folder) override;
  StartResult start(const std::string& commandLine, WindowStyle style) override;
  std::vector<GameCall> calls;
  std::vector<std::string> started() const;
  bool failChangeDirectory = false;
  bool failStart = false;
};

}  // namespace tovik::test
