// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "tests/support/row_name.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#endif

#include "core/common/codepage.h"
#include "core/server/server_commands.h"
#include "core/server/server_script.h"
#include "core/settings/settings.h"
#include "tests/core/support/files.h"
#ifndef _WIN32
#include "tests/core/support/users_posix.h"
#endif

namespace {

namespace fs = std::filesystem;
using namespace tovik::server;
using Lines = std::vector<std::string>;

// The five value lines that a script from default options consists of, in this order.
const Lines kValueLines = {"mp_fraglimit 0", "maxplayers 32", "sv_gravity 800",
                           "sv_maxspectators 0", "hostname Mi server"};

// Appends the value lines after a row's checkbox lines, since every row with a ticked box expects
// those lines first.
Lines WithValueLines(Lines lines) {
  lines.insert(lines.end(), kValueLines.begin(), kValueLines.end());
  return lines;
}

// A row: a change to default options, and the exact lines ServerScriptLines is expected to return,
// in order.
struct ScriptCase {
  std::string name;
  std::function<void(ServerOptions&)> change;
  Lines lines;
};

// Ticked boxes do not all write 1: falldamage writes two lines, mp_falldamage 0 and falldamage 1,
// while mp_autocrosshair and cl_download_ingame write 0. Values go in exactly as typed after one
// blank, so an empty players box gives "maxplayers " and a leading blank gives two blanks.
// sv_password comes last, and only when its box is ticked, whatever its text.
const ScriptCase kScriptCases[] = {
    {"defaults", [](ServerOptions&) {}, kValueLines},
    {"every box ticked",
     [](ServerOptions& o) {
       o.dl = o.ul = o.falldamage = o.mp_autocrosshair = o.mp_flashlight = o.sv_cheats = true;
       o.mp_forcerespawn = o.mp_footsteps = o.mp_weaponstay = o.mp_friendlyfire = true;
       o.chase_active = o.cl_download_ingame = o.password = true;
       o.passwordvalue = "secreto";
     },
     {"cl_allowdownload 1", "cl_allowupload 1", "mp_falldamage 0", "mp_autocrosshair 0",
      "mp_flashlight 1", "sv_cheats 1", "mp_forcerespawn 1", "mp_footsteps 1", "falldamage 1",
      "mp_weaponstay 1", "mp_friendlyfire 1", "chase_active 1", "cl_download_ingame 0",
      "mp_fraglimit 0", "maxplayers 32", "sv_gravity 800", "sv_maxspectators 0",
      "hostname Mi server", "sv_password secreto"}},
    {"falldamage alone drives two lines", [](ServerOptions& o) { o.falldamage = true; },
     WithValueLines({"mp_falldamage 0", "falldamage 1"})},
    {"dl", [](ServerOptions& o) { o.dl = true; }, WithValueLines({"cl_allowdownload 1"})},
    {"ul", [](ServerOptions& o) { o.ul = true; }, WithValueLines({"cl_allowupload 1"})},
    {"mp_autocrosshair", [](ServerOptions& o) { o.mp_autocrosshair = true; },
     WithValueLines({"mp_autocrosshair 0"})},
    {"mp_flashlight", [](ServerOptions& o) { o.mp_flashlight = true; },
     WithValueLines({"mp_flashlight 1"})},
    {"sv_cheats", [](ServerOptions& o) { o.sv_cheats = true; }, WithValueLines({"sv_cheats 1"})},
    {"mp_forcerespawn", [](ServerOptions& o) { o.mp_forcerespawn = true; },
     WithValueLines({"mp_forcerespawn 1"})},
    {"mp_footsteps", [](ServerOptions& o) { o.mp_footsteps = true; },
     WithValueLines({"mp_footsteps 1"})},
    {"mp_weaponstay", [](ServerOptions& o) { o.mp_weaponstay = true; },
     WithValueLines({"mp_weaponstay 1"})},
    {"mp_friendlyfire", [](ServerOptions& o) { o.mp_friendlyfire = true; },
     WithValueLines({"mp_friendlyfire 1"})},
    {"chase_active", [](ServerOptions& o) { o.chase_active = true; },
     WithValueLines({"chase_active 1"})},
    {"cl_download_ingame", [](ServerOptions& o) { o.cl_download_ingame = true; },
     WithValueLines({"cl_download_ingame 0"})},
    {"empty players box keeps its blank",
     [](ServerOptions& o) { o.maxplayersvalue = ""; },
     {"mp_fraglimit 0", "maxplayers ", "sv_gravity 800", "sv_maxspectators 0",
      "hostname Mi server"}},
    {"server name of two blanks",
     [](ServerOptions& o) { o.partyname = "  "; },
     {"mp_fraglimit 0", "maxplayers 32", "sv_gravity 800", "sv_maxspectators 0", "hostname   "}},
    {"values as typed: no quotes, no trimming, no number check",
     [](ServerOptions& o) {
       o.fraglimitvalue = " 25";
       o.maxplayersvalue = "abc";
       o.sv_gravityvalue = "-1 ";
       o.maxspectatorsvalue = "";
       o.partyname = "El \"mejor\" server ";
     },
     {"mp_fraglimit  25", "maxplayers abc", "sv_gravity -1 ", "sv_maxspectators ",
      "hostname El \"mejor\" server "}},
    {"password text while unticked is never written",
     [](ServerOptions& o) { o.passwordvalue = "secreto"; }, kValueLines},
    {"password unticked with a line break in its text",
     [](ServerOptions& o) { o.passwordvalue = "a\r\nsv_cheats 1"; }, kValueLines},
    {"password ticked and empty",
     [](ServerOptions& o) { o.password = true; },
     {"mp_fraglimit 0", "maxplayers 32", "sv_gravity 800", "sv_maxspectators 0",
      "hostname Mi server", "sv_password "}},
};

// Prints only the row name, since the struct holds a std::function gtest cannot show.
void PrintTo(const ScriptCase& c, std::ostream* out) {
  *out << c.name;
}

class ScriptLines : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptLines, AreTheTableLinesInOrder) {
  ServerOptions options;
  // Every row has a change, even the empty lambda of "defaults", so it is called without a check.
  GetParam().change(options);
  EXPECT_EQ(ServerScriptLines(options), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Rows, ScriptLines, ::testing::ValuesIn(kScriptCases),
                         tovik::test::RowName());

// Rendering puts CR LF after every line and passes the text through the system code page.
TEST(ScriptBytes, EveryLineEndsInCrLfInTheSystemCodePage) {
  ServerOptions options;
  EXPECT_EQ(ServerScriptBytes(options),
            "mp_fraglimit 0\r\nmaxplayers 32\r\nsv_gravity 800\r\nsv_maxspectators 0\r\n"
            "hostname Mi server\r\n");

  options.mp_friendlyfire = true;
  options.partyname = "Compañía ñ";
  const std::string bytes = ServerScriptBytes(options);
  // "mp_friendlyfire 1" is 17 characters and CR LF makes 19, so the ticked box is the first line.
  EXPECT_EQ(bytes.substr(0, 19), "mp_friendlyfire 1\r\n");
  EXPECT_NE(bytes.find("\r\n" + tovik::ToSystemCodePage("hostname Compañía ñ") + "\r\n"),
            std::string::npos);
  // rfind gives the index of the last CR LF; that index being size minus 2 means the bytes end in
  // CR LF.
  EXPECT_EQ(bytes.size() - 2, bytes.rfind("\r\n")) << "the last line ends in CR LF too";
}

// A CR or LF at the start, middle or end is reported, while empty text, blanks, semicolons and
// tabs are not.
TEST(ScriptLineBreaks, AreFoundAnywhereInAValue) {
  for (const char* text : {"\n", "\r", "a\r\nb", "abc\n", "\rabc"})
    EXPECT_TRUE(HasControlChar(text));
  for (const char* text : {"", " ", "Mi server", "a;b", "tab\tbed"})
    EXPECT_FALSE(HasControlChar(text));
}

// A text and the two answers expected from HasControlChar and HasSemicolon.
struct CharCase {
  std::string name;
  std::string text;
  bool control;
  bool semicolon;
};

// NUL, escape, the unit separator, delete and the C1 controls written as UTF-8 all count as
// control characters. Tab, the no-break space and bytes that are not valid UTF-8 do not. The two
// checks answer independently, as the "both" row shows.
const CharCase kCharCases[] = {
    {"plain", "Mi server", false, false},
    {"empty", "", false, false},
    {"tab is allowed", "Mi\tserver", false, false},
    {"spanish letters", "Compañía ñ €", false, false},
    {"no-break space", "Mi\xC2\xA0server", false, false},
    {"bytes that are no UTF-8", "caf\xE9", false, false},
    {"line feed", "a\nb", true, false},
    {"carriage return", "a\rb", true, false},
    {"NUL", std::string("Mi\0quit", 7), true, false},
    {"escape", "a\x1B[2J", true, false},
    {"unit separator", "a\x1F", true, false},
    {"delete", "a\x7F", true, false},
    {"C1 control NEL", "a\xC2\x85", true, false},
    {"C1 control CSI", "\xC2\x9B", true, false},
    {"semicolon", "Mi server;quit", false, true},
    {"semicolon alone", ";", false, true},
    {"both", "a;\n", true, true},
};

class ScriptChars : public ::testing::TestWithParam<CharCase> {};

TEST_P(ScriptChars, ControlCharactersAndSemicolonsAreFound) {
  const CharCase& c = GetParam();
  EXPECT_EQ(HasControlChar(c.text), c.control);
  EXPECT_EQ(HasSemicolon(c.text), c.semicolon);
}

INSTANTIATE_TEST_SUITE_P(Table, ScriptChars, ::testing::ValuesIn(kCharCases),
                         tovik::test::RowName());

// Both commands are plain concatenation: paths with blanks are not quoted and ".bsp" is not
// stripped. ConnectCommand puts a colon between address and port even when either is empty or the
// address already carries a port.
TEST(ServerCommands, JoinTheFragmentsAsTheyStand) {
  EXPECT_EQ(DeathmatchCommand("C:\\Juegos\\Half Life\\hl.exe", "crossfire"),
            "C:\\Juegos\\Half Life\\hl.exe +deathmatch 1 -console +map crossfire");
  EXPECT_EQ(DeathmatchCommand("error!", "my map.bsp"),
            "error! +deathmatch 1 -console +map my map.bsp");
  EXPECT_EQ(ConnectCommand("/games/Half Life/hl.exe", "", "27015"),
            "/games/Half Life/hl.exe -console +connect :27015");
  EXPECT_EQ(ConnectCommand("hl.exe", "10.0.0.5:27016", "27015"),
            "hl.exe -console +connect 10.0.0.5:27016:27015");
  EXPECT_EQ(ConnectCommand("hl.exe", "10.0.0.5", ""), "hl.exe -console +connect 10.0.0.5:");
}

// Writing the file: a folder of its own with a tovik.ini that says where valve is.
class ScriptFile : public ::testing::Test {
 protected:
  // The ini starts without a valve key, and each test writes the key it needs.
  void SetUp() override {
    dir_ = tovik::test::ScratchFolder("tovik-cfg-");
    fs::create_directories(dir_ / "valve");
    ini_ = dir_ / "tovik.ini";
  }
  void TearDown() override {
    // Gives the owner back full rights on valve first, since one test leaves it read-only and
    // remove_all could not delete inside it otherwise.
    fs::permissions(dir_ / "valve", fs::perms::owner_all);
    fs::remove_all(dir_);
  }

