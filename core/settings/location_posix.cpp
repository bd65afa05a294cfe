#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/settings/location.h"

namespace tovik {

std::filesystem::path ExecutableFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path(ec);
  return exe.parent_path();
}

std::optional<std::filesystem::path> SystemEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::filesystem::path(value);
}

std::filesystem::path UserSettingsFolder(const Environment& environment) {
  const auto config = environment("XDG_CONFIG_HOME");
  if (config && config->is_absolute()) return *config / "tovik";
  const auto home = environment("HOME");
  if (home && home->is_absolute()) return *home / ".config" / "tovik";
  return {};
}

bool CanCreateFileIn(const std::filesystem::path& folder) {
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path probe =
      folder / (".tovik-probe-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  close(fd);
  unlink(probe.c_str());
  return true;
}

}  // namespace tovik
