// SPDX-License-Identifier: GPL-3.0-or-later
// What reads and writes of tovik.ini do to the file system on POSIX systems: links, owners and
// modes, folders that let no file in, files that are no files or too large, crashes in the
// middle of a write and two Tovik processes writing at once.
#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "core/files/textfile.h"
#include "core/settings/settings.h"
#include "tests/core/support/files.h"
#include "tests/core/support/users_posix.h"
#include "tests/support/row_name.h"

namespace {

namespace fs = std::filesystem;
using tovik::Fault;

using tovik::test::ReadBytes;
constexpr auto Put = tovik::test::WriteBytes;

std::string Why(const tovik::Result<void>& result) {
  return result ? std::string() : result.error().system.message();
}

struct stat StatOf(const fs::path& file) {
  struct stat info {};
  EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
  return info;
}

// Sets or clears the immutable mark of a folder: nobody, the administrator included, may add
// or rename entries in it. The tests run as root here, and root ignores a folder's mode.
bool SetImmutable(const fs::path& folder, bool on) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (ok) {
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return ok;
}

// Temporary files of a write to `name` in `folder`.
std::size_t Leftovers(const fs::path& folder, const std::string& name = "tovik.ini") {
  std::size_t n = 0;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().rfind("." + name + ".", 0) == 0) ++n;
  return n;
}

class SettingsFiles : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = MakeFolder(fs::temp_directory_path()); }
  void TearDown() override {
    SetImmutable(dir_, false);
    fs::permissions(dir_, fs::perms::owner_all);
    fs::remove_all(dir_);
  }

  static fs::path MakeFolder(const fs::path& base) {
    return tovik::test::ScratchFolder("tovik-files-" + std::to_string(::getpid()) + "-", base);
  }

  fs::path ini() const { return dir_ / "tovik.ini"; }
  fs::path dir_;
};

constexpr const char* kBefore = "[A]\r\nk=1\r\nlast=end\r\n";
constexpr const char* kAfter = "[A]\r\nk=2\r\nlast=end\r\n";

// One shape of file system: `setup` makes it (returns false where it cannot be made, e.g. as
// a user who may not give files away), WritePPS("A", "k", "2") runs on ini(), `check` looks
// at what became of it.
struct FilesCase {
  const char* name;
  std::function<bool(const fs::path& dir, const fs::path& ini)> setup;
  std::optional<std::errc> refusedWith;  // the system's reason, or
  std::optional<Fault> refusedAs;        // Tovik's own
  std::function<void(const fs::path& dir, const fs::path& ini)> check;
};

