// SPDX-License-Identifier: GPL-3.0-or-later
// How a start is carried out, decided from the facts alone: the program exec'd, Wine and its
// environment, and what Tovik's starter reads.
#include "core/game/plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/row_name.h"

namespace {

using tovik::Fault;
using tovik::GameStart;
using tovik::StartFacts;
using tovik::StartPlan;
using tovik::WindowStyle;
using Route = StartPlan::Route;

// Both paths hold a blank, so each row checks that the program travels as one word and is never
// re-split.
const std::string kGame = "/juegos/Half Life/hl.exe";
const std::string kNative = "/juegos/Half Life/hl_linux";

// shown is set equal to program so the test can check that the plan carries it through. The
// environment has no WINEDEBUG or WINEDLLOVERRIDES, so the planner's defaults show in
// wineEnvironment.
StartFacts Facts(bool windowsProgram, bool executable, std::string wine, std::string starter,
                 std::string program = kGame) {
  StartFacts facts;
  facts.program = program;
  facts.shown = program;
  facts.windowsProgram = windowsProgram;
  facts.executable = executable;
  facts.wine = std::move(wine);
  facts.starter = std::move(starter);
  facts.environment = {"HOME=/home/gordon", "WINEPREFIX=/home/gordon/.wine"};
  return facts;
}

// The client is a list of words, and these words become the head of argv.
StartFacts WithSteam(StartFacts facts, std::vector<std::string> client) {
  facts.steamClient = std::move(client);
  return facts;
}

// argv is what a direct start runs. wineArgv is what Wine is run with, and is empty when Wine is
// not used. starterInput is empty when the starter is not used.
struct PlanCase {
  const char* name;
  GameStart start;
  StartFacts facts;
  Route route;
  std::vector<std::string> argv;
  std::vector<std::string> wineArgv;
  std::string starterInput;  // the fields, NUL-ended
};

// Every field, the last one included, is followed by a NUL, so an empty field still takes one
// byte.
std::string Fields(std::initializer_list<std::string> fields) {
  std::string text;
  for (const std::string& field : fields) text += field + '\0';
  return text;
}

// The rows show the starter's input. MaximizedFocus gives "3" and MinimizedFocus gives "2",
// followed by the program, the main window's name, and the argument text unsplit. With a starter,
// Wine gets only the starter's path. Without one, Wine gets the program and the split words. A
// non-Windows ".exe" with the execute bit gives NativeThenWine. A client prefixes "-applaunch 70"
// and drops the main window's name.
const PlanCase kCases[] = {
    {"native program",
     {kNative, "", " -game tfc \"a b\"", WindowStyle::MaximizedFocus},
     Facts(false, true, "/usr/bin/wine", "/opt/tovik/tovik-wine-start.exe", kNative),
     Route::Native,
     {kNative, "-game", "tfc", "a b"},
     {},
     ""},
    {"windows program through the starter, named by its Windows path",
     {kGame, kGame, " -console  +map caf\xE9", WindowStyle::MaximizedFocus},
     Facts(true, true, "/usr/bin/wine", "/opt/tovik/tovik-wine-start.exe"),
     Route::Wine,
     {kGame, "-console", "+map", "caf\xE9"},
     {"/usr/bin/wine", "/opt/tovik/tovik-wine-start.exe"},
     Fields({"3", kGame, "", " -console  +map caf\xE9"})},
    {"the main window's bare name stays",
     {kGame, "hl.exe", " +map c1a0", WindowStyle::MinimizedFocus},
     Facts(true, false, "/usr/bin/wine", "/opt/tovik/tovik-wine-start.exe"),
     Route::Wine,
     {kGame, "+map", "c1a0"},
     {"/usr/bin/wine", "/opt/tovik/tovik-wine-start.exe"},
     Fields({"2", kGame, "hl.exe", " +map c1a0"})},
    {"windows program without the starter",
     {kGame, "", " -dev \"a b\"", WindowStyle::Normal},
     Facts(true, true, "/usr/bin/wine", ""),
     Route::Wine,
     {kGame, "-dev", "a b"},
     {"/usr/bin/wine", kGame, "-dev", "a b"},
     ""},
    {"an exe without the execute bit goes to wine",
     {kGame, "", "", WindowStyle::Normal},
     Facts(false, false, "/usr/bin/wine", ""),
     Route::Wine,
     {kGame},
     {"/usr/bin/wine", kGame},
     ""},
    {"an executable exe is tried first, then wine",
     {kGame, "", " -dev", WindowStyle::Normal},
     Facts(false, true, "/usr/bin/wine", ""),
     Route::NativeThenWine,
     {kGame, "-dev"},
     {"/usr/bin/wine", kGame, "-dev"},
     ""},
    {"an executable exe without wine is tried alone",
     {kGame, "", " -dev", WindowStyle::Normal},
     Facts(false, true, "", ""),
     Route::NativeThenWine,
     {kGame, "-dev"},
     {},
     ""},
    {"steam's game goes through steam with the main window's arguments",
     {kNative, "hl.exe", " +deathmatch 1 +map crossfire", WindowStyle::MaximizedFocus},
     WithSteam(Facts(false, true, "/usr/bin/wine", "", kNative), {"/usr/bin/steam"}),
     Route::Native,
     {"/usr/bin/steam", "-applaunch", "70", "+deathmatch", "1", "+map", "crossfire"},
     {},
     ""},
    {"steam's game keeps -game tfc and quoted words",
     {kNative, "", " -game tfc +map \"2 fort\"", WindowStyle::Normal},
     WithSteam(Facts(false, true, "", "", kNative), {"/usr/bin/steam"}),
     Route::Native,
     {"/usr/bin/steam", "-applaunch", "70", "-game", "tfc", "+map", "2 fort"},
     {},
     ""},
    {"the flatpak's steam",
     {kNative, "", " -console", WindowStyle::Normal},
     WithSteam(Facts(false, true, "", "", kNative),
               {"/usr/bin/flatpak", "run", "com.valvesoftware.Steam"}),
     Route::Native,
     {"/usr/bin/flatpak", "run", "com.valvesoftware.Steam", "-applaunch", "70", "-console"},
     {},
     ""},
    {"steam's game without a client starts directly",
     {kNative, "", " -console", WindowStyle::Normal},
     Facts(false, true, "", "", kNative),
     Route::Native,
     {kNative, "-console"},
     {},
     ""},
};

class Plans : public ::testing::TestWithParam<PlanCase> {};

TEST_P(Plans, FollowTheFacts) {
  const PlanCase& c = GetParam();
  const auto plan = tovik::PlanStart(c.start, c.facts);
  // ASSERT because reading plan-> on an error result would be invalid.
  ASSERT_TRUE(plan.ok());
  EXPECT_EQ(plan->route, c.route);
  EXPECT_EQ(plan->argv, c.argv);
  EXPECT_EQ(plan->wineArgv, c.wineArgv);
  // throughStarter must be true exactly when there is starter input to send.
  EXPECT_EQ(plan->throughStarter, !c.starterInput.empty());
  EXPECT_EQ(plan->starterInput, c.starterInput);
  EXPECT_EQ(plan->shown, c.facts.shown);
}

INSTANTIATE_TEST_SUITE_P(Rows, Plans, ::testing::ValuesIn(kCases), tovik::test::RowName());

// Wine's environment is Tovik's own with Wine kept quiet, unless the player chose otherwise.
TEST(PlanEnvironment, KeepsThePlayersChoices) {
  const GameStart start{kGame, "", "", WindowStyle::Normal};
  StartFacts facts = Facts(true, true, "/usr/bin/wine", "");
  // Both defaults are appended after the existing entries, WINEDEBUG first.
  EXPECT_EQ(tovik::PlanStart(start, facts)->wineEnvironment,
            (std::vector<std::string>{"HOME=/home/gordon", "WINEPREFIX=/home/gordon/.wine",
                                      "WINEDEBUG=-all",
                                      "WINEDLLOVERRIDES=winemenubuilder.exe=d;mscoree,mshtml="}));
  // When the player has set both variables, the environment passes unchanged. Nothing is added and
  // nothing is replaced.
  facts.environment = {"WINEDEBUG=+relay", "WINEDLLOVERRIDES=d3d9=n"};
  EXPECT_EQ(tovik::PlanStart(start, facts)->wineEnvironment, facts.environment);
}

// A Windows program that no Wine can run is refused before anything starts, with the reason.
TEST(PlanRefusals, SayWhyWineCannotRunIt) {
  const GameStart start{kGame, "", "", WindowStyle::Normal};
  // A Windows program with no Wine and no starter is refused with NoWine, and the subject is the
  // program path.
  StartFacts facts = Facts(true, true, "", "");
  auto plan = tovik::PlanStart(start, facts);
  ASSERT_FALSE(plan.ok());
  EXPECT_EQ(plan.error().fault, Fault::NoWine);
  EXPECT_EQ(plan.error().subject, kGame);
  // The missing-variable flag decides the fault even though no Wine was found either.
  facts.wineVariableMissing = true;
  plan = tovik::PlanStart(start, facts);
  ASSERT_FALSE(plan.ok());
  EXPECT_EQ(plan.error().fault, Fault::WineVariableMissing);
}

}  // namespace
