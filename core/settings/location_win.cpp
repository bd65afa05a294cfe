// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/settings/location.h"

namespace tovik {

std::optional<std::filesystem::path> SystemEnvironment(const char* name) {
  // Each byte becomes one wide character, which keeps ASCII names such as APPDATA unchanged.
  const std::wstring wide(name, name + std::char_traits<char>::length(name));
  const wchar_t* value = _wgetenv(wide.c_str());
  if (value == nullptr) return std::nullopt;
  return std::filesystem::path(value);
}

std::filesystem::path UserSettingsFolder(const Environment& environment) {
  const auto appData = environment("APPDATA");
  if (appData && appData->is_absolute()) return *appData / "Tovik";
  return {};
}

bool CanCreateFileIn(const std::filesystem::path& folder) {
  // The process id in the name keeps two processes probing the same folder from colliding on
  // CREATE_NEW.
  const std::filesystem::path probe =
      folder / (L".tovik-probe-" + std::to_wstring(GetCurrentProcessId()));
  // CREATE_NEW fails on an existing name, and FILE_FLAG_DELETE_ON_CLOSE removes the file when its
  // handle closes, including at process exit.
  const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  // Any failure, whether permissions, a read-only disk or a bad path, counts as no.
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

}  // namespace tovik
