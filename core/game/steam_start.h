// SPDX-License-Identifier: GPL-3.0-or-later
// Half-Life from Steam's Linux client expects Steam to start it: for a game in one of that
// client's libraries, the start goes through "steam -applaunch 70" with the game's arguments.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/setup/find_game.h"

namespace tovik {

// Half-Life's number in Steam.
inline constexpr char kHalfLifeAppId[] = "70";

// The words that start the Steam client owning `program`'s folder, before "-applaunch 70": the
// `steam` found on the PATH, or for the Flatpak's library "flatpak run com.valvesoftware.Steam".
// Empty when the folder is not the Half-Life of a library of the Linux client under
// `input.home` (a Steam for Windows inside a Wine prefix is not one), or that client is not
// found. `findOnPath` gives a program's path from the PATH ("" when it is not there).
std::vector<std::string> SteamClientFor(
    const std::string& program, const setup::FinderInput& input,
    const std::function<std::string(const std::string&)>& findOnPath);

}  // namespace tovik
