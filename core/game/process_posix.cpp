#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/settings/codepage.h"
#include "core/game/commandline.h"
#include "core/game/process.h"

namespace tovik {
namespace {

bool EndsWithExe(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".exe";
}

std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (!path) return {};
  std::string_view rest(path);
  while (true) {
    const std::size_t colon = rest.find(':');
    std::string dir(rest.substr(0, colon));
    if (dir.empty()) dir = ".";
    const std::string candidate = dir + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0 && IsExistingFile(candidate)) return candidate;
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return {};
}

}  // namespace

namespace detail {

StartResult Launch(const std::string& program, const std::string& rest, WindowStyle) {
  StartResult result;
  result.program = program;

  // A relative program is found in the current folder, never on the PATH.
  std::string path = program;
  if (path.find('/') == std::string::npos) path = "./" + path;

  std::vector<std::string> words;
  if (::access(path.c_str(), X_OK) == 0) {
    words.push_back(path);
  } else if (EndsWithExe(program)) {
    const std::string wine = FindOnPath("wine");
    if (wine.empty()) {
      result.error = "wine no está instalado para ejecutar programas de Windows";
      return result;
    }
    words.push_back(wine);
    words.push_back(path);
  } else {
    result.error = std::strerror(EACCES);
    return result;
  }
  for (std::string& arg : SplitArguments(rest)) words.push_back(std::move(arg));

  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  // The grandchild reports a failed exec through this pipe; a successful exec closes it.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) {
    result.error = std::strerror(errno);
    return result;
  }
  const pid_t child = ::fork();
  if (child < 0) {
    result.error = std::strerror(errno);
    ::close(report[0]);
    ::close(report[1]);
    return result;
  }
  if (child == 0) {
    // Detach: a new session, and a grandchild that init adopts once the child exits.
    ::setsid();
    const pid_t grandchild = ::fork();
    if (grandchild == 0) {
      ::execv(argv[0], argv.data());
      const int code = errno;
      [[maybe_unused]] const ssize_t n = ::write(report[1], &code, sizeof code);
      ::_exit(127);
    }
    ::_exit(grandchild < 0 ? 1 : 0);
  }
  ::close(report[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int code = 0;
  ssize_t got = 0;
  do {
    got = ::read(report[0], &code, sizeof code);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);
  if (got == static_cast<ssize_t>(sizeof code)) {
    result.error = std::strerror(code);
    return result;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    result.error = std::strerror(EAGAIN);
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace detail
}  // namespace tovik
