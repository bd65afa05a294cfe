// SPDX-License-Identifier: GPL-3.0-or-later
// Which games start through Steam's Linux client, and which client starts them, on fixture trees.
#include "core/game/steam_start.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/common/codepage.h"
#include "tests/core/support/files.h"
#include "tests/support/row_name.h"

namespace {

namespace fs = std::filesystem;

// An app manifest for app 70 with install folder Half-Life. Writing it as appmanifest_70.acf makes
// a library hold that game, and rows with manifest false leave it out.
const char kManifest[] = "\"AppState\" { \"appid\" \"70\" \"installdir\" \"Half-Life\" }";

// One row: a fixture tree of a Steam root and a library, the game file to start, the programs
// found on the PATH, and the client command expected for that file.
struct SteamCase {
  const char* name;
  std::string root;                 // the Steam root under the fixture's home ("" for none)
  std::string library;              // the library holding the game, relative to the fixture
  bool listed = true;               // libraryfolders.vdf of the root lists the library
  bool manifest = true;             // the library holds appmanifest_70.acf
  std::string program;              // relative to the fixture
  std::vector<std::string> onPath;  // programs the PATH holds
  std::vector<std::string> client;  // expected; "$ROOT" stands for the fixture
};

// Appended to a library folder to give the Linux game file. Rows whose program does not end this
// way test other files.
const std::string kGame = "/steamapps/common/Half-Life/hl.sh";

// A path as Steam writes it in its files, backslashes escaped (Windows paths under Wine).
std::string Quoted(const fs::path& path) {
  // Each backslash is doubled and the result is wrapped in quotes. For example, a\b becomes "a\\b"
  // with the quotes included.
  std::string text;
  for (char c : tovik::PathToUtf8(path)) {
    if (c == '\\') text += '\\';
    text += c;
  }
  return "\"" + text + "\"";
}

// Only the first four rows expect a client. A native root gets /usr/bin/steam even when flatpak is
// also on the PATH, and the flatpak root gets the flatpak run command. The main_window row names
// an hl.exe that is never created and still expects the client.
const SteamCase kCases[] = {
    {"steam_own_library",
     "home/.local/share/Steam",
     "home/.local/share/Steam",
     true,
     true,
     "home/.local/share/Steam" + kGame,
     {"steam"},
     {"/usr/bin/steam"}},
    {"library_on_another_disk",
     "home/.local/share/Steam",
     "disk/lib",
     true,
     true,
     "disk/lib" + kGame,
     {"steam", "flatpak"},
     {"/usr/bin/steam"}},
    {"main_window_names_the_missing_hl_exe",
     "home/.steam/steam",
     "home/.steam/steam",
     true,
     true,
     "home/.steam/steam/steamapps/common/Half-Life/hl.exe",
     {"steam"},
     {"/usr/bin/steam"}},
    {"flatpak_library",
     "home/.var/app/com.valvesoftware.Steam/.local/share/Steam",
     "disk/flat",
     true,
     true,
     "disk/flat" + kGame,
     {"steam", "flatpak"},
     {"/usr/bin/flatpak", "run", "com.valvesoftware.Steam"}},
    {"no_client", "home/.local/share/Steam", "disk/lib", true, true, "disk/lib" + kGame, {}, {}},
    {"flatpak_library_without_flatpak",
     "home/.var/app/com.valvesoftware.Steam/.local/share/Steam",
     "disk/flat",
     true,
     true,
     "disk/flat" + kGame,
     {"steam"},
     {}},
    {"library_not_listed",
     "home/.local/share/Steam",
     "disk/lib",
     false,
     true,
     "disk/lib" + kGame,
     {"steam"},
     {}},
    {"library_without_half_life",
     "home/.local/share/Steam",
     "disk/lib",
     true,
     false,
     "disk/lib" + kGame,
     {"steam"},
     {}},
    {"steam_for_windows_in_a_wine_prefix",
     "",
     "home/.wine/drive_c/Program Files (x86)/Steam",
     true,
     true,
     "home/.wine/drive_c/Program Files (x86)/Steam/steamapps/common/Half-Life/hl.exe",
     {"steam"},
     {}},
    {"another_game_folder_of_the_library",
     "home/.local/share/Steam",
     "disk/lib",
     true,
     true,
     "disk/lib/steamapps/common/Otro/hl.sh",
     {"steam"},
     {}},
};

// A parameterised fixture over SteamCase that has no setup of its own.
class SteamClient : public ::testing::TestWithParam<SteamCase> {};

TEST_P(SteamClient, StartsOnlyTheHalfLifeOfALinuxClientsLibrary) {
  const SteamCase& c = GetParam();
  const fs::path root = tovik::test::ScratchFolder("steam-");
  fs::create_directories(root / "home");
  const fs::path library = root / c.library;
  // Every library gets both Half-Life and Otro folders. The Otro row therefore names a real folder
  // that no manifest claims.
  fs::create_directories(library / "steamapps/common/Half-Life/valve");
  fs::create_directories(library / "steamapps/common/Otro");
  if (c.manifest) tovik::test::WriteBytes(library / "steamapps/appmanifest_70.acf", kManifest);
  // A row with an empty root, such as the Wine prefix, builds no Steam root at all under home.
  if (!c.root.empty()) {
    fs::create_directories(root / c.root / "steamapps");
    // No libraryfolders.vdf is written when the root is itself the library. The own-library rows
    // therefore expect the root to count as a library without being listed.
    if (c.listed && root / c.root != library)
      tovik::test::WriteBytes(root / c.root / "steamapps/libraryfolders.vdf",
                              "\"libraryfolders\" { \"0\" { \"path\" " + Quoted(library) + " } }");
  }
  tovik::setup::FinderInput input;
  input.home = tovik::PathToUtf8(root / "home");
  // Stands in for a PATH search. A name the row lists maps to /usr/bin/<name>, and any other name
  // maps to an empty string.
  const auto onPath = [&c](const std::string& name) -> std::string {
    for (const std::string& found : c.onPath)
      if (found == name) return "/usr/bin/" + name;
    return {};
  };
  // EXPECT_EQ does not abort the test, so remove_all below still runs when the client differs.
  EXPECT_EQ(tovik::SteamClientFor(tovik::PathToUtf8(root / c.program), input, onPath), c.client);
  fs::remove_all(root);
}

// RowName is passed as the name generator, so each instance is reported by its row name.
INSTANTIATE_TEST_SUITE_P(Rows, SteamClient, ::testing::ValuesIn(kCases), tovik::test::RowName());

// Steam may list a library on a disk that is gone: only the library that holds the game is
// looked at, so that the start never waits for another one.
class RecordingFiles final : public tovik::setup::FileView {
 public:
  // Each query is recorded through note before the real file system answers it.
  bool isFile(const std::string& path) const override { return note(path).isFile(path); }
  bool isFolder(const std::string& path) const override { return note(path).isFolder(path); }
  std::optional<std::string> read(const std::string& path, std::size_t limit) const override {
    return note(path).read(path, limit);
  }
  std::vector<std::string> folders(const std::string& folder, std::size_t limit) const override {
    return note(folder).folders(folder, limit);
  }
  std::string identity(const std::string& path) const override { return note(path).identity(path); }
  // This is mutable because the const overrides append to it.
  mutable std::vector<std::string> asked;

