#include "settings/settings.h"

namespace tovik {
namespace {
std::optional<std::filesystem::path>& Override() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}
}  // namespace

std::filesystem::path ExecutableFolder();  // location_<platform>.cpp

std::filesystem::path ProgramFolder() {
  if (Override()) return *Override();
  return ExecutableFolder();
}

std::filesystem::path SettingsPath() {
  return ProgramFolder() / "tovik.ini";
}

void OverrideProgramFolder(std::optional<std::filesystem::path> folder) {
  Override() = std::move(folder);
}

}  // namespace tovik
