// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/launcher/launch_command.h"

#include "core/common/utf8.h"

namespace tovik::launcher {
namespace {

std::string SwitchFragments(const Switches& switches) {
  std::string text;
  if (switches.cheats) text += " -sv_cheats 1";
  if (switches.console) text += " -console";
  if (switches.dev) text += " -dev";
  if (switches.numeric) text += " -numericping";
  return text;
}

std::string_view GameFragment(GameType type) {
  switch (type) {
    case GameType::Deathmatch:
      return " +deathmatch 1";
    case GameType::TeamFortress:
      return " -game tfc";
    case GameType::SinglePlayer:
      return "";
  }
  return "";
}

std::string_view SkillFragment(std::string_view difficulty) {
  if (difficulty == "Easy") return " +set skill 0";
  if (difficulty == "Medium") return " +set skill 1";
  if (difficulty == "Hard") return " +set skill 2";
  return "";
}

}  // namespace

std::string SwitchPreview(const Switches& switches) {
  return " " + SwitchFragments(switches);
}

std::optional<std::string> MapName(std::string_view mapBox) {
  // The last 4 characters are dropped whatever they are. A box of 1 to 3 characters holds no
  // ".bsp" to take away: Tovik treats it like an empty box rather than start the game on a map
  // with no name.
  const auto name = DropLastCharacters(mapBox, 4);
  if (!name) return std::nullopt;
  return std::string(*name);
}

std::optional<std::string> BuildLaunchCommand(const LaunchChoices& choices) {
  const auto map = MapName(choices.map);
  if (!map) return std::nullopt;
  std::string line = "hl.exe";
  line += GameFragment(choices.type);
  line += " +map ";
  line += *map;
  line += SkillFragment(choices.difficulty);
  line += choices.parameters;
  line += SwitchFragments(choices.switches);
  return line;
}

}  // namespace tovik::launcher
