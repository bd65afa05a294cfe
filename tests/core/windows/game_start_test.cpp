// SPDX-License-Identifier: GPL-3.0-or-later
// The game start on Windows: a stand-in for hl.exe, in a folder whose name holds blanks, is
// started through the platform layer with the command lines that Tovik's four launchers
// build. It must receive exactly the words that the Windows rules split from those lines.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>

#include "core/advanced/command_lines.h"
#include "core/common/codepage.h"
#include "core/game/commandline.h"
#include "core/game/process.h"
#include "core/launcher/launch_command.h"
#include "core/server/server_commands.h"
#include "tests/core/game/game_record.h"
#include "tests/core/windows/ini_generator.h"
#include "tests/support/row_name.h"

namespace {

namespace fs = std::filesystem;
using tovik::WindowStyle;

// The folder of the running test program, where record_args.fixture lies; the 32768-character
// buffer is cut down to the length that GetModuleFileNameW returns.
fs::path OwnFolder() {
  std::wstring path(32768, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  return fs::path(path).parent_path();
}

// Each test builds a fresh tree under the temporary folder, named with the process id. Its game
// folder has blanks and an ñ in its path, and the fixture is copied there as hl.exe.
class GameStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tree is removed first in case an earlier run with the same process id left it behind.
    root_ =
        fs::temp_directory_path() / ("tovik start test " + std::to_string(GetCurrentProcessId()));
    fs::remove_all(root_);
    // The ñ makes the start also depend on the UTF-8 to path conversion of non-ASCII folder names.
    game_ = root_ / "Juegos de Valve" / tovik::PathFromUtf8("Half-Life año 1998");
    fs::create_directories(game_);
    fs::copy_file(OwnFolder() / "record_args.fixture", game_ / "hl.exe");
    // The program path is kept in UTF-8, the form the settings hold.
    program_ = tovik::PathToUtf8(game_ / "hl.exe");
    // Saved so that TearDown can undo the ChangeDirectory made by the rows with inGameFolder.
    oldFolder_ = fs::current_path();
  }

