// Starting the game from a window, and the Spanish message when it cannot start.
#pragma once

#include <string>

#include "core/game/process.h"

namespace tovik::ui {

// Starts the game `program` (the path GAMEDIR/program holds) with the command line `line`,
// which begins with that path; the rest of the line is passed on unchanged. The server
// configurator, the connect utility and the advanced window start the game this way, from
// Tovik's current folder.
bool StartGame(const std::string& program, const std::string& line, WindowStyle style);

// The main window's start: changes into the folder of `program` and starts the hl.exe there
// with `line`, which begins with the bare name "hl.exe".
bool StartGameInItsFolder(const std::string& program, const std::string& line, WindowStyle style);

// A start that fails (the path not configured, the folder or program missing or refused,
// no Wine for a Windows program) shows one error message in Spanish naming the full path that
// was tried and the reason, and returns false.

}  // namespace tovik::ui
