// Starting the game: a detached process, never through a shell and never waited for.
#pragma once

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

// Starts the game and returns at once. Errors name the full path that was tried:
// - Fault::NotConfigured when the program is empty or the settings' "not set" value ("error",
//   "error!");
// - Fault::NoWine for a Windows program on a system without Wine;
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
//   just as Tovik does on Windows: window style and command line exactly as built. Without it
//   the game gets `wine PROGRAM ARGUMENTS...` with no window style;
// - any other program is exec'd with the arguments split by the Windows rules
//   (SplitArguments), which is how the game splits its own command line;
// - an "hl.exe" that does not exist, in a folder that holds the native game's launcher "hl.sh"
//   (else "hl_linux"), starts that instead, with the same arguments and working folder.
Result<void> StartDetached(const GameStart& start);

// True when `program` holds no usable path: empty, or the value a settings read returns for a
// missing key ("error", "error!").
bool IsUnconfiguredProgram(std::string_view program);

// True when `path` names an existing file (not a folder).
bool IsExistingFile(const std::string& path);

// Where tovik-wine-start.exe is (POSIX). By default it is looked for beside the running
// program; tests and packagers may name another place. An empty path turns it off.
void SetWineStarter(std::string path);

namespace detail {
// Platform part of StartDetached, for a configured program.
Result<void> Launch(const GameStart& start);
// Refuses a program that is missing or a folder, naming its absolute path.
Result<void> CheckProgramFile(const std::string& program);
// `path` made absolute (UTF-8), for the messages.
std::string AbsolutePath(const std::string& path);
}  // namespace detail

}  // namespace tovik