  // The working folder is restored before the removal, since Windows will not delete a folder that
  // a process still stands in.
  void TearDown() override {
    fs::current_path(oldFolder_);
    // The stand-in may still be on its way out and hold its own file for a moment.
    std::error_code ec;
    // Up to 100 tries 50 ms apart, about five seconds in all; after that the tree is left in place
    // without a failure.
    for (int i = 0; i < 100; ++i) {
      fs::remove_all(root_, ec);
      if (!ec) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  fs::path root_, game_, oldFolder_;
  std::string program_;
};

// One start row: its name, a function that builds the whole command line from the program path,
// the window style, and whether the game's folder is entered first.
struct StartCase {
  const char* name;
  // The command line as the launcher builds it, from the program path the settings hold.
  std::string (*line)(const std::string& program);
  WindowStyle style;
  // The main window changes into the game's folder and starts the bare name "hl.exe".
  bool inGameFolder;
};

// Main-window choices with the console switch always on; the map, difficulty and parameters pass
// through as given.
tovik::launcher::LaunchChoices Main(tovik::launcher::GameType type, const char* map,
                                    const char* difficulty, const char* parameters) {
  tovik::launcher::LaunchChoices choices;
  choices.type = type;
  choices.map = map;
  choices.difficulty = difficulty;
  choices.parameters = parameters;
  choices.switches.console = true;
  return choices;
}

// Joins the four partial lines of the advanced window after the program path; BuildMiscLine's
// result is used directly, and the other three builders through their text member.
std::string Advanced(const std::string& program, const tovik::advanced::VideoChoices& video,
                     const tovik::advanced::AudioChoices& audio,
                     const tovik::advanced::MiscChoices& misc,
                     const tovik::advanced::ClientChoices& client) {
  using namespace tovik::advanced;
  const PartialLines lines{BuildVideoLine(video).text, BuildAudioLine(audio).text,
                           BuildMiscLine(misc), BuildClientLine(client).text};
  return ExtendFullLine(program, lines);
}

using tovik::launcher::GameType;

// The rows feed each launcher's own command builders with quotes, doubled quotes and backslashes,
// trailing ones included, so the child's words only match when the quoting follows the Windows
// rules exactly. The main-window rows ignore the program argument because their lines begin with
// the bare "hl.exe".
const StartCase kStartCases[] = {
    {"main window deathmatch",
     [](const std::string&) {
       return *BuildLaunchCommand(Main(GameType::Deathmatch, "crossfire.bsp", "", ""));
     },
     WindowStyle::MaximizedFocus, true},
    {"main window map with quotes and backslashes",
     [](const std::string&) {
       return *BuildLaunchCommand(
           Main(GameType::Deathmatch, "mi \"mapa\" c:\\x\\.bsp", "", " +y a\\\\\"b\\\"c\\"));
     },
     WindowStyle::MaximizedFocus, true},
    {"main window single player with typed parameters",
     [](const std::string&) {
       return *BuildLaunchCommand(Main(GameType::SinglePlayer, "c1a0.bsp", "Hard",
                                       " +name \"Gordon \\\"G\\\" Freeman\" -dev \"\" x"));
     },
     WindowStyle::MaximizedFocus, true},
    {"main window tfc with empty parameters",
     [](const std::string&) {
       return *BuildLaunchCommand(Main(GameType::TeamFortress, "2fort.bsp", "", ""));
     },
     WindowStyle::MaximizedFocus, true},
    {"server configurator",
     [](const std::string& program) { return tovik::server::DeathmatchCommand(program, "c1a0"); },
     WindowStyle::MaximizedFocus, false},
    {"server configurator map with quotes and backslashes",
     [](const std::string& program) {
       return tovik::server::DeathmatchCommand(program, "a\\\"b \"c d\" e\\\\ f\\");
     },
     WindowStyle::MaximizedFocus, false},
    {"connect utility",
     [](const std::string& program) {
       return tovik::server::ConnectCommand(program, "127.0.0.1", "27015");
     },
     WindowStyle::MaximizedFocus, false},
    {"connect utility with doubled quotes inside quotes",
     [](const std::string& program) {
       return tovik::server::ConnectCommand(program, "\"my \"\"big\"\" server\"", "\"\"27015");
     },
     WindowStyle::MaximizedFocus, false},
    {"connect utility with empty address and port",
     [](const std::string& program) { return tovik::server::ConnectCommand(program, "", ""); },
     WindowStyle::MaximizedFocus, false},
    {"advanced window full line",
     [](const std::string& program) {
       tovik::advanced::VideoChoices video;
       video.console = true;
       video.window = tovik::advanced::WindowMode::Windowed;
       video.resolution = "800x600";
       video.additional = true;
       video.additionalText = "+map \"my map\" +sv_gravity 800";
       tovik::advanced::AudioChoices audio;
       audio.gameVolume = "7";
       audio.suitVolume = "";
       tovik::advanced::MiscChoices misc;
       misc.skill = "2";
       tovik::advanced::ClientChoices client;
       client.model = "gordon";
       client.name = "Gordon \"G\" \\Freeman\\";
       client.address = "";
       return Advanced(program, video, audio, misc, client);
     },
     WindowStyle::MinimizedFocus, false},
    {"advanced window with nothing added",
     [](const std::string& program) { return tovik::advanced::ExtendFullLine(program, {}); },
     WindowStyle::MinimizedFocus, false},
};

void PrintTo(const StartCase& c, std::ostream* out) {
  *out << c.name;
}

class GameStartTable : public GameStartTest, public ::testing::WithParamInterface<StartCase> {};

// The line is split into the program name at its start and the rest; only the rest goes to
// StartDetached as the arguments, so the record shows how the child split them.
TEST_P(GameStartTable, GameReceivesTheWordsThatTheWindowsRulesSplit) {
  const StartCase& c = GetParam();
  // Main-window rows first move into the game folder, which the child then inherits as its working
  // folder; TearDown moves back.
  if (c.inGameFolder) {
    ASSERT_TRUE(tovik::ChangeDirectory(tovik::PathToUtf8(game_)).ok());
  }
  const std::string name = c.inGameFolder ? std::string("hl.exe") : program_;
  const std::string line = c.line(program_);
  // The line must begin with exactly the expected name, unquoted, or the rest cut off below would
  // be wrong.
  ASSERT_EQ(line.substr(0, name.size()), name) << line;
  const std::string rest = line.substr(name.size());

  // The program is the configured file itself; the main window's line names it "hl.exe".
  const auto result = tovik::StartDetached(
      tovik::GameStart{program_, c.inGameFolder ? name : std::string(), rest, c.style});
  // On failure, the system error's message is printed with the assertion.
  ASSERT_TRUE(result.ok()) << result.error().system.message();

  // Waits up to 30 seconds for the record the fixture leaves in the game folder.
  const auto record = tovik::test::TakeGameRecord(game_, std::chrono::seconds(30));
  ASSERT_TRUE(record) << "no record of the start within 30 s: " << line;
  tovik::test::PrintGameRecord(std::cout, c.name, *record);
  // The child's words must equal what SplitArguments makes of the rest. Its raw command line must
  // be the name in quotes followed by the rest, unchanged.
  EXPECT_EQ(record->arguments, tovik::SplitArguments(rest)) << line;
  EXPECT_EQ(record->commandLine, "\"" + name + "\"" + rest);
  // The child's working folder is the game folder for main-window rows and the test's own working
  // folder for all others.
  EXPECT_TRUE(
      fs::equivalent(tovik::PathFromUtf8(record->folder), c.inGameFolder ? game_ : oldFolder_))
      << record->folder;
  // The show-window flag is set, and the window state matches the row's style: maximized for
  // MaximizedFocus, minimized otherwise.
  EXPECT_EQ(record->dwFlags, std::to_string(STARTF_USESHOWWINDOW));
  EXPECT_EQ(
      record->wShowWindow,
      std::to_string(c.style == WindowStyle::MaximizedFocus ? SW_SHOWMAXIMIZED : SW_SHOWMINIMIZED));
}

INSTANTIATE_TEST_SUITE_P(Rows, GameStartTable, ::testing::ValuesIn(kStartCases),
                         tovik::test::RowName());

// ChangeDirectory refuses both a folder that does not exist and an empty string.
TEST_F(GameStartTest, ReportsWhatCannotStart) {
  EXPECT_FALSE(tovik::ChangeDirectory(tovik::PathToUtf8(root_ / "missing")).ok());
  EXPECT_FALSE(tovik::ChangeDirectory("").ok());

  // Every start below uses the same arguments and no separate name, so only the program path
  // varies.
  auto start = [](const std::string& program) {
    return tovik::StartDetached(
        tovik::GameStart{program, "", " -console", WindowStyle::MaximizedFocus});
  };
  const std::string missingPath = tovik::PathToUtf8(root_ / "missing" / "hl.exe");
  const auto missing = start(missingPath);
  ASSERT_FALSE(missing.ok());
  // A missing file is reported as no_such_file_or_directory, with the requested path as the
  // subject.
  EXPECT_EQ(missing.error().system, std::errc::no_such_file_or_directory);
  EXPECT_EQ(missing.error().subject, missingPath);

  // Starting a folder is reported as is_a_directory.
  const auto folder = start(tovik::PathToUtf8(game_));
  ASSERT_FALSE(folder.ok());
  EXPECT_EQ(folder.error().system, std::errc::is_a_directory);

  // The path "error" is reported as NotConfigured, not as a missing file.
  const auto unset = start("error");
  ASSERT_FALSE(unset.ok());
  EXPECT_EQ(unset.error().fault, tovik::Fault::NotConfigured);

  // A file that is no program: the system refuses it and says why.
  tovik::test::WriteBytes(game_ / "notes.exe", "not a program");
  // A file with an .exe name but text inside is refused by the system with
  // executable_format_error.
  const auto notProgram = start(tovik::PathToUtf8(game_ / "notes.exe"));
  ASSERT_FALSE(notProgram.ok());
  EXPECT_EQ(notProgram.error().system, std::errc::executable_format_error)
      << notProgram.error().system.message();
  // No record.txt appears in the game folder, so the fixture did not run for any of these failed
  // starts.
  EXPECT_FALSE(fs::exists(game_ / "record.txt"));
}

}  // namespace
