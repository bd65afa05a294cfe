// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/mounts.h"

#include <algorithm>
#include <iterator>

#include "core/files/dirlist.h"

namespace tovik {
namespace {

// The next blank-separated field of `line`, or "" at its end.
std::string_view NextField(std::string_view& line) {
  const std::size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) {
    line = {};
    return {};
  }
  line.remove_prefix(start);
  const std::size_t end = std::min(line.find(' '), line.size());
  const std::string_view field = line.substr(0, end);
  line.remove_prefix(end);
  return field;
}

bool IsOctal(char c) {
  return c >= '0' && c <= '7';
}

// The kernel writes a blank, tab, line feed and backslash in a path as \ and three octal digits.
std::string Unescape(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size() && IsOctal(field[i + 1]) &&
        IsOctal(field[i + 2]) && IsOctal(field[i + 3])) {
      const int value = (field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0');
      if (value <= 0xFF) {
        out += static_cast<char>(value);
        i += 3;
        continue;
      }
    }
    out += field[i];
  }
  return out;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// True when `path` is `folder` or lies below it.
bool IsAtOrBelow(std::string_view path, std::string_view folder) {
  if (folder == "/") return StartsWith(path, "/");
  return StartsWith(path, folder) && (path.size() == folder.size() || path[folder.size()] == '/');
}

// How many names `path` has below `folder` ("/media/ana/USB" below "/media": 2), or -1.
int DepthBelow(std::string_view path, std::string_view folder) {
  if (!IsAtOrBelow(path, folder)) return -1;
  std::string_view rest = path.substr(folder.size());
  int depth = 0;
  while (!rest.empty()) {
    rest.remove_prefix(std::min(rest.find_first_not_of('/'), rest.size()));
    if (rest.empty()) break;
    ++depth;
    rest.remove_prefix(std::min(rest.find('/'), rest.size()));
  }
  return depth;
}

// File systems that hold no files of a player's: the kernel's views, memory, containers' layers.
bool IsPseudoType(std::string_view type) {
  static constexpr std::string_view kPseudo[] = {
      "proc",     "sysfs",       "devtmpfs",        "devpts",    "tmpfs",     "ramfs",
      "cgroup",   "cgroup2",     "mqueue",          "debugfs",   "tracefs",   "securityfs",
      "pstore",   "bpf",         "configfs",        "fusectl",   "hugetlbfs", "binfmt_misc",
      "efivarfs", "nsfs",        "rpc_pipefs",      "selinuxfs", "autofs",    "overlay",
      "squashfs", "fuse.portal", "fuse.gvfsd-fuse", "fuse.lxcfs"};
  return std::find(std::begin(kPseudo), std::end(kPseudo), type) != std::end(kPseudo);
}

// Folders of the system itself: a mount on or below one of them is the system's business.
bool IsSystemFolder(std::string_view mountPoint) {
  static constexpr std::string_view kSystem[] = {"/proc", "/sys", "/dev", "/run", "/boot",
                                                 "/etc",  "/usr", "/var", "/tmp", "/snap",
                                                 "/opt",  "/srv", "/bin", "/lib", "/root"};
  return std::any_of(std::begin(kSystem), std::end(kSystem),
                     [&](std::string_view folder) { return IsAtOrBelow(mountPoint, folder); });
}

// Where removable media and extra disks are mounted: /media/<name> (or /media/<user>/<name>),
// /run/media/<user>/<name> and /mnt/<name>.
bool IsMediaFolder(std::string_view mountPoint) {
  const int media = DepthBelow(mountPoint, "/media");
  if (media == 1 || media == 2) return true;
  if (DepthBelow(mountPoint, "/run/media") == 2) return true;
  return DepthBelow(mountPoint, "/mnt") >= 1;
}

bool Offered(const MountEntry& m) {
  if (m.mountPoint.empty() || m.mountPoint.front() != '/' || m.mountPoint == "/") return false;
  if (IsPseudoType(m.type)) return false;
  // A bind mount shows a folder of another file system a second time (sandboxes are made of
  // them); removable media and disks are mounted whole.
  if (m.root != "/") return false;
  if (IsMediaFolder(m.mountPoint)) return true;
  // A disk of its own mounted anywhere else that is not the system's ("/juegos").
  return StartsWith(m.source, "/dev/") && !IsSystemFolder(m.mountPoint) &&
         !IsAtOrBelow(m.mountPoint, "/home");
}

}  // namespace

bool ParseMountInfoLine(std::string_view line, MountEntry& entry) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  std::string_view rest = line;
  // mount id, parent id, major:minor, root, mount point, mount options
  std::string_view fields[6];
  for (std::string_view& field : fields) {
    field = NextField(rest);
    if (field.empty()) return false;
  }
  if (fields[2].find(':') == std::string_view::npos) return false;
  // Optional fields ("shared:1", "master:2"...) up to the lone "-".
  for (;;) {
    const std::string_view field = NextField(rest);
    if (field.empty()) return false;
    if (field == "-") break;
  }
  const std::string_view type = NextField(rest);
  const std::string_view source = NextField(rest);
  if (type.empty()) return false;
  entry.root = Unescape(fields[3]);
  entry.mountPoint = Unescape(fields[4]);
  entry.type = Unescape(type);
  entry.source = Unescape(source);
  return true;
}

std::vector<MountEntry> ParseMountInfo(std::string_view text) {
  std::vector<MountEntry> mounts;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    MountEntry entry;
    if (ParseMountInfoLine(text.substr(0, end), entry)) mounts.push_back(std::move(entry));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return mounts;
}

std::vector<std::string> PickerDriveFolders(const std::vector<MountEntry>& mounts,
                                            std::string_view home) {
  std::vector<std::string> folders{"/"};
  std::string homeFolder(home);
  while (homeFolder.size() > 1 && homeFolder.back() == '/') homeFolder.pop_back();
  const bool withHome = !homeFolder.empty() && homeFolder.front() == '/' && homeFolder != "/";
  if (withHome) folders.push_back(homeFolder);
  std::vector<std::string> others;
  for (const MountEntry& m : mounts) {
    if (!Offered(m)) continue;
    if (std::find(folders.begin(), folders.end(), m.mountPoint) != folders.end()) continue;
    if (std::find(others.begin(), others.end(), m.mountPoint) != others.end()) continue;
    others.push_back(m.mountPoint);
  }
  std::sort(others.begin(), others.end(),
            [](const std::string& a, const std::string& b) { return NameLess(a, b); });
  folders.insert(folders.end(), others.begin(), others.end());
  return folders;
}

std::string MountPointOf(const std::vector<MountEntry>& mounts, std::string_view folder) {
  std::string best = "/";
  for (const MountEntry& m : mounts) {
    if (m.mountPoint.size() > best.size() && IsAtOrBelow(folder, m.mountPoint)) best = m.mountPoint;
  }
  return best;
}

}  // namespace tovik
