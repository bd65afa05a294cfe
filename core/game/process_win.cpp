// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <string>

#include "core/common/utf16_win.h"
#include "core/common/windows_error.h"
#include "core/game/plan.h"
#include "core/game/process.h"

namespace tovik {

// Windows starts its own programs; the Wine starter is for POSIX systems.
void SetWineStarter(std::string) {}

// Windows answers a start at once: the verdict is always known.
PendingStart::PendingStart(int report, std::string shown, bool fromStarter)
    : report_(report), shown_(std::move(shown)), fromStarter_(fromStarter) {}

PendingStart::~PendingStart() = default;

void PendingStart::decide(Result<void> verdict) {
  verdict_ = std::move(verdict);
}

std::optional<Result<void>> PendingStart::verdict() {
  return verdict_;
}

Result<void> PendingStart::wait() {
  return verdict_ ? *verdict_ : Result<void>();
}

namespace detail {

Result<PreparedStart> Prepare(const GameStart& start) {
  if (Result<void> file = CheckProgramFile(start.program); !file) return file.error();
  return PreparedStart{start, StartPlan{}};
}

Result<PendingStart> Launch(const PreparedStart& prepared) {
  const GameStart& start = prepared.start;
  const std::string shown = AbsolutePath(start.program);
  // The game parses the line exactly as the window built it: the name quoted, the rest as is.
  const std::string& name = start.name.empty() ? start.program : start.name;
  std::wstring commandLine = L"\"" + Widen(name) + L"\"" + Widen(start.arguments);
  const std::wstring application = Widen(start.program);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (start.style != WindowStyle::Normal) {
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(
        start.style == WindowStyle::MaximizedFocus ? SW_SHOWMAXIMIZED : SW_SHOWMINIMIZED);
  }
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                      CREATE_NEW_PROCESS_GROUP, nullptr, nullptr, &startup, &info))
    return Error::FromSystem(WindowsError(GetLastError()), shown);
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return PendingStart(Result<void>());
}

}  // namespace detail
}  // namespace tovik
