// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/files/dirlist.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

namespace fs = std::filesystem;

// One row of the pattern table: a file name, a glob pattern, and whether MatchesPattern must
// accept that name.
struct PatternCase {
  const char* name;
  const char* pattern;
  bool matches;
};

// The rows set the rules. Letter case is ignored. "*" matches any run of characters, even none, so
// ".bsp" and "" match. "?" matches exactly one character, so "map1.bsp" matches and "map12.bsp"
// does not. The whole name must match, so a trailing ".bak" or a missing last letter fails.
const PatternCase kPatternCases[] = {
    {"crossfire.bsp", "*.bsp", true},
    {"CROSSFIRE.BSP", "*.bsp", true},
    {"2fort.Bsp", "*.bsp", true},
    {"MAPZ.BSP", "mapz.bsp", true},
    {"crossfire.bsp.bak", "*.bsp", false},
    {"crossfire.bs", "*.bsp", false},
    {"bsp", "*.bsp", false},
    {".bsp", "*.bsp", true},
    {"a.b.bsp", "*.bsp", true},
    {"hl.exe", "*.exe", true},
    {"x", "*", true},
    {"", "*", true},
    {"map1.bsp", "map?.bsp", true},
    {"map12.bsp", "map?.bsp", false},
    {"readme.txt", "*.bsp", false},
};

class PatternTable : public ::testing::TestWithParam<PatternCase> {};

TEST_P(PatternTable, MatchesWithoutRegardToCase) {
  // Streaming the name and pattern makes a failing row say which pair it was, since the generated
  // test names are only indices.
  EXPECT_EQ(tovik::MatchesPattern(GetParam().name, GetParam().pattern), GetParam().matches)
      << GetParam().name << " ~ " << GetParam().pattern;
}

// ValuesIn makes one test instance per row of kPatternCases.
INSTANTIATE_TEST_SUITE_P(Rows, PatternTable, ::testing::ValuesIn(kPatternCases));

