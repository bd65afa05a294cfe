// Starting the game from a window.
#pragma once

#include <optional>
#include <string>

#include "core/game/process.h"

namespace tovik::ui {

// Changes into `folder` when one is given, then starts `commandLine` detached. A start that
// fails shows an error message naming the program and the system's reason, and returns false.
bool StartGame(const std::string& commandLine, WindowStyle style,
               const std::optional<std::string>& folder = std::nullopt);

}  // namespace tovik::ui
