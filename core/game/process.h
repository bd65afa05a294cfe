// Starting the game: a detached process from one command line, never through a shell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tovik {

enum class WindowStyle { Normal, MaximizedFocus, MinimizedFocus };

struct StartResult {
  bool ok = false;
  std::string program;  // the program that was (or would have been) started
  std::string error;    // the system's reason when !ok
};

// Makes `folder` the current folder of the Tovik process.
StartResult ChangeDirectory(const std::string& folder);

// Starts the program named by the command line with the rest of the line as its arguments
// (see SplitProgram and SplitArguments) and returns at once; Tovik never waits for the game.
// On POSIX systems a ".exe" that is not executable is run through wine when wine is on the
// PATH. The window style is applied where the platform allows it.
StartResult StartDetached(std::string_view commandLine, WindowStyle style);

// True when `path` names an existing file (not a folder).
bool IsExistingFile(const std::string& path);

namespace detail {
// Platform part: starts `program` with `commandLine` as built by Tovik (Windows) or with the
// split arguments (POSIX). `rest` is the command line after the program.
StartResult Launch(const std::string& program, const std::string& rest, WindowStyle style);
}  // namespace detail

}  // namespace tovik
