#include "core/settings/location.h"

#include <system_error>
#include <utility>

#include "core/settings/codepage.h"
#include "settings/settings.h"

namespace tovik {
namespace {

namespace fs = std::filesystem;

std::optional<fs::path>& Override() {
  static std::optional<fs::path> folder;
  return folder;
}

bool IsFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

}  // namespace

fs::path ExecutableFolder();  // location_<platform>.cpp

fs::path ProgramFolder() {
  if (Override()) return *Override();
  return ExecutableFolder();
}

fs::path ShippedSettings(const fs::path& programFolder) {
  return programFolder.parent_path() / "share" / "tovik" / "tovik.ini";
}

SettingsLocation ChooseSettingsLocation(const fs::path& programFolder, const fs::path& userFolder,
                                        const std::function<bool(const fs::path&)>& canCreateIn) {
  const fs::path beside = programFolder / "tovik.ini";
  if (IsFile(beside)) return {beside, {}};
  if (!userFolder.empty()) {
    const fs::path shipped = ShippedSettings(programFolder);
    if (IsFile(shipped)) return {userFolder / "tovik.ini", shipped};
  }
  if (userFolder.empty() || canCreateIn(programFolder)) return {beside, {}};
  return {userFolder / "tovik.ini", {}};
}

SettingsLocation LocateSettings() {
  if (Override()) return {*Override() / "tovik.ini", {}};
  return ChooseSettingsLocation(ExecutableFolder(), UserSettingsFolder(SystemEnvironment),
                                CanCreateFileIn);
}

fs::path SettingsFileToRead(const SettingsLocation& location) {
  if (location.defaults.empty() || IsFile(location.file)) return location.file;
  return location.defaults;
}

Result<void> PrepareSettingsFile(const SettingsLocation& location) {
  std::error_code ec;
  if (fs::exists(location.file, ec)) return {};
  const fs::path folder = location.file.parent_path();
  if (!folder.empty()) {
    fs::create_directories(folder, ec);
    if (ec) return Error::FromSystem(ec, PathToUtf8(folder));
  }
  if (!location.defaults.empty() && IsFile(location.defaults)) {
    fs::copy_file(location.defaults, location.file, fs::copy_options::skip_existing, ec);
    if (ec) return Error::FromSystem(ec, PathToUtf8(location.file));
    // The shipped file may be read-only; the player's copy is the player's to change.
    fs::permissions(location.file, fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::add, ec);
  }
  return {};
}

fs::path SettingsPath() {
  return SettingsFileToRead(LocateSettings());
}

void OverrideProgramFolder(std::optional<fs::path> folder) {
  Override() = std::move(folder);
}

}  // namespace tovik
