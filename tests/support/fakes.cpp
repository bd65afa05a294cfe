#include "tests/support/fakes.h"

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

StartResult FakeGame::changeDirectory(const std::string& folder) {
  calls.push_back({GameCall::ChangeDirectory, folder, WindowStyle::Normal});
  StartResult result;
  result.ok = !failChangeDirectory;
  if (!result.ok) result.error = "No such file or directory";
  return result;
}

StartResult FakeGame::start(const std::string& commandLine, WindowStyle style) {
  calls.push_back({GameCall::Start, commandLine, style});
  StartResult result;
  result.ok = !failStart;
  result.program = commandLine.substr(0, commandLine.find(' '));
  if (!result.ok) result.error = "Permission denied";
  return result;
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
