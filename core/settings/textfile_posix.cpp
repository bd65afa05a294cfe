#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "core/settings/textfile.h"

namespace tovik {
namespace {

bool Fail(std::string* error, int code) {
  if (error) *error = std::strerror(code);
  return false;
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

ReadStatus ReadWholeFile(const std::filesystem::path& file, std::string& bytes,
                         std::string* error) {
  bytes.clear();
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int code = errno;
    if (code == ENOENT) return ReadStatus::Missing;
    Fail(error, code);
    return ReadStatus::Failed;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    const int code = S_ISDIR(info.st_mode) ? EISDIR : errno;
    ::close(fd);
    Fail(error, code ? code : EINVAL);
    return ReadStatus::Failed;
  }
  bytes.resize(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  for (;;) {
    if (done == bytes.size()) bytes.resize(bytes.size() + 4096);  // the file may have grown
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int code = errno;
      ::close(fd);
      bytes.clear();
      Fail(error, code);
      return ReadStatus::Failed;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  ::close(fd);
  return ReadStatus::Ok;
}

bool ReplaceFileContents(const std::filesystem::path& file, const std::string& bytes,
                         std::string* error) {
  const std::filesystem::path folder =
      file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  std::string pattern = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return Fail(error, errno);

  // Keep the old file's permissions; a new file gets the usual ones (0666 less the umask).
  mode_t mode = 0;
  struct stat old {};
  if (::stat(file.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(fd, mode) != 0 || !WriteAll(fd, bytes) || ::fsync(fd) != 0) {
    const int code = errno;
    ::close(fd);
    ::unlink(name.data());
    return Fail(error, code);
  }
  if (::close(fd) != 0) {
    const int code = errno;
    ::unlink(name.data());
    return Fail(error, code);
  }
  if (::rename(name.data(), file.c_str()) != 0) {
    const int code = errno;
    ::unlink(name.data());
    return Fail(error, code);
  }
  return true;
}

}  // namespace tovik
