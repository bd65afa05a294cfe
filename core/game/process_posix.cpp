// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "core/common/codepage.h"
#include "core/common/program_folder.h"
#include "core/common/windows_error.h"
#include "core/files/dirlist.h"
#include "core/game/plan.h"
#include "core/game/process.h"
#include "core/game/steam_start.h"

extern char** environ;

namespace tovik {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> configuredStarter;

bool IsExecutable(const std::string& path) {
  return ::access(path.c_str(), X_OK) == 0;
}

// A Windows program begins with the two bytes "MZ".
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
// else "wine" from the PATH. Empty when there is none; `variableMissing` tells whether $WINE
// named a program that is not there.
std::string FindWine(bool& variableMissing) {
  variableMissing = false;
  const char* chosen = std::getenv("WINE");
  if (chosen && *chosen) {
    const std::string wine(chosen);
    const std::string found = wine.find('/') != std::string::npos
                                  ? (IsExecutable(wine) && IsExistingFile(wine) ? wine : "")
                                  : FindOnPath(wine);
    variableMissing = found.empty();
    return found;
  }
  return FindOnPath("wine");
}

std::string WineStarter() {
  if (!configuredStarter) return FindWineStarter(ProgramFolder());
  return IsExistingFile(*configuredStarter) ? *configuredStarter : std::string();
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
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

Result<StartFacts> GatherFacts(const GameStart& start) {
  const std::string program = WithNativeStandIn(start.program);
  if (Result<void> file = detail::CheckProgramFile(program); !file) return file.error();
  StartFacts facts;
  facts.shown = detail::AbsolutePath(program);
  // A relative program is found in the current folder, never on the PATH.
  facts.program = program.find('/') == std::string::npos ? "./" + program : program;
  facts.windowsProgram = IsWindowsProgramFile(PathFromUtf8(facts.program));
  facts.executable = IsExecutable(facts.program);
  facts.wine = FindWine(facts.wineVariableMissing);
  facts.starter = WineStarter();
  for (char** entry = environ; entry && *entry; ++entry) facts.environment.emplace_back(*entry);
  facts.steamClient = SteamClientFor(facts.shown, setup::SystemFinderInput(), FindOnPath);
  return facts;
}

std::vector<char*> Pointers(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

// What the detached side reports through the pipe, once.
struct Report {
  enum Kind : int {
    ExecFailed = 1,   // code: errno of the failed exec
    WineFailed = 2,   // code: errno of Wine's failed exec
    StarterSaid = 3,  // code: the starter's verdict, 0 or a Windows error code
    WineEnded = 4,    // code: Wine's exit status, without a word from the starter
    NoWine = 5,       // an .exe refused by the system, and no Wine
  } kind;
  int code;
};

void Send(int fd, Report report) {
  [[maybe_unused]] const ssize_t n = ::write(fd, &report, sizeof report);
}

// The starter's side of a start through Wine, in the detached process: Wine runs with the
// starter's input on its standard input and the starter's verdict ("0" or a Windows error
// code, then a line feed) on its standard output. Whatever Wine leaves open behind it, the
// verdict counts from the moment it is written, and Wine's end without one is reported as
// such. Only async-signal-safe calls.
[[noreturn]] void RunStarter(int report, char** argv, char** env, const char* input,
                             std::size_t size) {
  int data[2];
  int verdict[2];
  if (::pipe2(data, O_CLOEXEC) != 0 || ::pipe2(verdict, O_CLOEXEC) != 0) {
    Send(report, {Report::ExecFailed, errno});
    ::_exit(1);
  }
  const pid_t wine = ::fork();
  if (wine == 0) {
    ::dup2(data[0], 0);
    ::dup2(verdict[1], 1);
    ::execve(argv[0], argv, env);
    Send(report, {Report::WineFailed, errno});
    ::_exit(127);
  }
  if (wine < 0) {
    Send(report, {Report::ExecFailed, errno});
    ::_exit(1);
  }
  ::close(data[0]);
  ::close(verdict[1]);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, nullptr);
  ::fcntl(data[1], F_SETFL, O_NONBLOCK);
  ::fcntl(verdict[0], F_SETFL, O_NONBLOCK);

  std::size_t sent = 0;
  int feed = data[1];
  char said[32];
  std::size_t heard = 0;
  bool ended = false;
  int status = 0;
  for (;;) {
    if (feed >= 0 && sent == size) {
      ::close(feed);
      feed = -1;
    }
    pollfd fds[2] = {{verdict[0], POLLIN, 0}, {feed, POLLOUT, 0}};
    ::poll(fds, feed >= 0 ? 2 : 1, ended ? 0 : 200);
    if (feed >= 0 && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
      const ssize_t n = ::write(feed, input + sent, size - sent);
      if (n > 0) sent += static_cast<std::size_t>(n);
      if (n < 0 && errno != EAGAIN && errno != EINTR) sent = size;  // nobody reads any more
    }
    bool closed = false;
    for (;;) {
      const ssize_t n = ::read(verdict[0], said + heard, sizeof said - 1 - heard);
      if (n > 0) {
        heard += static_cast<std::size_t>(n);
        continue;
      }
      closed = n == 0;
      break;
    }
    for (std::size_t i = 0; i < heard; ++i) {
      if (said[i] != '\n') continue;
      int code = 0;
      for (std::size_t j = 0; j < i && code < 100000000; ++j)
        code = said[j] >= '0' && said[j] <= '9' ? code * 10 + (said[j] - '0') : -1;
      Send(report, code < 0 ? Report{Report::WineEnded, -1} : Report{Report::StarterSaid, code});
      ::_exit(0);
    }
    if (heard == sizeof said - 1) break;  // not the starter's word
    if (ended || closed) {
      if (!ended) {
        while (::waitpid(wine, &status, 0) < 0 && errno == EINTR) {
        }
      }
      break;
    }
    const pid_t done = ::waitpid(wine, &status, WNOHANG);
    ended = done == wine;  // one more look at the verdict pipe, then the end is reported
  }
  Send(report, {Report::WineEnded, WIFEXITED(status) ? WEXITSTATUS(status) : -1});
  ::_exit(0);
}

}  // namespace

std::string FindWineStarter(const std::filesystem::path& programFolder) {
  // Beside the program in a build's or a portable copy's folder; in the private library folder
  // of an installed copy (/usr/games/tovik, /usr/lib/tovik/tovik-wine-start.exe). Wine reads it
  // as a file: it needs no execute bit.
  for (const fs::path& candidate :
       {programFolder / "tovik-wine-start.exe",
        programFolder.parent_path() / "lib" / "tovik" / "tovik-wine-start.exe"}) {
    const std::string path = PathToUtf8(candidate);
    if (IsExistingFile(path)) return path;
  }
  return {};
}

void SetWineStarter(std::string path) {
  configuredStarter = std::move(path);
}

PendingStart::PendingStart(int report, std::string shown, bool fromStarter)
    : report_(report), shown_(std::move(shown)), fromStarter_(fromStarter) {}

PendingStart::~PendingStart() {
  if (report_ >= 0) ::close(report_);
}

void PendingStart::decide(Result<void> verdict) {
  if (report_ >= 0) ::close(report_);
  report_ = -1;
  verdict_ = std::move(verdict);
}

std::optional<Result<void>> PendingStart::verdict() {
  if (verdict_) return verdict_;
  char buffer[64];
  for (;;) {
    const ssize_t got = ::read(report_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return std::nullopt;
    if (got > 0) {
      received_.append(buffer, static_cast<std::size_t>(got));
      if (received_.size() < sizeof(Report)) continue;
    }
    break;
  }
  if (received_.size() < sizeof(Report)) {
    // The pipe closed without a report: the exec went through (its end of the pipe closes at
    // the exec), unless it was the starter's word that was awaited.
    if (fromStarter_)
      decide(Error::FromSystem(std::make_error_code(std::errc::interrupted), shown_));
    else
      decide({});
    return verdict_;
  }
  Report report{};
  std::memcpy(&report, received_.data(), sizeof report);
  switch (report.kind) {
    case Report::ExecFailed:
      decide(Error::FromErrno(report.code, shown_));
      break;
    case Report::WineFailed:
      // A Wine that is gone is Wine missing, not the game missing.
      decide(report.code == ENOENT ? Error::Of(Fault::NoWine, shown_)
                                   : Error::FromErrno(report.code, shown_));
      break;
    case Report::NoWine:
      decide(Error::Of(Fault::NoWine, shown_));
      break;
    case Report::StarterSaid:
      if (report.code == 0)
        decide({});
      else
        decide(Error::FromSystem(WindowsError(static_cast<unsigned long>(report.code)), shown_));
      break;
    case Report::WineEnded:
    default:
      decide(Error::Of(Fault::WineEnded, shown_));
      break;
  }
  return verdict_;
}

Result<void> PendingStart::wait() {
  for (;;) {
    if (std::optional<Result<void>> known = verdict()) return *known;
    pollfd p{report_, POLLIN, 0};
    ::poll(&p, 1, -1);
  }
}

namespace detail {

Result<PreparedStart> Prepare(const GameStart& start) {
  Result<StartFacts> facts = GatherFacts(start);
  if (!facts) return facts.error();
  Result<StartPlan> planned = PlanStart(start, *facts);
  if (!planned) return planned.error();
  return PreparedStart{start, std::move(planned).value()};
}

Result<PendingStart> Launch(const PreparedStart& prepared) {
  StartPlan plan = prepared.plan;  // the detached side needs its own modifiable words
  const std::string& shown = plan.shown;

  std::vector<char*> nativeArgv = Pointers(plan.argv);
  std::vector<char*> wineArgv = Pointers(plan.wineArgv);
  std::vector<char*> wineEnv = Pointers(plan.wineEnvironment);
  const bool native = plan.route != StartPlan::Route::Wine;
  const bool wine = !plan.wineArgv.empty();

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
    if (native) {
      ::execv(nativeArgv[0], nativeArgv.data());
      const int code = errno;
      if (!(plan.route == StartPlan::Route::NativeThenWine && code == ENOEXEC)) {
        Send(report[1], {Report::ExecFailed, code});
        ::_exit(127);
      }
    }
    if (!wine) {
      Send(report[1], {Report::NoWine, 0});
      ::_exit(127);
    }
    if (plan.throughStarter)
      RunStarter(report[1], wineArgv.data(), wineEnv.data(), plan.starterInput.data(),
                 plan.starterInput.size());
    ::execve(wineArgv[0], wineArgv.data(), wineEnv.data());
    Send(report[1], {Report::WineFailed, errno});
    ::_exit(127);
  }
  ::close(report[1]);
  // The child only forks the detached process and ends: a short wait.
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    ::close(report[0]);
    return Error::FromSystem(std::make_error_code(std::errc::resource_unavailable_try_again),
                             shown);
  }
  ::fcntl(report[0], F_SETFL, O_NONBLOCK);
  return PendingStart(report[0], shown, plan.throughStarter);
}

}  // namespace detail
}  // namespace tovik