const FilesCase kFilesCases[] = {
    {"read-only file is refused with its reason",
     [](const fs::path&, const fs::path& ini) {
       Put(ini, kBefore);
       fs::permissions(ini, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       return true;
     },
     std::errc::permission_denied, std::nullopt,
     [](const fs::path&, const fs::path& ini) {
       EXPECT_EQ(ReadBytes(ini), kBefore);
       EXPECT_EQ(StatOf(ini).st_mode & 07777, 0444u);
     }},
    {"symbolic link is followed and stays a link",
     [](const fs::path& dir, const fs::path& ini) {
       fs::create_directories(dir / "real");
       Put(dir / "real" / "t.ini", kBefore);
       fs::create_symlink(dir / "real" / "t.ini", ini);
       return true;
     },
     std::nullopt, std::nullopt,
     [](const fs::path& dir, const fs::path& ini) {
       EXPECT_TRUE(fs::is_symlink(ini));
       EXPECT_EQ(ReadBytes(dir / "real" / "t.ini"), kAfter);
       EXPECT_EQ(Leftovers(dir / "real", "t.ini"), 0u);
     }},
    {"chain of relative links is followed to its end",
     [](const fs::path& dir, const fs::path& ini) {
       fs::create_directories(dir / "sub");
       Put(dir / "sub" / "b.ini", kBefore);
       fs::create_symlink("a.ini", ini);
       fs::create_symlink("sub/b.ini", dir / "a.ini");
       return true;
     },
     std::nullopt, std::nullopt,
     [](const fs::path& dir, const fs::path& ini) {
       EXPECT_TRUE(fs::is_symlink(ini));
       EXPECT_TRUE(fs::is_symlink(dir / "a.ini"));
       EXPECT_EQ(ReadBytes(dir / "sub" / "b.ini"), kAfter);
     }},
    {"link to nothing makes its target",
     [](const fs::path&, const fs::path& ini) {
       fs::create_symlink("made.ini", ini);
       return true;
     },
     std::nullopt, std::nullopt,
     [](const fs::path& dir, const fs::path& ini) {
       EXPECT_TRUE(fs::is_symlink(ini));
       EXPECT_EQ(ReadBytes(dir / "made.ini"), "[A]\r\nk=2\r\n");
     }},
    {"loop of links is refused",
     [](const fs::path& dir, const fs::path& ini) {
       fs::create_symlink("x.ini", ini);
       fs::create_symlink("tovik.ini", dir / "x.ini");
       return true;
     },
     std::errc::too_many_symbolic_link_levels, std::nullopt,
     [](const fs::path& dir, const fs::path& ini) {
       EXPECT_TRUE(fs::is_symlink(ini));
       EXPECT_TRUE(fs::is_symlink(dir / "x.ini"));
     }},
    {"hard-linked file is rewritten in place, both names see the value",
     [](const fs::path& dir, const fs::path& ini) {
       Put(ini, kBefore);
       fs::create_hard_link(ini, dir / "other.ini");
       return true;
     },
     std::nullopt, std::nullopt,
     [](const fs::path& dir, const fs::path& ini) {
       EXPECT_EQ(ReadBytes(dir / "other.ini"), kAfter);
       EXPECT_EQ(StatOf(ini).st_ino, StatOf(dir / "other.ini").st_ino);
       EXPECT_EQ(StatOf(ini).st_nlink, 2u);
     }},
    {"owner group and mode of another user's file are kept",
     [](const fs::path&, const fs::path& ini) {
       if (::geteuid() != 0) return false;  // only the administrator gives files away
       Put(ini, kBefore);
       if (::chown(ini.c_str(), 65534, 65534) != 0) return false;
       fs::permissions(ini, fs::perms::owner_read | fs::perms::owner_write);
       return true;
     },
     std::nullopt, std::nullopt,
     [](const fs::path&, const fs::path& ini) {
       const struct stat info = StatOf(ini);
       EXPECT_EQ(info.st_uid, 65534u);
       EXPECT_EQ(info.st_gid, 65534u);
       EXPECT_EQ(info.st_mode & 07777, 0600u);
     }},
    {"mode of the file is kept",
     [](const fs::path&, const fs::path& ini) {
       Put(ini, kBefore);
       fs::permissions(ini, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
       return true;
     },
     std::nullopt, std::nullopt,
     [](const fs::path&, const fs::path& ini) { EXPECT_EQ(StatOf(ini).st_mode & 07777, 0640u); }},
    {"new file gets the usual mode", [](const fs::path&, const fs::path&) { return true; },
     std::nullopt, std::nullopt,
     [](const fs::path&, const fs::path& ini) {
       const mode_t mask = ::umask(0);
       ::umask(mask);
       EXPECT_EQ(StatOf(ini).st_mode & 07777, 0666u & ~mask);
       EXPECT_EQ(ReadBytes(ini), "[A]\r\nk=2\r\n");
     }},
    {"writable file in a read-only folder is rewritten in place",
     [](const fs::path& dir, const fs::path& ini) {
       Put(ini, kBefore);
       fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
       return ::geteuid() != 0 || SetImmutable(dir, true);
     },
     std::nullopt, std::nullopt,
     [](const fs::path& dir, const fs::path& ini) {
       EXPECT_EQ(ReadBytes(ini), kAfter);
       EXPECT_EQ(Leftovers(dir), 0u);
     }},
    {"new file in a read-only folder is refused",
     [](const fs::path& dir, const fs::path&) {
       fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
       return ::geteuid() != 0 || SetImmutable(dir, true);
     },
     std::nullopt, std::nullopt,  // EACCES for a user, EPERM for the administrator (see check)
     [](const fs::path&, const fs::path& ini) { EXPECT_FALSE(fs::exists(ini)); }},
    {"FIFO is refused at once",
     [](const fs::path&, const fs::path& ini) { return ::mkfifo(ini.c_str(), 0644) == 0; },
     std::nullopt, Fault::NotAFile,
     [](const fs::path&, const fs::path& ini) { EXPECT_TRUE(fs::is_fifo(ini)); }},
    {"device is refused",
     [](const fs::path&, const fs::path& ini) {
       fs::create_symlink("/dev/zero", ini);
       return true;
     },
     std::nullopt, Fault::NotAFile,
     [](const fs::path&, const fs::path& ini) { EXPECT_TRUE(fs::is_symlink(ini)); }},
    {"sparse file of a terabyte is refused",
     [](const fs::path&, const fs::path& ini) {
       Put(ini, kBefore);
       return ::truncate(ini.c_str(), off_t{1} << 40) == 0;
     },
     std::nullopt, Fault::TooLarge,
     [](const fs::path&, const fs::path& ini) {
       EXPECT_EQ(fs::file_size(ini), std::uintmax_t{1} << 40);
     }},
    {"file one byte past 64 MiB is refused",
     [](const fs::path&, const fs::path& ini) {
       Put(ini, kBefore);
       return ::truncate(ini.c_str(), static_cast<off_t>(tovik::kMaxTextFileSize + 1)) == 0;
     },
     std::nullopt, Fault::TooLarge,
     [](const fs::path&, const fs::path& ini) {
       EXPECT_EQ(fs::file_size(ini), tovik::kMaxTextFileSize + 1);
     }},
    {"stale temporary files of Tovik's are removed, others kept",
     [](const fs::path& dir, const fs::path& ini) {
       Put(ini, kBefore);
       for (const char* name : {".tovik.ini.Ab12Cd", ".tovik.ini.zzzzzz", ".tovik.ini.keep",
                                ".tovik.ini.Ab12C!", ".other.ini.Ab12Cd", "tovik.ini.Ab12Cd"})
         Put(dir / name, "half a file");
       return true;
     },
     std::nullopt, std::nullopt,
     [](const fs::path& dir, const fs::path& ini) {
       EXPECT_EQ(ReadBytes(ini), kAfter);
       EXPECT_FALSE(fs::exists(dir / ".tovik.ini.Ab12Cd"));
       EXPECT_FALSE(fs::exists(dir / ".tovik.ini.zzzzzz"));
       for (const char* kept :
            {".tovik.ini.keep", ".tovik.ini.Ab12C!", ".other.ini.Ab12Cd", "tovik.ini.Ab12Cd"})
         EXPECT_TRUE(fs::exists(dir / kept)) << kept;
     }},
};

class SettingsFilesTable : public SettingsFiles, public ::testing::WithParamInterface<FilesCase> {};

TEST_P(SettingsFilesTable, WriteLeavesTheFileSystemRight) {
  const FilesCase& c = GetParam();
  if (!c.setup(dir_, ini()))
    GTEST_SKIP() << "cannot be set up here"
                 << (::geteuid() != 0 ? ": needs the administrator" : "");
  std::error_code ec;
  const bool readable = fs::is_regular_file(ini(), ec) && fs::file_size(ini(), ec) < 1000 &&
                        ReadBytes(ini()) == kBefore;
  ::alarm(10);  // a read or write that waits (on a FIFO) ends the test
  const tovik::Result<void> written = WritePPS("A", "k", "2", ini());
  const std::string read = GetPPS("A", "k", "error", 100, ini());
  ::alarm(0);
  const bool refused =
      c.refusedWith || c.refusedAs || std::string(c.name).find("refused") != std::string::npos;
  if (!refused) {
    EXPECT_TRUE(written) << Why(written);
    EXPECT_EQ(read, "2");
  } else {
    ASSERT_FALSE(written);
    EXPECT_EQ(read, readable ? "1" : "error");
    if (c.refusedWith) {
      EXPECT_EQ(written.error().fault, Fault::System);
      EXPECT_EQ(written.error().system, *c.refusedWith) << written.error().system.message();
    } else if (c.refusedAs) {
      EXPECT_EQ(written.error().fault, *c.refusedAs);
    } else {
      EXPECT_TRUE(written.error().system == std::errc::permission_denied ||
                  written.error().system == std::errc::operation_not_permitted)
          << written.error().system.message();
    }
    EXPECT_EQ(written.error().subject, ini().string());
  }
  c.check(dir_, ini());
  EXPECT_EQ(Leftovers(dir_), std::string(c.name).find("temporary") == std::string::npos ? 0u : 2u);
}

INSTANTIATE_TEST_SUITE_P(Rows, SettingsFilesTable, ::testing::ValuesIn(kFilesCases),
                         tovik::test::RowName());

// A user who may write another user's file (through its group) but may not give a new file
// that owner: the file is rewritten in place and stays the other user's.
TEST_F(SettingsFiles, FileOfAnotherUserWrittenThroughItsGroupKeepsItsOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs two users: run as the administrator";
  if (!tovik::test::ReachableByOtherUsers(dir_))
    GTEST_SKIP() << "another user cannot reach " << dir_ << " (a private temporary folder)";
  Put(ini(), kBefore);
  ASSERT_EQ(::chown(ini().c_str(), 0, 65534), 0);
  fs::permissions(ini(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                             fs::perms::group_write);
  fs::permissions(dir_, fs::perms::all);  // the user may add files to the folder
  const ino_t inode = StatOf(ini()).st_ino;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The user nobody, a member of the group nogroup only.
    const gid_t groups[] = {65534};
    if (::setgroups(1, groups) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    ::_exit(WritePPS("A", "k", "2", ini()) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "1: the write failed, 2: could not become another user";
  EXPECT_EQ(ReadBytes(ini()), kAfter);
  const struct stat info = StatOf(ini());
  EXPECT_EQ(info.st_ino, inode) << "rewritten in place";
  EXPECT_EQ(info.st_uid, 0u);
  EXPECT_EQ(info.st_gid, 65534u);
  EXPECT_EQ(info.st_mode & 07777, 0660u);
  EXPECT_EQ(Leftovers(dir_), 0u);
}

// Reads give the real reason: what ReadWholeFile reports for each kind of path.
TEST_F(SettingsFiles, ReadsReportTheRealReason) {
  EXPECT_FALSE(tovik::ReadWholeFile(ini()).value().has_value()) << "no file is no error";
  Put(ini(), kBefore);
  EXPECT_EQ(tovik::ReadWholeFile(ini()).value(), std::optional<std::string>(kBefore));

  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0644), 0);
  fs::create_directories(dir_ / "folder");
  Put(dir_ / "big", "");
  fs::resize_file(dir_ / "big", tovik::kMaxTextFileSize + 1);
  fs::create_symlink("big", dir_ / "link-to-big");
  const struct {
    const char* name;
    Fault fault;
    std::optional<std::errc> system;
  } rows[] = {
      {"fifo", Fault::NotAFile, std::nullopt},
      {"folder", Fault::System, std::errc::is_a_directory},
      {"big", Fault::TooLarge, std::nullopt},
      {"link-to-big", Fault::TooLarge, std::nullopt},
      {"tovik.ini/below-a-file", Fault::System, std::errc::not_a_directory},
  };
  ::alarm(10);
  for (const auto& row : rows) {
    const auto read = tovik::ReadWholeFile(dir_ / row.name);
    ASSERT_FALSE(read) << row.name;
    EXPECT_EQ(read.error().fault, row.fault) << row.name;
    if (row.system) {
      EXPECT_EQ(read.error().system, *row.system) << row.name;
    }
    EXPECT_EQ(GetPPS("A", "k", "error", 100, dir_ / row.name), "error") << row.name;
  }
  ::alarm(0);
}

// A folder in memory where there is one: the loops below write thousands of times, and the
// disk's flushes would make them slow without changing what they show.
fs::path FastFolder() {
  std::error_code ec;
  if (fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
  return fs::temp_directory_path();
}

// The ways a write can take: a new file renamed over the old one (unnamed or named temporary
// file), or the old file rewritten in place (here because it has a second name).
enum class Route { Unnamed, Named, InPlace };

// A child process killed at a random moment of a write leaves the old file or the new one,
// whole, on every route, and no temporary file survives the next write. Until the kill the
// parent reads the file as another Tovik would, without a lock: it too sees only whole files.
class KillsMidWrite : public SettingsFiles, public ::testing::WithParamInterface<Route> {};

TEST_P(KillsMidWrite, LeaveAWholeFileAndNoTemporaryFile) {
  const Route route = GetParam();
  const bool unnamed = route != Route::Named;
  const fs::path dir = MakeFolder(FastFolder());
  const fs::path file = dir / "tovik.ini";
  const fs::path otherName = dir / "other-name.ini";
  // Large enough that a write takes a while: the kills land inside writes.
  const std::string pad(200000, 'p');
  Put(file, "[A]\r\nk=start\r\npad=" + pad + "\r\n[B]\r\nlast=end\r\n");
  if (route == Route::InPlace) fs::create_hard_link(file, otherName);
  const ino_t inode = StatOf(file).st_ino;
  const std::set<std::string> possible = {"start", "v0", "v1", "v2", "v3"};
  std::mt19937 random(20261213);
  constexpr int kKills = 200;
  std::size_t leftoversAfterKill = 0;
  std::size_t killsLeavingOne = 0;
  std::size_t readsMeanwhile = 0;
  std::size_t killsMidRewrite = 0;  // kills that left a rewrite in place unfinished
  // The file as a reader gets it is one that a write made whole: its own value of k and
  // length of pad, and nothing behind the last line.
  auto isWhole = [&](const std::string& text) {
    const std::string head = "[A]\r\nk=";
    const std::string tail = "\r\n[B]\r\nlast=end\r\n";
    if (text.rfind(head, 0) != 0 || text.size() < head.size() + tail.size() ||
        text.substr(text.size() - tail.size()) != tail)
      return false;
    const std::string middle = text.substr(head.size(), text.size() - head.size() - tail.size());
    const std::size_t lineEnd = middle.find("\r\npad=");
    if (lineEnd == std::string::npos || possible.count(middle.substr(0, lineEnd)) == 0)
      return false;
    const std::string padValue = middle.substr(lineEnd + 6);
    return padValue.size() <= pad.size() && (pad.size() - padValue.size()) % 1000 == 0 &&
           !padValue.empty() && padValue.find_first_not_of(padValue[0]) == std::string::npos;
  };
  auto expectWhole = [&](const fs::path& path, int kill) {
    const auto read = tovik::ReadWholeFile(path);
    ASSERT_TRUE(read && read.value()) << "kill " << kill;
    ASSERT_TRUE(isWhole(*read.value()))
        << "kill " << kill << ": " << read.value()->size() << " bytes";
    ASSERT_EQ(GetPPS("B", "last", "error", 100, path), "end") << "kill " << kill;
  };
  for (int kill = 0; kill < kKills; ++kill) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      tovik::UseUnnamedTempFiles(unnamed);
      // The writer is killed at a random moment: whether one write fails (a lock still held by
      // the parent's read) does not matter, only what the file holds afterwards.
      for (unsigned i = 0;; ++i) {
        (void)WritePPS("A", "k", "v" + std::to_string(i % 4), file);
        // Every byte of the pad changes: a file half old and half new shows.
        (void)WritePPS("A", "pad",
                       std::string(pad.size() - (i % 7) * 1000, static_cast<char>('a' + i % 7)),
                       file);
      }
    }
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::microseconds(500 + random() % 4000);
    do {
      expectWhole(file, kill);
      ++readsMeanwhile;
    } while (std::chrono::steady_clock::now() < until);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::size_t left = Leftovers(dir);
    leftoversAfterKill += left;
    if (left > 0) ++killsLeavingOne;
    if (ReadBytes(file).find('\x7F') != std::string::npos) ++killsMidRewrite;
    expectWhole(file, kill);
    if (route == Route::InPlace) {
      expectWhole(otherName, kill);
      ASSERT_EQ(StatOf(file).st_ino, inode);
    }
  }
  tovik::UseUnnamedTempFiles(unnamed);
  ASSERT_TRUE(WritePPS("A", "k", "done", file));
  tovik::UseUnnamedTempFiles(true);
  std::cout << kKills << " kills mid-write: " << leftoversAfterKill
            << " temporary files seen right after " << killsLeavingOne << " of the kills, "
            << Leftovers(dir) << " left after the next write; " << killsMidRewrite
            << " kills in the middle of a rewrite in place; " << readsMeanwhile
            << " reads while writing" << std::endl;
  EXPECT_EQ(Leftovers(dir), 0u);
  const std::string after = ReadBytes(file);
  EXPECT_EQ(after.find('\x7F'), std::string::npos) << "the next write leaves no journal";
  EXPECT_EQ(after.substr(after.size() - 10), "last=end\r\n");
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Routes, KillsMidWrite,
                         ::testing::Values(Route::Unnamed, Route::Named, Route::InPlace),
                         [](const auto& row) {
                           switch (row.param) {
                             case Route::Unnamed:
                               return "Unnamed";
                             case Route::Named:
                               return "Named";
                             case Route::InPlace:
                               break;
                           }
                           return "InPlace";
                         });

// A write stopped at every byte it writes, on every route: the system ends a process whose
// write reaches the file-size limit it was given (RLIMIT_FSIZE) right there, as a kill would.
// The file reads as the old one or the new one, whole, and the next write leaves it clean.
TEST_F(SettingsFiles, WriteStoppedAtEveryByteLeavesAWholeFile) {
  // In memory where it can be: a write is made for every byte, and the disk's flushes would
  // only make that slow.
  const fs::path dir = MakeFolder(FastFolder());
  const fs::path file = dir / "tovik.ini";
  const std::string before =
      "[A]\r\nk=old\r\nx=" + std::string(40, 'o') + "\r\n[B]\r\nlast=end\r\n";
  const std::string after = "[A]\r\nk=new\r\nx=" + std::string(40, 'o') + "\r\n[B]\r\nlast=end\r\n";
  const std::string longer = "[A]\r\nk=" + std::string(50, 'n') + "\r\nx=" + std::string(40, 'o') +
                             "\r\n[B]\r\nlast=end\r\n";
  const std::string shorter = "[A]\r\nk=\r\nx=" + std::string(40, 'o') + "\r\n[B]\r\nlast=end\r\n";
  const struct {
    const char* route;
    Route how;
    std::string newValue;
    std::string expected;
  } rows[] = {
      {"renamed, same length", Route::Unnamed, "new", after},
      {"renamed from a named file, longer", Route::Named, std::string(50, 'n'), longer},
      {"in place, same length", Route::InPlace, "new", after},
      {"in place, longer", Route::InPlace, std::string(50, 'n'), longer},
      {"in place, shorter", Route::InPlace, "", shorter},
  };
  for (const auto& row : rows) {
    std::size_t stopped = 0;
    bool written = false;  // from this limit on, the write has room to finish
    for (rlim_t limit = 0; !written; ++limit) {
      SCOPED_TRACE(std::string(row.route) + ", stopped at byte " + std::to_string(limit));
      fs::remove(file);
      fs::remove(dir / "other-name.ini");
      Put(file, before);
      if (row.how == Route::InPlace) fs::create_hard_link(file, dir / "other-name.ini");
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        tovik::UseUnnamedTempFiles(row.how != Route::Named);
        ::signal(SIGXFSZ, SIG_DFL);
        const struct rlimit size { limit, limit };
        ::setrlimit(RLIMIT_FSIZE, &size);
        ::_exit(WritePPS("A", "k", row.newValue, file) ? 0 : 1);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      if (WIFSIGNALED(status)) {
        ++stopped;
      } else {
        ASSERT_TRUE(WIFEXITED(status));
      }
      const auto read = tovik::ReadWholeFile(file);
      ASSERT_TRUE(read && read.value());
      const std::string& text = *read.value();
      ASSERT_TRUE(text == before || text == row.expected) << text;
      written = !WIFSIGNALED(status) && WEXITSTATUS(status) == 0;
      if (written) {
        ASSERT_EQ(text, row.expected) << "a write that succeeded";
      }
      // The next write starts from what the reader saw and leaves no trace of the stopped one.
      ASSERT_TRUE(WritePPS("B", "last", "fin", file));
      std::string next = text;
      next.replace(next.rfind("end"), 3, "fin");
      ASSERT_EQ(ReadBytes(file), next);
      ASSERT_EQ(Leftovers(dir), 0u);
      if (row.how == Route::InPlace) {
        ASSERT_EQ(ReadBytes(dir / "other-name.ini"), next);
      }
    }
    EXPECT_GE(stopped, row.expected.size()) << row.route << ": the limit stopped the writes";
  }
  fs::remove_all(dir);
}

// The system's rule for links in shared sticky folders (fs.protected_symlinks) holds for
// Tovik's writes too: the administrator does not write through another user's link there, to a
// file or to where a file would be made, and does follow a link of its own.
TEST_F(SettingsFiles, LinksAreFollowedByTheSystemsRules) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the administrator and another user";
  std::ifstream rule("/proc/sys/fs/protected_symlinks");
  int protectedLinks = 0;
  if (!(rule >> protectedLinks) || protectedLinks != 1)
    GTEST_SKIP() << "the system does not protect links in shared folders";
  const fs::path shared = dir_ / "shared";
  fs::create_directories(shared);
  fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
  const fs::path link = shared / "tovik.ini";
  const fs::path target = dir_ / "target.ini";
  for (const bool targetExists : {true, false}) {
    SCOPED_TRACE(targetExists ? "link to a file" : "link to nothing");
    fs::remove(link);
    fs::remove(target);
    if (targetExists) Put(target, kBefore);
    fs::create_symlink(target, link);
    ASSERT_EQ(::lchown(link.c_str(), 65534, 65534), 0);
    const tovik::Result<void> refused = WritePPS("A", "k", "2", link);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().system, std::errc::permission_denied);
    EXPECT_EQ(fs::exists(target), targetExists);
    if (targetExists) {
      EXPECT_EQ(ReadBytes(target), kBefore);
    }

    ASSERT_EQ(::lchown(link.c_str(), 0, 0), 0);
    ASSERT_TRUE(WritePPS("A", "k", "2", link)) << Why(WritePPS("A", "k", "2", link));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(GetPPS("A", "k", "error", 100, target), "2");
  }
  EXPECT_EQ(Leftovers(shared), 0u);
  EXPECT_EQ(Leftovers(dir_, "target.ini"), 0u);
}

