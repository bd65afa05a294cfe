// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/location.h"

#include <system_error>
#include <utility>
#include <vector>

#include "core/common/codepage.h"
#include "core/common/program_folder.h"
#include "core/settings/settings.h"

namespace tovik {
namespace {

namespace fs = std::filesystem;

// The error_code overload makes a missing or unreadable path give false instead of throwing.
bool IsFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

}  // namespace

// For a program in /usr/bin this gives /usr/share/tovik/tovik.ini.
fs::path ShippedSettings(const fs::path& programFolder) {
  return programFolder.parent_path() / "share" / "tovik" / "tovik.ini";
}

SettingsLocation ChooseSettingsLocation(const fs::path& programFolder, const fs::path& userFolder,
                                        const std::function<bool(const fs::path&)>& canCreateIn) {
  // A file beside the program wins first, even for an installed copy, so a file put there
  // overrides the user folder.
  const fs::path beside = programFolder / "tovik.ini";
  if (IsFile(beside)) return {beside, {}};
  // Installed defaults are only used with a user folder to copy them into.
  if (!userFolder.empty()) {
    const fs::path shipped = ShippedSettings(programFolder);
    if (IsFile(shipped)) return {userFolder / "tovik.ini", shipped};
  }
  // canCreateIn is asked only when there is a user folder to fall back on; without one the program
  // folder is used even if it cannot be written.
  if (userFolder.empty() || canCreateIn(programFolder)) return {beside, {}};
  return {userFolder / "tovik.ini", {}};
}

SettingsLocation LocateSettings() {
  // The override is checked on every call, ahead of the cached value, so it never enters the
  // cache.
  if (const auto folder = ProgramFolderOverride()) return {*folder / "tovik.ini", {}};
  // Decided once: the place does not move while Tovik runs, and the look at the folders is
  // not repeated at every read.
  static const SettingsLocation location = ChooseSettingsLocation(
      ExecutableFolder(), UserSettingsFolder(SystemEnvironment), CanCreateFileIn);
  return location;
}

fs::path SettingsFileToRead(const SettingsLocation& location) {
  // Without shipped defaults the file is returned even when missing, and reads then yield their
  // defaults.
  if (location.defaults.empty() || IsFile(location.file)) return location.file;
  return location.defaults;
}

Result<void> PrepareSettingsFolder(const SettingsLocation& location) {
  const fs::path folder = location.file.parent_path();
  std::error_code ec;
  // A bare relative file name has an empty parent, the current directory, so there is nothing to
  // make.
  if (folder.empty() || fs::is_directory(folder, ec)) return {};
  fs::create_directories(folder, ec);
  if (ec) return Error::FromSystem(ec, PathToUtf8(folder));
  return {};
}

Result<void> WriteSettings(const SettingsLocation& location, const std::vector<PPSWrite>& writes) {
  // WritePPS gets the shipped defaults as its starting text, used only when the file does not
  // exist yet.
  if (const Result<void> prepared = PrepareSettingsFolder(location); !prepared) return prepared;
  return WritePPS(writes, location.file, location.defaults);
}

fs::path SettingsPath() {
  return SettingsFileToRead(LocateSettings());
}

}  // namespace tovik
