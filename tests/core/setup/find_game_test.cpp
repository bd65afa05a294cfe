// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the game on small fixture trees: each known place and each form of Steam's files, the
// order of what is found, and what must not count as a find.
#include "core/setup/find_game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/common/codepage.h"
#include "tests/core/support/files.h"
#include "tests/support/row_name.h"

namespace {

namespace fs = std::filesystem;
using namespace tovik::setup;

// A file of the tree, relative to its root ("$ROOT" in its text stands for the root's path).
struct TreeFile {
  // Relative path with "/" separators, turned into a native path by PathFromUtf8 and put under the
  // scratch root; its parent folders are created before the write.
  std::string path;
  // Bytes written as they stand, after each "$ROOT" is replaced by the root written with "/"
  // separators.
  std::string text;
};

// What a row expects: where the game was found, and whether a TFC map folder came with it.
struct Expected {
  GameSource source;
  // Compared with fs::equivalent, so another spelling of the same folder still matches, but the
  // folder must exist.
  std::string folder;   // relative to the tree's root
  // Checked as the found folder joined with this name, so only the program's file name is given
  // here.
  std::string program;  // the file name of the program found
  // When false, the row also requires the found tfcmaps to be the empty string.
  bool tfc = false;
};

// One fixture row: the tree to build, the environment and Steam install paths to pass in, the
// platform flag, and the finds expected in the order they must come back.
struct FindCase {
  const char* name;
  std::vector<TreeFile> files;
  // Entries of the form "NAME=value"; here "$ROOT" becomes the native root text, with no
  // separators changed.
  std::vector<std::string> environment;  // "$ROOT" stands for the root's path
  bool windows = false;
  // Each is joined to the root with fs::path, so it is written with "/" like the tree's paths.
  std::vector<std::string> steamInstallPaths;  // relative to the root
  // Compared index by index with FindGames' result, so its order is part of what a row tests;
  // empty means nothing may be found.
  std::vector<Expected> found;
};

// An appmanifest in Steam's key-value form for app 70 whose installdir names the folder under
// steamapps/common, e.g. Manifest("HL Juego") points at steamapps/common/HL Juego.
std::string Manifest(const std::string& dir) {
  return "\"AppState\"\n{\n\t\"appid\"\t\t\"70\"\n\t\"installdir\"\t\t\"" + dir + "\"\n}\n";
}

// libraryfolders.vdf in its current form: one numbered block per path, each with a "path" key;
// {"a", "b"} gives blocks "0" and "1".
std::string Libraries(const std::vector<std::string>& paths) {
  std::string text = "\"libraryfolders\"\n{\n";
  for (std::size_t i = 0; i < paths.size(); ++i)
    text += "\t\"" + std::to_string(i) + "\"\n\t{\n\t\t\"path\"\t\t\"" + paths[i] + "\"\n\t}\n";
  return text + "}\n";
}

// A game folder: its program and valve/maps, and tfc/maps when asked for.
std::vector<TreeFile> Game(const std::string& folder, const std::string& program = "hl.exe",
                           bool tfc = false) {
  // The program holds "MZ" and an empty crossfire.bsp makes valve/maps exist, the two things the
  // rows treat as a game folder.
  std::vector<TreeFile> files = {{folder + "/" + program, "MZ"},
                                 {folder + "/valve/maps/crossfire.bsp", ""}};
  if (tfc) files.push_back({folder + "/tfc/maps/2fort.bsp", ""});
  return files;
}

// Takes the left tree by value, appends the right one and returns it, so rows can be written as
// sums of Game() trees and loose files.
std::vector<TreeFile> operator+(std::vector<TreeFile> a, const std::vector<TreeFile>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::string kLocalSteam = "home/.local/share/Steam";
const std::string kCommon = "/steamapps/common/";
const std::string kProgramFiles = "/drive_c/Program Files (x86)";

// Rows with an empty found list check what must not count: a library whose manifest is missing or
// cut short, folders one level deeper than the known places, and folders with only a program or
// only valve/maps.
const FindCase kCases[] = {
    {"steam_own_folder_native_build_with_tfc",
     Game(kLocalSteam + kCommon + "Half-Life", "hl.sh", true) +
         std::vector<TreeFile>{
             {kLocalSteam + "/steamapps/appmanifest_70.acf", Manifest("Half-Life")}},
     {},
     false,
     {},
     {{GameSource::SteamLinux, kLocalSteam + kCommon + "Half-Life", "hl.sh", true}}},
    {"steam_library_on_another_disk_todays_form",
     Game("disk/SteamLibrary" + kCommon + "Half-Life", "hl_linux") +
         std::vector<TreeFile>{
             {kLocalSteam + "/steamapps/libraryfolders.vdf",
              Libraries({"$ROOT/" + kLocalSteam, "$ROOT/disk/SteamLibrary"})},
             {"disk/SteamLibrary/steamapps/appmanifest_70.acf", Manifest("Half-Life")}},
     {},
     false,
     {},
     {{GameSource::SteamLinux, "disk/SteamLibrary" + kCommon + "Half-Life", "hl_linux"}}},
    {"steam_library_older_form_and_own_installdir",
     Game("disk2" + kCommon + "HL Juego") +
         std::vector<TreeFile>{{"home/.steam/steam/steamapps/libraryfolders.vdf",
                                "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1\"\n"
                                "\t\"1\"\t\t\"$ROOT/disk2\"\n}\n"},
                               {"disk2/steamapps/appmanifest_70.acf", Manifest("HL Juego")}},
     {},
     false,
     {},
     {{GameSource::SteamLinux, "disk2" + kCommon + "HL Juego", "hl.exe"}}},
    {"steam_root_link_flatpak_and_snap",
     Game("home/.steam/root" + kCommon + "Half-Life", "hl.sh") +
         Game("home/.var/app/com.valvesoftware.Steam/.local/share/Steam" + kCommon + "Half-Life",
              "hl.sh") +
         Game("home/snap/steam/common/.local/share/Steam" + kCommon + "Half-Life", "hl.sh") +
         std::vector<TreeFile>{
             {"home/.steam/root/steamapps/appmanifest_70.acf", Manifest("Half-Life")},
             {"home/.var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/"
              "appmanifest_70.acf",
              Manifest("Half-Life")},
             {"home/snap/steam/common/.local/share/Steam/steamapps/appmanifest_70.acf",
              Manifest("Half-Life")}},
     {},
     false,
     {},
     {{GameSource::SteamLinux, "home/.steam/root" + kCommon + "Half-Life", "hl.sh"},
      {GameSource::SteamLinux,
       "home/.var/app/com.valvesoftware.Steam/.local/share/Steam" + kCommon + "Half-Life", "hl.sh"},
      {GameSource::SteamLinux, "home/snap/steam/common/.local/share/Steam" + kCommon + "Half-Life",
       "hl.sh"}}},
    {"library_without_manifest_or_with_a_broken_one_finds_nothing",
     Game(kLocalSteam + kCommon + "Half-Life") + Game("disk" + kCommon + "Half-Life") +
         std::vector<TreeFile>{
             {kLocalSteam + "/steamapps/libraryfolders.vdf", Libraries({"$ROOT/disk"})},
             {"disk/steamapps/appmanifest_70.acf", "\"AppState\" { \"installdir\" "}},
     {},
     false,
     {},
     {}},
    {"wine_home_prefix_every_folder_form",
     Game("home/.wine" + kProgramFiles + "/Valve/Half-Life") +
         Game("home/.wine/drive_c/Program Files/Steam/steamapps/common/Half-Life", "hl.exe", true) +
         Game("home/.wine/drive_c/Sierra/Half-Life"),
     {},
     false,
     {},
     {{GameSource::WinePrefix, "home/.wine" + kProgramFiles + "/Valve/Half-Life", "hl.exe"},
      {GameSource::WinePrefix, "home/.wine/drive_c/Program Files/Steam/steamapps/common/Half-Life",
       "hl.exe", true},
      {GameSource::WinePrefix, "home/.wine/drive_c/Sierra/Half-Life", "hl.exe"}}},
    {"steam_native_comes_before_wine_and_wineprefix_before_home_wine",
     Game("home/.wine/drive_c/Sierra/Half-Life") + Game("juegos/pfx/drive_c/Sierra/Half-Life") +
         Game(kLocalSteam + kCommon + "Half-Life", "hl.sh") +
         std::vector<TreeFile>{
             {kLocalSteam + "/steamapps/appmanifest_70.acf", Manifest("Half-Life")}},
     {"WINEPREFIX=$ROOT/juegos/pfx"},
     false,
     {},
     {{GameSource::SteamLinux, kLocalSteam + kCommon + "Half-Life", "hl.sh"},
      {GameSource::WinePrefix, "juegos/pfx/drive_c/Sierra/Half-Life", "hl.exe"},
      {GameSource::WinePrefix, "home/.wine/drive_c/Sierra/Half-Life", "hl.exe"}}},
    {"wine_managers_prefixes",
     Game("home/.local/share/bottles/bottles/Juegos" + kProgramFiles + "/Valve/Half-Life") +
         Game("home/.PlayOnLinux/wineprefix/HalfLife/drive_c/Sierra/Half-Life") +
         Game("home/Games/half-life" + kProgramFiles + "/Steam/steamapps/common/Half-Life"),
     {},
     false,
     {},
     {{GameSource::WinePrefix,
       "home/.local/share/bottles/bottles/Juegos" + kProgramFiles + "/Valve/Half-Life", "hl.exe"},
      {GameSource::WinePrefix, "home/.PlayOnLinux/wineprefix/HalfLife/drive_c/Sierra/Half-Life",
       "hl.exe"},
      {GameSource::WinePrefix,
       "home/Games/half-life" + kProgramFiles + "/Steam/steamapps/common/Half-Life", "hl.exe"}}},
    {"deeper_folders_are_not_searched",
     Game("home/.wine/drive_c/Juegos/Valve/Half-Life") + Game("home/Half-Life") +
         Game("home/Games/a/b" + kProgramFiles + "/Valve/Half-Life"),
     {},
     false,
     {},
     {}},
    {"a_folder_without_program_or_valve_is_no_game",
     std::vector<TreeFile>{{"home/.wine/drive_c/Sierra/Half-Life/valve/maps/a.bsp", ""},
                           {"home/.wine" + kProgramFiles + "/Valve/Half-Life/hl.exe", "MZ"}},
     {},
     false,
     {},
     {}},
    {"windows_registry_steam_its_libraries_and_classic_folders",
     Game("steam" + kCommon + "Half-Life") + Game("d/SteamLibrary" + kCommon + "Half-Life") +
         Game("pf86/Valve/Half-Life") + Game("c/Sierra/Half-Life") +
         std::vector<TreeFile>{
             {"steam/steamapps/libraryfolders.vdf", Libraries({"$ROOT/d/SteamLibrary"})},
             {"d/SteamLibrary/steamapps/appmanifest_70.acf", Manifest("Half-Life")}},
     {"ProgramFiles(x86)=$ROOT/pf86", "SystemDrive=$ROOT/c"},
     true,
     {"steam"},
     {{GameSource::SteamWindows, "d/SteamLibrary" + kCommon + "Half-Life", "hl.exe"},
      {GameSource::WindowsFolder, "pf86/Valve/Half-Life", "hl.exe"},
      {GameSource::WindowsFolder, "c/Sierra/Half-Life", "hl.exe"}}},
};

// Replaces every "$ROOT" (5 characters) in turn, searching again from the start each time;
// "$ROOT/disk" with root "/tmp/find-1" becomes "/tmp/find-1/disk".
std::string WithRoot(std::string text, const std::string& root) {
  for (std::size_t at; (at = text.find("$ROOT")) != std::string::npos;) text.replace(at, 5, root);
  return text;
}

class FindGamesTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindGamesTest, FindsTheGamesOfTheKnownPlacesInOrder) {
  const FindCase& c = GetParam();
  const fs::path root = tovik::test::ScratchFolder("find-");
  // Native form of the root, used for the environment, where paths are taken as the platform
  // writes them.
  const std::string rootText = tovik::PathToUtf8(root);
  // On Windows the fixture's root is written with "/" in Steam's files, as Steam accepts.
  std::string rootInFiles = rootText;
  // Backslashes become "/" only in the copy written into fixture files.
  for (char& ch : rootInFiles)
    if (ch == '\\') ch = '/';
  // Created even when a row has no files under home, so input.home always names an existing
  // folder.
  fs::create_directories(root / "home");
  for (const TreeFile& file : c.files) {
    const fs::path path = root / tovik::PathFromUtf8(file.path);
    fs::create_directories(path.parent_path());
    // Written after the parent folders exist, with the root substituted so library paths in
    // Steam's files point into this tree.
    tovik::test::WriteBytes(path, WithRoot(file.text, rootInFiles));
  }
  FinderInput input;
  // Home is inside the scratch tree, so every home-based place the finder looks at is built by the
  // row and not taken from the machine running the test.
  input.home = tovik::PathToUtf8(root / "home");
  input.windows = c.windows;
  for (const std::string& entry : c.environment)
    input.environment.push_back(WithRoot(entry, rootText));
  for (const std::string& path : c.steamInstallPaths)
    input.steamInstallPaths.push_back(tovik::PathToUtf8(root / path));