  // Stores the valve value exactly as given, with or without a trailing separator.
  void setValve(const std::string& value) const {
    ASSERT_TRUE(WritePPS("GAMEDIR", "valve", value, ini_));
  }
  // The valve path with a trailing "/", the form that puts the script inside the folder.
  std::string valveFolder() const { return tovik::PathToUtf8(dir_ / "valve") + "/"; }
  fs::path script() const { return dir_ / "valve" / "tovik.cfg"; }

  static std::string Read(const fs::path& file) { return tovik::test::ReadBytes(file); }
  static void Put(const fs::path& file, const std::string& bytes) {
    tovik::test::WriteBytes(file, bytes);
  }
  // Counts every entry in the folder, so a leftover temporary file raises the count above one.
  std::size_t filesIn(const fs::path& folder) const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
  }

  fs::path dir_;
  fs::path ini_;
};

TEST_F(ScriptFile, LandsInTheValveFolderAndASecondSaveReplacesTheFirst) {
  setValve(valveFolder());
  ServerOptions first;
  first.sv_cheats = first.password = true;
  first.passwordvalue = "uno";
  const tovik::Result<std::string> written = WriteServerScript(first, ini_);
  ASSERT_TRUE(written.ok()) << written.error().system.message();
  // The returned text is the path written, the valve value followed by the file name.
  EXPECT_EQ(written.value(), valveFolder() + "tovik.cfg");
  EXPECT_EQ(Read(script()), ServerScriptBytes(first));

  ServerOptions second;
  second.partyname = "Otro";
  // A second save with fewer lines replaces the whole file rather than overwriting its start.
  ASSERT_TRUE(WriteServerScript(second, ini_).ok());
  EXPECT_EQ(Read(script()),
            "mp_fraglimit 0\r\nmaxplayers 32\r\nsv_gravity 800\r\nsv_maxspectators 0\r\n"
            "hostname Otro\r\n");
  EXPECT_EQ(filesIn(dir_ / "valve"), 1u) << "no temporary file is left behind";
}

