// SPDX-License-Identifier: GPL-3.0-or-later
// The mount table as the folder pickers' drive list reads it: parsed from the text the system
// gives (on Linux /proc/self/mountinfo) without asking any mounted file system for anything, so
// that a dead network share cannot stop the list from showing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tovik {

struct MountEntry {
  std::string root;        // the folder of the file system mounted there ("/" for a whole one)
  std::string mountPoint;  // where it is mounted, as bytes ("/media/ana/MI USB")
  std::string type;        // "ext4", "vfat", "fuse.sshfs"...
  std::string source;      // "/dev/sdb1", "server:/share", "tmpfs"...
};

// One line of /proc/self/mountinfo:
//   36 35 98:0 /mnt1 /mnt/parent rw,noatime master:1 - ext3 /dev/root rw,errors=continue
// Octal escapes (\040 for a blank, \011, \012, \134) are decoded. False for a line that does not
// have this shape.
bool ParseMountInfoLine(std::string_view line, MountEntry& entry);

// Every well-formed line of `text`, in order.
std::vector<MountEntry> ParseMountInfo(std::string_view text);

// The folders a folder picker offers as drives, in the order it shows them: "/" first, then
// `home` (when it is an absolute folder other than "/"), then the mounts a player keeps files on
// - removable media and other disks under /media, /run/media/<user>/, /mnt, and disks of their
// own mounted elsewhere - sorted without regard to letter case. Pseudo file systems, the
// system's own folders, per-user runtime folders, bind mounts and the roots of sandboxes are
// left out. Each appears once, without a separator at the end except "/".
std::vector<std::string> PickerDriveFolders(const std::vector<MountEntry>& mounts,
                                            std::string_view home);

// The mount point in `mounts` that holds `folder` (an absolute path): the longest one that is
// `folder` itself or one of the folders above it; "/" when none is.
std::string MountPointOf(const std::vector<MountEntry>& mounts, std::string_view folder);

}  // namespace tovik
