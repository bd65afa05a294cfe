#include "tests/support/fakes.h"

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

Result<void> FakeGame::start(const GameStart& start) {
  calls.push_back({GameCall::Start, start.commandLine(), start.style, start.program});
  // Like the real starter, it refuses a program that was never configured.
  if (IsUnconfiguredProgram(start.program)) return Error::Of(Fault::NotConfigured);
  if (!failStart) return {};
  if (startError) return *startError;
  return Error::FromErrno(EACCES, start.program);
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