class ListFilesTest : public ::testing::Test {
 protected:
  // Each test starts from an empty folder under the temporary directory. remove_all runs first so
  // files left by an earlier run that never reached TearDown cannot change the listing.
  void SetUp() override {
    dir_ = fs::temp_directory_path() / "tovik-dirlist-test";
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Writes one byte so the file exists. The temporary stream is closed at the end of the
  // statement, before the next file is made.
  void touch(const std::string& name) { std::ofstream(dir_ / name) << "x"; }
  fs::path dir_;
};

TEST_F(ListFilesTest, ListsMatchingFilesSortedWithoutRegardToCase) {
  for (const char* name : {"crossfire.bsp", "Bounce.BSP", "datacore.bsp", "readme.txt",
                           "stalkyard.bsp.old", ".hidden.bsp", "a.bsp"})
    touch(name);
#ifdef _WIN32
  // A hidden file is one with the hidden mark on Windows, whatever its name.
  ASSERT_TRUE(SetFileAttributesW((dir_ / ".hidden.bsp").c_str(), FILE_ATTRIBUTE_HIDDEN));
  // A file with the system mark must be left out of the list, like a hidden one.
  touch("system.bsp");
  ASSERT_TRUE(SetFileAttributesW((dir_ / "system.bsp").c_str(), FILE_ATTRIBUTE_SYSTEM));
#endif
  // A folder whose name fits the pattern must still be left out, because only files are listed.
  fs::create_directories(dir_ / "folder.bsp");
  // The expected list shows each rule. "readme.txt" fails the pattern and "stalkyard.bsp.old" has
  // a suffix. ".hidden.bsp" is dropped, by its leading dot on POSIX and by its mark on Windows.
  // The order a, Bounce, crossfire, datacore shows that sorting ignores case.
  EXPECT_EQ(tovik::ListFiles(dir_, "*.bsp"),
            (std::vector<std::string>{"a.bsp", "Bounce.BSP", "crossfire.bsp", "datacore.bsp"}));
}

#ifndef _WIN32
// (Creating links on Windows needs a privilege that a normal user lacks.)
TEST_F(ListFilesTest, FollowsLinksToFiles) {
  touch("real.bsp");
  fs::create_symlink(dir_ / "real.bsp", dir_ / "link.bsp");
  fs::create_symlink(dir_ / "nowhere.bsp", dir_ / "dangling.bsp");
  // The link to "real.bsp" is listed beside its target. The dangling link is dropped because its
  // target does not exist, so ListFiles must resolve each link.
  EXPECT_EQ(tovik::ListFiles(dir_, "*.bsp"), (std::vector<std::string>{"link.bsp", "real.bsp"}));
}

// As listed, links are only named, never followed: the window's thread lists a folder that
// holds a link to a dead share without waiting for it, and leaves the look to another thread.
TEST_F(ListFilesTest, AsListedLinksAreNamedNotFollowed) {
  touch("real.bsp");
  fs::create_directories(dir_ / "valve");
  fs::create_symlink(dir_ / "real.bsp", dir_ / "link.bsp");
  fs::create_symlink(dir_ / "nowhere.bsp", dir_ / "dangling.bsp");
  fs::create_directory_symlink(dir_ / "valve", dir_ / "linked");
  // Only plain files that match go to names. Every link, working or dangling, goes to unknown
  // without being resolved, and both lists come back sorted.
  const tovik::Listing files = tovik::ListFilesAsListed(dir_, "*.bsp");
  EXPECT_EQ(files.names, std::vector<std::string>{"real.bsp"});
  EXPECT_EQ(files.unknown, (std::vector<std::string>{"dangling.bsp", "link.bsp"}));
  const tovik::Listing folders = tovik::ListFoldersAsListed(dir_);
  EXPECT_EQ(folders.names, std::vector<std::string>{"valve"});
  // The folder listing also puts every link in unknown, even links to files and a link whose name
  // ends in .bsp. Telling them apart is left to IsFolderAt and IsFileAt.
  EXPECT_EQ(folders.unknown, (std::vector<std::string>{"dangling.bsp", "link.bsp", "linked"}));
  // Unlike the listings, these two follow links. "linked" reaches a folder, "link.bsp" reaches a
  // file, and "dangling.bsp" reaches nothing.
  EXPECT_TRUE(tovik::IsFolderAt(dir_ / "linked"));
  EXPECT_FALSE(tovik::IsFolderAt(dir_ / "link.bsp"));
  EXPECT_TRUE(tovik::IsFileAt(dir_ / "link.bsp"));
  EXPECT_FALSE(tovik::IsFileAt(dir_ / "dangling.bsp"));
}
#endif

// Three cases each give an empty vector rather than an error: a folder that does not exist, an
// empty path, and an existing empty folder.
TEST_F(ListFilesTest, MissingOrEmptyFolderGivesEmptyList) {
  EXPECT_TRUE(tovik::ListFiles(dir_ / "error", "*.bsp").empty());
  EXPECT_TRUE(tovik::ListFiles(fs::path(), "*.bsp").empty());
  EXPECT_TRUE(tovik::ListFiles(dir_, "*.bsp").empty());
}

TEST_F(ListFilesTest, ListFoldersGivesSubfoldersOnlyHiddenOnesIncluded) {
  for (const char* name : {"valve", "Cstrike", ".steam", "tfc"})
    fs::create_directories(dir_ / name);
  fs::create_directories(dir_ / "valve" / "maps");
  touch("readme.txt");
  touch("maps.bsp");
#ifndef _WIN32
  fs::create_directory_symlink(dir_ / "valve", dir_ / "linked");
  fs::create_symlink(dir_ / "readme.txt", dir_ / "file-link");
  fs::create_directory_symlink(dir_ / "nowhere", dir_ / "dangling");
  // A name that is no UTF-8 keeps its bytes.
  fs::create_directories(dir_ / "caf\xE9");
  // ".steam" is kept although hidden. The two files are left out, and "maps" under "valve" is not
  // listed because the listing does not recurse. "linked" is kept because it resolves to a folder,
  // while "file-link" and "dangling" are dropped. The non-UTF-8 name comes back byte for byte.
  const std::vector<std::string> expected = {".steam", "caf\xE9", "Cstrike",
                                             "linked", "tfc",     "valve"};
#else
  // No links are made on Windows, so only the four real folders are expected.
  const std::vector<std::string> expected = {".steam", "Cstrike", "tfc", "valve"};
#endif
  // The dot sorts before letters, and "Cstrike" falls between "caf" and "linked", so letter case
  // plays no part in the order.
  EXPECT_EQ(tovik::ListFolders(dir_), expected);
  EXPECT_EQ(tovik::ListFolders(dir_ / "valve"), std::vector<std::string>{"maps"});
  EXPECT_TRUE(tovik::ListFolders(dir_ / "valve" / "maps").empty());
  EXPECT_TRUE(tovik::ListFolders(dir_ / "missing").empty());
  // A path to a file gives an empty list, like a missing folder or an empty path.
  EXPECT_TRUE(tovik::ListFolders(dir_ / "readme.txt").empty());
  EXPECT_TRUE(tovik::ListFolders(fs::path()).empty());
}

// NameLess compares without case first. On a tie the upper-case name comes first ("A.bsp" before
// "a.bsp" but not the reverse), which keeps the order strict. Equal names are never less, and a
// prefix sorts before a longer name.
TEST(NameLess, OrdersWithoutRegardToCaseAndIsStrict) {
  EXPECT_TRUE(tovik::NameLess("a.bsp", "B.bsp"));
  EXPECT_TRUE(tovik::NameLess("B.bsp", "c.bsp"));
  EXPECT_TRUE(tovik::NameLess("y.bsp", "Z.bsp"));
  EXPECT_TRUE(tovik::NameLess("ab", "abc"));
  EXPECT_TRUE(tovik::NameLess("A.bsp", "a.bsp"));
  EXPECT_FALSE(tovik::NameLess("a.bsp", "A.bsp"));
  EXPECT_FALSE(tovik::NameLess("x", "x"));
}

}  // namespace
