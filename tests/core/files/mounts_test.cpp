// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/files/mounts.h"
#include "tests/support/row_name.h"

namespace {

using tovik::MountEntry;
using Folders = std::vector<std::string>;

// One mountinfo row: the line, whether ParseMountInfoLine must accept it, and the four fields
// expected when it does.
struct LineCase {
  std::string name;
  std::string line;
  bool parsed;
  MountEntry entry;  // root, mount point, type, source
};

// The parser must find the lone "-" rather than count fields, because the optional fields before
// it vary from none to three here. Octal escapes of three digits are decoded: \040 blank, \011
// tab, \012 line feed, \134 backslash. A backslash without three digits stays as it is. Rejected
// rows are: empty, no "-", nothing after "-", too few fields, and a device field without numbers.
const LineCase kLineCases[] = {
    {"the kernel's example",
     "36 35 98:0 /mnt1 /mnt/parent rw,noatime master:1 - ext3 /dev/root rw,errors=continue",
     true,
     {"/mnt1", "/mnt/parent", "ext3", "/dev/root"}},
    {"no optional fields",
     "28 1 254:0 / / rw,relatime - ext4 /dev/vda rw,discard",
     true,
     {"/", "/", "ext4", "/dev/vda"}},
    {"several optional fields",
     "90 28 8:17 / /media/ana/USB rw,nosuid shared:5 master:2 propagate_from:1 - vfat /dev/sdb1 "
     "rw,uid=1000",
     true,
     {"/", "/media/ana/USB", "vfat", "/dev/sdb1"}},
    {"blank escaped",
     "91 28 8:17 / /media/ana/MI\\040USB rw - vfat /dev/sdb1 rw",
     true,
     {"/", "/media/ana/MI USB", "vfat", "/dev/sdb1"}},
    {"tab, line feed and backslash escaped",
     "92 28 8:18 / /mnt/a\\011b\\012c\\134d rw - ext4 /dev/sdc1 rw",
     true,
     {"/", "/mnt/a\tb\nc\\d", "ext4", "/dev/sdc1"}},
    {"escaped bytes that are no UTF-8",
     "93 28 8:19 / /mnt/caf\\351 rw - ext4 /dev/sdd1 rw",
     true,
     {"/", "/mnt/caf\xE9", "ext4", "/dev/sdd1"}},
    {"a backslash without digits stays",
     "94 28 8:20 / /mnt/a\\b rw - ext4 /dev/sde1 rw",
     true,
     {"/", "/mnt/a\\b", "ext4", "/dev/sde1"}},
    {"escaped source",
     "95 28 0:50 / /mnt/nas rw - cifs //srv/mis\\040mapas rw",
     true,
     {"/", "/mnt/nas", "cifs", "//srv/mis mapas"}},
    {"fuse subtype",
     "96 28 0:51 / /mnt/ssh rw - fuse.sshfs ana@srv:/ rw",
     true,
     {"/", "/mnt/ssh", "fuse.sshfs", "ana@srv:/"}},
    {"line end kept",
     "28 1 254:0 / / rw - ext4 /dev/vda rw\n",
     true,
     {"/", "/", "ext4", "/dev/vda"}},
    {"empty", "", false, {}},
    {"no separator", "28 1 254:0 / / rw ext4 /dev/vda rw", false, {}},
    {"no type after the separator", "28 1 254:0 / / rw -", false, {}},
    {"too few fields", "28 1 254:0 /", false, {}},
    {"no device numbers", "28 1 x / / rw - ext4 /dev/vda rw", false, {}},
};

class MountInfoLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(MountInfoLine, IsParsedWithItsEscapes) {
  const LineCase& c = GetParam();
  MountEntry entry;
  // ASSERT stops a row whose acceptance is wrong before its fields are compared. Rejected rows
  // carry an empty entry and are not checked further.
  ASSERT_EQ(tovik::ParseMountInfoLine(c.line, entry), c.parsed);
  if (!c.parsed) return;
  EXPECT_EQ(entry.root, c.entry.root);
  EXPECT_EQ(entry.mountPoint, c.entry.mountPoint);
  EXPECT_EQ(entry.type, c.entry.type);
  EXPECT_EQ(entry.source, c.entry.source);
}

INSTANTIATE_TEST_SUITE_P(Table, MountInfoLine, ::testing::ValuesIn(kLineCases),
                         tovik::test::RowName());

// ParseMountInfo splits the text at line feeds and drops every line the line parser rejects, blank
// ones included. The rest keep their order, so two of the four lines remain.
TEST(MountInfo, SkipsLinesThatAreNotMounts) {
  const std::vector<MountEntry> mounts = tovik::ParseMountInfo(
      "28 1 254:0 / / rw - ext4 /dev/vda rw\n"
      "garbage\n"
      "\n"
      "90 28 8:17 / /media/usb rw - vfat /dev/sdb1 rw");
  ASSERT_EQ(mounts.size(), 2u);
  EXPECT_EQ(mounts[0].mountPoint, "/");
  EXPECT_EQ(mounts[1].mountPoint, "/media/usb");
}

// A desktop system as /proc/self/mountinfo shows it, with every kind of mount the drive list
// must leave out or keep.
const char kDesktop[] =
    "22 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n"
    "23 22 0:21 / /proc rw - proc proc rw\n"
    "24 22 0:22 / /sys rw - sysfs sysfs rw\n"
    "25 22 0:6 / /dev rw - devtmpfs udev rw\n"
    "26 25 0:24 / /dev/shm rw - tmpfs tmpfs rw\n"
    "27 25 0:25 / /dev/pts rw - devpts devpts rw\n"
    "28 22 0:26 / /run rw - tmpfs tmpfs rw\n"
    "29 28 0:27 / /run/lock rw - tmpfs tmpfs rw\n"
    "30 24 0:28 / /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n"
    "31 22 8:1 / /boot/efi rw - vfat /dev/sda1 rw\n"
    "32 22 8:3 / /home rw - ext4 /dev/sda3 rw\n"
    "33 28 0:40 / /run/user/1000 rw - tmpfs tmpfs rw\n"
    "34 33 0:41 / /run/user/1000/gvfs rw - fuse.gvfsd-fuse gvfsd-fuse rw\n"
    "35 33 0:42 / /run/user/1000/doc rw - fuse.portal portal rw\n"
    "36 22 7:0 / /snap/core22/1 ro - squashfs /dev/loop0 ro\n"
    "37 22 8:17 / /media/ana/MI\\040USB rw - vfat /dev/sdb1 rw\n"
    "38 22 8:33 / /run/media/ana/DISCO rw - exfat /dev/sdc1 rw\n"
    "39 22 0:50 / /mnt/nas rw - nfs srv:/export rw\n"
    "40 22 0:51 / /mnt/ssh rw - fuse.sshfs ana@srv:/ rw\n"
    "41 22 8:49 / /juegos rw - ext4 /dev/sdd1 rw\n"
    "42 22 8:2 /srv/mapas /mnt/bind rw - ext4 /dev/sda2 rw\n"
    "43 22 0:60 / /var/lib/docker/overlay2/x/merged rw - overlay overlay rw\n"
    "44 22 8:2 /usr /sandbox/usr ro - ext4 /dev/sda2 rw\n"
    "45 22 8:65 / /media/cdrom ro - iso9660 /dev/sr0 ro\n"
    "46 22 8:17 / /media/ana/MI\\040USB rw - vfat /dev/sdb1 rw\n"
    "47 22 8:81 / /var/cache rw - ext4 /dev/sde1 rw\n"
    "48 28 0:61 / /run/media rw - tmpfs tmpfs rw\n";

// One drive-list row: a mountinfo text, the home folder value, and the exact folders the picker
// must offer in order.
struct DriveCase {
  std::string name;
  std::string table;
  std::string home;
  Folders folders;
};

// These rows fix what PickerDriveFolders returns. "/" is always there, even for an empty table.
// Home is added when absolute and not "/", with a trailing separator dropped, and only once if it
// is also a mount. Virtual and system mounts are dropped: proc, tmpfs, cgroup2, squashfs, overlay,
// /boot/efi, /home, /var/cache, and binds whose root is not "/". The repeated USB mount appears
// once, and the list is sorted without regard to case.
const DriveCase kDriveCases[] = {
    {"desktop",
     kDesktop,
     "/home/ana",
     {"/", "/home/ana", "/juegos", "/media/ana/MI USB", "/media/cdrom", "/mnt/nas", "/mnt/ssh",
      "/run/media/ana/DISCO"}},
    {"home with its separator",
     kDesktop,
     "/home/ana/",
     {"/", "/home/ana", "/juegos", "/media/ana/MI USB", "/media/cdrom", "/mnt/nas", "/mnt/ssh",
      "/run/media/ana/DISCO"}},
    {"root's home is no mount", "22 1 8:2 / / rw - ext4 /dev/sda2 rw\n", "/root", {"/", "/root"}},
    {"no home", "22 1 8:2 / / rw - ext4 /dev/sda2 rw\n", "", {"/"}},
    {"relative home is ignored", "22 1 8:2 / / rw - ext4 /dev/sda2 rw\n", "ana", {"/"}},
    {"home that is /", "22 1 8:2 / / rw - ext4 /dev/sda2 rw\n", "/", {"/"}},
    {"home that is a mount is listed once",
     "22 1 8:2 / / rw - ext4 /dev/sda2 rw\n23 22 8:3 / /mnt/home rw - ext4 /dev/sdb1 rw\n",
     "/mnt/home",
     {"/", "/mnt/home"}},
    {"empty table still offers /", "", "/root", {"/", "/root"}},
    {"container",
     "500 400 0:90 / / rw - overlay overlay rw\n"
     "501 500 0:91 / /proc rw - proc proc rw\n"
     "502 500 254:0 /etc/hosts /etc/hosts rw - ext4 /dev/vda rw\n"
     "503 500 0:26 / /mnt/sandboxing/tools ro - tmpfs tools ro\n"
     "504 500 254:0 /data /mnt/data rw - ext4 /dev/vda rw\n",
     "/root",
     {"/", "/root"}},
    {"letter case decides nothing in the order",
     "22 1 8:2 / / rw - ext4 /dev/sda2 rw\n"
     "23 22 8:17 / /mnt/b rw - ext4 /dev/sdb1 rw\n"
     "24 22 8:18 / /mnt/A rw - ext4 /dev/sdc1 rw\n"
     "25 22 8:19 / /media/Z rw - ext4 /dev/sdd1 rw\n",
     "",
     {"/", "/media/Z", "/mnt/A", "/mnt/b"}},
    {"too deep under /media or /run/media",
     "22 1 8:2 / / rw - ext4 /dev/sda2 rw\n"
     "23 22 0:60 / /media/a/b/c rw - nfs s:/x rw\n"
     "24 22 0:61 / /run/media/ana rw - nfs s:/y rw\n",
     "",
     {"/"}},
};

class DriveFolders : public ::testing::TestWithParam<DriveCase> {};

TEST_P(DriveFolders, ComeFromTheTableAlone) {
  const DriveCase& c = GetParam();
  // The folders depend only on the parsed table and the home string, so no real mount is read.
  EXPECT_EQ(tovik::PickerDriveFolders(tovik::ParseMountInfo(c.table), c.home), c.folders);
}

INSTANTIATE_TEST_SUITE_P(Table, DriveFolders, ::testing::ValuesIn(kDriveCases),
                         tovik::test::RowName());

// The answer is the longest mount point equal to the folder or a parent of it at a separator. So
// "/homework" and "/juegos2" fall to "/" rather than "/home" or "/juegos". Mounts the picker
// hides, such as gvfs, still count here.
TEST(MountPointOf, IsTheLongestMountAboveTheFolder) {
  const std::vector<MountEntry> mounts = tovik::ParseMountInfo(kDesktop);
  const struct {
    const char* folder;
    const char* mount;
  } rows[] = {
      {"/", "/"},
      {"/usr/games", "/"},
      {"/home/ana/juegos", "/home"},
      {"/home", "/home"},
      {"/homework", "/"},
      {"/media/ana/MI USB/maps", "/media/ana/MI USB"},
      {"/run/user/1000/gvfs/x", "/run/user/1000/gvfs"},
      {"/juegos2", "/"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(tovik::MountPointOf(mounts, row.folder), row.mount) << row.folder;
  // With no mounts at all, every folder belongs to "/".
  EXPECT_EQ(tovik::MountPointOf({}, "/home/ana"), "/");
}

}  // namespace
