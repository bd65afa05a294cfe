// SPDX-License-Identifier: GPL-3.0-or-later
// The game found for the paths boxes of the wizard and the configuration window: looked for on a
// thread of its own (a known place on a dead mount must not freeze the window), and handed to
// the window through its event loop.
#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "core/setup/find_game.h"

namespace tovik::setup {

// Where the finder looks: this system's home, environment and registry unless a test set
// another source. An empty function restores the system's.
void SetFinderInputSource(std::function<FinderInput()> source);
FinderInput CurrentFinderInput();

// When `program` (what the settings hold) names no usable game, looks for the game away from
// the window's thread and calls `found` with the best one on the window's thread, if `context`
// still exists then. Nothing is called when the program is usable or nothing is found.
void LookForGame(QObject* context, const std::string& program,
                 std::function<void(const FoundGame&)> found);

}  // namespace tovik::setup
