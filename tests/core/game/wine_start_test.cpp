// SPDX-License-Identifier: GPL-3.0-or-later
// The game start under real Wine from the Linux build: the cross-built recorder stands in for
// a Windows hl.exe in a folder whose path holds blanks and non-ASCII letters, and Tovik starts
// it through tovik-wine-start.exe with the command lines of its four launchers. The game must
// get the window style in STARTUPINFO, the command line exactly as built and the right
// working folder, as it does on Windows. Runs headless; a start that never arrives fails
// after a bounded wait.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "core/advanced/command_lines.h"
#include "core/game/commandline.h"
#include "core/game/process.h"
#include "core/launcher/launch_command.h"
#include "core/server/server_commands.h"
#include "tests/core/game/game_record.h"
#include "tests/support/row_name.h"

namespace {

namespace fs = std::filesystem;
using tovik::GameStart;
using tovik::WindowStyle;

bool WineInstalled() {
  const char* path = std::getenv("PATH");
  std::string rest = path ? path : "";
  for (std::size_t start = 0; start <= rest.size();) {
    const std::size_t colon = std::min(rest.find(':', start), rest.size());
    if (::access((rest.substr(start, colon - start) + "/wine").c_str(), X_OK) == 0) return true;
    start = colon + 1;
  }
  return false;
}

// The Windows path Wine gives a Unix path through its default drive Z: (the root folder).
std::string ZPath(const fs::path& path) {
  std::string text = "Z:" + path.string();
  for (char& c : text)
    if (c == '/') c = '\\';
  return text;
}

// $WINE for one block.
class ScopedWine {
 public:
  explicit ScopedWine(const fs::path& wine) { setenv("WINE", wine.c_str(), 1); }
  ~ScopedWine() { unsetenv("WINE"); }
  ScopedWine(const ScopedWine&) = delete;
  ScopedWine& operator=(const ScopedWine&) = delete;
};

// The prefix's Wine server ends with the tests instead of lingering; it is asked while the
// program's temporary folder, where this Wine keeps its server's socket, is still there.
class WineServerEnd : public ::testing::Environment {
 public:
  void TearDown() override {
    if (WineInstalled()) [[maybe_unused]]
      const int status = std::system("wineserver -k </dev/null >/dev/null 2>&1");
  }
};
[[maybe_unused]] ::testing::Environment* const kWineServerEnd =
    ::testing::AddGlobalTestEnvironment(new WineServerEnd);

class WineStartTest : public ::testing::Test {
 protected:
  // A new Wine prefix takes Wine many seconds to set up; it is made once, before the first
  // start, so that each start's wait stays short.
  static void SetUpTestSuite() {
    if (WineInstalled()) [[maybe_unused]]
      const int status =
          std::system("DISPLAY= timeout -k 10 300 wine wineboot </dev/null >/dev/null 2>&1");
  }

  void SetUp() override {
    if (!WineInstalled()) GTEST_SKIP() << "Wine is not installed";
    if (!fs::exists(TOVIK_TEST_WINE_STARTER)) GTEST_SKIP() << "no tovik-wine-start.exe";
    // Headless: Wine may open no window and no dialog.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    root_ = fs::temp_directory_path() / ("tovik wine test " + std::to_string(getpid()));
    fs::remove_all(root_);
    game_ = root_ / "Juegos de Valve" / "Half-Life año 1998";
    fs::create_directories(game_);
    fs::copy_file(TOVIK_TEST_RECORDER, game_ / "hl.exe");
    fs::copy_file(TOVIK_TEST_RECORDER, game_ / "HL.EXE");
    oldFolder_ = fs::current_path();
    tovik::SetWineStarter(TOVIK_TEST_WINE_STARTER);
  }
  void TearDown() override {
    if (root_.empty()) return;
    fs::current_path(oldFolder_);
    fs::remove_all(root_);
  }

