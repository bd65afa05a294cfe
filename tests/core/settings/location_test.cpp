// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "tests/support/row_name.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#endif

#include "core/common/program_folder.h"
#include "core/settings/location.h"
#include "core/settings/settings.h"
#include "tests/core/support/files.h"

namespace {

namespace fs = std::filesystem;
using tovik::SettingsLocation;

using tovik::test::ReadBytes;

// Missing parent folders are made first, so a file such as shipped_ can be put deep in the scratch
// tree.
void Put(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  tovik::test::WriteBytes(file, bytes);
}

// A scratch folder per test: <root>/prefix/bin is the program folder, <root>/home/.config/tovik
// the player's folder.
class LocationTest : public ::testing::Test {
 protected:
  // Only the program folder is made; the player's folder and the installed copy stay absent until
  // a test puts them there.
  void SetUp() override {
    root_ = tovik::test::ScratchFolder("tovik-location-");
    program_ = root_ / "prefix" / "bin";
    user_ = root_ / "home" / ".config" / "tovik";
    shipped_ = root_ / "prefix" / "share" / "tovik" / "tovik.ini";
    fs::remove_all(root_);
    fs::create_directories(program_);
  }
  void TearDown() override {
    std::error_code ec;
    // Owner permissions are restored before removal, with any error ignored, so narrowed bits on
    // the program folder cannot block the cleanup.
    fs::permissions(program_, fs::perms::owner_all, ec);
    fs::remove_all(root_);
  }

