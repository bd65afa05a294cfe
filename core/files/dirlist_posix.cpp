// SPDX-License-Identifier: GPL-3.0-or-later
#include <dirent.h>
#include <sys/stat.h>

#include "core/files/dirlist.h"

namespace tovik {

bool IsFileAt(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsFolderAt(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

namespace detail {

// The entry's type comes with the folder's own listing: a mount point shows as the folder it
// is mounted on, and nothing is asked of the file system mounted there. Links, and entries of
// file systems that do not say, go to `unknown` unlooked at: a link may lead to a file system
// that never answers.
void ScanFolder(const std::filesystem::path& folder, std::string_view pattern,
                std::vector<std::string>& names, std::vector<std::string>& unknown) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name(entry->d_name);
    if (name.empty() || name.front() == '.') continue;  // hidden files
    if (!MatchesPattern(name, pattern)) continue;
    if (entry->d_type == DT_REG)
      names.emplace_back(name);
    else if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK)
      unknown.emplace_back(name);
  }
  ::closedir(dir);
}

void ScanSubfolders(const std::filesystem::path& folder, std::vector<std::string>& names,
                    std::vector<std::string>& unknown) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name(entry->d_name);
    if (name == "." || name == "..") continue;
    if (entry->d_type == DT_DIR)
      names.emplace_back(name);
    else if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK)
      unknown.emplace_back(name);
  }
  ::closedir(dir);
}

}  // namespace detail
}  // namespace tovik
