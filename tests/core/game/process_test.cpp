// SPDX-License-Identifier: GPL-3.0-or-later
// The real game start on POSIX systems: small scripts stand in for hl.exe and for wine and
// record what they received.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <thread>
#include <utility>

#include "core/common/windows_error.h"
#include "core/game/process.h"
#include "tests/support/row_name.h"

namespace {

namespace fs = std::filesystem;
using tovik::Error;
using tovik::Fault;
using tovik::GameStart;
using tovik::WindowStyle;

// Sets or clears an environment variable for one test and puts the old value back after.
class ScopedEnv {
 public:
  // The old value is copied into a std::string before setenv or unsetenv runs, since a later
  // setenv may invalidate the pointer getenv returned.
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  // Restores the old value, or removes the variable if it had none. Objects are destroyed in
  // reverse order, so stacked ScopedEnvs unwind correctly.
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  // Copying is deleted so one change is never restored twice.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object. Every caller passes a string
  // literal.
  const char* name_;
  std::optional<std::string> old_;
};

class ProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel test processes apart. The blanks in the names test that every
    // path is passed whole.
    root_ = fs::temp_directory_path() / ("tovik process test " + std::to_string(getpid()));
    fs::remove_all(root_);
    game_ = root_ / "Half Life";
    fs::create_directories(game_);
    bin_ = root_ / "bin";
    fs::create_directories(bin_);
    record_ = root_ / "record.txt";
    // Tests change the process's working folder. TearDown puts it back before deleting root_, so
    // the folder being removed is not the current one.
    oldCwd_ = fs::current_path();
    tovik::SetWineStarter("");  // the plain `wine PROGRAM ARGS` form unless a test names one
  }
  void TearDown() override {
    fs::current_path(oldCwd_);
    fs::remove_all(root_);
  }

  // A script that writes its working folder, a first line `tag` and then one argument per
  // line into record.txt.
  fs::path makeRecorder(const fs::path& path, const std::string& tag, bool executable = true,
                        const std::string& head = {}) {
    // The script writes a .tmp file and then moves it into place with mv in the same folder.
    // waitForRecord waits for record.txt to exist and then reads it, and the mv means the lines it
    // sees are never half written.
    std::ofstream(path) << head << "#!/bin/sh\n{ pwd; echo '" << tag
                        << "'; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '"
                        << record_.string() << ".tmp'\n/bin/mv '" << record_.string() << ".tmp' '"
                        << record_.string() << "'\n";
    // Without owner execute, exec of this file fails with permission denied.
    fs::permissions(
        path, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
    return path;
  }
  fs::path makeGame(const std::string& name, bool executable = true) {
    // Every script made here writes the tag "game" as its second line.
    return makeRecorder(game_ / name, "game", executable);
  }
  // A Windows program: "MZ" and then anything (the fake wine never runs it).
  fs::path makeWindowsProgram(const std::string& name, bool executable) {
    const fs::path path = game_ / name;
    // Only the leading "MZ" matters here, which marks the file as a Windows program.
    std::ofstream(path) << "MZ\x90\0 not really a program";
    fs::permissions(
        path, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
    return path;
  }
  // A fake wine that records its arguments after the tag "wine", and $WINEPREFIX, $WINEDEBUG
  // and $WINEDLLOVERRIDES as the last three lines.
  fs::path makeWine(const std::string& name = "wine") {
    const fs::path path = bin_ / name;
    // Wine's arguments are printed first, then the three variables, so one comparison checks both
    // what it ran and the environment it got.
    std::ofstream(path) << "#!/bin/sh\n{ pwd; echo wine; for a in \"$@\"; do printf '%s\\n' "
                           "\"$a\"; done; echo \"prefix=$WINEPREFIX\"; echo \"debug=$WINEDEBUG\"; "
                           "echo \"overrides=$WINEDLLOVERRIDES\"; } > '"
                        << record_.string() << ".tmp'\n/bin/mv '" << record_.string() << ".tmp' '"
                        << record_.string() << "'\n";
    fs::permissions(path, fs::perms::owner_all);
    return path;
  }

  // Waits at most 1000 times 10 ms, about 10 s. If no record appears, it returns no lines and the
  // test's comparison fails. The record is removed so a later wait needs a new one.
  std::vector<std::string> waitForRecord() {
    for (int i = 0; i < 1000 && !fs::exists(record_); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    fs::remove(record_);
    return lines;
  }

  fs::path root_, game_, bin_, record_, oldCwd_;
};

TEST_F(ProcessTest, StartsTheProgramWithBlanksInItsPathAndTheArgumentsSplitAsTheGameDoes) {
  const fs::path hl = makeGame("hl.exe");
  const auto result = tovik::StartDetached(
      GameStart{hl.string(), "", " -console +connect 127.0.0.1:27015 +name \"Gordon F\" a\\\"b",
                WindowStyle::MaximizedFocus});
  ASSERT_TRUE(result.ok()) << result.error().system.message();
  // The first line shows the start keeps the caller's working folder. The words are split by the
  // game's own rules: "Gordon F" stays one word and a\"b becomes a"b.
  EXPECT_EQ(waitForRecord(),
            (std::vector<std::string>{oldCwd_.string(), "game", "-console", "+connect",
                                      "127.0.0.1:27015", "+name", "Gordon F", "a\"b"}));
}

TEST_F(ProcessTest, BareNameStartsFromTheChangedFolder) {
  makeGame("hl.exe");
  // After ChangeDirectory, the bare name "hl.exe" must be resolved against game_, which the
  // recorder reports as its folder.
  ASSERT_TRUE(tovik::ChangeDirectory(game_.string()).ok());
  const auto result = tovik::StartDetached(GameStart{
      "hl.exe", "hl.exe", " +deathmatch 1 +map crossfire -console", WindowStyle::MaximizedFocus});
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(waitForRecord(), (std::vector<std::string>{game_.string(), "game", "+deathmatch", "1",
                                                       "+map", "crossfire", "-console"}));
}

TEST_F(ProcessTest, AFileNamedLikeAPrefixOfThePathIsNeverStarted) {
  // "Half" beside the folder "Half Life": an unquoted path read word by word would run it.
  const fs::path decoy = makeRecorder(root_ / "Half", "decoy");
  const fs::path hl = makeGame("hl.exe");
  const auto result = tovik::StartDetached(
      GameStart{hl.string(), "", " -console +connect :27015", WindowStyle::MaximizedFocus});
  ASSERT_TRUE(result.ok());
  const auto record = waitForRecord();
  ASSERT_GE(record.size(), 2u);
  EXPECT_EQ(record[1], "game");
}

TEST_F(ProcessTest, NoShellRunsTypedText) {
  const fs::path hl = makeGame("hl.exe");
  const fs::path marker = root_ / "pwned";
  const auto result = tovik::StartDetached(GameStart{
      hl.string(), "", " +map x; touch '" + marker.string() + "' $(touch " + marker.string() + ")",
      WindowStyle::MaximizedFocus});
  ASSERT_TRUE(result.ok());
  const auto args = waitForRecord();
  ASSERT_GE(args.size(), 4u);
  // The record holds the folder, the tag, "+map", then "x;". The semicolon stays inside the word,
  // and the marker file must not exist, so nothing ran the text as commands.
  EXPECT_EQ(args[3], "x;");
  EXPECT_FALSE(fs::exists(marker));
}

// Starts that fail, and what the error says: the fault, the system's reason and the full path.
struct FailureCase {
  const char* name;
  // Prepares the case in the test's folder and returns the start to try.
  std::function<GameStart(ProcessTest&, const fs::path& game)> prepare;
  // The fault expected for this row.
  Fault fault;
  std::errc reason;   // for Fault::System
  const char* shown;  // the subject, relative to the game folder ("" for none)
};

// The using-declarations make the protected helpers public, so the table's lambdas can call them
// after casting ProcessTest& down to ProcessFailures&.
class ProcessFailures : public ProcessTest, public ::testing::WithParamInterface<FailureCase> {
 public:
  using ProcessTest::makeGame;
  using ProcessTest::makeWindowsProgram;
};

// Builds a start with no main window name and " -console" unless other arguments are given.
GameStart Start(const fs::path& program, const std::string& arguments = " -console") {
  return GameStart{program.string(), "", arguments, WindowStyle::MaximizedFocus};
}

// "error" and "error!" count as not configured, just like an empty program, and must leave the
// subject empty. A shown value of "" expects the subject to be game_ itself.
const FailureCase kFailureCases[] = {
    {"missing program", [](ProcessTest&, const fs::path& game) { return Start(game / "hl.exe"); },
     Fault::System, std::errc::no_such_file_or_directory, "hl.exe"},
    {"missing program relative to the current folder",
     [](ProcessTest&, const fs::path& game) {
       // prepare changes the current folder, so the expected subject is game_/sub/hl.exe. This
       // shows a relative program is reported as a full path. TearDown restores the folder.
       fs::current_path(game);
       return Start("sub/hl.exe");
     },
     Fault::System, std::errc::no_such_file_or_directory, "sub/hl.exe"},
    {"folder instead of a program", [](ProcessTest&, const fs::path& game) { return Start(game); },
     Fault::System, std::errc::is_a_directory, ""},
    {"program not set",
     [](ProcessTest&, const fs::path&) { return Start(""); },
     Fault::NotConfigured,
     {},
     nullptr},
    {"program read as missing",
     [](ProcessTest&, const fs::path&) { return Start("error"); },
     Fault::NotConfigured,
     {},
     nullptr},
    {"program read as missing by the server window",
     [](ProcessTest&, const fs::path&) { return Start("error!"); },
     Fault::NotConfigured,
     {},
     nullptr},
    {"not executable",
     [](ProcessTest& t, const fs::path&) {
       // The cast is valid because GetParam's fixture object is a ProcessFailures.
       return Start(static_cast<ProcessFailures&>(t).makeGame("game.sh", false));
     },
     Fault::System, std::errc::permission_denied, "game.sh"},
    {"not a program",
     [](ProcessTest&, const fs::path& game) {
       // The file starts like an ELF header and stops there, so exec rejects its format.
       std::ofstream(game / "hl_linux") << "\x7f"
                                           "ELF but nothing after";
       fs::permissions(game / "hl_linux", fs::perms::owner_all);
       return Start(game / "hl_linux");
     },
     Fault::System, std::errc::executable_format_error, "hl_linux"},
    {"argument list too long",
     [](ProcessTest& t, const fs::path&) {
       // One argument of 300000 characters is long enough that the expected reason is
       // argument_list_too_long.
       return Start(static_cast<ProcessFailures&>(t).makeGame("hl.exe"),
                    " +name " + std::string(300000, 'x'));
     },
     Fault::System, std::errc::argument_list_too_long, "hl.exe"},
    {"windows program without wine",
     [](ProcessTest& t, const fs::path&) {
       // With PATH pointing at a folder that does not exist and WINE unset, no Wine can be found,
       // so the start is refused with NoWine.
       return Start(static_cast<ProcessFailures&>(t).makeWindowsProgram("hl.exe", true));
     },
     Fault::NoWine,
     {},
     "hl.exe"},
};

TEST_P(ProcessFailures, NameThePathAndTheReason) {
  const FailureCase& c = GetParam();
  // PATH names a folder that does not exist, so no Wine or program can be found through it.
  const ScopedEnv path("PATH", (root_ / "empty").string());
  const ScopedEnv wine("WINE", std::nullopt);
  // prepare runs after the environment is set, so its own folder change stays in effect until
  // TearDown.
  const auto result = tovik::StartDetached(c.prepare(*this, game_));
  ASSERT_FALSE(result.ok());
  const Error& error = result.error();
  EXPECT_EQ(error.fault, c.fault);
  if (c.fault == Fault::System) {
    EXPECT_EQ(error.system, c.reason) << error.system.message();
  }
  if (c.shown) {
    // lexically_normal gives the comparison the same spelling of the full path the error is
    // expected to report.
    const fs::path shown = *c.shown ? (game_ / c.shown).lexically_normal() : game_;
    EXPECT_EQ(error.subject, shown.string());
  } else {
    EXPECT_EQ(error.subject, "");
  }
  // Every row fails before anything runs, so no recorder may have written a record.
  EXPECT_FALSE(fs::exists(record_)) << "nothing ran";
}

INSTANTIATE_TEST_SUITE_P(Rows, ProcessFailures, ::testing::ValuesIn(kFailureCases),
                         tovik::test::RowName());

TEST_F(ProcessTest, ChangeDirectoryNamesTheFolderItCouldNotEnter) {
  const auto missing = tovik::ChangeDirectory((root_ / "missing").string());
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().system, std::errc::no_such_file_or_directory);
  EXPECT_EQ(missing.error().subject, (root_ / "missing").string());
  // An empty folder name must fail too.
  EXPECT_FALSE(tovik::ChangeDirectory("").ok());
}

// Which Windows programs go to Wine, and which Wine: a fake wine records what it was given.
struct WineCase {
  const char* name;
  const char* file;
  // Whether the file begins "MZ" or is plain text.
  enum Content { WindowsProgram, Text } content;
  bool executable;
  const char* wineVariable;  // $WINE: nullptr unset, "path" the fake's full path, else as is
};

class WineDispatch : public ProcessTest, public ::testing::WithParamInterface<WineCase> {};

// Files starting "MZ" go to Wine whatever their name or execute bit. A text file named ".exe" that
// exec refuses is retried through Wine. A ".exe" without the execute bit goes straight to Wine.
// WINE as a full path is used as given, and a bare name is looked up on PATH.
const WineCase kWineCases[] = {
    {"windows program with the execute bit (a FAT or NTFS partition)", "hl.exe",
     WineCase::WindowsProgram, true, nullptr},
    {"windows program without the execute bit", "hl.exe", WineCase::WindowsProgram, false, nullptr},
    {"windows program in upper case", "HL.EXE", WineCase::WindowsProgram, true, nullptr},
    {"windows program with another name", "game", WineCase::WindowsProgram, true, nullptr},
    {"exe that exec refuses is retried through wine", "hl.exe", WineCase::Text, true, nullptr},
    {"exe without the execute bit", "hl.exe", WineCase::Text, false, nullptr},
    {"EXE in upper case that exec refuses is retried through wine", "HL.EXE", WineCase::Text, true,
     nullptr},
    {"WINE names a path", "hl.exe", WineCase::WindowsProgram, true, "path"},
    {"WINE names a program on the PATH", "hl.exe", WineCase::WindowsProgram, true, "wine-devel"},
};

TEST_P(WineDispatch, StartsThroughWineWithThePrefixPassedOn) {
  const WineCase& c = GetParam();
  const fs::path program = game_ / c.file;
  if (c.content == WineCase::WindowsProgram) {
    makeWindowsProgram(c.file, c.executable);
  } else {
    std::ofstream(program) << "plain text, no program\n";
    // Without the execute bit, the text file gets owner read only.
    fs::permissions(program, c.executable ? fs::perms::owner_all : fs::perms::owner_read);
  }
  // The wine that must run, and a decoy where the wrong rule would look.
  const std::string variable = c.wineVariable ? c.wineVariable : "";
  fs::path wine;
  // Here the right Wine lives in "my wine", a folder with a blank that is not on PATH. A recorder
  // named wine is put on PATH, tagged "wrong wine", so a PATH lookup would show up in the record.
  if (variable == "path") {
    fs::create_directories(root_ / "my wine");
    wine = makeWine("wine");
    fs::rename(wine, root_ / "my wine" / "wine");
    wine = root_ / "my wine" / "wine";
    makeRecorder(bin_ / "wine", "wrong wine");
  } else if (!variable.empty()) {
    wine = makeWine(variable);
    makeRecorder(bin_ / "wine", "wrong wine");
  } else {
    wine = makeWine("wine");
    makeRecorder(bin_ / "wine-devel", "wrong wine");
  }
  const ScopedEnv path("PATH", bin_.string());
  const ScopedEnv chosen("WINE", variable == "path" ? std::optional(wine.string())
                                 : variable.empty() ? std::nullopt
                                                    : std::optional(variable));
  const ScopedEnv prefix("WINEPREFIX", (root_ / "my prefix").string());
  // WINEDEBUG is unset so the default -all must appear. WINEDLLOVERRIDES is set, so the player's
  // "d3d9=n" must pass unchanged.
  const ScopedEnv debug("WINEDEBUG", std::nullopt);
  const ScopedEnv overrides("WINEDLLOVERRIDES", "d3d9=n");

  const auto result = tovik::StartDetached(
      GameStart{program.string(), "", " -dev +name \"a b\"", WindowStyle::MaximizedFocus});
  ASSERT_TRUE(result.ok()) << result.error().system.message();
  // Wine gets the program's full path and the split words. WINEPREFIX is passed on as set.
  EXPECT_EQ(waitForRecord(),
            (std::vector<std::string>{oldCwd_.string(), "wine", program.string(), "-dev", "+name",
                                      "a b", "prefix=" + (root_ / "my prefix").string(),
                                      "debug=-all", "overrides=d3d9=n"}));
}

INSTANTIATE_TEST_SUITE_P(Rows, WineDispatch, ::testing::ValuesIn(kWineCases),
                         tovik::test::RowName());

// Wine with Tovik's starter: a fake wine that speaks the starter's part records its arguments
// and its standard input, then gives the verdict its row asks for.
struct StarterCase {
  const char* name;
  // Shell lines run after the record is written. What they print on standard output is the
  // verdict.
  const char* verdict;  // shell commands after the record is written
  bool ok;
  Fault fault;       // when not ok
  std::errc reason;  // for Fault::System
  // Compared through WindowsError, since this code has no std::errc of its own.
  int windowsCode;   // for a code without a std::errc of its own, else 0
};

// Printing "0" means success and "2" maps to no_such_file_or_directory. 1450 is checked through
// WindowsError. Exiting without printing gives WineEnded. In the background row, a child keeps
// Wine's output open until "gone" exists. The test creates it only after wait returns, so wait
// must report WineEnded when Wine exits, not when the output closes.
const StarterCase kStarterCases[] = {
    {"the starter started the game", "echo 0", true, Fault::System, {}, 0},
    {"the starter found no program", "echo 2", false, Fault::System,
     std::errc::no_such_file_or_directory, 0},
    {"the starter gives a code without words", "echo 1450", false, Fault::System, {}, 1450},
    {"wine ends without the starter's word", "exit 1", false, Fault::WineEnded, {}, 0},
    {"wine ends without a word and leaves a process holding its output",
     "/bin/sh -c 'while [ ! -e \"$TOVIK_TEST_GONE\" ] && [ -d \"$TOVIK_TEST_ROOT\" ]; do sleep "
     "0.05; done' &\nexit 0",
     false,
     Fault::WineEnded,
     {},
     0},
    {"the verdict comes once wine is ready, however late",
     "while [ ! -e \"$TOVIK_TEST_GO\" ]; do sleep 0.05; done\necho 0",
     true,
     Fault::System,
     {},
     0},
};

class StarterVerdicts : public ProcessTest, public ::testing::WithParamInterface<StarterCase> {};

TEST_P(StarterVerdicts, GetTheDataOnStdinAndReportTheirWord) {
  const StarterCase& c = GetParam();
  makeWindowsProgram("hl.exe", true);
  const fs::path input = root_ / "input.bin";
  const fs::path go = root_ / "go";
  const fs::path gone = root_ / "gone";
  {
    // Wine's arguments and WINEDEBUG are recorded, then cat copies all of standard input to
    // input.bin, and only then is the record moved in. cat ends only when the start closes its
    // side of the pipe. So once waitForRecord returns, the input is complete.
    std::ofstream wine(bin_ / "wine");
    wine << "#!/bin/sh\n{ pwd; echo wine; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; "
            "echo \"debug=$WINEDEBUG\"; } > '"
         << record_.string() << ".tmp'\ncat > '" << input.string() << "'\n/bin/mv '"
         << record_.string() << ".tmp' '" << record_.string() << "'\n"
         << c.verdict << "\n";
  }
  fs::permissions(bin_ / "wine", fs::perms::owner_all);
  const fs::path starter = root_ / "tovik-wine-start.exe";
  // The starter only needs to exist. SetWineStarter makes every start of a Windows program go
  // through it.
  std::ofstream(starter) << "MZ";
  tovik::SetWineStarter(starter.string());
  // /usr/bin and /bin are added so the verdict's shell commands, such as cat and sleep, resolve.
  const ScopedEnv path("PATH", bin_.string() + ":/usr/bin:/bin");
  const ScopedEnv wine("WINE", std::nullopt);
  const ScopedEnv debug("WINEDEBUG", std::nullopt);
  const ScopedEnv goVariable("TOVIK_TEST_GO", go.string());
  const ScopedEnv goneVariable("TOVIK_TEST_GONE", gone.string());
  const ScopedEnv rootVariable("TOVIK_TEST_ROOT", root_.string());
  // The record's first line must be game_, which Wine inherits as its working folder.
  ASSERT_TRUE(tovik::ChangeDirectory(game_.string()).ok());

  // A line longer than any command line of Wine's own may carry, with "ñ" (c3 b1), a byte
  // that is not UTF-8, a double blank and quotes: the starter gets it byte for byte.
  const std::string arguments = "  +name \"ñ\" +map caf\xE9 -dev" + std::string(24000, 'x');
  // As the main window starts it: the file by its path, the line naming it "hl.exe".
  auto pending = tovik::BeginStart(
      GameStart{(game_ / "hl.exe").string(), "hl.exe", arguments, WindowStyle::MinimizedFocus});
  ASSERT_TRUE(pending.ok()) << pending.error().system.message();
  // An open descriptor means the verdict is still to be read.
  EXPECT_NE(pending.value().descriptor(), -1) << "the verdict is still to come";
  const std::vector<std::string> record = waitForRecord();
  if (std::string(c.verdict).find("GO") != std::string::npos) {
    // In the late row, verdict() must give nothing while Wine waits. Creating "go" then lets the
    // script print "0".
    EXPECT_FALSE(pending.value().verdict()) << "no verdict before wine gives it";
    std::ofstream(go).flush();
  }
  // wait blocks until the verdict arrives or Wine ends.
  const tovik::Result<void> result = pending.value().wait();
  // Creating "gone" ends the background loop of the output-holding row. The other rows never look
  // at it.
  std::ofstream(gone).flush();

  // Wine gets only the starter's path. The program and arguments travel on standard input, not the
  // command line.
  EXPECT_EQ(record,
            (std::vector<std::string>{game_.string(), "wine", starter.string(), "debug=-all"}));
  std::ifstream in(input, std::ios::binary);
  const std::string received((std::istreambuf_iterator<char>(in)), {});
  // The same NUL-ended fields as the plan's starterInput: "2" for MinimizedFocus, the program
  // path, the main window name, then the argument text untouched.
  const std::string expected = std::string("2\0", 2) + (game_ / "hl.exe").string() + '\0' +
                               "hl.exe" + '\0' + arguments + '\0';
  // Compared without printing 24,000 characters: the size, then where they part.
  EXPECT_EQ(received.size(), expected.size());
  const auto parted =
      std::mismatch(received.begin(), received.end(), expected.begin(), expected.end());
  EXPECT_TRUE(received == expected) << "they part at byte " << (parted.first - received.begin());
  ASSERT_EQ(result.ok(), c.ok);
  if (c.ok) return;
  EXPECT_EQ(result.error().fault, c.fault);
  // A failed verdict names the program's full path as its subject.
  EXPECT_EQ(result.error().subject, (game_ / "hl.exe").string());
  if (c.windowsCode != 0) {
    EXPECT_EQ(result.error().system, tovik::WindowsError(c.windowsCode));
  } else if (c.fault == Fault::System) {
    EXPECT_EQ(result.error().system, c.reason) << result.error().system.message();
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, StarterVerdicts, ::testing::ValuesIn(kStarterCases),
                         tovik::test::RowName());

TEST_F(ProcessTest, AMissingWineNamedByTheVariableIsSaidSo) {
  makeWindowsProgram("hl.exe", true);
  makeWine();
  const ScopedEnv path("PATH", bin_.string());
  const ScopedEnv wine("WINE", "/nonexistent");
  // WINE names a path that does not exist, so the start is refused with WineVariableMissing. No
  // record shows the wine on PATH was not used instead.
  const auto result = tovik::StartDetached(Start(game_ / "hl.exe"));
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().fault, Fault::WineVariableMissing);
  EXPECT_EQ(result.error().subject, (game_ / "hl.exe").string());
  EXPECT_FALSE(fs::exists(record_)) << "not the wine on the PATH either";
}

// The native Linux game stands in for a Windows hl.exe that is not there.
struct NativeCase {
  const char* name;
  std::vector<const char*> files;  // in the game folder
  // The recorder tags itself with its file name, so the record's second line names this file.
  const char* started;             // the file that runs
};

class NativeStandIn : public ProcessTest, public ::testing::WithParamInterface<NativeCase> {};

// When hl.exe is absent, hl.sh is preferred over hl_linux. When hl.exe exists, it runs itself even
// with hl.sh beside it.
const NativeCase kNativeCases[] = {
    {"launcher script", {"hl.sh", "hl_linux"}, "hl.sh"},
    {"program without its script", {"hl_linux"}, "hl_linux"},
    {"hl.exe itself when it is there", {"hl.exe", "hl.sh"}, "hl.exe"},
};

TEST_P(NativeStandIn, StartsWithTheSameArgumentsAndFolder) {
  // Each file becomes a recorder tagged with its own name.
  for (const char* file : GetParam().files) makeRecorder(game_ / file, file);
  ASSERT_TRUE(tovik::ChangeDirectory(game_.string()).ok());
  const auto result = tovik::StartDetached(GameStart{
      (game_ / "hl.exe").string(), "hl.exe", " -game tfc +map 2fort", WindowStyle::MaximizedFocus});
  ASSERT_TRUE(result.ok()) << result.error().system.message();
  EXPECT_EQ(waitForRecord(), (std::vector<std::string>{game_.string(), GetParam().started, "-game",
                                                       "tfc", "+map", "2fort"}));
}

INSTANTIATE_TEST_SUITE_P(Rows, NativeStandIn, ::testing::ValuesIn(kNativeCases),
                         tovik::test::RowName());

TEST_F(ProcessTest, NoStandInForAnotherProgramName) {
  makeRecorder(game_ / "hl.sh", "hl.sh");
  // Only a missing hl.exe has a native replacement. A missing valve.exe fails with its own path as
  // the subject, even with hl.sh present.
  const auto result = tovik::StartDetached(Start(game_ / "valve.exe"));
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().subject, (game_ / "valve.exe").string());
}

}  // namespace

