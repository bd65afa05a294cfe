// SPDX-License-Identifier: GPL-3.0-or-later
// Tovik's text files on POSIX systems.
//
// A write normally goes to an unnamed temporary file in the same folder (O_TMPFILE), which is
// given a name only for the moment before it is renamed over the file: the file is always
// either the old one or the new one, and a crash leaves no temporary file behind. Where the
// system offers no unnamed files a named one is made instead, and the temporary files that a
// crashed write left are removed by the next write. Every write holds an exclusive lock on the
// folder (flock) from its read to its rename, so that two Tovik processes never write from
// the same old contents; a write waits only a moment for it. Reads take no lock: every way a
// file is written leaves it readable as the old or the new contents at every moment.
//
// The new file gets the old one's owner, group and mode. Where a rename would change what the
// file is to others, the file is rewritten in place instead, under the same lock:
// - it has more than one name (a hard link): a rename would leave the other names with the
//   old contents;
// - its owner or group cannot be given to a new file (a user writing another's file);
// - its folder does not let a new file in (a writable file in a read-only folder).
// An in-place rewrite first appends a journal behind the old contents: a mark, the new
// contents whole and a closing line with their place, length and checksum. Only then are the
// new contents written over the start of the file and the file cut to their length. A reader
// that finds a complete journal reads the contents it holds; one that finds an unfinished
// journal reads what stands before it. So a kill at any moment leaves the old or the new
// contents, and the next write finishes or drops the journal. The journal holds no line
// break, '=' or '[' and starts with NUL bytes, so that other programs reading the file in the
// meantime see at most one line that is no key.
//
// Symbolic links are followed by the system itself: the file is opened through the link, so
// that the system's own rules for links (links in shared sticky folders) apply to Tovik too.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <random>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "core/common/codepage.h"
#include "core/files/textfile.h"