  fs::path root_, game_, oldFolder_;
};

struct WineRow {
  const char* name;
  std::string (*line)(const std::string& program);  // as the launcher builds it
  WindowStyle style;
  bool inGameFolder;  // the main window: into the game folder, the bare name hl.exe
  const char* file;   // the program's file in the game folder
};

tovik::launcher::LaunchChoices MainChoices() {
  tovik::launcher::LaunchChoices choices;
  choices.type = tovik::launcher::GameType::Deathmatch;
  choices.map = "crossfire.bsp";
  choices.parameters = " +name \"Gordon \\\"G\\\" Freeman\"  +maxplayers 8";
  choices.switches.console = true;
  return choices;
}

const WineRow kRows[] = {
    {"main window Lanzar", [](const std::string&) { return *BuildLaunchCommand(MainChoices()); },
     WindowStyle::MaximizedFocus, true, "hl.exe"},
    {"server configurator Salvar y lanzar",
     [](const std::string& program) {
       return tovik::server::DeathmatchCommand(program, "mi mapa \"ñ\"");
     },
     WindowStyle::MaximizedFocus, false, "hl.exe"},
    {"connect utility Lanzar",
     [](const std::string& program) {
       return tovik::server::ConnectCommand(program, "\"my \"\"big\"\" server\"", "27015");
     },
     WindowStyle::MaximizedFocus, false, "hl.exe"},
    {"advanced window JUGAR YA",
     [](const std::string& program) {
       tovik::advanced::MiscChoices misc;
       misc.skill = "2";
       return tovik::advanced::ExtendFullLine(
           program, {"", "", tovik::advanced::BuildMiscLine(misc), " -dev a\\\\\"b"});
     },
     WindowStyle::MinimizedFocus, false, "hl.exe"},
    {"a line of 24,000 characters",
     [](const std::string& program) {
       return tovik::server::ConnectCommand(program, std::string(24000, 'x'), "27015");
     },
     WindowStyle::MaximizedFocus, false, "hl.exe"},
    {"upper case HL EXE from a FAT partition",
     [](const std::string& program) {
       return tovik::server::ConnectCommand(program, "127.0.0.1", "27015");
     },
     WindowStyle::MaximizedFocus, false, "HL.EXE"},
};

class WineStarts : public WineStartTest, public ::testing::WithParamInterface<WineRow> {};

TEST_P(WineStarts, GameGetsTheStyleTheExactLineAndItsFolder) {
  const WineRow& row = GetParam();
  const std::string program = (game_ / row.file).string();
  const std::string name = row.inGameFolder ? "hl.exe" : program;
  const std::string line = row.line(program);
  ASSERT_EQ(line.substr(0, name.size()), name);
  const std::string rest = line.substr(name.size());
  if (row.inGameFolder) {
    ASSERT_TRUE(tovik::ChangeDirectory(game_.string()).ok());
  }

  // As the windows start it: the main window names the game "hl.exe"; the others name it by
  // its path, which the game gets as its Windows path.
  const auto result = tovik::StartDetached(GameStart{program, name, rest, row.style});
  ASSERT_TRUE(result.ok()) << "fault " << static_cast<int>(result.error().fault) << ": "
                           << result.error().system.message();
  const auto record = tovik::test::TakeGameRecord(game_, std::chrono::seconds(120));
  ASSERT_TRUE(record) << "the game did not start within 120 s: " << line;
  tovik::test::PrintGameRecord(std::cout, row.name, *record);

  EXPECT_EQ(record->dwFlags, std::to_string(1)) << "STARTF_USESHOWWINDOW";
  EXPECT_EQ(record->wShowWindow, row.style == WindowStyle::MaximizedFocus ? "3" : "2");
  EXPECT_EQ(record->commandLine, "\"" + (row.inGameFolder ? name : ZPath(program)) + "\"" + rest);
  EXPECT_EQ(record->arguments, tovik::SplitArguments(rest));
  EXPECT_EQ(record->folder, ZPath(row.inGameFolder ? game_ : oldFolder_));
}

INSTANTIATE_TEST_SUITE_P(Rows, WineStarts, ::testing::ValuesIn(kRows), tovik::test::RowName());

// A stand-in for Wine that takes `seconds` before it runs the real one, as Wine does while it
// sets up a new prefix.
fs::path SlowWine(const fs::path& folder, int seconds) {
  const fs::path script = folder / ("slow wine " + std::to_string(seconds));
  std::ofstream(script) << "#!/bin/sh\nsleep " << seconds << "\nexec wine \"$@\"\n";
  fs::permissions(script, fs::perms::owner_all);
  return script;
}

// Wine's word comes whenever Wine is ready: the start returns at once, and the verdict is the
// game's real start, maximised, or the real failure.
TEST_F(WineStartTest, ASlowWineNeitherHoldsTheStartNorLosesItsVerdict) {
  const fs::path program = game_ / "hl.exe";
  const std::string rest = " -console +connect 127.0.0.1:27015";
  const auto clock = std::chrono::steady_clock::now;
  {
    const ScopedWine wine(SlowWine(root_, 6));
    const auto before = clock();
    auto pending = tovik::BeginStart(
        GameStart{program.string(), program.string(), rest, WindowStyle::MaximizedFocus});
    const auto took = clock() - before;
    ASSERT_TRUE(pending.ok());
    EXPECT_LT(took, std::chrono::milliseconds(500));
    EXPECT_FALSE(pending.value().verdict()) << "no verdict before Wine is ready";
    const auto verdict = pending.value().wait();
    EXPECT_TRUE(verdict.ok()) << verdict.error().system.message();
    const auto record = tovik::test::TakeGameRecord(game_, std::chrono::seconds(120));
    ASSERT_TRUE(record) << "the game did not start within 120 s";
    EXPECT_EQ(record->wShowWindow, "3");
    EXPECT_EQ(record->commandLine, "\"" + ZPath(program) + "\"" + rest);
  }
  {
    std::ofstream(game_ / "notes.exe") << "MZ but not a program";
    const ScopedWine wine(SlowWine(root_, 10));
    const auto before = clock();
    auto pending = tovik::BeginStart(
        GameStart{(game_ / "notes.exe").string(), "", " -dev", WindowStyle::MaximizedFocus});
    EXPECT_LT(clock() - before, std::chrono::milliseconds(500));
    ASSERT_TRUE(pending.ok());
    const auto verdict = pending.value().wait();
    ASSERT_FALSE(verdict.ok()) << "a broken game behind a slow Wine is reported";
    EXPECT_EQ(verdict.error().system, std::errc::executable_format_error);
  }
}

// Bytes that are not UTF-8, in the game's folder and in its map, reach the game as Wine shows
// such bytes in file names, so the game opens the files it is given.
TEST_F(WineStartTest, BytesThatAreNotUtf8ReachTheGameAsWineNamesTheFiles) {
  const fs::path folder = root_ / "Juegos caf\xE9";
  fs::create_directories(folder);
  fs::copy_file(TOVIK_TEST_RECORDER, folder / "hl.exe");
  std::ofstream(folder / "caf\xE9.bsp") << "map";
  ASSERT_TRUE(tovik::ChangeDirectory(folder.string()).ok());
  const auto result = tovik::StartDetached(GameStart{
      (folder / "hl.exe").string(), "hl.exe", " +map caf\xE9.bsp", WindowStyle::MaximizedFocus});
  ASSERT_TRUE(result.ok()) << result.error().system.message();
  const auto record = tovik::test::TakeGameRecord(folder, std::chrono::seconds(120));
  ASSERT_TRUE(record) << "the game did not start within 120 s";
  tovik::test::PrintGameRecord(std::cout, "bytes that are not UTF-8", *record);
  EXPECT_EQ(record->commandLine, "\"hl.exe\" +map caf\xEF\xBF\xBD.bsp");
  EXPECT_EQ(record->opens, "01") << "the game opens the map it was given";
  EXPECT_EQ(record->folder, ZPath(root_) + "\\Juegos caf\xEF\xBF\xBD");
}

TEST_F(WineStartTest, AWindowsFileThatIsNoProgramIsReportedAsSuch) {
  std::ofstream(game_ / "notes.exe") << "MZ but not a program";
  const auto result = tovik::StartDetached(
      GameStart{(game_ / "notes.exe").string(), "", " -dev", WindowStyle::MaximizedFocus});
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().system, std::errc::executable_format_error)
      << result.error().system.message();
  EXPECT_EQ(result.error().subject, (game_ / "notes.exe").string());
}

}  // namespace