// Where Tovik finds its starter: beside the program (a build or a portable copy), else in the
// private library folder of an installed copy, where it is a plain file without execute bit.
struct StarterPlaceCase {
  const char* name;
  const char* beside;     // what is at PROGRAM-FOLDER/tovik-wine-start.exe: "", "file", "folder"
  const char* installed;  // the same at PROGRAM-FOLDER/../lib/tovik/tovik-wine-start.exe
  const char* found;      // "beside", "installed" or "" for none
};

// The rows set the rules. The file beside the program wins when both exist. A folder with the
// starter's name never counts and does not hide the library copy. With neither, the result is an
// empty string.
const StarterPlaceCase kStarterPlaceCases[] = {
    {"a build's program folder", "file", "", "beside"},
    {"an installed copy", "", "file", "installed"},
    {"beside the program comes first", "file", "file", "beside"},
    {"neither", "", "", ""},
    {"a folder of that name is no starter", "folder", "folder", ""},
    {"a folder beside the program does not hide the installed one", "folder", "file", "installed"},
};

class StarterPlaces : public ProcessTest, public ::testing::WithParamInterface<StarterPlaceCase> {};

TEST_P(StarterPlaces, BesideTheProgramElseInTheLibraryFolder) {
  const StarterPlaceCase& c = GetParam();
  // games is the program folder. The library copy sits at games/../lib/tovik, written here as
  // root_/usr/lib/tovik.
  const fs::path games = root_ / "usr" / "games";
  const fs::path beside = games / "tovik-wine-start.exe";
  const fs::path installed = root_ / "usr" / "lib" / "tovik" / "tovik-wine-start.exe";
  fs::create_directories(games);
  fs::create_directories(installed.parent_path());
  for (const auto& [path, what] :
       {std::pair{beside, c.beside}, std::pair{installed, c.installed}}) {
    if (std::string(what) == "file") {
      std::ofstream(path) << "MZ";
      // The starter is given no execute bit, so FindWineStarter must accept a plain readable file.
      fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read);
    } else if (std::string(what) == "folder") {
      fs::create_directories(path);
    }
  }
  const std::string found = c.found == std::string("beside")      ? beside.string()
                            : c.found == std::string("installed") ? installed.string()
                                                                  : std::string();
  // Given the program folder, FindWineStarter returns the starter's full path, or an empty string
  // when neither place has a file.
  EXPECT_EQ(tovik::FindWineStarter(games), found);
}

INSTANTIATE_TEST_SUITE_P(Rows, StarterPlaces, ::testing::ValuesIn(kStarterPlaceCases),
                         tovik::test::RowName());
