#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/game/commandline.h"

namespace {

using tovik::SplitArguments;
using tovik::SplitProgram;

struct SplitCase {
  const char* text;
  std::vector<std::string> words;
};

const SplitCase kSplitCases[] = {
    {"", {}},
    {"   \t ", {}},
    {" +deathmatch 1 +map crossfire -console",
     {"+deathmatch", "1", "+map", "crossfire", "-console"}},
    {"a\tb  c", {"a", "b", "c"}},
    {"+map \"my map\"", {"+map", "my map"}},
    {"+map my\" \"map", {"+map", "my map"}},
    {"\"\"", {""}},
    {"a \"\" b", {"a", "", "b"}},
    {"\"a\"\"b\"", {"a\"b"}},
    {"\"a\"\"b c\"", {"a\"b c"}},
    {"a\\b c:\\x\\", {"a\\b", "c:\\x\\"}},
    {"a\\\\\"b c\"", {"a\\b c"}},
    {"a\\\"b", {"a\"b"}},
    {"a\\\\\\\"b", {"a\\\"b"}},
    {"\"unterminated quote", {"unterminated quote"}},
    {"+name \"Gordon \\\"G\\\" Freeman\"", {"+name", "Gordon \"G\" Freeman"}},
    {"; rm -rf / & echo $HOME `id`", {";", "rm", "-rf", "/", "&", "echo", "$HOME", "`id`"}},
};

class SplitArgumentsTable : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitArgumentsTable, FollowsTheWindowsRules) {
  EXPECT_EQ(SplitArguments(GetParam().text), GetParam().words) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Rows, SplitArgumentsTable, ::testing::ValuesIn(kSplitCases));

struct ProgramCase {
  const char* line;
  std::set<std::string> files;
  const char* program;
  const char* arguments;
};

const ProgramCase kProgramCases[] = {
    {"hl.exe +map crossfire", {"hl.exe"}, "hl.exe", " +map crossfire"},
    {"C:\\Program Files\\Valve\\hl.exe -console +connect 1.2.3.4:27015",
     {"C:\\Program Files\\Valve\\hl.exe"},
     "C:\\Program Files\\Valve\\hl.exe",
     " -console +connect 1.2.3.4:27015"},
    {"/games/half life/hl.exe -console",
     {"/games/half life/hl.exe"},
     "/games/half life/hl.exe",
     " -console"},
    {"/games/half life/hl.exe -console",
     {"/games/half", "/games/half life/hl.exe"},
     "/games/half",
     " life/hl.exe -console"},
    {"/games/x/hl.exe", {"/games/x/hl.exe"}, "/games/x/hl.exe", ""},
    {"error -console +connect :", {}, "error", " -console +connect :"},
    {"error! +deathmatch 1", {}, "error!", " +deathmatch 1"},
    {"\"/games/half life/hl.exe\" -dev", {}, "/games/half life/hl.exe", " -dev"},
    {"  hl.exe  -dev", {"hl.exe"}, "hl.exe", "  -dev"},
    {"", {}, "", ""},
};

class SplitProgramTable : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(SplitProgramTable, TakesTheShortestPrefixThatIsAFile) {
  const ProgramCase& c = GetParam();
  const auto split =
      SplitProgram(c.line, [&](const std::string& path) { return c.files.count(path) > 0; });
  EXPECT_EQ(split.program, c.program);
  EXPECT_EQ(split.arguments, c.arguments);
}

INSTANTIATE_TEST_SUITE_P(Rows, SplitProgramTable, ::testing::ValuesIn(kProgramCases));

}  // namespace
