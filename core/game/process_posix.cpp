#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "core/common/windows_error.h"
#include "core/game/commandline.h"
#include "core/game/process.h"
#include "core/settings/codepage.h"
#include "settings/settings.h"

extern char** environ;

namespace tovik {
namespace {

namespace fs = std::filesystem;

// How long a start through Tovik's Wine starter waits for its word before going on regardless:
// long enough for Wine to start with a running Wine server, short enough not to leave the
// window hanging while Wine sets up a new prefix.
constexpr int kStarterWaitMs = 8000;

std::optional<std::string> configuredStarter;

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool EndsWithExe(const std::string& path) {
  return path.size() >= 4 && Lower(path.substr(path.size() - 4)) == ".exe";
}

bool IsExecutable(const std::string& path) {
  return ::access(path.c_str(), X_OK) == 0;
}

// A Windows program begins with the two bytes "MZ".
bool IsWindowsProgram(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  char head[2] = {};
  ssize_t got = 0;
  do {
    got = ::read(fd, head, sizeof head);
  } while (got < 0 && errno == EINTR);
  ::close(fd);
  return got == 2 && head[0] == 'M' && head[1] == 'Z';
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
    if (IsExecutable(candidate) && IsExistingFile(candidate)) return candidate;
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return {};
}

// The Wine to run Windows programs with: $WINE (a path, or a name looked up on the PATH),
// else "wine" from the PATH. Empty when there is none.
std::string FindWine() {
  const char* chosen = std::getenv("WINE");
  if (chosen && *chosen) {
    const std::string wine(chosen);
    if (wine.find('/') != std::string::npos)
      return IsExecutable(wine) && IsExistingFile(wine) ? wine : std::string();
    return FindOnPath(wine);
  }
  return FindOnPath("wine");
}

std::string WineStarter() {
  const std::string path =
      configuredStarter ? *configuredStarter : PathToUtf8(ProgramFolder() / "tovik-wine-start.exe");
  return IsExistingFile(path) ? path : std::string();
}

std::string Hex(std::string_view bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  return hex;
}

// The native Linux game stands in for a Windows hl.exe that is not there: its launcher
// script hl.sh, else the program hl_linux, from the same folder.
std::string WithNativeStandIn(const std::string& program) {
  if (IsExistingFile(program)) return program;
  const fs::path path = PathFromUtf8(program);
  if (Lower(PathToUtf8(path.filename())) != "hl.exe") return program;
  for (const char* name : {"hl.sh", "hl_linux"}) {
    const std::string candidate = PathToUtf8(path.parent_path() / name);
    if (IsExistingFile(candidate)) return candidate;
  }
  return program;
}

// The environment for Wine: the caller's, with Wine's debug output off and, unless the player
// chose DLL overrides of their own, no desktop menu entries and no offer to download Mono or
// Gecko when Wine sets up a new prefix (its only dialogs).
std::vector<std::string> WineEnvironment() {
  std::vector<std::string> env;
  bool debug = false;
  bool overrides = false;
  for (char** entry = environ; entry && *entry; ++entry) {
    const std::string_view text(*entry);
    debug = debug || text.starts_with("WINEDEBUG=");
    overrides = overrides || text.starts_with("WINEDLLOVERRIDES=");
    env.emplace_back(text);
  }
  if (!debug) env.emplace_back("WINEDEBUG=-all");
  if (!overrides) env.emplace_back("WINEDLLOVERRIDES=winemenubuilder.exe=d;mscoree,mshtml=");
  return env;
}

std::vector<char*> Pointers(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

// What the detached side reports through the pipe.
struct Report {
  enum Kind : int { ExecFailed = 1, WineFailed = 2, StarterEnded = 3, NoWine = 4 } kind;
  int code;  // errno for the failed execs; the starter's exit code (or -1) for StarterEnded
};

void Send(int fd, Report report) {
  [[maybe_unused]] const ssize_t n = ::write(fd, &report, sizeof report);
}

// Reads one report, waiting at most `timeoutMs` (-1: until the writers are gone).
std::optional<Report> Receive(int fd, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    int wait = -1;
    if (timeoutMs >= 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return std::nullopt;
      wait = static_cast<int>(left.count());
    }
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, wait);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return std::nullopt;
    Report report{};
    const ssize_t got = ::read(fd, &report, sizeof report);
    if (got < 0 && errno == EINTR) continue;
    if (got != static_cast<ssize_t>(sizeof report)) return std::nullopt;
    return report;
  }
}

}  // namespace

void SetWineStarter(std::string path) {
  configuredStarter = std::move(path);
}

