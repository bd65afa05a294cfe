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

class WineStartTest : public ::testing::Test {
 protected:
  // A new Wine prefix takes Wine many seconds to set up, longer than Tovik waits for its
  // starter's word; it is made once, before the first start.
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

  const auto result = tovik::StartDetached(
      GameStart{program, row.inGameFolder ? name : std::string(), rest, row.style});
  ASSERT_TRUE(result.ok()) << result.error().system.message();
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
