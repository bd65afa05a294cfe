// SPDX-License-Identifier: GPL-3.0-or-later
// Starting the game: a detached process, never through a shell and never waited for.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/result.h"

namespace tovik {

enum class WindowStyle { Normal, MaximizedFocus, MinimizedFocus };

// One start of the game. The program is known from where it was configured; nothing splits
// it off a command line, so a file whose name is a prefix of its path is never started.
struct GameStart {
  std::string program;    // the file to start (UTF-8); a relative path is taken from the
                          // current folder, never from the PATH
  std::string name;       // how the command line names the program; empty: `program`
  std::string arguments;  // the rest of the command line after that name, unchanged
  WindowStyle style = WindowStyle::Normal;

  // The command line the game gets, as the window built it: the name, then the arguments.
  std::string commandLine() const { return (name.empty() ? program : name) + arguments; }
};

// Makes `folder` the current folder of the Tovik process. Errors name the folder.
Result<void> ChangeDirectory(const std::string& folder);

// A start on its way: the verdict comes later, through a descriptor that the caller watches
// for reading (POSIX; an event loop's socket notifier will do). Until then nothing waits.
class PendingStart {
 public:
  // A start whose verdict is known already.
  explicit PendingStart(Result<void> verdict);
  // A start whose verdict arrives through `report` (POSIX, owned from now on); `shown` names
  // the program in the messages, `fromStarter` says whether Tovik's Wine starter answers.
  PendingStart(int report, std::string shown, bool fromStarter);
  PendingStart(PendingStart&& other) noexcept;
  PendingStart& operator=(PendingStart&& other) noexcept;
  PendingStart(const PendingStart&) = delete;
  PendingStart& operator=(const PendingStart&) = delete;
  ~PendingStart();

  // The descriptor to watch for reading; -1 once the verdict is known.
  int descriptor() const { return report_; }
  // The verdict when it is known, reading what has arrived without waiting; std::nullopt while
  // the start is still on its way.
  std::optional<Result<void>> verdict();
  // Waits for the verdict (tests and tools; never a window's thread).
  Result<void> wait();

 private:
  void decide(Result<void> verdict);

  int report_ = -1;
  std::string shown_;
  bool fromStarter_ = false;
  std::string received_;
  std::optional<Result<void>> verdict_;
};

// Starts the game and returns at once with the start on its way. Errors known at once are
// returned at once; later ones come as the pending start's verdict. Either way they name the
// full path that was tried:
// - Fault::NotConfigured when the program is empty or the settings' "not set" value ("error",
//   "error!");
// - Fault::NoWine for a Windows program on a system without Wine, Fault::WineVariableMissing
//   when $WINE names a program that does not exist, Fault::WineEnded when Wine ends without
//   word from Tovik's starter;
// - Fault::System with the system's code for everything the system refused.
//
// On Windows the program goes to CreateProcessW as its application name, with the command line
// `"name"` followed by the arguments and the window style in STARTUPINFO.
//
// On POSIX systems:
// - a Windows program (a file beginning with "MZ", whatever its mode bits, or a ".exe" that is
//   not executable or that exec refuses as ENOEXEC) runs under Wine: the program named by $WINE,
//   else `wine` from the PATH, with $WINEPREFIX passed on. When Tovik's starter
//   tovik-wine-start.exe is present (see SetWineStarter), Wine runs it and it starts the game
//   just as Tovik does on Windows: window style and command line exactly as built, the game
//   named by its Windows path unless the start names it otherwise. The verdict is the
//   starter's word, however long Wine takes. Without the starter the game gets
//   `wine PROGRAM ARGUMENTS...` with no window style;
// - any other program is exec'd with the arguments split by the Windows rules
//   (SplitArguments), which is how the game splits its own command line;
// - an "hl.exe" that does not exist, in a folder that holds the native game's launcher "hl.sh"
//   (else "hl_linux"), starts that instead, with the same arguments and working folder.
Result<PendingStart> BeginStart(const GameStart& start);

// BeginStart, then the wait for its verdict.
Result<void> StartDetached(const GameStart& start);

// True when `program` holds no usable path: empty, or the value a settings read returns for a
// missing key ("error", "error!").
bool IsUnconfiguredProgram(std::string_view program);

// True when `path` names an existing file (not a folder).
bool IsExistingFile(const std::string& path);

// Where tovik-wine-start.exe is (POSIX). By default it is looked for as FindWineStarter says,
// for the running program's folder; tests may name another place. An empty path turns it off.
void SetWineStarter(std::string path);

// The tovik-wine-start.exe of a program in `programFolder` (POSIX): the one beside it, else
// the one in lib/tovik/ of the folder above (an installed /usr/games/tovik uses
// /usr/lib/tovik/). Empty when there is neither.
std::string FindWineStarter(const std::filesystem::path& programFolder);

struct PreparedStart;

namespace detail {
// Platform parts of PrepareStart (for a configured program) and BeginPrepared.
Result<PreparedStart> Prepare(const GameStart& start);
Result<PendingStart> Launch(const PreparedStart& prepared);
// Refuses a program that is missing or a folder, naming its absolute path.
Result<void> CheckProgramFile(const std::string& program);
// `path` made absolute (UTF-8), for the messages.
std::string AbsolutePath(const std::string& path);
}  // namespace detail

}  // namespace tovik
