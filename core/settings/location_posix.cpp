// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/settings/location.h"

namespace tovik {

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
#ifdef O_TMPFILE
  // A file without a name: the system makes it as it would any other, and nothing is left
  // behind even if the process is killed.
  const int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd >= 0) {
    close(fd);
    return true;
  }
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return false;
#endif
  // File systems without unnamed files (FAT, network shares, the kernel's own views): the
  // system's own answer for this process, which counts a read-only disk and an unchangeable
  // folder as well as the permission bits. A file system without any room (/proc, /sys) holds
  // no files of anybody's, whatever its bits say to the superuser.
  struct stat info {};
  struct statvfs room {};
  return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
         statvfs(folder.c_str(), &room) == 0 && room.f_blocks > 0 &&
         faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

}  // namespace tovik