 private:
  const FileView& note(const std::string& path) const {
    asked.push_back(path);
    return tovik::setup::RealFiles();
  }
};

// libraryfolders.vdf lists a library that does not exist ahead of the game's own library. The
// lookup must still reach the game's library and never touch the missing one.
TEST(SteamClientLibraries, OnlyTheGamesLibraryIsLookedAt) {
  const fs::path root = tovik::test::ScratchFolder("steam-");
  const fs::path steam = root / "home/.local/share/Steam";
  const fs::path library = root / "disk/lib";
  fs::create_directories(steam / "steamapps");
  fs::create_directories(library / "steamapps/common/Half-Life");
  tovik::test::WriteBytes(library / "steamapps/appmanifest_70.acf", kManifest);
  // The missing library's folder is never created. The string serves only as the prefix that
  // recorded paths must not start with.
  const std::string gone = tovik::PathToUtf8(root / "gone/lib");
  tovik::test::WriteBytes(steam / "steamapps/libraryfolders.vdf",
                          "\"libraryfolders\" { \"0\" { \"path\" " + Quoted(root / "gone/lib") +
                              " } \"1\" { \"path\" " + Quoted(library) + " } }");
  RecordingFiles files;
  tovik::setup::FinderInput input;
  input.home = tovik::PathToUtf8(root / "home");
  // Lookups made through the input's file view land in files.asked.
  input.files = &files;
  const auto steamOnPath = [](const std::string& name) {
    return name == "steam" ? std::string("/usr/bin/steam") : std::string();
  };
  EXPECT_EQ(tovik::SteamClientFor(tovik::PathToUtf8(library / "steamapps/common/Half-Life/hl.sh"),
                                  input, steamOnPath),
            std::vector<std::string>{"/usr/bin/steam"});
  // Any recorded path under the missing library fails the test and names that path.
  for (const std::string& path : files.asked)
    EXPECT_FALSE(path.starts_with(gone)) << path << " was looked at";
  fs::remove_all(root);
}

}  // namespace
