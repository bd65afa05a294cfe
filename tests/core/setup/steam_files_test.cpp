// SPDX-License-Identifier: GPL-3.0-or-later
// Steam's text files: the library list in both of its forms, the app manifest, and input that is
// damaged, hostile or huge, which must give nothing and end quickly.
#include "core/setup/steam_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "tests/support/row_name.h"

namespace {

using namespace tovik::setup;

// A library-list text and the library paths expected from it, in the order they appear.
struct LibraryCase {
  const char* name;
  std::string text;
  std::vector<std::string> paths;
};

class LibraryPaths : public ::testing::TestWithParam<LibraryCase> {};

// Runs SteamLibraryPaths on each row; an empty vector is the answer for any text that is not a
// readable library list.
TEST_P(LibraryPaths, AreReadInFileOrder) {
  EXPECT_EQ(SteamLibraryPaths(GetParam().text), GetParam().paths);
}

// The current form keeps each path in a numbered block and ignores other keys such as label and
// apps. The older form maps numbered keys straight to paths and skips the rest. The root key is
// accepted in either letter case. An unclosed block yields nothing even though a path was already
// read, so a damaged file is dropped whole.
const LibraryCase kLibraryCases[] = {
    {"todays_form",
     "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"/home/g/.local/share/Steam\"\n"
     "\t\t\"label\"\t\t\"\"\n\t\t\"apps\"\n\t\t{\n\t\t\t\"70\"\t\t\"512\"\n\t\t}\n\t}\n"
     "\t\"1\"\n\t{\n\t\t\"path\"\t\t\"/mnt/juegos/SteamLibrary\"\n\t}\n}\n",
     {"/home/g/.local/share/Steam", "/mnt/juegos/SteamLibrary"}},
    {"older_form_with_numbered_paths",
     "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1700000000\"\n"
     "\t\"ContentStatsID\"\t\t\"-123\"\n\t\"1\"\t\t\"/media/disco/Steam\"\n"
     "\t\"2\"\t\t\"/media/otro\"\n}\n",
     {"/media/disco/Steam", "/media/otro"}},
    {"windows_paths_with_escapes",
     "\"libraryfolders\" { \"0\" { \"path\" \"C:\\\\Program Files (x86)\\\\Steam\" }"
     " \"1\" { \"path\" \"D:\\\\Juegos \\\"Steam\\\"\" } }",
     {"C:\\Program Files (x86)\\Steam", "D:\\Juegos \"Steam\""}},
    {"comments_bare_words_and_conditions",
     "// written by Steam\n\"libraryfolders\" // the list\n{\n  0 { path /srv/steam }\n"
     "  \"1\" \"/srv/old\" [$LINUX]\n}\n",
     {"/srv/steam", "/srv/old"}},
    {"byte_order_mark", "\xEF\xBB\xBF\"libraryfolders\"{\"0\"{\"path\" \"/a\"}}", {"/a"}},
    {"unclosed_block", "\"libraryfolders\" { \"0\" { \"path\" \"/a\" }", {}},
    {"unclosed_quote", "\"libraryfolders\" { \"0\" { \"path\" \"/a } }", {}},
    {"stray_closing_brace", "\"libraryfolders\" { } }", {}},
    {"key_without_value", "\"libraryfolders\" { \"0\" }", {}},
    {"other_file", "\"AppState\" { \"appid\" \"70\" }", {}},
    {"empty", "", {}},
    {"block_without_path", "\"libraryfolders\" { \"0\" { \"label\" \"x\" } }", {}},
};

INSTANTIATE_TEST_SUITE_P(Forms, LibraryPaths, ::testing::ValuesIn(kLibraryCases),
                         tovik::test::RowName());

// An app manifest and the installdir value expected from it, nullopt where no value is acceptable.
struct ManifestCase {
  const char* name;
  std::string text;
  std::optional<std::string> dir;
};

class InstallDir : public ::testing::TestWithParam<ManifestCase> {};

// SteamInstallDir returns a folder only when the value is a single plain name below the common
// folder.
TEST_P(InstallDir, IsAPlainFolderName) {
  EXPECT_EQ(SteamInstallDir(GetParam().text), GetParam().dir);
}

// The key matches in any letter case and blanks inside the name are kept. A value holding "..", an
// absolute path, an empty name, a missing key or a cut-off file all give nullopt.
const ManifestCase kManifestCases[] = {
    {"steam_manifest",
     "\"AppState\"\n{\n\t\"appid\"\t\t\"70\"\n\t\"name\"\t\t\"Half-Life\"\n"
     "\t\"installdir\"\t\t\"Half-Life\"\n}\n",
     "Half-Life"},
    {"key_letters_in_any_case", "\"appstate\" { \"InstallDir\" \"Half-Life 1\" }", "Half-Life 1"},
    {"leads_out_of_common", "\"AppState\" { \"installdir\" \"../../etc\" }", std::nullopt},
    {"dot_dot", "\"AppState\" { \"installdir\" \"..\" }", std::nullopt},
    {"absolute", "\"AppState\" { \"installdir\" \"/etc\" }", std::nullopt},
    {"empty_name", "\"AppState\" { \"installdir\" \"\" }", std::nullopt},
    {"no_installdir", "\"AppState\" { \"appid\" \"70\" }", std::nullopt},
    {"damaged", "\"AppState\" { \"installdir\" ", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Manifests, InstallDir, ::testing::ValuesIn(kManifestCases),
                         tovik::test::RowName());

// The deep text nests kMaxSteamDepth + 1 balanced blocks, one past the limit, and must fail, while
// kMaxSteamDepth - 2 blocks still parse. The huge and many texts hold a valid list that runs just
// past kMaxSteamFileSize bytes or kMaxSteamKeys keys (the loop runs kMaxSteamKeys + 1 times), so
// the whole list is refused rather than read in part.
TEST(SteamText, NestingAndSizePastTheLimitsGiveNothing) {
  std::string deep;
  for (std::size_t i = 0; i < kMaxSteamDepth + 1; ++i) deep += "\"k\" { ";
  for (std::size_t i = 0; i < kMaxSteamDepth + 1; ++i) deep += "} ";
  EXPECT_FALSE(ParseSteamText(deep));
  std::string shallow;
  for (std::size_t i = 0; i < kMaxSteamDepth - 2; ++i) shallow += "\"k\" { ";
  for (std::size_t i = 0; i < kMaxSteamDepth - 2; ++i) shallow += "} ";
  EXPECT_TRUE(ParseSteamText(shallow)) << "nesting within the limit is read";

  std::string huge = "\"libraryfolders\" { \"1\" \"/a\" ";
  huge += std::string(kMaxSteamFileSize, ' ') + "}";
  EXPECT_TRUE(SteamLibraryPaths(huge).empty());
  std::string many = "\"libraryfolders\" { ";
  for (std::size_t i = 0; i <= kMaxSteamKeys; ++i) many += "\"1\" \"/a\" ";
  EXPECT_TRUE(SteamLibraryPaths(many + "}").empty());
}

// Random bytes, random mixes of the file's own tokens and unbalanced nesting: the parser ends
// quickly, without a crash (the sanitizers watch), and finds nothing in what is not a library
// list.
TEST(SteamText, RandomInputEndsQuicklyAndFindsNothing) {
  // A fixed seed feeds the same inputs on every run, so any failure can be repeated.
  std::mt19937 random(20261213);
  // Tokens of the file format itself, including escapes, comments, conditions and the byte order
  // mark; mixing them drives the parser deeper than random bytes would.
  const char* pieces[] = {"\"",
                          "{",
                          "}",
                          "\\",
                          "//",
                          "\n",
                          "[$WIN32]",
                          "\"path\"",
                          "\"0\"",
                          "libraryfolders",
                          " ",
                          "\"\\\"",
                          "\xEF\xBB\xBF",
                          "["};
  const auto start = std::chrono::steady_clock::now();
  // Even rounds use raw bytes and odd rounds use token mixes, each input holding up to 399 pieces.
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const std::size_t length = random() % 400;
    if (round % 2 == 0) {
      for (std::size_t i = 0; i < length; ++i) text += static_cast<char>(random() % 256);
    } else {
      for (std::size_t i = 0; i < length; ++i) text += pieces[random() % std::size(pieces)];
    }
    (void)ParseSteamText(text);
    (void)SteamInstallDir(text);
    // Only the raw-byte rounds must yield no paths, because a token mix can by chance spell a real
    // library list.
    if (round % 2 == 0) {
      EXPECT_TRUE(SteamLibraryPaths(text).empty()) << "random bytes read as a library list";
    }
  }
  // One huge run of opening braces, and one of quotes.
  EXPECT_FALSE(ParseSteamText(std::string(kMaxSteamFileSize, '{')));
  // A key followed by a long run of quote characters must be refused as well.
  EXPECT_FALSE(ParseSteamText("\"k\" " + std::string(kMaxSteamFileSize / 2, '"')));
  // The 20-second bound covers all 3000 rounds and both long inputs together, so a parser that
  // slows down badly on such input fails here.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

}  // namespace