namespace tovik {
namespace {

namespace fs = std::filesystem;

// Symbolic links followed before giving up, as the system's own limit.
constexpr int kMaxLinks = 40;
// How long a write waits for another Tovik process's write to end: writes take milliseconds,
// and the window that asks must not wait longer than a moment.
constexpr auto kLockWait = std::chrono::milliseconds(250);
// An unlocked writer removes only temporary files older than this.
constexpr auto kStaleAge = std::chrono::seconds(60);

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() { reset(); }
  Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Fd& operator=(Fd&& other) noexcept {
    if (this != &other) {
      reset();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  void reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

Error SystemError(int code, const fs::path& file) {
  return Error::FromErrno(code, PathToUtf8(file));
}

fs::path FolderOf(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// `file` with every symbolic link in its last component followed: the path of the file that
// a write must replace. A link to nothing gives the path where its target would be.
Result<fs::path> FollowLinks(const fs::path& file) {
  fs::path path = file;
  for (int i = 0; i < kMaxLinks; ++i) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
      if (errno == ENOENT) return path;
      return SystemError(errno, file);
    }
    if (!S_ISLNK(info.st_mode)) return path;
    std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
    ssize_t n = 0;
    for (;;) {
      n = ::readlink(path.c_str(), target.data(), target.size());
      if (n < 0) return SystemError(errno, file);
      if (static_cast<std::size_t>(n) < target.size()) break;
      target.resize(target.size() * 2);  // the link changed meanwhile
    }
    target.resize(static_cast<std::size_t>(n));
    const fs::path next(target);
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return SystemError(ELOOP, file);
}

// A lock on a folder, taken for as long as it lives. It is a courtesy between Tovik processes:
// a folder that cannot be opened or locked (a file system without locks) goes unlocked.
class FolderLock {
 public:
  FolderLock(const fs::path& folder, int operation)
      : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (!fd_.valid()) return;
    const auto deadline = std::chrono::steady_clock::now() + kLockWait;
    while (::flock(fd_.get(), operation | LOCK_NB) != 0) {
      if (errno == EINTR) continue;
      if (errno != EWOULDBLOCK) return;
      if (std::chrono::steady_clock::now() >= deadline) {
        busy_ = true;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    locked_ = true;
  }
  bool locked() const { return locked_; }
  bool busy() const { return busy_; }

 private:
  Fd fd_;
  bool locked_ = false;
  bool busy_ = false;
};

bool WriteAllAt(int fd, std::string_view bytes, off_t offset) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        ::pwrite(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool WriteAllAt(int fd, const std::string& bytes) {
  return WriteAllAt(fd, bytes, 0);
}

// Checks what stands at `info`: only a regular file is read.
std::optional<Error> RefuseNonRegular(const struct stat& info, const fs::path& file) {
  if (S_ISDIR(info.st_mode)) return SystemError(EISDIR, file);
  if (!S_ISREG(info.st_mode)) return Error::Of(Fault::NotAFile, PathToUtf8(file));
  return std::nullopt;
}

// The whole contents of the open regular file `fd`, at most kMaxTextFileSize bytes. One read
// asks for a byte more than the file holds, so that a file that has not grown is read in one
// call.
Result<std::string> ReadAll(int fd, const struct stat& info, const fs::path& file) {
  if (static_cast<std::uintmax_t>(info.st_size) > kMaxTextFileSize)
    return Error::Of(Fault::TooLarge, PathToUtf8(file));
  std::string bytes(static_cast<std::size_t>(info.st_size) + 1, '\0');
  std::size_t done = 0;
  for (;;) {
    const ssize_t n =
        ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return SystemError(errno, file);
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
    if (done < bytes.size()) break;  // a short read of a regular file: its end
    if (bytes.size() > kMaxTextFileSize) return Error::Of(Fault::TooLarge, PathToUtf8(file));
    bytes.resize(bytes.size() + 4096);  // it has grown since
  }
  bytes.resize(done);
  return bytes;
}

// Opens `path` without waiting (O_NONBLOCK: a FIFO would wait for a writer) and checks that it
// is a regular file; std::nullopt when there is none. The system follows symbolic links.
// Errors name `file`, the path asked for.
Result<std::optional<std::pair<Fd, struct stat>>> OpenRegular(const fs::path& path, int flags,
                                                              const fs::path& file) {
  Fd fd(::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!fd.valid()) {
    if (errno == ENOENT) return std::optional<std::pair<Fd, struct stat>>();
    return SystemError(errno, file);
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return SystemError(errno, file);
  if (auto refused = RefuseNonRegular(info, file)) return *refused;
  return std::optional<std::pair<Fd, struct stat>>(std::in_place, std::move(fd), info);
}

// The journal of an in-place rewrite (see the top of this file): the mark, blanks up to the
// place of the new contents, the new contents, and the closing line
// "<end mark><place> <length> <checksum>" in fixed-width hexadecimal.
// (Sized by the literal itself: they hold NUL bytes.)
constexpr char kJournalMarkBytes[] = "\0\0\x7Ftovik-journal\0\0";
constexpr char kJournalEndBytes[] = "\0\0\x7Ftovik-journal-end ";
constexpr std::string_view kJournalMark(kJournalMarkBytes, sizeof kJournalMarkBytes - 1);
constexpr std::string_view kJournalEnd(kJournalEndBytes, sizeof kJournalEndBytes - 1);
constexpr std::size_t kHexWidth = 16;
constexpr std::size_t kJournalEndSize = kJournalEnd.size() + 3 * kHexWidth + 2;

std::uint64_t Checksum(std::string_view bytes) {  // FNV-1a
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

void AppendHex(std::string& out, std::uint64_t value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  for (int shift = 60; shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xF];
}

std::optional<std::uint64_t> ParseHex(std::string_view text) {
  std::uint64_t value = 0;
  for (const char c : text) {
    value <<= 4;
    if (c >= '0' && c <= '9')
      value |= static_cast<std::uint64_t>(c - '0');
    else if (c >= 'a' && c <= 'f')
      value |= static_cast<std::uint64_t>(c - 'a' + 10);
    else
      return std::nullopt;
  }
  return value;
}

// What goes behind `oldSize` bytes of a file to journal `bytes`: the new contents stand at or
// past the end of both the old and the new contents, so that neither writing them nor writing
// the new contents at the start of the file touches the other.
std::string Journal(std::size_t oldSize, const std::string& bytes) {
  const std::size_t place = std::max(oldSize + kJournalMark.size(), bytes.size());
  std::string journal(kJournalMark);
  journal.append(place - oldSize - kJournalMark.size(), '\0');
  journal += bytes;
  journal += kJournalEnd;
  AppendHex(journal, place);
  AppendHex(journal, bytes.size());
  AppendHex(journal, Checksum(bytes));
  journal.append(2, '\0');
  return journal;
}

// What the bytes of a file stand for, given a journal that an in-place rewrite may have left.
struct Contents {
  std::string_view bytes;
  bool journal = false;  // a journal was found: the next write rewrites the file
};

Contents WithoutJournal(std::string_view raw) {
  if (raw.size() >= kJournalEndSize) {
    const std::string_view end = raw.substr(raw.size() - kJournalEndSize);
    if (end.substr(0, kJournalEnd.size()) == kJournalEnd) {
      const auto place = ParseHex(end.substr(kJournalEnd.size(), kHexWidth));
      const auto length = ParseHex(end.substr(kJournalEnd.size() + kHexWidth, kHexWidth));
      const auto sum = ParseHex(end.substr(kJournalEnd.size() + 2 * kHexWidth, kHexWidth));
      if (place && length && sum && *place <= raw.size() &&
          *length == raw.size() - kJournalEndSize - *place) {
        const std::string_view bytes = raw.substr(*place, *length);
        if (Checksum(bytes) == *sum) return {bytes, true};
      }
    }
  }
  // An unfinished journal: the contents are what stands before its mark, or before the part
  // of it that was written (at least its first three bytes, see RewriteInPlace). The mark's
  // third byte (DEL) is rare in text, so the search is quick.
  for (std::size_t at = raw.find('\x7F'); at != std::string_view::npos;
       at = raw.find('\x7F', at + 1)) {
    if (at < 2) continue;
    const std::string_view from = raw.substr(at - 2, kJournalMark.size());
    if (kJournalMark.substr(0, from.size()) == from) return {raw.substr(0, at - 2), true};
  }
  return {raw, false};
}

// Temporary files are named "." + the file's name + "." + six letters or digits.
constexpr std::size_t kTempSuffix = 6;

std::string TempPrefix(const fs::path& file) {
  return "." + file.filename().string() + ".";
}

bool IsTempName(std::string_view name, std::string_view prefix) {
  if (name.size() != prefix.size() + kTempSuffix || name.substr(0, prefix.size()) != prefix)
    return false;
  for (const char c : name.substr(prefix.size())) {
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alnum) return false;
  }
  return true;
}

std::string RandomTempName(const fs::path& file) {
  static std::mt19937 random{std::random_device{}() ^ static_cast<unsigned>(::getpid())};
  static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string name = TempPrefix(file);
  for (std::size_t i = 0; i < kTempSuffix; ++i) name += kChars[random() % (sizeof kChars - 1)];
  return name;
}

// Removes the temporary files of `file` that a crashed write left in its folder: with the
// folder locked no write is under way, so every one is stale; without the lock only old ones.
void SweepStaleTemps(const fs::path& folder, const fs::path& file, bool locked) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const std::string prefix = TempPrefix(file);
  const auto now = std::chrono::system_clock::now();
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsTempName(entry->d_name, prefix)) continue;
    struct stat info {};
    if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) continue;
    const auto modified = std::chrono::system_clock::from_time_t(info.st_mtime);
    if (!locked && now - modified < kStaleAge) continue;
    stale.emplace_back(entry->d_name);
  }
  for (const std::string& name : stale) ::unlinkat(::dirfd(dir), name.c_str(), 0);
  ::closedir(dir);
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// What is known of the file being replaced.
struct Existing {
  Fd fd;  // open for reading and writing
  struct stat info {};
};

// Gives the new file the old one's owner, group and mode; false when the system does not
// allow that owner or group.
bool TakeOver(int fd, const Existing* old) {
  if (!old) return ::fchmod(fd, NewFileMode()) == 0;
  if (::fchown(fd, old->info.st_uid, old->info.st_gid) != 0) {
    struct stat mine {};
    if (::fstat(fd, &mine) != 0) return false;
    if (mine.st_uid != old->info.st_uid || mine.st_gid != old->info.st_gid) return false;
  }
  return ::fchmod(fd, old->info.st_mode & 07777) == 0;
}

bool& UnnamedTempFiles() {
  static bool use = true;
  return use;
}

enum class Outcome { Done, Failed, InPlace, Named };

// How a replacement by rename ended, and the system's error number when it did not.
struct Replacement {
  Outcome outcome;
  int code = 0;
};

// Writes `bytes` to a new file in `folder` and renames it over `target`. InPlace: the new file
// could not be made or could not be given the old file's owner; Named: the unnamed file could
// not be given a name (no /proc, say), try again with `allowUnnamed` false. In both cases
// nothing was changed.
Replacement ReplaceByRename(const fs::path& folder, const fs::path& target,
                            const std::string& bytes, const Existing* old, bool allowUnnamed) {
  Fd fd;
  std::string tempPath;
  bool unnamed = false;
#ifdef O_TMPFILE
  if (allowUnnamed) {
    fd = Fd(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    unnamed = fd.valid();
  }
#endif
  if (!unnamed) {
    std::string pattern = (folder / (TempPrefix(target) + "XXXXXX")).string();
    fd = Fd(::mkstemp(pattern.data()));
    if (!fd.valid()) {
      const int code = errno;
      const bool folderClosed = code == EACCES || code == EPERM || code == EROFS;
      return {old && folderClosed ? Outcome::InPlace : Outcome::Failed, code};
    }
    ::fcntl(fd.get(), F_SETFD, FD_CLOEXEC);
    tempPath = pattern;
  }
  auto discard = [&] {
    if (!tempPath.empty()) ::unlink(tempPath.c_str());
  };
  if (!TakeOver(fd.get(), old)) {
    const int code = errno;
    discard();
    return {old ? Outcome::InPlace : Outcome::Failed, code};
  }
  if (!WriteAllAt(fd.get(), bytes) || ::fsync(fd.get()) != 0) {
    const int code = errno;
    discard();
    return {Outcome::Failed, code};
  }
  if (unnamed) {
    // The unnamed file gets a name only now, for the rename.
    const std::string procPath = "/proc/self/fd/" + std::to_string(fd.get());
    for (int attempt = 0; attempt < 100 && tempPath.empty(); ++attempt) {
      const std::string candidate = (folder / RandomTempName(target)).string();
      if (::linkat(fd.get(), "", AT_FDCWD, candidate.c_str(), AT_EMPTY_PATH) == 0 ||
          ::linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) ==
              0) {
        tempPath = candidate;
      } else if (errno != EEXIST) {
        break;
      }
    }
    if (tempPath.empty()) return {Outcome::Named};
  }
  fd.reset();
  if (::rename(tempPath.c_str(), target.c_str()) != 0) {
    const int code = errno;
    discard();
    // A folder that lets no file be replaced (sticky, or closed since): rewrite in place.
    return {old && (code == EACCES || code == EPERM) ? Outcome::InPlace : Outcome::Failed, code};
  }
  return {Outcome::Done};
}

// Rewrites the file in place through its journal: the old contents stay readable until the
// journal is whole, the journal's contents until the file is cut to the new length. The two
// NUL bytes that open the journal are not written: the write of the rest starts two bytes past
// the end, and the system fills the gap with NUL bytes. So however early the write is stopped,
// whatever it left starts with the whole opening "\0\0\x7F" and is known for a journal.
Result<void> RewriteInPlace(const Existing& old, std::size_t oldSize, const fs::path& file,
                            const std::string& bytes) {
  const int fd = old.fd.get();
  const std::string journal = Journal(oldSize, bytes);
  if (!WriteAllAt(fd, std::string_view(journal).substr(2), static_cast<off_t>(oldSize + 2)) ||
      ::fdatasync(fd) != 0) {
    const int code = errno;
    (void)!::ftruncate(fd, static_cast<off_t>(oldSize));  // the old contents, as they were
    return SystemError(code, file);
  }
  if (!WriteAllAt(fd, bytes) || ::fdatasync(fd) != 0 ||
      ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 || ::fsync(fd) != 0)
    return SystemError(errno, file);  // the journal stays for readers and the next write
  return {};
}

// The file that a write to `file` replaces. The system opens it first, following its links by
// its own rules (a link that it refuses to follow is refused here too); only then is the
// link's target looked up, to put the new file beside it.
Result<fs::path> WriteTarget(const fs::path& file) {
#ifdef O_PATH
  const int flags = O_PATH | O_CLOEXEC;
#else
  const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
#endif
  const Fd opened(::open(file.c_str(), flags));
  if (!opened.valid() && errno != ENOENT) return SystemError(errno, file);
  struct stat info {};
  if (::lstat(file.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return file;
  return FollowLinks(file);  // a link that the system follows, or one to nothing yet
}

}  // namespace

Result<void> UpdateFile(const fs::path& file, const FileChange& change) {
  const Result<fs::path> resolved = WriteTarget(file);
  if (!resolved) return resolved.error();
  const fs::path& target = *resolved;
  const fs::path folder = FolderOf(target);

  const FolderLock lock(folder, LOCK_EX);
  if (lock.busy()) return SystemError(EBUSY, file);

  auto opened = OpenRegular(target, O_RDWR, file);
  if (!opened) return opened.error();  // what stands in the way of the write
  std::optional<Existing> old;
  if (auto& found = opened.value()) {
    old.emplace();
    old->fd = std::move(found->first);
    old->info = found->second;
    // A file without any write permission is read-only even to the administrator, as a
    // read-only file is on Windows.
    if ((old->info.st_mode & 0222) == 0) return SystemError(EACCES, file);
  }
  SweepStaleTemps(folder, target, lock.locked());

  std::string raw;
  Contents contents;
  if (old) {
    Result<std::string> read = ReadAll(old->fd.get(), old->info, file);
    if (!read) return read.error();
    raw = std::move(read).value();
    contents = WithoutJournal(raw);
  }
  std::optional<std::string> before;
  if (old) before = std::string(contents.bytes);
  Result<std::optional<std::string>> after = change(before);
  if (!after) return after.error();
  std::optional<std::string> bytes = std::move(after).value();
  if (!bytes) {
    if (!contents.journal) return {};
    bytes = std::move(before);  // a journal left by a killed write: finish it
  }

  const bool linked = old && old->info.st_nlink > 1;
  if (!linked) {
    const Existing* existing = old ? &*old : nullptr;
    Replacement replaced = ReplaceByRename(folder, target, *bytes, existing, UnnamedTempFiles());
    if (replaced.outcome == Outcome::Named)
      replaced = ReplaceByRename(folder, target, *bytes, existing, false);
    switch (replaced.outcome) {
      case Outcome::Done:
        return {};
      case Outcome::Failed:
      case Outcome::Named:
        return SystemError(replaced.code, file);
      case Outcome::InPlace:
        break;
    }
  }
  return RewriteInPlace(*old, raw.size(), file, *bytes);
}

Result<std::optional<std::string>> ReadWholeFile(const fs::path& file) {
  // A file rewritten in place while it is read may come out shorter or longer than it was
  // when it was opened: it is read again.
  for (int attempt = 0;; ++attempt) {
    const auto opened = OpenRegular(file, O_RDONLY, file);
    if (!opened) return opened.error();
    const auto& found = opened.value();
    if (!found) return std::optional<std::string>();
    Result<std::string> bytes = ReadAll(found->first.get(), found->second, file);
    if (!bytes) return bytes.error();
    std::string& raw = bytes.value();
    if (raw.size() != static_cast<std::size_t>(found->second.st_size) && attempt < 3) continue;
    const Contents contents = WithoutJournal(raw);
    if (!contents.journal) return std::optional<std::string>(std::move(raw));
    return std::optional<std::string>(std::string(contents.bytes));
  }
}

void UseUnnamedTempFiles(bool use) {
  UnnamedTempFiles() = use;
}

Result<void> ReplaceFileContents(const fs::path& file, const std::string& bytes) {
  return UpdateFile(file, [&bytes](const std::optional<std::string>&) {
    return Result<std::optional<std::string>>(std::optional<std::string>(bytes));
  });
}

}  // namespace tovik