  fs::path root_;
  fs::path program_;
  fs::path user_;
  fs::path shipped_;
};

// folderTakesNew is the answer the probe gives, and userFolderKnown false passes an empty path as
// the player's folder.
struct ChoiceCase {
  const char* name;
  bool besideExists;    // a tovik.ini beside the program
  bool shippedExists;   // <prefix>/share/tovik/tovik.ini: an installed copy
  bool folderTakesNew;  // what the probe of the program folder finds
  bool userFolderKnown;
  enum { Beside, User, UserWithDefaults } expected;
};

class ChooseSettingsLocationTest : public LocationTest,
                                   public ::testing::WithParamInterface<ChoiceCase> {};

// Reading the rows: an existing file beside the program is always chosen. An installed copy
// without one goes to the player's folder with the installed file as defaults, even when the probe
// says yes. With no installed copy, the probe's answer picks between beside and the player's
// folder, and with no player folder the choice is beside.
const ChoiceCase kChoiceCases[] = {
    {"portable copy with its file", true, false, true, true, ChoiceCase::Beside},
    {"portable copy with its file on a read-only disk", true, false, false, true,
     ChoiceCase::Beside},
    {"portable copy before its first write", false, false, true, true, ChoiceCase::Beside},
    {"read-only portable copy without a file", false, false, false, true, ChoiceCase::User},
    {"installed copy", false, true, false, true, ChoiceCase::UserWithDefaults},
    {"installed copy run by the superuser", false, true, true, true, ChoiceCase::UserWithDefaults},
    {"installed copy with a file put beside it", true, true, false, true, ChoiceCase::Beside},
    {"no player folder and a read-only program folder", false, false, false, false,
     ChoiceCase::Beside},
    {"installed copy without a player folder", false, true, false, false, ChoiceCase::Beside},
};

TEST_P(ChooseSettingsLocationTest, Chooses) {
  const ChoiceCase& row = GetParam();
  if (row.besideExists) Put(program_ / "tovik.ini", "[MISC]\r\nfirstuse=no\r\n");
  if (row.shippedExists) Put(shipped_, "[MISC]\r\nfirstuse=yes\r\n");
  fs::path probed;
  const SettingsLocation chosen = tovik::ChooseSettingsLocation(
      program_, row.userFolderKnown ? user_ : fs::path(), [&](const fs::path& folder) {
        probed = folder;
        return row.folderTakesNew;
      });

  switch (row.expected) {
    case ChoiceCase::Beside:
      // An empty second member means there are no shipped settings to read before the first write.
      EXPECT_EQ(chosen, (SettingsLocation{program_ / "tovik.ini", {}}));
      break;
    case ChoiceCase::User:
      EXPECT_EQ(chosen, (SettingsLocation{user_ / "tovik.ini", {}}));
      EXPECT_EQ(probed, program_);
      break;
    case ChoiceCase::UserWithDefaults:
      EXPECT_EQ(chosen, (SettingsLocation{user_ / "tovik.ini", shipped_}));
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, ChooseSettingsLocationTest, ::testing::ValuesIn(kChoiceCases),
                         tovik::test::RowName());

struct FolderCase {
  const char* name;
  std::map<std::string, std::string> environment;
  fs::path expected;
};

class UserSettingsFolderTest : public ::testing::TestWithParam<FolderCase> {};

#ifdef _WIN32
// On Windows only an absolute APPDATA is used; a missing or relative one gives an empty path.
const FolderCase kFolderCases[] = {
    {"APPDATA",
     {{"APPDATA", "C:\\Users\\gordon\\AppData\\Roaming"}},
     fs::path("C:\\Users\\gordon\\AppData\\Roaming\\Tovik")},
    {"APPDATA missing", {{"HOME", "C:\\Users\\gordon"}}, fs::path()},
    {"APPDATA relative", {{"APPDATA", "Roaming"}}, fs::path()},
};
#else
// XDG_CONFIG_HOME is taken only when it is set, non-empty and absolute; otherwise HOME/.config is
// used, and a relative HOME or neither variable gives an empty path.
const FolderCase kFolderCases[] = {
    {"XDG_CONFIG_HOME",
     {{"XDG_CONFIG_HOME", "/cfg"}, {"HOME", "/home/gordon"}},
     fs::path("/cfg/tovik")},
    {"HOME alone", {{"HOME", "/home/gordon"}}, fs::path("/home/gordon/.config/tovik")},
    {"empty XDG_CONFIG_HOME",
     {{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/gordon"}},
     fs::path("/home/gordon/.config/tovik")},
    {"relative XDG_CONFIG_HOME",
     {{"XDG_CONFIG_HOME", "cfg"}, {"HOME", "/home/gordon"}},
     fs::path("/home/gordon/.config/tovik")},
    {"neither", {}, fs::path()},
    {"relative HOME", {{"HOME", "gordon"}}, fs::path()},
};
#endif

TEST_P(UserSettingsFolderTest, Finds) {
  const FolderCase& row = GetParam();
  const fs::path folder =
      tovik::UserSettingsFolder([&](const char* name) -> std::optional<fs::path> {
        const auto found = row.environment.find(name);
        if (found == row.environment.end()) return std::nullopt;
        return fs::path(found->second);
      });
  EXPECT_EQ(folder, row.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, UserSettingsFolderTest, ::testing::ValuesIn(kFolderCases),
                         tovik::test::RowName());

TEST_F(LocationTest, ProbeCreatesNothingThatStays) {
  // The probe reports that a file can be made in the empty program folder and leaves it empty. It
  // answers false for a folder that does not exist and for a plain file.
  EXPECT_TRUE(tovik::CanCreateFileIn(program_));
  EXPECT_TRUE(fs::is_empty(program_));
  EXPECT_FALSE(tovik::CanCreateFileIn(program_ / "missing"));
  Put(program_ / "tovik", "program");
  EXPECT_FALSE(tovik::CanCreateFileIn(program_ / "tovik"));  // a file, not a folder
}

#ifndef _WIN32
TEST_F(LocationTest, ProbeSeesThroughPermissionBits) {
  // /proc takes no new file, whoever asks: the superuser's permission bits say otherwise.
  EXPECT_FALSE(tovik::CanCreateFileIn("/proc"));
}
#endif

TEST_F(LocationTest, InstalledCopyReadsShippedSettingsUntilItsFirstWrite) {
  Put(shipped_, "[MISC]\r\nfirstuse=yes\r\n");
  const SettingsLocation location{user_ / "tovik.ini", shipped_};

  // Until the player's file exists, reads go to the installed copy.
  EXPECT_EQ(tovik::SettingsFileToRead(location), shipped_);
  EXPECT_EQ(GetPPS("MISC", "firstuse", "error", 100, tovik::SettingsFileToRead(location)), "yes");
  EXPECT_FALSE(fs::exists(user_));  // reading makes nothing

  // The player's folder does not exist yet; the write makes it and starts the file from the
  // installed settings, adding the new key.
  ASSERT_TRUE(tovik::WriteSettings(location, {{"MISC", "user", "Gordon"}}));
  EXPECT_EQ(tovik::SettingsFileToRead(location), user_ / "tovik.ini");
  EXPECT_EQ(ReadBytes(user_ / "tovik.ini"), "[MISC]\r\nfirstuse=yes\r\nuser=Gordon\r\n");
  EXPECT_EQ(ReadBytes(shipped_), "[MISC]\r\nfirstuse=yes\r\n");

  // Later writes keep what the player has.
  ASSERT_TRUE(tovik::WriteSettings(location, {{"MISC", "firstuse", "no"}}));
  EXPECT_EQ(ReadBytes(user_ / "tovik.ini"), "[MISC]\r\nfirstuse=no\r\nuser=Gordon\r\n");
}

// A first write that changes nothing of the shipped settings still gives the player a file of
// them; one that cannot be stored leaves no file at all.
TEST_F(LocationTest, FirstWriteIsTheShippedSettingsOrNothing) {
  Put(shipped_, "[MISC]\r\nfirstuse=yes\r\n");
  const SettingsLocation location{user_ / "tovik.ini", shipped_};
  // The second entry's key holds '=' and the whole write fails, so neither the first entry nor a
  // copy of the installed settings reaches the player's folder.
  ASSERT_FALSE(tovik::WriteSettings(location, {{"MISC", "user", "Gordon"}, {"MISC", "a=b", "1"}}));
  EXPECT_FALSE(fs::exists(location.file));
  // The value equals the installed one, yet a player's file is still made.
  ASSERT_TRUE(tovik::WriteSettings(location, {{"MISC", "firstuse", "yes"}}));
  EXPECT_EQ(ReadBytes(location.file), "[MISC]\r\nfirstuse=yes\r\n");
}

#ifndef _WIN32
// The player's tovik.ini is a link to a file that does not exist yet (a settings folder kept
// elsewhere): the first write makes the link's target from the shipped settings.
TEST_F(LocationTest, LinkToNothingKeepsTheShippedSettings) {
  Put(shipped_, "[MISC]\r\nfirstuse=yes\r\n");
  fs::create_directories(user_);
  fs::create_directories(root_ / "elsewhere");
  // The player's file is a link whose target does not exist, and SettingsFileToRead treats it like
  // a missing file.
  fs::create_symlink(root_ / "elsewhere" / "tovik.ini", user_ / "tovik.ini");
  const SettingsLocation location{user_ / "tovik.ini", shipped_};
  EXPECT_EQ(tovik::SettingsFileToRead(location), shipped_);

  ASSERT_TRUE(tovik::WriteSettings(location, {{"MISC", "user", "Gordon"}}));
  // The write makes the link's target and does not replace the link with a plain file.
  EXPECT_TRUE(fs::is_symlink(user_ / "tovik.ini"));
  EXPECT_EQ(ReadBytes(root_ / "elsewhere" / "tovik.ini"),
            "[MISC]\r\nfirstuse=yes\r\nuser=Gordon\r\n");
  EXPECT_EQ(GetPPS("MISC", "firstuse", "error", 100, tovik::SettingsFileToRead(location)), "yes");
}

// The look at a folder leaves nothing in it, even when the process is killed in the middle.
TEST_F(LocationTest, ProbeLeavesNothingWhenKilled) {
  // Twenty rounds, each kill landing at a different moment of the child's endless probing loop.
  for (int kill = 0; kill < 20; ++kill) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      for (int i = 0;; ++i) {
        // A probe that fails ends the child, closing the pipe, so the parent's read returns 0 and
        // the test stops.
        if (!tovik::CanCreateFileIn(program_)) ::_exit(1);
        // After 100 probes the child tells the parent, so the kill comes while probes are running.
        if (i == 100) (void)!::write(ready[1], "r", 1);
      }
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the look at the folder failed";
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // On failure, the message names the first entry left in the folder.
    ASSERT_TRUE(fs::is_empty(program_))
        << "after kill " << kill << ": " << fs::directory_iterator(program_)->path();
  }
}
#endif

TEST_F(LocationTest, FolderThatCannotBeMadeIsReported) {
  // A plain file where the .config folder belongs makes the player's folder impossible to create;
  // the error is a System fault and carries a system error code.
  Put(root_ / "home" / ".config", "a file where the folder should be");
  const auto written = tovik::WriteSettings({user_ / "tovik.ini", {}}, {{"MISC", "user", "x"}});
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().fault, tovik::Fault::System);
  EXPECT_TRUE(written.error().system);
}

TEST_F(LocationTest, OverriddenProgramFolderIsUsedAsItIs) {
  // With the program folder overridden, the file beside the program is chosen without defaults,
  // even though an installed copy exists under the prefix. The override is cleared at the end so
  // later tests see the real folder.
  tovik::OverrideProgramFolder(program_);
  Put(shipped_, "[MISC]\r\nfirstuse=yes\r\n");
  EXPECT_EQ(tovik::LocateSettings(), (SettingsLocation{program_ / "tovik.ini", {}}));
  EXPECT_EQ(tovik::SettingsPath(), program_ / "tovik.ini");
  tovik::OverrideProgramFolder(std::nullopt);
}

}  // namespace