TEST_F(ScriptFile, PathIsTheValveValueFollowedDirectlyByTheName) {
  // No separator is added: a value without one names a file beside the folder.
  setValve(tovik::PathToUtf8(dir_ / "valve"));
  const tovik::Result<std::string> written = WriteServerScript({}, ini_);
  ASSERT_TRUE(written.ok()) << written.error().system.message();
  EXPECT_EQ(written.value(), tovik::PathToUtf8(dir_ / "valvetovik.cfg"));
  EXPECT_TRUE(fs::is_regular_file(dir_ / "valvetovik.cfg"));
  EXPECT_FALSE(fs::exists(script()));
}

TEST_F(ScriptFile, ValveIsReadWithRoomFor199Characters) {
  // A folder whose path with its separator is exactly 199 characters long; the value stored
  // goes on beyond it and the rest is cut off by the read.
  const std::string base = tovik::PathToUtf8(dir_) + "/";
  // This leaves room for at least two 'v' characters before the final slash.
  ASSERT_LT(base.size() + 2, 199u);
  // For a 40-character base: 199 - 40 - 1 = 158 'v' characters, then the slash, 40 + 158 + 1 = 199
  // in all.
  const std::string folder = base + std::string(199 - base.size() - 1, 'v') + "/";
  ASSERT_EQ(folder.size(), 199u);
  fs::create_directories(tovik::PathFromUtf8(folder));
  // "cut-off" lies past character 199, so the read drops it and the script goes straight into the
  // folder.
  setValve(folder + "cut-off");
  const tovik::Result<std::string> written = WriteServerScript({}, ini_);
  ASSERT_TRUE(written.ok()) << written.error().system.message();
  EXPECT_EQ(written.value(), folder + "tovik.cfg");
  EXPECT_TRUE(fs::is_regular_file(tovik::PathFromUtf8(folder + "tovik.cfg")));
}

