// The game start on Windows: a stand-in for hl.exe, in a folder whose name holds blanks, is
// started through the platform layer with the command lines that Tovik's four launchers
// build. It must receive exactly the words that the Windows rules split from those lines.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <variant>

#include "core/advanced/command_lines.h"
#include "core/launcher/launch_command.h"
#include "core/server/server_commands.h"
#include "core/settings/codepage.h"
#include "tests/support/row_name.h"
#include "tests/core/windows/ini_generator.h"
#include "core/game/commandline.h"
#include "core/game/process.h"

namespace {

namespace fs = std::filesystem;
using tovik::WindowStyle;

// What the stand-in recorded (see record_args.cpp).
struct Record {
  std::string folder;
  std::string show;
  std::string commandLine;
  std::vector<std::string> arguments;
};

std::optional<Record> ParseRecord(const std::string& bytes) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t nul = bytes.find('\0'); nul != std::string::npos;
       nul = bytes.find('\0', start)) {
    fields.push_back(bytes.substr(start, nul - start));
    start = nul + 1;
  }
  if (fields.size() < 3 || start != bytes.size()) return std::nullopt;
  return Record{fields[0], fields[1], fields[2], {fields.begin() + 3, fields.end()}};
}

fs::path OwnFolder() {
  std::wstring path(32768, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  return fs::path(path).parent_path();
}

class GameStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ =
        fs::temp_directory_path() / ("tovik start test " + std::to_string(GetCurrentProcessId()));
    fs::remove_all(root_);
    game_ = root_ / "Juegos de Valve" / tovik::PathFromUtf8("Half-Life año 1998");
    fs::create_directories(game_);
    fs::copy_file(OwnFolder() / "record_args.fixture", game_ / "hl.exe");
    program_ = tovik::PathToUtf8(game_ / "hl.exe");
    oldFolder_ = fs::current_path();
  }

  void TearDown() override {
    fs::current_path(oldFolder_);
    // The stand-in may still be on its way out and hold its own file for a moment.
    std::error_code ec;
    for (int i = 0; i < 100; ++i) {
      fs::remove_all(root_, ec);
      if (!ec) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  // Waits for the record of one start and removes it for the next start. Gives up after 30 s
  // with what the file held, if anything.
  std::variant<Record, std::string> waitForRecord() {
    const fs::path file = game_ / "record.txt";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::string bytes;
    while (std::chrono::steady_clock::now() < deadline) {
      if (fs::exists(file)) {
        bytes = tovik::test::ReadBytes(file);
        if (const std::optional<Record> record = ParseRecord(bytes)) {
          fs::remove(file);
          return *record;
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return bytes;
  }

  fs::path root_, game_, oldFolder_;
  std::string program_;
};

struct StartCase {
  const char* name;
  // The command line as the launcher builds it, from the program path the settings hold.
  std::string (*line)(const std::string& program);
  WindowStyle style;
  // The main window changes into the game's folder and starts the bare name "hl.exe".
  bool inGameFolder;
};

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

TEST_P(GameStartTable, GameReceivesTheWordsThatTheWindowsRulesSplit) {
  const StartCase& c = GetParam();
  if (c.inGameFolder) {
    ASSERT_TRUE(tovik::ChangeDirectory(tovik::PathToUtf8(game_)).ok);
  }
  const std::string program = c.inGameFolder ? std::string("hl.exe") : program_;
  const std::string line = c.line(program_);
  ASSERT_EQ(line.substr(0, program.size()), program) << line;
  const std::string rest = line.substr(program.size());

  const tovik::StartResult result = tovik::StartDetached(line, c.style);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.program, program);

  const auto waited = waitForRecord();
  const Record* record = std::get_if<Record>(&waited);
  ASSERT_TRUE(record) << "no record of the start within 30 s (the file held \""
                      << tovik::test::Escape(std::get<std::string>(waited)) << "\"): " << line;
  EXPECT_EQ(record->arguments, tovik::SplitArguments(rest)) << line;
  EXPECT_EQ(record->commandLine, "\"" + program + "\"" + rest);
  EXPECT_TRUE(
      fs::equivalent(tovik::PathFromUtf8(record->folder), c.inGameFolder ? game_ : oldFolder_))
      << record->folder;
  EXPECT_EQ(
      record->show,
      std::to_string(c.style == WindowStyle::MaximizedFocus ? SW_SHOWMAXIMIZED : SW_SHOWMINIMIZED));
}

INSTANTIATE_TEST_SUITE_P(Rows, GameStartTable, ::testing::ValuesIn(kStartCases),
                         tovik::test::RowName());

TEST_F(GameStartTest, ReportsWhatCannotStart) {
  EXPECT_FALSE(tovik::ChangeDirectory(tovik::PathToUtf8(root_ / "missing")).ok);
  EXPECT_FALSE(tovik::ChangeDirectory("").ok);

  const auto missing = tovik::StartDetached(
      tovik::PathToUtf8(root_ / "missing" / "hl.exe") + " -console", WindowStyle::MaximizedFocus);
  EXPECT_FALSE(missing.ok);
  EXPECT_FALSE(missing.error.empty());

  const auto folder = tovik::StartDetached(tovik::PathToUtf8(game_), WindowStyle::MaximizedFocus);
  EXPECT_FALSE(folder.ok);
  EXPECT_FALSE(folder.error.empty());

  const auto error = tovik::StartDetached("error -console", WindowStyle::MaximizedFocus);
  EXPECT_FALSE(error.ok);
  EXPECT_EQ(error.program, "error");

  // A file that is no program: the system refuses it and says why.
  tovik::test::WriteBytes(game_ / "notes.exe", "not a program");
  const auto notProgram = tovik::StartDetached(tovik::PathToUtf8(game_ / "notes.exe") + " -dev",
                                               WindowStyle::MaximizedFocus);
  EXPECT_FALSE(notProgram.ok);
  EXPECT_FALSE(notProgram.error.empty());
  EXPECT_FALSE(fs::exists(game_ / "record.txt"));
}

}  // namespace
