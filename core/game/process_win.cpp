#include <windows.h>

#include <string>

#include "core/game/process.h"
#include "core/game/windows_error.h"

namespace tovik {
namespace {

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  return wide;
}

}  // namespace

// Windows starts its own programs; the Wine starter is for POSIX systems.
void SetWineStarter(std::string) {}

namespace detail {

Result<void> Launch(const GameStart& start) {
  if (Result<void> file = CheckProgramFile(start.program); !file) return file;
  const std::string shown = AbsolutePath(start.program);
  // The game parses the line exactly as the window built it: the name quoted, the rest as is.
  const std::string& name = start.name.empty() ? start.program : start.name;
  std::wstring commandLine = L"\"" + Wide(name) + L"\"" + Wide(start.arguments);
  const std::wstring application = Wide(start.program);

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
  return {};
}

}  // namespace detail
}  // namespace tovik