namespace detail {

Result<void> Launch(const GameStart& start) {
  const std::string program = WithNativeStandIn(start.program);
  if (Result<void> file = CheckProgramFile(program); !file) return file;
  const std::string shown = AbsolutePath(program);

  // A relative program is found in the current folder, never on the PATH.
  std::string path = program;
  if (path.find('/') == std::string::npos) path = "./" + path;

  const bool windows = IsWindowsProgram(path) || (EndsWithExe(path) && !IsExecutable(path));
  const bool mayRetry = !windows && EndsWithExe(path);  // an .exe that exec refuses
  const std::vector<std::string> arguments = SplitArguments(start.arguments);

  std::vector<std::string> native{path};
  native.insert(native.end(), arguments.begin(), arguments.end());

  std::vector<std::string> wine;
  std::vector<std::string> env;
  const std::string starter = WineStarter();
  if (windows || mayRetry) {
    const std::string winePath = FindWine();
    if (!winePath.empty()) {
      wine.push_back(winePath);
      if (!starter.empty()) {
        const char* show = start.style == WindowStyle::MaximizedFocus   ? "3"
                           : start.style == WindowStyle::MinimizedFocus ? "2"
                                                                        : "-";
        wine.insert(wine.end(), {starter, show, Hex(shown), Hex(start.name), Hex(start.arguments)});
      } else {
        wine.push_back(path);
        wine.insert(wine.end(), arguments.begin(), arguments.end());
      }
      env = WineEnvironment();
    } else if (windows) {
      return Error::Of(Fault::NoWine, shown);
    }
  }
  const bool throughStarter = !wine.empty() && !starter.empty();

  std::vector<char*> nativeArgv = Pointers(native);
  std::vector<char*> wineArgv = Pointers(wine);
  std::vector<char*> wineEnv = Pointers(env);

  // The detached side reports through this pipe: a failed exec, or the starter's verdict.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return Error::FromErrno(errno, shown);
  const pid_t child = ::fork();
  if (child < 0) {
    const int code = errno;
    ::close(report[0]);
    ::close(report[1]);
    return Error::FromErrno(code, shown);
  }
  if (child == 0) {
    // Detach: a new session, and a grandchild that init adopts once the child exits. Only
    // async-signal-safe calls from here on.
    ::close(report[0]);
    ::setsid();
    const pid_t grandchild = ::fork();
    if (grandchild != 0) ::_exit(grandchild < 0 ? 1 : 0);
    if (!windows) {
      ::execv(nativeArgv[0], nativeArgv.data());
      const int code = errno;
      if (!(mayRetry && code == ENOEXEC)) {
        Send(report[1], {Report::ExecFailed, code});
        ::_exit(127);
      }
      if (wine.empty()) {
        Send(report[1], {Report::NoWine, 0});
        ::_exit(127);
      }
    }
    if (!throughStarter) {
      ::execve(wineArgv[0], wineArgv.data(), wineEnv.data());
      Send(report[1], {Report::WineFailed, errno});
      ::_exit(127);
    }
    // The starter ends as soon as the game is on its way; its exit code says how it went.
    const pid_t runner = ::fork();
    if (runner == 0) {
      ::execve(wineArgv[0], wineArgv.data(), wineEnv.data());
      Send(report[1], {Report::WineFailed, errno});
      ::_exit(127);
    }
    if (runner < 0) {
      Send(report[1], {Report::ExecFailed, errno});
      ::_exit(1);
    }
    int status = 0;
    while (::waitpid(runner, &status, 0) < 0 && errno == EINTR) {
    }
    Send(report[1], {Report::StarterEnded, WIFEXITED(status) ? WEXITSTATUS(status) : -1});
    ::_exit(0);
  }
  ::close(report[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // Without the starter, the pipe closes at the exec; with it, the wait is bounded.
  const std::optional<Report> heard = Receive(report[0], throughStarter ? kStarterWaitMs : -1);
  ::close(report[0]);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return Error::FromSystem(std::make_error_code(std::errc::resource_unavailable_try_again),
                             shown);
  if (!heard) return {};
  switch (heard->kind) {
    case Report::ExecFailed:
      return Error::FromErrno(heard->code, shown);
    case Report::WineFailed:
      // A Wine that is gone is Wine missing, not the game missing.
      if (heard->code == ENOENT) return Error::Of(Fault::NoWine, shown);
      return Error::FromErrno(heard->code, shown);
    case Report::NoWine:
      return Error::Of(Fault::NoWine, shown);
    case Report::StarterEnded:
      if (heard->code == 0) return {};
      if (heard->code < 0)
        return Error::FromSystem(std::make_error_code(std::errc::interrupted), shown);
      return Error::FromSystem(WindowsError(static_cast<unsigned long>(heard->code)), shown);
  }
  return {};
}

}  // namespace detail
}  // namespace tovik
