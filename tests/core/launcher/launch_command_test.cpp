// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "tests/support/row_name.h"

#include "core/launcher/launch_command.h"

namespace {

using namespace tovik::launcher;

// One row of the command-line table: a row name, the choices handed to BuildLaunchCommand, and the
// exact line expected, where std::nullopt means the row expects no command at all.
struct LaunchCase {
  const char* name;
  // The four switch flags are listed in the order sv_cheats, console, dev, numericping, as the
  // rows' brace lists and their expected lines show.
  LaunchChoices choices;
  std::optional<std::string> line;
};

// Builds choices with all four switches off and an empty difficulty and parameter text unless the
// row gives them, so each row spells out only what it varies.
LaunchChoices Make(GameType type, const char* map, Switches switches = {},
                   const char* difficulty = "", const char* parameters = "") {
  LaunchChoices c;
  c.type = type;
  c.map = map;
  c.switches = switches;
  c.difficulty = difficulty;
  c.parameters = parameters;
  return c;
}

// Read together, the rows fix the order type, map, skill, parameters, switches. The map loses its
// last four characters, counted as characters and not bytes, so "crossfire" (9) leaves "cross"
// (5); four characters leave an empty name, and three or fewer give no command. Easy, Medium and
// Hard give skill 0, 1 and 2, and case matters. Parameters are appended with no blank added
// between them and what precedes them.
const LaunchCase kLaunchCases[] = {
    {"deathmatch with console",
     Make(GameType::Deathmatch, "crossfire.bsp", {false, true, false, false}),
     "hl.exe +deathmatch 1 +map crossfire -console"},
    {"tfc with cheats and dev",
     Make(GameType::TeamFortress, "2fort.bsp", {true, false, true, false}),
     "hl.exe -game tfc +map 2fort -sv_cheats 1 -dev"},
    {"single player medium", Make(GameType::SinglePlayer, "c1a0.bsp", {}, "Medium"),
     "hl.exe +map c1a0 +set skill 1"},
    {"parameters with a leading blank and numeric ping",
     Make(GameType::Deathmatch, "crossfire.bsp", {false, false, false, true}, "", " +maxplayers 8"),
     "hl.exe +deathmatch 1 +map crossfire +maxplayers 8 -numericping"},
    {"all switches in fixed order", Make(GameType::Deathmatch, "x.bsp", {true, true, true, true}),
     "hl.exe +deathmatch 1 +map x -sv_cheats 1 -console -dev -numericping"},
    {"typed name without extension loses 4 characters", Make(GameType::Deathmatch, "crossfire"),
     "hl.exe +deathmatch 1 +map cross"},
    {"parameters without blank glue to the map",
     Make(GameType::Deathmatch, "x.bsp", {}, "", "-dev"), "hl.exe +deathmatch 1 +map x-dev"},
    {"parameters glue to the skill", Make(GameType::SinglePlayer, "c1a0.bsp", {}, "Easy", "-x"),
     "hl.exe +map c1a0 +set skill 0-x"},
    {"hard kept for deathmatch", Make(GameType::Deathmatch, "x.bsp", {}, "Hard"),
     "hl.exe +deathmatch 1 +map x +set skill 2"},
    {"hard kept for tfc", Make(GameType::TeamFortress, "2fort.bsp", {}, "Hard"),
     "hl.exe -game tfc +map 2fort +set skill 2"},
    {"unknown difficulty gives nothing", Make(GameType::SinglePlayer, "c1a0.bsp", {}, "hard"),
     "hl.exe +map c1a0"},
    {"map and parameters go unquoted",
     Make(GameType::Deathmatch, "my map.bsp", {}, "", " +x \"y\""),
     "hl.exe +deathmatch 1 +map my map +x \"y\""},
    {"five characters leave one", Make(GameType::Deathmatch, "a.bsp"),
     "hl.exe +deathmatch 1 +map a"},
    {"empty map", Make(GameType::Deathmatch, ""), std::nullopt},
    {"three characters leave no map", Make(GameType::Deathmatch, "c1a"), std::nullopt},
    {"four characters give an empty name", Make(GameType::Deathmatch, ".bsp"),
     "hl.exe +deathmatch 1 +map "},
    {"four letters give an empty name", Make(GameType::Deathmatch, "abcd"),
     "hl.exe +deathmatch 1 +map "},
    {"accented letter counts as one character", Make(GameType::Deathmatch, "crossfir\u00e9"),
     "hl.exe +deathmatch 1 +map cross"},
    {"no half character is left", Make(GameType::Deathmatch, "a\u00f1\u00f1\u00f1\u00f1"),
     "hl.exe +deathmatch 1 +map a"},
    {"four non-ASCII characters give an empty name", Make(GameType::Deathmatch, "a\u00f1\u00f1a"),
     "hl.exe +deathmatch 1 +map "},
    {"three non-ASCII characters leave no map", Make(GameType::Deathmatch, "\u00f1\u00f1\u00f1"),
     std::nullopt},
    {"four-byte character counts as one",
     Make(GameType::Deathmatch, "x\U0001F600\U0001F600\U0001F600\U0001F600"),
     "hl.exe +deathmatch 1 +map x"},
};

class LaunchTable : public ::testing::TestWithParam<LaunchCase> {};

TEST_P(LaunchTable, BuildsTheCommandLine) {
  // The optionals are compared whole, so a row expecting no command fails if any line is built,
  // and the reverse.
  EXPECT_EQ(BuildLaunchCommand(GetParam().choices), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Rows, LaunchTable, ::testing::ValuesIn(kLaunchCases),
                         tovik::test::RowName());

// The preview is one blank followed by " -switch" for each ticked switch. No switches give " "
// alone, and any switch gives two blanks at the start, e.g. cheats and console give "  -sv_cheats
// 1 -console".
TEST(SwitchPreview, StartsWithOneBlankAndKeepsTheFixedOrder) {
  EXPECT_EQ(SwitchPreview({}), " ");
  EXPECT_EQ(SwitchPreview({true, true, false, false}), "  -sv_cheats 1 -console");
  EXPECT_EQ(SwitchPreview({false, false, true, true}), "  -dev -numericping");
  EXPECT_EQ(SwitchPreview({true, true, true, true}), "  -sv_cheats 1 -console -dev -numericping");
}

}  // namespace
