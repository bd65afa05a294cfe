// SPDX-License-Identifier: GPL-3.0-or-later
// Starting the game from a window, and the Spanish message when it cannot start.
#pragma once

#include <functional>
#include <string>

#include "core/game/process.h"

class QWidget;

namespace tovik::ui {

// Starts the game `program` (the path GAMEDIR/program holds) with the command line `line`,
// which begins with that path; the rest of the line is passed on unchanged. The server
// configurator, the connect utility and the advanced window start the game this way, from
// Tovik's current folder.
void StartGame(QWidget* window, const std::string& program, const std::string& line,
               WindowStyle style, std::function<void()> started = {});

// The main window's start: changes into the folder of `program` and starts the hl.exe there
// with `line`, which begins with the bare name "hl.exe".
void StartGameInItsFolder(QWidget* window, const std::string& program, const std::string& line,
                          WindowStyle style, std::function<void()> started = {});

// Both return at once; the game's start goes on without the window waiting for it. Until its
// verdict comes, `window` is busy: it shows the busy cursor and, after a second, the status
// "Lanzando el juego…", and a further start from it is ignored; everything else in it stays
// usable. A start that fails (the path not configured, the folder or program missing or
// refused, no Wine for a Windows program, Wine ending without starting the game), however
// late, shows one error message in Spanish naming the full path that was tried and the
// reason, even when the window is gone by then. A start that succeeds runs `started` if the
// window is still there.

// Runs `then` now when no start awaits its verdict, else once the last verdict has been dealt
// with (its message, if any, closed): the program does not end before it can report a start
// that fails late. A later call replaces a `then` still waiting.
void WhenNoStartPending(std::function<void()> then);

// True while a start from `window` awaits its verdict.
bool IsStarting(const QWidget* window);

}  // namespace tovik::ui
