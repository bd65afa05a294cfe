// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's command line: "hl.exe" and its fragments.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tovik::launcher {

enum class GameType { Deathmatch, TeamFortress, SinglePlayer };

struct Switches {
  bool cheats = false;
  bool console = false;
  bool dev = false;
  bool numeric = false;
};

// What the main window holds when "&Lanzar" is pressed.
struct LaunchChoices {
  GameType type = GameType::Deathmatch;
  std::string map;         // the text of the map box, e.g. "crossfire.bsp"
  std::string difficulty;  // the text of the difficulty box
  std::string parameters;  // the additional parameters, as typed
  Switches switches;
};

// The switch preview: one blank, then a fragment for each ticked switch.
std::string SwitchPreview(const Switches& switches);

// The map name passed to the game: the UTF-8 map box without its last 4 characters (the
// ".bsp"); exactly 4 characters give the empty name. An empty box, or one of 1 to 3
// characters, leaves nothing to cut: std::nullopt.
std::optional<std::string> MapName(std::string_view mapBox);

// The command line, e.g. "hl.exe +deathmatch 1 +map crossfire -console"; std::nullopt when
// the map box leaves no map name.
std::optional<std::string> BuildLaunchCommand(const LaunchChoices& choices);

}  // namespace tovik::launcher