TEST_F(ScriptFile, MissingValveGivesARelativeNameInTheCurrentFolder) {
  // No valve key at all: the name is "error!tovik.cfg", resolved against the current folder.
  ASSERT_TRUE(WritePPS("MISC", "tfc", "true", ini_));
  const fs::path before = fs::current_path();
  // Changing the current folder makes the relative name land in the scratch folder. The earlier
  // folder is restored before any ASSERT can return early.
  fs::current_path(dir_);
  const tovik::Result<std::string> written = WriteServerScript({}, ini_);
  fs::current_path(before);
  ASSERT_TRUE(written.ok()) << written.error().system.message();
  EXPECT_EQ(written.value(), "error!tovik.cfg");
  EXPECT_EQ(Read(dir_ / "error!tovik.cfg"), ServerScriptBytes({}));
}

TEST_F(ScriptFile, MissingFolderIsReportedAndNotCreated) {
  setValve(tovik::PathToUtf8(dir_ / "no-such-folder") + "/");
  const tovik::Result<std::string> written = WriteServerScript({}, ini_);
  ASSERT_FALSE(written.ok());
  // The missing folder comes back as a system fault with the OS error code, and the full intended
  // path is the subject.
  EXPECT_EQ(written.error().fault, tovik::Fault::System);
  EXPECT_EQ(written.error().system, std::errc::no_such_file_or_directory);
  EXPECT_EQ(written.error().subject, tovik::PathToUtf8(dir_ / "no-such-folder") + "/tovik.cfg");
  EXPECT_FALSE(fs::exists(dir_ / "no-such-folder"));
}

