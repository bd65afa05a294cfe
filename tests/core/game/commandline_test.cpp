// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game/commandline.h"

namespace {

using tovik::SplitArguments;

// One split row: the raw command-line text and the words it must give.
struct SplitCase {
  const char* text;
  std::vector<std::string> words;
};

// The rows show these splitting rules. Quotes group words and may start mid-word. An empty pair ""
// gives an empty word. A doubled quote inside quotes gives one quote. Backslashes are literal
// unless they come before a quote: then each pair gives one backslash, and an odd one escapes the
// quote. An unclosed quote runs to the end. Shell signs like ";" and "$HOME" stay plain words.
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

}  // namespace