  // Everything FindGames sees comes from input, so each row depends only on its own tree.
  const std::vector<FoundGame> found = FindGames(input);
  // ASSERT stops the row on a count mismatch, so the loop below never indexes past either vector.
  ASSERT_EQ(found.size(), c.found.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    // Labels each failure with the expected folder, since several finds share a row.
    SCOPED_TRACE(c.found[i].folder);
    const fs::path folder = root / tovik::PathFromUtf8(c.found[i].folder);
    EXPECT_EQ(found[i].source, c.found[i].source);
    // Compares the folders on disk rather than as strings.
    EXPECT_TRUE(fs::equivalent(tovik::PathFromUtf8(found[i].folder), folder));
    EXPECT_EQ(tovik::PathFromUtf8(found[i].program),
              tovik::PathFromUtf8(found[i].folder) / c.found[i].program);
    // The maps folder is always valve/maps under the found folder, whatever the source.
    EXPECT_EQ(tovik::PathFromUtf8(found[i].maps),
              tovik::PathFromUtf8(found[i].folder) / "valve" / "maps");
    if (c.found[i].tfc) {
      EXPECT_EQ(tovik::PathFromUtf8(found[i].tfcmaps),
                tovik::PathFromUtf8(found[i].folder) / "tfc" / "maps");
    } else {
      EXPECT_EQ(found[i].tfcmaps, "");
    }
  }
  // Reached only when no ASSERT above has ended the test early.
  fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(Places, FindGamesTest, ::testing::ValuesIn(kCases),
                         tovik::test::RowName());

#ifndef _WIN32
// ~/.steam/steam is a link to Steam's own folder on most systems: the game is found once.
TEST(FindGames, TheSameFolderThroughALinkIsFoundOnce) {
  // A Steam folder reached through ~/.steam/steam and ~/.steam/root as well as its own path.
  const fs::path root = tovik::test::ScratchFolder("find-");
  const fs::path steam = root / "home/.local/share/Steam";
  fs::create_directories(steam / "steamapps/common/Half-Life/valve/maps");
  tovik::test::WriteBytes(steam / "steamapps/common/Half-Life/hl.sh", "#!/bin/sh\n");
  tovik::test::WriteBytes(steam / "steamapps/appmanifest_70.acf", Manifest("Half-Life"));
  fs::create_directories(root / "home/.steam");
  // Two directory links to the same folder give three paths to one game.
  fs::create_directory_symlink(steam, root / "home/.steam/steam");
  fs::create_directory_symlink(steam, root / "home/.steam/root");
  FinderInput input;
  input.home = (root / "home").string();
  const std::vector<FoundGame> found = FindGames(input);
  ASSERT_EQ(found.size(), 1u);
  // The place reported is the real folder's path, not either link.
  EXPECT_EQ(found[0].place, (steam).string());
  fs::remove_all(root);
}
#endif

// One row for IsUnusableProgram: files to create, the program setting to test and the expected
// answer.
struct UsableCase {
  const char* name;
  std::vector<std::string> files;  // relative to the root
  std::string program;             // "$ROOT" stands for the root
  // The answer IsUnusableProgram must give for this program setting.
  bool unusable;
};

class UnusableProgram : public ::testing::TestWithParam<UsableCase> {};

TEST_P(UnusableProgram, IsTheSettingsNotSetValueOrNoFile) {
  const UsableCase& c = GetParam();
  const fs::path root = tovik::test::ScratchFolder("usable-");
  for (const std::string& file : c.files) {
    // Each listed path is made a file holding "x"; "hl/hl.exe/x" makes hl.exe a folder instead of
    // a file.
    fs::create_directories((root / file).parent_path());
    tovik::test::WriteBytes(root / file, "x");
  }
  // Checked against the real file system through RealFiles, with "$ROOT" in the program setting
  // replaced by the scratch root.
  EXPECT_EQ(IsUnusableProgram(WithRoot(c.program, tovik::PathToUtf8(root)), RealFiles()),
            c.unusable);
  fs::remove_all(root);
}

const UsableCase kUsableCases[] = {
    {"error", {}, "error", true},
    {"error_bang", {}, "error!", true},
    {"empty", {}, "", true},
    {"no_file", {}, "$ROOT/hl/hl.exe", true},
    {"a_folder", {"hl/hl.exe/x"}, "$ROOT/hl/hl.exe", true},
    {"the_file", {"hl/hl.exe"}, "$ROOT/hl/hl.exe", false},
    {"native_stand_in", {"hl/hl.sh"}, "$ROOT/hl/hl.exe", false},
    {"other_name_no_stand_in", {"hl/hl.sh"}, "$ROOT/hl/juego.exe", true},
};

INSTANTIATE_TEST_SUITE_P(Values, UnusableProgram, ::testing::ValuesIn(kUsableCases),
                         tovik::test::RowName());

}  // namespace