TEST_F(ScriptFile, AValueWithALineBreakWritesNothing) {
  setValve(valveFolder());
  Put(script(), "old\r\n");
  // One change for each value box and for the ticked password, each with CR or LF at a different
  // place.
  const std::function<void(ServerOptions&)> breaks[] = {
      [](ServerOptions& o) { o.partyname = "Mi server\nrcon_password x"; },
      [](ServerOptions& o) { o.fraglimitvalue = "0\r"; },
      [](ServerOptions& o) { o.maxplayersvalue = "\n"; },
      [](ServerOptions& o) { o.sv_gravityvalue = "8\r\n00"; },
      [](ServerOptions& o) { o.maxspectatorsvalue = "\r0"; },
      [](ServerOptions& o) {
        o.password = true;
        o.passwordvalue = "a\nb";
      },
  };
  for (const auto& change : breaks) {
    ServerOptions options;
    change(options);
    const tovik::Result<std::string> written = WriteServerScript(options, ini_);
    // An ASSERT inside the loop ends the test at the first row that gets written, and every row
    // must leave "old" untouched.
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error().fault, tovik::Fault::ControlChar);
    EXPECT_EQ(Read(script()), "old\r\n");
  }
}

TEST_F(ScriptFile, ControlCharactersAndSemicolonsInAnyValueWriteNothing) {
  setValve(valveFolder());
  Put(script(), "old\r\n");
  // Each row names the variable the error is expected to carry, which is the console variable
  // name, not the box name.
  const struct Row {
    const char* name;
    std::function<void(ServerOptions&)> change;
    tovik::Fault fault;
    const char* variable;
  } rows[] = {
      {"NUL in the name", [](ServerOptions& o) { o.partyname = std::string("Mi\0quit", 7); },
       tovik::Fault::ControlChar, "hostname"},
      {"escape in the frag limit", [](ServerOptions& o) { o.fraglimitvalue = "\x1B"; },
       tovik::Fault::ControlChar, "mp_fraglimit"},
      {"delete in the gravity", [](ServerOptions& o) { o.sv_gravityvalue = "80\x7F"; },
       tovik::Fault::ControlChar, "sv_gravity"},
      {"C1 control in the password",
       [](ServerOptions& o) {
         o.password = true;
         o.passwordvalue = "a\xC2\x85";
       },
       tovik::Fault::ControlChar, "sv_password"},
      {"semicolon in the name", [](ServerOptions& o) { o.partyname = "Mi server;quit"; },
       tovik::Fault::Semicolon, "hostname"},
      {"semicolon in the password",
       [](ServerOptions& o) {
         o.password = true;
         o.passwordvalue = "a;b";
       },
       tovik::Fault::Semicolon, "sv_password"},
      {"semicolon in the players", [](ServerOptions& o) { o.maxplayersvalue = "8;x"; },
       tovik::Fault::Semicolon, "maxplayers"},
      {"semicolon in the spectators", [](ServerOptions& o) { o.maxspectatorsvalue = ";"; },
       tovik::Fault::Semicolon, "sv_maxspectators"},
  };
  for (const Row& row : rows) {
    // Adds the row name to any failure reported inside this iteration.
    SCOPED_TRACE(row.name);
    ServerOptions options;
    row.change(options);
    const tovik::Result<std::string> written = WriteServerScript(options, ini_);
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error().fault, row.fault);
    EXPECT_EQ(written.error().field, row.variable);
    // The subject is the path ServerScriptPath derives from the ini, the same whichever value
    // fails.
    EXPECT_EQ(written.error().subject, ServerScriptPath(ini_)) << "the subject is the file";
    EXPECT_EQ(Read(script()), "old\r\n");
  }
  // A tab and a password with ";" that is not ticked are written as they stand.
  ServerOptions options;
  options.partyname = "Mi\tserver";
  options.passwordvalue = "not;written";
  ASSERT_TRUE(WriteServerScript(options, ini_).ok());
  EXPECT_NE(Read(script()).find("hostname Mi\tserver\r\n"), std::string::npos);
  // One entry after the refusals and this write shows that no temporary file was left at any
  // point.
  EXPECT_EQ(filesIn(dir_ / "valve"), 1u);
}

