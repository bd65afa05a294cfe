// Tovik's text files on POSIX systems.
//
// A write normally goes to an unnamed temporary file in the same folder (O_TMPFILE), which is
// given a name only for the moment before it is renamed over the file: the file is always
// either the old one or the new one, and a crash leaves no temporary file behind. Where the
// system offers no unnamed files a named one is made instead, and the temporary files that a
// crashed write left are removed by the next write. Every write holds an exclusive lock on the
// folder (flock) from its read to its rename, so that two Tovik processes never write from
// the same old contents; reads take a shared lock and so never see a write in progress.
//
// The new file gets the old one's owner, group and mode. Where a rename would change what the
// file is to others, the file is rewritten in place instead, under the same lock:
// - it has more than one name (a hard link): a rename would leave the other names with the
//   old contents;
// - its owner or group cannot be given to a new file (a user writing another's file);
// - its folder does not let a new file in (a writable file in a read-only folder).
// An in-place rewrite is one write of the whole contents followed by the new length; readers
// that hold the shared lock never see it half done.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "core/settings/codepage.h"
#include "core/settings/textfile.h"

namespace tovik {
namespace {

namespace fs = std::filesystem;

// Symbolic links followed before giving up, as the system's own limit.
constexpr int kMaxLinks = 40;
// How long a read or write waits for another Tovik process's write to end.
constexpr auto kLockWait = std::chrono::seconds(2);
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

bool WriteAllAt(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Checks what stands at `info` before it is opened: only a regular file is read.
std::optional<Error> RefuseNonRegular(const struct stat& info, const fs::path& file) {
  if (S_ISDIR(info.st_mode)) return SystemError(EISDIR, file);
  if (!S_ISREG(info.st_mode)) return Error::Of(Fault::NotAFile, PathToUtf8(file));
  return std::nullopt;
}

// The whole contents of the open regular file `fd`, at most kMaxTextFileSize bytes.
Result<std::string> ReadAll(int fd, const struct stat& info, const fs::path& file) {
  if (static_cast<std::uintmax_t>(info.st_size) > kMaxTextFileSize)
    return Error::Of(Fault::TooLarge, PathToUtf8(file));
  std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t done = 0;
  for (;;) {
    if (done == bytes.size()) {  // the file may have grown since
      if (bytes.size() > kMaxTextFileSize) return Error::Of(Fault::TooLarge, PathToUtf8(file));
      bytes.resize(bytes.size() + 4096);
    }
    const ssize_t n =
        ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return SystemError(errno, file);
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}

// Opens `target` without waiting (a FIFO would wait for a writer), after checking that it is a
// regular file; std::nullopt when there is none. Errors name `file`, the path asked for.
Result<std::optional<std::pair<Fd, struct stat>>> OpenRegular(const fs::path& target, int flags,
                                                              const fs::path& file) {
  struct stat info {};
  if (::stat(target.c_str(), &info) != 0) {
    if (errno == ENOENT) return std::optional<std::pair<Fd, struct stat>>();
    return SystemError(errno, file);
  }
  if (auto refused = RefuseNonRegular(info, file)) return *refused;
  Fd fd(::open(target.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!fd.valid()) {
    if (errno == ENOENT) return std::optional<std::pair<Fd, struct stat>>();
    return SystemError(errno, file);
  }
  if (::fstat(fd.get(), &info) != 0) return SystemError(errno, file);
  if (auto refused = RefuseNonRegular(info, file)) return *refused;  // replaced meanwhile
  return std::optional<std::pair<Fd, struct stat>>(std::in_place, std::move(fd), info);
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

// Writes `bytes` to a new file in `folder` and renames it over `target`. InPlace: the new file
// could not be made or could not be given the old file's owner; Named: the unnamed file could
// not be given a name (no /proc, say), try again with `allowUnnamed` false. In both cases
// nothing was changed.
Outcome ReplaceByRename(const fs::path& folder, const fs::path& target, const std::string& bytes,
                        const Existing* old, bool allowUnnamed, int& code) {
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
      code = errno;
      const bool folderClosed = code == EACCES || code == EPERM || code == EROFS;
      return old && folderClosed ? Outcome::InPlace : Outcome::Failed;
    }
    ::fcntl(fd.get(), F_SETFD, FD_CLOEXEC);
    tempPath = pattern;
  }
  auto discard = [&] {
    if (!tempPath.empty()) ::unlink(tempPath.c_str());
  };
  if (!TakeOver(fd.get(), old)) {
    code = errno;
    discard();
    return old ? Outcome::InPlace : Outcome::Failed;
  }
  if (!WriteAllAt(fd.get(), bytes) || ::fsync(fd.get()) != 0) {
    code = errno;
    discard();
    return Outcome::Failed;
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
    if (tempPath.empty()) return Outcome::Named;
  }
  fd.reset();
  if (::rename(tempPath.c_str(), target.c_str()) != 0) {
    code = errno;
    discard();
    // A folder that lets no file be replaced (sticky, or closed since): rewrite in place.
    return old && (code == EACCES || code == EPERM) ? Outcome::InPlace : Outcome::Failed;
  }
  return Outcome::Done;
}

Result<void> RewriteInPlace(const Existing& old, const fs::path& target, const std::string& bytes) {
  if (!WriteAllAt(old.fd.get(), bytes) ||
      ::ftruncate(old.fd.get(), static_cast<off_t>(bytes.size())) != 0 ||
      ::fsync(old.fd.get()) != 0)
    return SystemError(errno, target);
  return {};
}

Result<void> Update(const fs::path& file, const FileChange* change, const std::string* bytes) {
  const Result<fs::path> resolved = FollowLinks(file);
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

  std::optional<std::string> computed;
  if (change) {
    std::optional<std::string> before;
    if (old) {
      Result<std::string> read = ReadAll(old->fd.get(), old->info, file);
      if (!read) return read.error();
      before = std::move(read).value();
    }
    computed = (*change)(before);
    if (!computed) return {};
    bytes = &*computed;
  }

  const bool linked = old && old->info.st_nlink > 1;
  if (!linked) {
    int code = 0;
    Outcome outcome =
        ReplaceByRename(folder, target, *bytes, old ? &*old : nullptr, UnnamedTempFiles(), code);
    if (outcome == Outcome::Named)
      outcome = ReplaceByRename(folder, target, *bytes, old ? &*old : nullptr, false, code);
    switch (outcome) {
      case Outcome::Done:
        return {};
      case Outcome::Failed:
      case Outcome::Named:
        return SystemError(code, file);
      case Outcome::InPlace:
        break;
    }
  }
  return RewriteInPlace(*old, file, *bytes);
}

}  // namespace

Result<std::optional<std::string>> ReadWholeFile(const fs::path& file) {
  const Result<fs::path> resolved = FollowLinks(file);
  if (!resolved) return resolved.error();
  const FolderLock lock(FolderOf(*resolved), LOCK_SH);  // not locked: read all the same
  const auto opened = OpenRegular(*resolved, O_RDONLY, file);
  if (!opened) return opened.error();
  const auto& found = opened.value();
  if (!found) return std::optional<std::string>();
  Result<std::string> bytes = ReadAll(found->first.get(), found->second, file);
  if (!bytes) return bytes.error();
  return std::optional<std::string>(std::move(bytes).value());
}

void UseUnnamedTempFiles(bool use) {
  UnnamedTempFiles() = use;
}

Result<void> UpdateFile(const fs::path& file, const FileChange& change) {
  return Update(file, &change, nullptr);
}

Result<void> ReplaceFileContents(const fs::path& file, const std::string& bytes) {
  return Update(file, nullptr, &bytes);
}

}  // namespace tovik
