// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/fakes.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace tovik::test {

int FakeMessages::show(QWidget*, const QString& text, int style, const QString& title) {
  shown.push_back({text, style, title});
  if (onShow) onShow(shown.back());
  if (answers.empty()) return 1;
  const int answer = answers.front();
  answers.pop_front();
  return answer;
}

std::optional<QString> FakeFileDialog::getOpenFileName(QWidget*, const QString& title,
                                                       const QString& folder, const QString& filter,
                                                       const QString& fileName) {
  calls.push_back({title, folder, filter, fileName});
  if (answers.empty()) return std::nullopt;
  auto answer = answers.front();
  answers.pop_front();
  return answer;
}

Result<void> FakeGame::changeDirectory(const std::string& folder) {
  calls.push_back({GameCall::ChangeDirectory, folder, WindowStyle::Normal, {}});
  if (failChangeDirectory) return Error::FromErrno(ENOENT, folder);
  return {};
}

void FakeGame::start(const GameStart& start, Finished finished) {
  calls.push_back({GameCall::Start, start.commandLine(), start.style, start.program});
  // Like the real starter, it refuses a program that was never configured, at once.
  if (IsUnconfiguredProgram(start.program)) {
    finished(Error::Of(Fault::NotConfigured));
    return;
  }
  if (holdStarts) {
    held_.push_back(std::move(finished));
    return;
  }
  if (!failStart) {
    finished({});
    return;
  }
  finished(startError ? *startError : Error::FromErrno(EACCES, start.program));
}

void FakeGame::finishStart(const Result<void>& verdict) {
  ASSERT_FALSE(held_.empty()) << "no start on its way";
  Finished finished = std::move(held_.front());
  held_.pop_front();
  finished(verdict);
}

std::vector<std::string> FakeGame::started() const {
  std::vector<std::string> lines;
  for (const GameCall& call : calls)
    if (call.kind == GameCall::Start) lines.push_back(call.text);
  return lines;
}

ui::DriveAccess FakeDrives::access(const QString& root) {
  accessed.push_back(root);
  if (notReady.contains(root)) return ui::DriveAccess::NotReady;
  if (failing.contains(root)) return ui::DriveAccess::Failed;
  return ui::DriveAccess::Ready;
}

}  // namespace tovik::test