#ifndef _WIN32
// Runs `work` in a child process and returns its exit status.
int InChild(const std::function<int()>& work) {
  // The child leaves through _exit with the work's return value, skipping the exit handlers and
  // static destructors of the copied test process.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(work());
  int status = 0;
  ::waitpid(child, &status, 0);
  // 98 stands for a child that ended without a normal exit, such as one killed by a signal. Exit
  // codes are cut to 0..255, so the work returns small numbers.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

TEST_F(ScriptFile, UnwritableFolderLeavesTheOlderFileWhole) {
  // A read-only tovik.cfg in a read-only folder: neither replaced nor rewritten in place (a
  // writable file would be rewritten in place, by design). The administrator writes anywhere,
  // so the writing side runs without those rights.
  setValve(valveFolder());
  Put(script(), "sv_cheats 1\r\nhostname Viejo\r\n");
  // Owner, group and others can only read the file, and the folder keeps read and search rights
  // for owner and others but loses every write right.
  fs::permissions(script(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(dir_ / "valve", fs::perms::owner_read | fs::perms::owner_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
  const int status = tovik::test::AsOrdinaryUser([this] {
    const tovik::Result<std::string> written = WriteServerScript({}, ini_);
    // std::error_code converts to true only when it holds an error, so a refusal without a system
    // reason lands on 2.
    return written.ok() ? 1 : written.error().system ? 0 : 2;
  });
  EXPECT_EQ(status, 0) << "1: written anyway, 2: no reason given, 99: rights not dropped";
  EXPECT_EQ(Read(script()), "sv_cheats 1\r\nhostname Viejo\r\n");
  EXPECT_EQ(filesIn(dir_ / "valve"), 1u);
}

TEST_F(ScriptFile, FullDiskLeavesTheOlderFileWhole) {
  // A file size limit makes the write itself fail half way, as a full disk does.
  setValve(valveFolder());
  Put(script(), "hostname Viejo\r\n");
  // Runs in a child so that the size limit and the ignored signal do not reach the test process.
  const int status = InChild([this] {
    // Ignoring SIGXFSZ turns going past the size limit into a failing write instead of a signal
    // that ends the child.
    std::signal(SIGXFSZ, SIG_IGN);
    // Ten bytes is less than the first default line alone, "mp_fraglimit 0" with CR LF at 16
    // bytes, so the write cannot finish.
    const rlimit limit{10, 10};
    // 3 marks a child that could not set the limit, so the run says nothing about the write.
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
    const tovik::Result<std::string> written = WriteServerScript({}, ini_);
    return written.ok() ? 1 : written.error().system ? 0 : 2;
  });
  EXPECT_EQ(status, 0) << "1: written anyway, 2: no reason given, 3: no limit";
  // The older 16-byte file was written by the parent before the limit and must come out unchanged.
  EXPECT_EQ(Read(script()), "hostname Viejo\r\n");
  EXPECT_EQ(filesIn(dir_ / "valve"), 1u) << "the half-written temporary file is removed";
}
#endif

}  // namespace