// Two processes writing different keys of the same file at the same time: every write of
// each is in the file at the end.
TEST_F(SettingsFiles, TwoProcessesLoseNoWrites) {
  const fs::path dir = MakeFolder(FastFolder());
  const fs::path file = dir / "tovik.ini";
  Put(file, "[MISC]\r\nfirstuse=yes\r\n");
  constexpr int kWrites = 250;
  pid_t children[2];
  for (int who = 0; who < 2; ++who) {
    children[who] = ::fork();
    ASSERT_GE(children[who], 0);
    if (children[who] == 0) {
      int failed = 0;
      for (int i = 0; i < kWrites; ++i)
        if (!WritePPS(who ? "GAMEDIR" : "MISC", "key" + std::to_string(i), std::to_string(who),
                      file))
          ++failed;
      ::_exit(failed == 0 ? 0 : 1);
    }
  }
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "every write succeeded";
  }
  int lost = 0;
  for (int i = 0; i < kWrites; ++i) {
    lost += GetPPS("MISC", "key" + std::to_string(i), "error", 100, file) != "0";
    lost += GetPPS("GAMEDIR", "key" + std::to_string(i), "error", 100, file) != "1";
  }
  EXPECT_EQ(lost, 0) << "of " << 2 * kWrites << " writes";
  EXPECT_EQ(GetPPS("MISC", "firstuse", "error", 100, file), "yes");
  EXPECT_EQ(Leftovers(dir), 0u);
  fs::remove_all(dir);
}

}  // namespace
