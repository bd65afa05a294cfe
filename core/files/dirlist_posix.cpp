#include <dirent.h>
#include <sys/stat.h>

#include "core/files/dirlist.h"

namespace tovik::detail {

void ScanFolder(const std::filesystem::path& folder, std::string_view pattern,
                std::vector<std::string>& names) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const int fd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name(entry->d_name);
    if (name.empty() || name.front() == '.') continue;  // hidden files
    if (!MatchesPattern(name, pattern)) continue;
    bool isFile = entry->d_type == DT_REG;
    if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
      struct stat info {};
      isFile = ::fstatat(fd, entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
    }
    if (isFile) names.emplace_back(name);
  }
  ::closedir(dir);
}

void ScanSubfolders(const std::filesystem::path& folder, std::vector<std::string>& names) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const int fd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name(entry->d_name);
    if (name == "." || name == "..") continue;
    // The entry's type comes with the folder's own listing: a mount point shows as the folder
    // it is mounted on, and nothing is asked of the file system mounted there. Only links and
    // file systems that do not say need a look at the entry itself.
    bool isFolder = entry->d_type == DT_DIR;
    if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
      struct stat info {};
      isFolder = ::fstatat(fd, entry->d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
    }
    if (isFolder) names.emplace_back(name);
  }
  ::closedir(dir);
}

}  // namespace tovik::detail
