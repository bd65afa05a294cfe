// SPDX-License-Identifier: GPL-3.0-or-later
// "Ok" in the configuration window: another game program brings the derived folders along.
#include "core/setup/follow_game.h"

#include <gtest/gtest.h>

#include "tests/support/row_name.h"

namespace {

using namespace tovik::setup;
using Writes = std::vector<SettingWrite>;

// A row for ConfigOkWrites: the window's entry, the program the settings were loaded with, and the
// writes expected after ConfigWrites' own.
struct FollowCase {
  const char* name;
  // Rows built from kNewGameTfc, whose first field is true, are the ones that expect a tfcdir
  // write.
  PathsEntry entry;
  std::string loadedProgram;
  Writes derived;  // what follows the four keys of ConfigWrites
};

class ConfigOk : public ::testing::TestWithParam<FollowCase> {};

// ConfigOkWrites must begin with exactly ConfigWrites(entry) and add the derived writes after them
// in order.
TEST_P(ConfigOk, DerivesTheFoldersOnlyForAnotherGame) {
  const FollowCase& c = GetParam();
  Writes expected = ConfigWrites(c.entry);
  expected.insert(expected.end(), c.derived.begin(), c.derived.end());
  EXPECT_EQ(ConfigOkWrites(c.entry, c.loadedProgram), expected);
}

const PathsEntry kNewGame{false, "/juegos/nuevo/hl.exe", "/juegos/nuevo/valve/maps",
                          "/juegos/nuevo/tfc/maps"};
const PathsEntry kNewGameTfc{true, "/juegos/nuevo/hl.exe", "/juegos/nuevo/valve/maps",
                             "/juegos/nuevo/tfc/maps"};

// For /juegos/nuevo/hl.exe the derived values are /juegos/nuevo/valve/ and /juegos/nuevo/, with
// tfcdir placed between them; an empty program or "error" derives nothing even when it differs
// from the loaded one.
const FollowCase kCases[] = {
    {"same_program_derives_nothing", kNewGame, "/juegos/nuevo/hl.exe", {}},
    {"another_program",
     kNewGame,
     "/juegos/viejo/hl.exe",
     {{{"GAMEDIR", "valve"}, "/juegos/nuevo/valve/"}, {{"GAMEDIR", "dds"}, "/juegos/nuevo/"}}},
    {"another_program_with_tfc_ticked",
     kNewGameTfc,
     "/juegos/viejo/hl.exe",
     {{{"GAMEDIR", "valve"}, "/juegos/nuevo/valve/"},
      {{"GAMEDIR", "tfcdir"}, "/juegos/nuevo/tfc/"},
      {{"GAMEDIR", "dds"}, "/juegos/nuevo/"}}},
    {"from_unset_settings",
     kNewGame,
     "error",
     {{{"GAMEDIR", "valve"}, "/juegos/nuevo/valve/"}, {{"GAMEDIR", "dds"}, "/juegos/nuevo/"}}},
    {"emptied_box_names_no_game", PathsEntry{false, "", "/m/maps", ""}, "/juegos/viejo/hl.exe", {}},
    {"error_names_no_game", PathsEntry{false, "error", "error", "error"}, "/viejo/hl.exe", {}},
};

INSTANTIATE_TEST_SUITE_P(Rows, ConfigOk, ::testing::ValuesIn(kCases), tovik::test::RowName());

}  // namespace
