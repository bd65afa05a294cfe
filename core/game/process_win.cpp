#include <windows.h>

#include <string>

#include "core/common/utf16_win.h"
#include "core/settings/system_error.h"
#include "core/game/process.h"

namespace tovik {
namespace detail {

StartResult Launch(const std::string& program, const std::string& rest, WindowStyle style) {
  StartResult result;
  result.program = program;
  // The game parses the line exactly as the window built it: the program quoted, the rest as is.
  std::wstring commandLine = L"\"" + Widen(program) + L"\"" + Widen(rest);
  const std::wstring application = Widen(program);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (style != WindowStyle::Normal) {
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(
        style == WindowStyle::MaximizedFocus ? SW_SHOWMAXIMIZED : SW_SHOWMINIMIZED);
  }
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                      CREATE_NEW_PROCESS_GROUP, nullptr, nullptr, &startup, &info)) {
    result.error = SystemErrorText(GetLastError());
    return result;
  }
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  result.ok = true;
  return result;
}

}  // namespace detail
}  // namespace tovik
