// SPDX-License-Identifier: GPL-3.0-or-later
// The settings writes of the wizard and the configuration window, their order and the checks.
#include "core/setup/wizard_settings.h"

#include <gtest/gtest.h>

#include <ostream>

#include "tests/support/row_name.h"

namespace {

using namespace tovik::setup;

using Writes = std::vector<SettingWrite>;

// One DropLast row: the input, the number of characters to cut from its end, and the rest
// expected.
struct DropCase {
  const char* name;
  std::string value;
  std::size_t count;
  std::string expected;
};

// Prints a failing row by its name.
void PrintTo(const DropCase& c, std::ostream* out) {
  *out << c.name;
}

class DropLastTest : public ::testing::TestWithParam<DropCase> {};

// The cut counts characters, not bytes: "/juegos/mañana" less 4 gives "/juegos/ma", and
// "/mapé/maps" less 5 keeps the é whole. A value no longer than the cut, such as "C:\\" or "maps"
// with 4, "error" with 6, or "", becomes empty.
TEST_P(DropLastTest, CutsCharactersFromTheEnd) {
  EXPECT_EQ(DropLast(GetParam().value, GetParam().count), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, DropLastTest,
    ::testing::Values(DropCase{"maps folder gives valve", "C:\\Juegos\\Half-Life\\valve\\maps", 4,
                               "C:\\Juegos\\Half-Life\\valve\\"},
                      DropCase{"executable gives game folder", "C:\\Juegos\\Half-Life\\hl.exe", 6,
                               "C:\\Juegos\\Half-Life\\"},
                      DropCase{"whatever the characters are", "D:\\juegos\\mapas", 4,
                               "D:\\juegos\\m"},
                      DropCase{"posix maps folder", "/home/g/Half Life/valve/maps", 4,
                               "/home/g/Half Life/valve/"},
                      DropCase{"drive root is too short", "C:\\", 4, ""},
                      DropCase{"exactly as long as the cut", "maps", 4, ""},
                      DropCase{"error is too short for the executable", "error", 6, ""},
                      DropCase{"empty", "", 4, ""},
                      DropCase{"counts characters not bytes", "/juegos/mañana", 4, "/juegos/ma"},
                      DropCase{"cut ends after a wide character", "/mapé/maps", 5, "/mapé"}),
    tovik::test::RowName());

// CheckName asks for the nick first, even when the clan is filled, and then for the clan. Only an
// empty string is refused, so blanks pass, and NameWrites stores them unchanged under MISC user
// and MISC company.
TEST(NamePage, RefusesAnEmptyNickThenAnEmptyClan) {
  EXPECT_EQ(CheckName({"", ""}), (tovik::Message{"Por favor, escribe tu nombre o nick", "Nick"}));
  EXPECT_EQ(CheckName({"", "Black Mesa"}),
            (tovik::Message{"Por favor, escribe tu nombre o nick", "Nick"}));
  EXPECT_EQ(CheckName({"Gordon", ""}),
            (tovik::Message{"Por favor escribe el nombre de tu clan u organización", "Clan"}));
  EXPECT_EQ(CheckName({" ", "  "}), std::nullopt) << "blanks are text";
  EXPECT_EQ(NameWrites({" ", "  "}),
            (Writes{{{"MISC", "user"}, " "}, {{"MISC", "company"}, "  "}}));
}

// A paths-page entry (the TFC box ticked or not, then the program, maps and TFC maps boxes) and
// the refusal text expected for it.
struct PathsCheckCase {
  const char* name;
  PathsEntry entry;
  std::string refusal;  // "" when the page may go on
};

void PrintTo(const PathsCheckCase& c, std::ostream* out) {
  *out << c.name;
}

class PathsPageCheck : public ::testing::TestWithParam<PathsCheckCase> {};

// Only the first failing box is reported, so a refusal is checked for its text while its title
// must stay empty.
TEST_P(PathsPageCheck, RefusesTheFirstEmptyBox) {
  const auto refusal = CheckPathsPage(GetParam().entry);
  if (GetParam().refusal.empty()) {
    EXPECT_EQ(refusal, std::nullopt);
  } else {
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->text, GetParam().refusal);
    EXPECT_EQ(refusal->title, "") << "the program's own title";
  }
}

const std::string kNoProgram = "Tienes que seleccionar donde está tovik.exe";
const std::string kNoMaps = "Por favor, selecciona donde está instalado Half-Life";
const std::string kNoTfc =
    "Tienes que seleccionar donde está instalado TFC, o desactivar la casilla";

// The checks run in this order: program, then maps, then the TFC folder, but only when the box is
// ticked. Only empty strings are refused, so "error" and blanks pass in every box.
INSTANTIATE_TEST_SUITE_P(
    Rows, PathsPageCheck,
    ::testing::Values(PathsCheckCase{"all empty", {true, "", "", ""}, kNoProgram},
                      PathsCheckCase{"program empty", {false, "", "m", "t"}, kNoProgram},
                      PathsCheckCase{"maps empty", {true, "p", "", ""}, kNoMaps},
                      PathsCheckCase{"tfc ticked and empty", {true, "p", "m", ""}, kNoTfc},
                      PathsCheckCase{"tfc not ticked and empty", {false, "p", "m", ""}, ""},
                      PathsCheckCase{
                          "error in every box passes", {true, "error", "error", "error"}, ""},
                      PathsCheckCase{"blanks pass", {true, " ", " ", " "}, ""}),
    tovik::test::RowName());

// The paths page writes MISC tfc first, then GAMEDIR tfcmaps only when the box is ticked, then
// program and maps. When the box is not ticked, the TFC folder held in the entry is left out, and
// empty values are written as they are.
TEST(PathsPage, WritesTfcFirstAndItsFolderOnlyWhenTicked) {
  EXPECT_EQ(PathsPageWrites({true, "/hl/hl.exe", "/hl/valve/maps", "/hl/tfc/maps"}),
            (Writes{{{"MISC", "tfc"}, "true"},
                    {{"GAMEDIR", "tfcmaps"}, "/hl/tfc/maps"},
                    {{"GAMEDIR", "program"}, "/hl/hl.exe"},
                    {{"GAMEDIR", "maps"}, "/hl/valve/maps"}}));
  EXPECT_EQ(PathsPageWrites({false, "", "", "/hl/tfc/maps"}), (Writes{{{"MISC", "tfc"}, "false"},
                                                                      {{"GAMEDIR", "program"}, ""},
                                                                      {{"GAMEDIR", "maps"}, ""}}));
}

// Unlike the paths page, the configuration window always writes GAMEDIR tfcmaps and puts it last,
// after MISC tfc, program and maps. Values are written as given, empty strings and "error"
// included.
TEST(ConfigWindow, WritesFourKeysWithTheTfcFolderAlways) {
  EXPECT_EQ(ConfigWrites({false, "", "error", "/hl/tfc/maps"}),
            (Writes{{{"MISC", "tfc"}, "false"},
                    {{"GAMEDIR", "program"}, ""},
                    {{"GAMEDIR", "maps"}, "error"},
                    {{"GAMEDIR", "tfcmaps"}, "/hl/tfc/maps"}}));
  // With the box ticked, MISC tfc is still the first write, now holding "true".
  EXPECT_EQ(ConfigWrites({true, "p", "m", "t"})[0], (SettingWrite{{"MISC", "tfc"}, "true"}));
}

// Settings as read back (maps, TFC flag, TFC maps, program) and the writes expected from them.
struct CompletionCase {
  const char* name;
  StoredPaths stored;
  Writes expected;
};

void PrintTo(const CompletionCase& c, std::ostream* out) {
  *out << c.name;
}

class Completion : public ::testing::TestWithParam<CompletionCase> {};

// Each folder is derived by cutting the stored value: valve is maps less 4 characters
// ("C:\\HL\\valve\\maps" gives "C:\\HL\\valve\\"), tfcdir is TFC maps less 4, and dds is the
// program less 6 ("C:\\HL\\hl.exe" gives "C:\\HL\\"). MISC firstuse "no" is always written last.
TEST_P(Completion, DerivesValveTfcdirDdsThenEndsTheFirstUse) {
  EXPECT_EQ(CompletionWrites(GetParam().stored), GetParam().expected);
}

// Only the exact string "true" counts as TFC installed; otherwise tfcdir is written as nullopt
// even when a TFC folder is stored. Values too short for their cut become empty strings, as
// DropLast makes them.
INSTANTIATE_TEST_SUITE_P(
    Rows, Completion,
    ::testing::Values(CompletionCase{"tfc installed",
                                     {"C:\\HL\\valve\\maps", "true", "C:\\HL\\tfc\\maps",
                                      "C:\\HL\\hl.exe"},
                                     {{{"GAMEDIR", "valve"}, "C:\\HL\\valve\\"},
                                      {{"GAMEDIR", "tfcdir"}, "C:\\HL\\tfc\\"},
                                      {{"GAMEDIR", "dds"}, "C:\\HL\\"},
                                      {{"MISC", "firstuse"}, "no"}}},
                      CompletionCase{"tfc not installed removes tfcdir",
                                     {"/hl/valve/maps", "false", std::nullopt, "/hl/hl.exe"},
                                     {{{"GAMEDIR", "valve"}, "/hl/valve/"},
                                      {{"GAMEDIR", "tfcdir"}, std::nullopt},
                                      {{"GAMEDIR", "dds"}, "/hl/"},
                                      {{"MISC", "firstuse"}, "no"}}},
                      CompletionCase{"tfc in another letter case is not installed",
                                     {"/hl/valve/maps", "True", "/hl/tfc/maps", "/hl/hl.exe"},
                                     {{{"GAMEDIR", "valve"}, "/hl/valve/"},
                                      {{"GAMEDIR", "tfcdir"}, std::nullopt},
                                      {{"GAMEDIR", "dds"}, "/hl/"},
                                      {{"MISC", "firstuse"}, "no"}}},
                      CompletionCase{"too short values become empty",
                                     {"C:\\", "true", "tfc", "error"},
                                     {{{"GAMEDIR", "valve"}, ""},
                                      {{"GAMEDIR", "tfcdir"}, ""},
                                      {{"GAMEDIR", "dds"}, ""},
                                      {{"MISC", "firstuse"}, "no"}}}),
    tovik::test::RowName());

}  // namespace
